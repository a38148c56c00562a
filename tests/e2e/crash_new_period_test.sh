#!/usr/bin/env bash
# The payroll's new payroll period (WAGRA.PRC made PR1.PRC, the history
# files up one number), stopped by SIGKILL at each file system call of the
# step (strace fault injection), then started again and the new period
# asked for again as a user would: the books are the old set or the new
# one, nothing left over, no history period lost or numbered twice.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/crash_lib.sh"
WAGRA="$BUILD/wagra"
books="$WORK/books"
initial="$WORK/initial"
mkdir -p "$initial"

# The books of a first run (the employer set-up, the period counted as
# reported), then one check in the period and history files PR1, PR2 and
# PR4, each told apart by its content.
start_program 80 25 "$WAGRA" "$initial/"
wait_for "Do you want to start a new payroll period? (Y/N)"
send y
wait_for "Input the Report Date"
send 3-7-1991 Enter
wait_for "Input a memo line to print on the check stubs."
send Enter
wait_for "PAYROLL WRITING SYSTEM"
send End Enter
wait_for "Do You Want to End (Y/N)?"
send y
[ "$(last_exit)" = 0 ] || fail "the first run did not end well"
record check "$initial/WAGRA.PRC" 1 check_number=1001 "employee_name=ADAMS JOHN"
for n in 1 2 4; do record check "$initial/PR$n.PRC" 1 check_number=PR$n- "employee_name=ADAMS JOHN"; done
fresh() { rm -rf "$books"; cp -a "$initial" "$books"; }

# From the start: Y to the new period, then until the report date is asked.
new_period() {
  shows_or_ends "Do you want to start a new payroll period? (Y/N)" || return 0
  send y
  shows_or_ends "Input the Report Date" || return 0
}
session() {
  start_program 80 25 "$@" "$WAGRA" "$books/"
  new_period
}
# Ends the run at the report date (nothing typed yet, nothing to keep).
end_run() {
  send Enter
  shows_or_ends "Input a memo line" || return 0
  send Enter
  shows_or_ends "PAYROLL WRITING SYSTEM" || return 0
  send End Enter
  shows_or_ends "Do You Want to End (Y/N)?" || return 0
  send y
}

fresh
before_state="$(state "$books")"
session strace -f -o "$WORK/ref.trace" -e trace="$TRACED"
after_state="$(state "$books")"
[ "$before_state" != "$after_state" ] || fail "the new period changed nothing"
# By hand: PR1 the period's check, PR2 the old PR1, PR3 the old PR2, PR4
# gone with the gap, PR5 the old PR4, no WAGRA.PRC.
same() { [ "$(md5sum < "$1")" = "$(md5sum < "$2")" ] || fail "$3"; }
same "$books/PR1.PRC" "$initial/WAGRA.PRC" "WAGRA.PRC did not become PR1.PRC"
same "$books/PR2.PRC" "$initial/PR1.PRC" "PR1.PRC did not become PR2.PRC"
same "$books/PR3.PRC" "$initial/PR2.PRC" "PR2.PRC did not become PR3.PRC"
same "$books/PR5.PRC" "$initial/PR4.PRC" "PR4.PRC did not become PR5.PRC"
[ ! -e "$books/PR4.PRC" ] && [ ! -e "$books/WAGRA.PRC" ] || fail "PR4.PRC or WAGRA.PRC is still there"
end_run
[ "$(last_exit)" = 0 ] || fail "the reference run did not end well"
points="$(kill_points "$WORK/ref.trace" 1)"
[ -n "$points" ] || fail "no step record in the trace"

tried=0 found_before=0 found_after=0
while read -r call n; do
  tried=$((tried + 1))
  # The next start settles the step before it asks about the period.
  kill_and_start "$call" "$n" "$WAGRA" "Do you want to start a new payroll period? (Y/N)"
  # Either way the period counts as reported and is asked again: Y again.
  new_period
  [ "$(state "$books")" = "$after_state" ] || fail "killed at $call #$n: the books after the period asked again differ"
  end_run
  [ "$(last_exit)" = 0 ] || fail "killed at $call #$n: the run after did not end well"
done <<< "$points"
echo "figures: payroll new period under strace: $tried kill points; not begun $found_before, wholly done $found_after"
# Kills on both sides of the commit, or the kill points missed the step.
[ "$found_before" -gt 0 ] || fail "no kill left the step not begun"
[ "$found_after" -gt 0 ] || fail "no kill fell after the commit"
echo "ok"
