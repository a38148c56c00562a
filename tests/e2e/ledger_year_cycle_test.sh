#!/usr/bin/env bash
# A year's cycle of the ledger in a real terminal: set up a chart, enter two
# balanced entries, print the general ledger to the printer setting, end;
# restart and start a new period; close the year into the capital account;
# and look at the files and the chart after each step.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
LEDRA="$BUILD/ledra"
books="$WORK/books/"
printer="$WORK/printer.out"
mkdir -p "$books"
ledra() { start_program 80 25 env BOOKS_PRINTER="$printer" "$LEDRA" "$books"; }
end_processing() {
  send End Enter
  wait_for "Are you sure? (Y/N)"
  send y
  local code
  code="$(wait_exit)"
  [ "$code" = 0 ] || fail "exit code $code after End of Processing"
}
# chart_line REGEX: the chart editor shows a line that matches.
chart_line() { screen_text | grep -qE "$1" || fail "no chart line like: $1"; }

# 1. New books: four accounts and two entries.
ledra
wait_for "Press any key to continue"
send x
wait_for "Do you want to start a new accounting period? (Y/N)"
send n
wait_for "LEDRA ACCOUNTING SYSTEM"
send Up Enter
for account in "100 11 CASH" "300 21 CAPITAL" "400 31 SALES" "500 41 RENT"; do
  set -- $account
  wait_for "Enter the ACCOUNT NUMBER"
  send "$1" "$2" Enter "$3" Enter Enter
  wait_for "$3"
done
wait_for "Enter the ACCOUNT NUMBER"
send Escape
wait_for "<Esc> Return to menu"
send Escape
wait_for "LEDRA ACCOUNTING SYSTEM"
send Down Enter
wait_for "Enter the DESCRIPTION"
send SALES Enter 1001 Enter 0601 100
wait_for "Enter the AMOUNT for CASH"
send 100000 Enter
wait_for "Enter the DESCRIPTION"
send Enter Enter Enter 400
wait_for "Enter the AMOUNT for SALES"
send 100000 -
wait_for "Enter the DESCRIPTION"
send RENT Enter 1002 Enter 0615 500
wait_for "Enter the AMOUNT for RENT"
send 40000 Enter
wait_for "Enter the DESCRIPTION"
send Enter Enter Enter 100
wait_for "Enter the AMOUNT for CASH"
send 40000 -
wait_for "Enter the DESCRIPTION"
send Escape
wait_for "<Esc> To Menu"
send Escape
wait_for "LEDRA ACCOUNTING SYSTEM"

# 2. The general ledger to the printer (menu entry 5).
send Home Down Down Down Down Enter
wait_for "Input the Report Date"
send Enter
wait_for "Choices are:"
send Enter
wait_for "LEDRA ACCOUNTING SYSTEM"
grep -q "GENERAL LEDGER" "$printer" || fail "the printer got no general ledger"
end_processing
[ "$(record transaction "$books/LEDRA.TRN")" = 4 ] || fail "LEDRA.TRN does not hold the four transactions"
[ "$(record account "$books/LEDRA.COA")" = 4 ] || fail "LEDRA.COA is not four accounts without the marker"

# 3. A new period: the transactions become GL1.TRN, a copy of the books is kept.
ledra
wait_for "Press any key to continue"
send x
wait_for "Do you want to start a new accounting period? (Y/N)"
send y
# Where the copy went stays on the screen until a key. The folder is named
# by the program's own date: found by its name's end, so a run across
# midnight passes too.
wait_for "A copy of the books is in backups/"
wait_for "Press any key to continue."
backups=("$books"/backups/*-ledra-new-period)
[ ${#backups[@]} = 1 ] && [ -d "${backups[0]}" ] || fail "not one ledra-new-period folder: ${backups[*]}"
screen_text | grep -qF "A copy of the books is in backups/$(basename "${backups[0]}")/" || fail "the folder shown is not ${backups[0]}"
send x
wait_for "LEDRA ACCOUNTING SYSTEM"
[ "$(record transaction "$books/GL1.TRN")" = 4 ] || fail "GL1.TRN does not hold the period"
[ -e "$books/LEDRA.TRN" ] && fail "LEDRA.TRN was not moved to GL1.TRN"
cmp -s "${backups[0]}/LEDRA.TRN" "$books/GL1.TRN" || fail "no copy of the period's transactions in ${backups[0]}"

# 4. The year-end closeout into CAPITAL (menu entry 9).
send End Up Enter
wait_for "Year End Closeout"
send 300
wait_for "All done!  Press any key."
year_end=("$books"/backups/*-ledra-year-end)
[ ${#year_end[@]} = 1 ] && [ -e "${year_end[0]}/LEDRA.COA" ] || fail "no copy of the books before the closeout"
send x
wait_for "LEDRA ACCOUNTING SYSTEM"
end_processing

# 5. The chart after the year: sales and rent closed with their percents,
# the profit of 600.00 in capital, cash untouched.
ledra
wait_for "Press any key to continue"
send x
wait_for "LEDRA ACCOUNTING SYSTEM"
send Home Enter
wait_for "Enter the ACCOUNT NUMBER"
send Escape
wait_for "<Esc> Return to menu"
chart_line "100 +11 +0\.00 +CASH +0\.00 +600\.00 *$"
chart_line "300 +21 +0\.00 +CAPITAL +0\.00 +600\.00- *$"
chart_line "400 +31 +100\.00 +SALES +0\.00 +0\.00 *$"
chart_line "500 +41 +40\.00 +RENT +0\.00 +0\.00 *$"
send Escape
wait_for "LEDRA ACCOUNTING SYSTEM"
end_processing
echo "ok"
