#!/usr/bin/env bash
# One vendor bill's whole road in a real terminal, on 15 June 2026: a chart
# typed in ledra; in bilra a vendor, two invoices charged to its expense
# account, both selected, the check run from number 99 to the printer, a new
# accounting period and the end; in ledra the postings read and balanced
# against cash, the two accounts' totals and the general ledger printed.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
books="$WORK/books/"
mkdir -p "$books"
checks="$WORK/checks.prn"
ledger_printout="$WORK/ledger.prn"

# Every program runs on the same fixed day, the printer being a file.
run() {
  local printer="$1"
  shift
  start_program 80 25 env BOOKS_PRINTER="$printer" faketime '2026-06-15 10:00:00' "$@"
}

# ledra up to its menu. No general ledger waits to be printed at either
# start, so each offers a new accounting period, which is declined.
start_ledra() {
  run "$ledger_printout" "$BUILD/ledra" "$books"
  wait_for "Press any key to continue"
  send x
  wait_for "Do you want to start a new accounting period? (Y/N)"
  send n
  wait_for "LEDRA ACCOUNTING SYSTEM"
}

# end_with QUESTION: the menu's last entry, "y" to its question, exit code 0.
end_with() {
  send End Enter
  wait_for "$1"
  send y
  local code
  code="$(wait_exit)"
  [ "$code" = 0 ] || fail "exit code $code after End of Processing"
}

# ---- ledra: cash and an expense account ----
start_ledra
send Up Enter
wait_for "Enter the ACCOUNT NUMBER"
send 100 11 Enter CASH Enter Enter
wait_for "100   11     0.00   CASH"
wait_for "Enter the ACCOUNT NUMBER"
send 510 51 Enter "OFFICE SUPPLIES" Enter Enter
wait_for "510   51     0.00   OFFICE SUPPLIES"
wait_for "Enter the ACCOUNT NUMBER"
send Escape
wait_for "<Esc> Return to menu"
send Escape
wait_for "LEDRA ACCOUNTING SYSTEM"
end_with "Are you sure? (Y/N)"

# ---- bilra: the vendor ----
run "$checks" "$BUILD/bilra" "$books"
wait_for "Press any key to continue"
send x
wait_for "Processing CASH"
send Up Enter
wait_for "Enter the first line of the Vendor name or"
send "ACME SUPPLY" Enter Enter Enter "1 MAIN ST" Enter "SPRINGFIELD IL 62701" Enter
wait_for "Enter the default expense code or 999"
send 510
wait_for "Enter the auto invoice amount or"
send Enter Enter
wait_for "Enter the first line of the Vendor name or"
send Escape
wait_for "<G> Goto Vendor"
send Escape
wait_for "BILRA ACCOUNTS PAYABLE"

# Two invoices on the vendor's default account, due in 30 days, then both
# selected for payment.
send Down Enter
wait_for "Enter the Vendor code."
send Enter
wait_for "Enter the invoice date"
send 0601
wait_for "Enter the due date or the number of days"
send 30 Enter
wait_for "Enter the invoice number or"
send INV-1 Enter
wait_for "<Return> for default"
send Enter
wait_for "Enter the amount for OFFICE SUPPLIES"
send 10000 Enter
wait_for "ACMESUPPLY   0601   0701   INV-1           510      100.00"
wait_for "Enter the Vendor code."
send Enter Enter Enter INV-2 Enter Enter 5025 Enter
wait_for "ACMESUPPLY   0601   0701   INV-2           510       50.25"
wait_for "Enter the Vendor code."
send Escape
wait_for "<*> Select for Payment"
send Home '*' '*'
wait_for "INV-2           510       50.25    pay"
screen_text | grep -qF "INV-1           510      100.00    pay" || fail "INV-1 is not selected"
send Escape
wait_for "BILRA ACCOUNTS PAYABLE"

