#!/usr/bin/env bash
# A payroll period's end in a real terminal: three employees and a check for
# each, the payroll ledger printed to the printer setting (a file here), the
# next start-up offering the new period, and the 941 table of the quarter on
# the screen over the checks now in PR1.PRC.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
WAGRA="$BUILD/wagra"
books="$WORK/books/"
printer="$WORK/printer.out"
mkdir -p "$books"

start_program 80 25 env BOOKS_PRINTER="$printer" "$WAGRA" "$books"
wait_for "Do you want to start a new payroll period? (Y/N)"
send y
wait_for "Input the Report Date"
send 4-12-91 Enter
wait_for "Input a memo line to print on the check stubs."
send Enter
wait_for "PAYROLL WRITING SYSTEM"

# Employees: exempt from federal withholding, 10.00 an hour, department 1.
send Up Enter
n=0
for person in "ADAMS JOHN:123456789" "BAKER ANN:987654321" "CARTER SUE:111223333"; do
  n=$((n + 1))
  wait_for "Employee no $n of $n"
  wait_for "Enter the EMPLOYEE NAME"
  send "${person%%:*}" Enter "1 MAIN ST" Enter "SPRINGFIELD IL" Enter "${person#*:}" S E 1000 Enter 1
done
wait_for "Employee no 4 of 4"
send Escape
wait_for "<G> Goto Employee"
send Escape
wait_for "PAYROLL WRITING SYSTEM"

# A check of 40 hours for each: the number typed for the first, the next
# number by Return after it; nothing typed for deductions 3-6; X keeps it.
send Down Enter
for n in 1 2 3; do
  wait_for "Check no $n of $n"
  wait_for "find the employee name then press ENTER"
  send Enter
  wait_for "Enter the CHECK or REFERENCE NUMBER"
  if [ "$n" = 1 ]; then send 1001; else send Enter; fi
  send 4000 Enter Enter Enter Enter Enter Enter Enter Enter
  wait_for "<X> Don"
  send x
done
wait_for "Check no 4 of 4"
send Escape
wait_for "<P> Print this Check"
send Escape
wait_for "PAYROLL WRITING SYSTEM"

# The payroll ledger (entry 5) to the printer.
send Down Down Down Enter
wait_for "Press RETURN to start printing - any other key to return to the menu."
send Enter
wait_for "PAYROLL WRITING SYSTEM"
[ -s "$printer" ] || fail "nothing reached the printer setting"
head -c 200 "$printer" | grep -q "PAYROLL LEDGER" || fail "the job is not the payroll ledger"
[ "$(grep -c $'Ck#100[123] ' "$printer")" = 3 ] || fail "the ledger does not hold the three checks"
[ "$(grep -c $'\r$' "$printer")" = 66 ] || fail "the ledger is not one page of 66 lines ended by CR LF"
for name in "ADAMS JOHN" "BAKER ANN" "CARTER SUE"; do grep -q "^$name" "$printer" || fail "no section for $name"; done

send End Enter
wait_for "Do You Want to End (Y/N)?"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code after End Processing"
[ "$(record employer-1 "$books/WAGRA.EMP" 1 period_status)" = R ] || fail "the period is not marked reported"
[ "$(record check "$books/WAGRA.PRC")" = 3 ] || fail "WAGRA.PRC does not hold three checks"

# The next start offers the new period; the checks move to PR1.PRC.
start_program 80 25 env BOOKS_PRINTER="$printer" "$WAGRA" "$books"
wait_for "Do you want to start a new payroll period? (Y/N)"
send y
wait_for "Input the Report Date"
send 4-26-91 Enter
wait_for "Input a memo line to print on the check stubs."
send Enter
wait_for "PAYROLL WRITING SYSTEM"
[ "$(record check "$books/PR1.PRC")" = 3 ] || fail "PR1.PRC does not hold the last period's checks"

# Federal liability by paydate (entry 7) of quarter 2: the checks of April
# 12 are in cell D, each 2 x 30.60 of FICA.
send Down Down Down Down Down Enter
wait_for "Enter the Quarter (1,2,3 or 4)"
send 2
wait_for "Form 941 Liability by Paydate:"
wait_for "Do you want a printed copy? (Y/N)"
screen_text | grep -qF "     D     183.60      L       0.00      T       0.00" || fail "cell D is not 183.60"
screen_text | grep -qF "Total 941:    183.60" || fail "the quarter's total is not 183.60"
send n
wait_for "PAYROLL WRITING SYSTEM"
send End Enter
wait_for "Do You Want to End (Y/N)?"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code after the second End Processing"
echo "ok"
