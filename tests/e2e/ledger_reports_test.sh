#!/usr/bin/env bash
# The ledger's reports in a real terminal, on the sample company's books: a
# listing to the standard output while the screen stays on the terminal,
# and the general ledger to the printer, which lets the next start-up offer
# a new accounting period.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
LEDRA="$BUILD/ledra"
books="$WORK/books"
"$BUILD/make_sample_books" "$books" || fail "no sample books"

# Standard output goes to a file; the print jobs to another.
tmux -L "$SOCKET" kill-server 2>/dev/null || true
tmux -L "$SOCKET" -f /dev/null new-session -d -s e2e -x 80 -y 25 \
  "cd $(printf %q "$WORK") && env TERM=tmux-256color LANG=C.UTF-8 BOOKS_PRINTER=$(printf %q "$WORK/printer.out") \
   $(printf %q "$LEDRA") books/ >report.out 2>stderr; echo \$? > $(printf %q "$EXIT_FILE"); sleep 600"
wait_for "Press any key to continue"
send x
wait_for "Processing MAPLE STREET BAKERY"

# Chart of accounts with balances, to an empty file name: standard output.
send Down Enter
wait_for "Input the Report Date"
send Enter
wait_for "Do you want account balances? (Y/N)"
send y
wait_for "Choices are:"
send f
wait_for "Enter the filename:"
send Enter
wait_for "Without headings?"
send n
wait_for "LEDRA ACCOUNTING SYSTEM"
grep -q "CHART OF ACCOUNTS LISTING" "$WORK/report.out" || fail "no listing on standard output"
grep -q "110    11  Cash in bank" "$WORK/report.out" || fail "no account line on standard output"
grep -q $'\e' "$WORK/report.out" && fail "screen output went into the report"

# The general ledger to the printer.
send Down Down Enter
wait_for "Input the Report Date"
send Enter
wait_for "Choices are:"
send Enter
wait_for "LEDRA ACCOUNTING SYSTEM"
grep -q "GENERAL LEDGER" "$WORK/printer.out" || fail "the printer got no general ledger"
send End Enter
wait_for "Are you sure? (Y/N)"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code after End of Processing"
grep -q "NO GL PRINTED" "$books/LEDRA.COA" && fail "the printed general ledger did not count"

# So the next start offers a new accounting period. (A fresh tmux server:
# a new session right after kill-server can meet the old one still exiting.)
tmux -L "$SOCKET" kill-server 2>/dev/null || true
SOCKET="$SOCKET-again"
start_program 80 25 "$LEDRA" "$books/"
wait_for "Press any key to continue"
send x
wait_for "Do you want to start a new accounting period? (Y/N)"
send n
wait_for "LEDRA ACCOUNTING SYSTEM"
send End Enter
wait_for "Are you sure? (Y/N)"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code at the second end"
echo "ok"
