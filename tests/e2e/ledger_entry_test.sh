#!/usr/bin/env bash
# The ledger's editors in a real terminal: two accounts typed in the chart
# editor, a balanced two-line entry typed with the keypad digits, End of
# Processing, a restart, and the balances and "T" totals in the chart editor.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
LEDRA="$BUILD/ledra"
books="$WORK/books/"
mkdir -p "$books"

# row N: screen row N (counted from 1) padded to 80 columns (capture-pane
# drops trailing blanks).
row() { screen_text | sed -n "$1p" | awk '{ printf "%-80s", $0 }'; }

# kp DIGITS: the keypad keys that type them (KP1 KP0 KP0 for 100).
kp() {
  local keys=() i
  for ((i = 0; i < ${#1}; i++)); do keys+=("KP${1:i:1}"); done
  send "${keys[@]}"
}

start_program 80 25 "$LEDRA" "$books"
wait_for "Press any key to continue"
send x
wait_for "Do you want to start a new accounting period? (Y/N)"
send n
wait_for "LEDRA ACCOUNTING SYSTEM"

# The chart editor (keypad 8 moves up to the first entry): account 100 CASH
# and 400 SALES, numbers and codes typed on the keypad.
send KP8 KPEnter
wait_for "Enter the ACCOUNT NUMBER"
kp 100; kp 11; send Enter CASH Enter Enter
wait_for "100   11     0.00   CASH"
wait_for "Enter the ACCOUNT NUMBER"
kp 400; kp 41; send Enter SALES Enter Enter
wait_for "400   41     0.00   SALES"
wait_for "Enter the ACCOUNT NUMBER"
send Escape
wait_for "<Esc> Return to menu"
send Escape
wait_for "LEDRA ACCOUNTING SYSTEM"
wait_for "Processing CASH"

# The transaction editor (keypad 2 back down): 123.45 to cash, the same with
# the keypad minus to sales.
send KP2 KPEnter
wait_for "Enter the DESCRIPTION"
send SALE Enter; kp 1001; send Enter; kp 0601; kp 100
wait_for "Enter the AMOUNT for CASH"
kp 12345; send KPEnter
wait_for "SALE                    1001     0601     100         123.45"
wait_for "Enter the DESCRIPTION"
send Enter Enter Enter; kp 400
wait_for "Enter the AMOUNT for SALES"
kp 12345; send KP-
wait_for "SALE                    1001     0601     400         123.45-"
wait_for "Enter the DESCRIPTION"
send Escape
wait_for "<Esc> To Menu"
# Group total and the total of all transactions, both zero.
[ "$(row 2 | cut -c68-79)" = "       0.00 " ] || fail "the group total is not 0.00"
[ "$(row 3 | cut -c68-79)" = "       0.00 " ] || fail "the transaction total is not 0.00"
send Escape
wait_for "LEDRA ACCOUNTING SYSTEM"
send End Enter
wait_for "Are you sure? (Y/N)"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code after End of Processing"
[ "$(record transaction "$books/LEDRA.TRN")" = 2 ] || fail "LEDRA.TRN does not hold two transactions"
[ "$(record account "$books/LEDRA.COA")" = 3 ] || fail "LEDRA.COA does not hold two accounts and the marker"

# Restart: the chart ends with the marker, so no new-period question. The
# chart editor shows the balances; "T" says the ledger is in balance.
start_program 80 25 "$LEDRA" "$books"
wait_for "Press any key to continue"
send Space
wait_for "LEDRA ACCOUNTING SYSTEM"
screen_text | grep -q "new accounting period" && fail "asked for a new period after entries"
send Up Enter
wait_for "Enter the ACCOUNT NUMBER"
send Escape
wait_for "<Esc> Return to menu"
screen_text | grep -qF "100   11     0.00   CASH                            123.45      123.45" ||
  fail "the cash balances are not 123.45"
screen_text | grep -qF "400   41     0.00   SALES                           123.45-     123.45-" ||
  fail "the sales balances are not 123.45-"
send T
wait_for "The ledger is in balance."
screen_text | grep -qE "The ledger is in balance\. +0\.00 +0\.00 *$" || fail "the totals are not 0.00 and 0.00"
wait_for "Press any key to continue."
send Space
wait_for "<Esc> Return to menu"
send Escape
wait_for "LEDRA ACCOUNTING SYSTEM"
send End Enter
wait_for "Are you sure? (Y/N)"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code after the second End of Processing"
echo "ok"
