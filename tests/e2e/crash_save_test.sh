#!/usr/bin/env bash
# The ledger's end-of-run save, stopped by SIGKILL at each file system call
# it makes (strace fault injection), then started again: the books are the
# old set or the new one, nothing left over, and the work redone ends whole.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/crash_lib.sh"
LEDRA="$BUILD/ledra"
books="$WORK/books"
"$BUILD/make_sample_books" "$WORK/initial" >/dev/null
fresh() { rm -rf "$books"; cp -a "$WORK/initial" "$books"; }

# From the title screen: a sale of 150.00 to account 110, End of Processing.
type_sale_and_end() {
  send x
  shows_or_ends "LEDRA ACCOUNTING SYSTEM" || return 0
  send Enter
  shows_or_ends "Enter the DESCRIPTION" || return 0
  send SALE Enter 1001 Enter 0601 110
  shows_or_ends "AMOUNT for" || return 0
  send 15000 Enter
  shows_or_ends "Enter the DESCRIPTION" || return 0
  send Escape
  shows_or_ends "To Menu" || return 0
  send Escape
  shows_or_ends "LEDRA ACCOUNTING SYSTEM" || return 0
  send End Enter
  shows_or_ends "Are you sure? (Y/N)" || return 0
  send y
}

# session [WRAPPER...]: the program (under WRAPPER) started on the books,
# the sale typed and saved.
session() {
  start_program 80 25 "$@" "$LEDRA" "$books/"
  shows_or_ends "Press any key to continue" || return 0
  type_sale_and_end
}

fresh
before_state="$(state "$books")"
session strace -f -o "$WORK/ref.trace" -e trace="$TRACED"
[ "$(last_exit)" = 0 ] || fail "the reference run did not end well"
after_state="$(state "$books")"
[ "$before_state" != "$after_state" ] || fail "the save changed nothing"
points="$(kill_points "$WORK/ref.trace" 1)"
[ -n "$points" ] || fail "no step record in the trace"

tried=0 found_before=0 found_after=0
while read -r call n; do
  tried=$((tried + 1))
  # The next start settles the step before its title screen.
  kill_and_start "$call" "$n" "$LEDRA" "Press any key to continue"
  if [ "$FOUND" = before ]; then
    type_sale_and_end  # the work typed again
  else
    send x
    wait_for "LEDRA ACCOUNTING SYSTEM"
    send End Enter
    wait_for "Are you sure? (Y/N)"
    send y
  fi
  [ "$(last_exit)" = 0 ] || fail "killed at $call #$n: the run after did not end well"
  [ "$(state "$books")" = "$after_state" ] || fail "killed at $call #$n: the books after the work redone differ"
done <<< "$points"
echo "figures: ledger end-of-run save under strace: $tried kill points; not begun $found_before, wholly done $found_after"
# Kills on both sides of the commit, or the kill points missed the step.
[ "$found_before" -gt 0 ] || fail "no kill left the step not begun"
[ "$found_after" -gt 0 ] || fail "no kill fell after the commit"

# The terminal closed (SIGHUP) with a sale typed but not saved: the work is
# kept in a recovery folder, the books stay, the next start takes it back.
fresh
start_program 80 25 "$LEDRA" "$books/"
wait_for "Press any key to continue"
send x
wait_for "LEDRA ACCOUNTING SYSTEM"
send Enter
wait_for "Enter the DESCRIPTION"
send SALE Enter 1001 Enter 0601 110
wait_for "AMOUNT for"
send 15000 Enter
wait_for "Enter the DESCRIPTION"
pid="$(program_pid)"
[ -n "$pid" ] || fail "no program to close"
kill -HUP "$pid"
[ "$(last_exit)" = 129 ] || fail "exit code $(cat "$EXIT_FILE") after SIGHUP"
[ "$(state "$books")" = "$before_state" ] || fail "the books changed after SIGHUP"
kept="$(ls -d "$books"/recovery/*-ledra)"
[ -f "$kept/LEDRA.TRN" ] && [ -f "$kept/LEDRA.COA" ] || fail "no complete recovery folder after SIGHUP"
start_program 80 25 "$LEDRA" "$books/"
wait_for "Take that work back into the books now? (Y/N)"
send y
wait_for "Press any key to continue"
send x
wait_for "LEDRA ACCOUNTING SYSTEM"
send End Enter
wait_for "Are you sure? (Y/N)"
send y
[ "$(last_exit)" = 0 ] || fail "the run after the work was taken back did not end well"
[ "$(state "$books")" = "$after_state" ] || fail "the work taken back is not the work typed"
echo "ok"
