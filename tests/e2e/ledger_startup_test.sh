#!/usr/bin/env bash
# The ledger in a real terminal: first start in an empty directory, the new
# period question, the menu with keypad keys, End of Processing, the files.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
LEDRA="$BUILD/ledra"
books="$WORK/books/"
mkdir -p "$books"

# First run: title screen, new-period question answered Y, end at once.
start_program 80 25 "$LEDRA" "$books"
wait_for "Press any key to continue"
wait_for "LEDRA"
send x
wait_for "Do you want to start a new accounting period? (Y/N)"
send y
wait_for "LEDRA ACCOUNTING SYSTEM"
wait_for "Internal memory available for 6000 transactions"
send End Enter
wait_for "Are you sure? (Y/N)"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code after End of Processing"
[ "$(file_size "$books/LEDRA.TRN")" = 0 ] || fail "LEDRA.TRN is not empty"
[ "$(record account "$books/LEDRA.COA")" = 1 ] || fail "LEDRA.COA is not one marker record"
grep -q "NO GL PRINTED" "$books/LEDRA.COA" || fail "the chart lacks the unprinted marker"
screen_text | grep -q "╬" && fail "the screen was not handed back"

# Second run: the chart holds the marker, so no question. The keypad moves
# the menu (8 up from the second entry, 2 down twice wraps past the end),
# keypad Enter chooses; "n" at the end question keeps the program running.
start_program 80 25 "$LEDRA" "$books"
wait_for "Press any key to continue"
send Escape
wait_for "LEDRA ACCOUNTING SYSTEM"
screen_text | grep -q "new accounting period" && fail "asked for a new period although the GL is unprinted"
send KP8 KP8 KPEnter   # second -> first -> last
wait_for "Are you sure? (Y/N)"
send n
wait_for "LEDRA ACCOUNTING SYSTEM"

# A second program on the same books is refused without touching them.
before="$(md5sum "$books"/LEDRA.*)"
tmux -L "$SOCKET" new-window -d -t e2e \
  "env TERM=tmux-256color LANG=C.UTF-8 $(printf %q "$LEDRA") $(printf %q "$books") 2>$WORK/second.err; echo \$? >$WORK/second.code"
for ((i = 0; i < 200; i++)); do [ -s "$WORK/second.code" ] && break; sleep 0.05; done
[ "$(cat "$WORK/second.code")" = 1 ] || fail "a second program on the same books did not stop"
grep -q "are open in another program of the suite" "$WORK/second.err" || fail "no busy message: $(cat "$WORK/second.err")"

# SIGTERM gives the terminal back and saves nothing.
pkill -TERM -f "^$LEDRA $books\$" || fail "could not signal the program"
code="$(wait_exit)"
[ "$code" != 0 ] || fail "a signal ended the program with exit code 0"
screen_text | grep -q "╬" && fail "the screen was not handed back after SIGTERM"
[ "$before" = "$(md5sum "$books"/LEDRA.*)" ] || fail "files changed after SIGTERM"

# A directory that does not exist: the bad-path stop, in words, on exit.
start_program 80 25 "$LEDRA" "$WORK/nowhere/at/all"
code="$(wait_exit)"
[ "$code" = 1 ] || fail "exit code $code for a bad path"
grep -q "You have passed a bad path parameter to the program" "$WORK/stderr" || fail "no bad-path message"
grep -q "I cannot find the path $WORK/nowhere/at/all/" "$WORK/stderr" || fail "the bad path is not named"

# A terminal smaller than 80x25 gets a clear message instead of a screen.
start_program 70 20 "$LEDRA" "$books"
code="$(wait_exit)"
[ "$code" = 1 ] || fail "exit code $code on a small terminal"
grep -q "at least 80 columns and 25 rows" "$WORK/stderr" || fail "no message about the terminal size"
echo "ok"