# The check run from number 99.
send Down Enter
wait_for "Please enter the starting check number or"
send 99 Enter
wait_for "BILRA ACCOUNTS PAYABLE"
# One check for both, in words and figures, and its stub: a line for each
# invoice and the closing line with the date, number, payee and total.
grep -qF "       One Hundred Fifty and 25/100 Dollars" "$checks" || fail "no amount in words on the check"
grep -qF "6/15/26     99             \$150.25" "$checks" || fail "no date, number and amount on the check"
grep -qF "   06/01                   INV-1                                         100.00 " "$checks" ||
  fail "no stub line for INV-1"
grep -qF "   06/01                   INV-2                                          50.25 " "$checks" ||
  fail "no stub line for INV-2"
grep -qF " 6/15/26     99                  ACME SUPPLY                             150.25 " "$checks" ||
  fail "no closing line on the stub"
[ "$(grep -c "Dollars" "$checks")" = 1 ] || fail "not exactly one check printed"

# A new accounting period: the paid lines go to the ledger and to AP1.INV.
for _ in 1 2 3 4 5 6; do send Down; done
send Enter
wait_for "Type Y to continue."
send y
wait_for "A copy of the books is in backups/2026-06-15-bilra-new-period/" 15
wait_for "Press any key to continue."
send x
wait_for "BILRA ACCOUNTS PAYABLE"
end_with "Do you want to end (Y/N)?"
[ "$(record transaction "$books/AP_TO_GL.TRN")" = 2 ] || fail "AP_TO_GL.TRN does not hold two postings"
[ "$(record invoice "$books/AP1.INV")" = 2 ] || fail "AP1.INV does not hold the two paid lines"
[ "$(LC_ALL=C grep -ao $'\x05''99   '$'\x04''0615' "$books/AP1.INV" | wc -l)" = 2 ] ||
  fail "the paid lines in AP1.INV do not carry check 99 of 0615"
[ "$(file_size "$books/BILRA.INV")" = 0 ] || fail "paid lines stayed in BILRA.INV"

# ---- ledra: the postings read, balanced against cash, and printed ----
start_ledra
send Enter
wait_for "Enter the DESCRIPTION"
send Escape
wait_for "<R> Read BILRA transactions"
send R
wait_for "Do you want to read BILRA transactions now? (Y/N)"
send y
wait_for "ACME SUPPLY             99       0615     510         100.00"
wait_for "ACME SUPPLY             99       0615     510          50.25"
# One more line on cash: Enter keeps the description, reference and date,
# and on the amount balances the entry.
send +
wait_for "Enter the DESCRIPTION"
send Enter Enter Enter 100 Enter
wait_for "ACME SUPPLY             99       0615     100         150.25-"
wait_for "Enter the DESCRIPTION"
send Escape
wait_for "<Esc> To Menu"
send T
wait_for "Enter the Account Number to total"
send 510
wait_for "Current Total is:           150.25"
send Space
wait_for "<Esc> To Menu"
send T
wait_for "Enter the Account Number to total"
send 100
wait_for "Current Total is:           150.25-"
send Space
wait_for "<Esc> To Menu"
send Escape
wait_for "LEDRA ACCOUNTING SYSTEM"

# The general ledger to the printer.
send Down Down Down Enter
wait_for "Input the Report Date"
send Enter
wait_for "Choices are:"
send Enter
wait_for "LEDRA ACCOUNTING SYSTEM"
grep -q "GENERAL LEDGER" "$ledger_printout" || fail "the printer got no general ledger"
grep -qE "^06-15  510  ACME SUPPLY +99 +100\.00 " "$ledger_printout" || fail "no INV-1 posting in the general ledger"
grep -qE "^06-15  510  ACME SUPPLY +99 +50\.25 " "$ledger_printout" || fail "no INV-2 posting in the general ledger"
grep -qE "^06-15  100  ACME SUPPLY +99 +150\.25-" "$ledger_printout" || fail "no cash line in the general ledger"
end_with "Are you sure? (Y/N)"
[ "$(record transaction "$books/LEDRA.TRN")" = 3 ] || fail "LEDRA.TRN does not hold the three transactions"
[ -e "$books/AP_TO_GL.TRN" ] && fail "the postings read are still waiting in AP_TO_GL.TRN"
echo "ok"
