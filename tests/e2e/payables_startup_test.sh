#!/usr/bin/env bash
# The payables program in a real terminal: the stop without a chart, then a
# first run on a small chart of the ledger's: title screen, menu, the
# calculator on F10, End of Processing, and the files on disk.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
BILRA="$BUILD/bilra"
books="$WORK/books/"
mkdir -p "$books"

# Without the ledger's chart the program cannot run, and says so.
start_program 80 25 "$BILRA" "$books"
code="$(wait_exit)"
[ "$code" = 1 ] || fail "exit code $code without a chart"
grep -q "Unable to open the file LEDRA.COA" "$WORK/stderr" || fail "no message about the chart: $(cat "$WORK/stderr")"
[ -e "$books/BILRA.VND" ] && fail "BILRA.VND written without a chart"
[ -e "$books/BILRA.INV" ] && fail "BILRA.INV written without a chart"

# A chart of the ledger's: two accounts of class 1, level 1 and the
# ledger's marker, which is no account (number blank).
chart="$books/LEDRA.COA"
record account "$chart" 1 number=100 code=11 "description=MAPLE STREET BAKERY"
record account "$chart" 2 number=500 code=11 description=RENT
record account "$chart" 3 code=11 "description=NO GL PRINTED"
[ "$(record account "$chart")" = 3 ] || fail "the chart made by the test is not three records"
chart_sum="$(md5sum < "$books/LEDRA.COA")"

start_program 80 25 "$BILRA" "$books"
wait_for "Version 1.4"
wait_for "Press any key to continue"
send x
wait_for "BILRA ACCOUNTS PAYABLE"
wait_for "Processing MAPLE STREET BAKERY"
wait_for "available for 2000 invoices"
wait_for "Save Data and End"

# F10 opens the calculator: 12.00 x 3.00 = 36.00; Enter on the empty
# entry closes it again.
send F10
wait_for "Calculator:"
send 1 2 0 0 x
wait_for "12.00"
send 3 0 0 =
wait_for "36.00"
send Enter
for ((i = 0; i < 100; i++)); do screen_text | grep -q "Calculator:" || break; sleep 0.05; done
screen_text | grep -q "Calculator:" && fail "the calculator did not close"

# End of Processing saves first; "n" keeps the program running.
send End Enter
wait_for "Do you want to end (Y/N)?"
send n
wait_for "BILRA ACCOUNTS PAYABLE"
[ "$(file_size "$books/BILRA.VND")" = 0 ] || fail "BILRA.VND is not empty"
[ "$(file_size "$books/BILRA.INV")" = 0 ] || fail "BILRA.INV is not empty"

# A second program on the same books is refused without touching them.
tmux -L "$SOCKET" new-window -d -t e2e \
  "env TERM=tmux-256color LANG=C.UTF-8 $(printf %q "$BILRA") $(printf %q "$books") 2>$WORK/second.err; echo \$? >$WORK/second.code"
for ((i = 0; i < 200; i++)); do [ -s "$WORK/second.code" ] && break; sleep 0.05; done
[ "$(cat "$WORK/second.code")" = 1 ] || fail "a second program on the same books did not stop"
grep -q "are open in another program of the suite" "$WORK/second.err" || fail "no busy message: $(cat "$WORK/second.err")"

# The keypad moves the menu: End then Enter on the keypad.
send KP1 KPEnter
wait_for "Do you want to end (Y/N)?"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code after End of Processing"
screen_text | grep -q "╬" && fail "the screen was not handed back"
[ "$(file_size "$books/BILRA.VND")" = 0 ] || fail "BILRA.VND is not empty"
[ "$(file_size "$books/BILRA.INV")" = 0 ] || fail "BILRA.INV is not empty"
[ "$(md5sum < "$books/LEDRA.COA")" = "$chart_sum" ] || fail "the chart was written"
[ -e "$books/AP_TO_GL.TRN" ] && fail "a transfer file was made"
echo "ok"
