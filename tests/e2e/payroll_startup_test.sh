#!/usr/bin/env bash
# The payroll in a real terminal: first run in an empty directory, the
# new-period question, a report date, the menu, End Processing, and the
# employee file holding the first-run employer set-up.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
WAGRA="$BUILD/wagra"
books="$WORK/books/"
mkdir -p "$books"

start_program 80 25 "$WAGRA" "$books"
wait_for "This program contains 1990 federal tax tables."
wait_for "Do you want to start a new payroll period? (Y/N)"
send y
wait_for "Input the Report Date"
send 3-7-1991 Enter
wait_for "Input a memo line to print on the check stubs."
send Enter
wait_for "PAYROLL WRITING SYSTEM"
wait_for "payroll checks"
send End Enter
wait_for "Do You Want to End (Y/N)?"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code after End Processing"
screen_text | grep -q "╬" && fail "the screen was not handed back"

emp="$books/WAGRA.EMP"
[ "$(file_size "$books/WAGRA.PRC")" = 0 ] || fail "WAGRA.PRC is not empty"
[ "$(record employee "$emp")" = 2 ] || fail "WAGRA.EMP is not the two employer records"
# Record 1: name line 1, 26 paydays, period reported, deduction slot 2 (the
# first of the five kept) with limit 50400 and percent 7.65, slot 3 none.
employer() { record employer-1 "$emp" 1 "$1"; }
[ "$(employer name_1)" = "YOUR EMPLOYER NAME" ] || fail "name line 1: $(employer name_1)"
[ "$(employer paydays_per_year)" = 26 ] || fail "paydays: $(employer paydays_per_year)"
[ "$(employer period_status)" = R ] || fail "period status: $(employer period_status)"
[ "$(employer deduction_limits)" = 50400,0,0,0,0 ] || fail "deduction limits: $(employer deduction_limits)"
[ "$(employer deduction_percents)" = 7.65,0,0,0,0 ] || fail "deduction percents: $(employer deduction_percents)"
# Record 2: the deduction names, five characters each.
[ "$(record employer-2 "$emp" 2 deduction_names)" = "FICA DED 3DED 4DED 5DED 6" ] ||
  fail "deduction names: $(record employer-2 "$emp" 2 deduction_names)"

# Second run: Esc in the menu asks the report date again with the date
# typed before as the default; "n" at the end keeps the program running.
start_program 80 25 "$WAGRA" "$books"
wait_for "Do you want to start a new payroll period? (Y/N)"
send n
wait_for "Input the Report Date"
send 3-7-1991 Enter
wait_for "Input a memo line"
send Enter
wait_for "PAYROLL WRITING SYSTEM"
send Escape
wait_for "or press return to enter 3-7-1991"
send Enter
wait_for "Input a memo line"
send Enter
wait_for "PAYROLL WRITING SYSTEM"
send End Enter
wait_for "Do You Want to End (Y/N)?"
send n
wait_for "PAYROLL WRITING SYSTEM"
send KP1 KPEnter
wait_for "Do You Want to End (Y/N)?"
send Y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code after the second End Processing"
[ "$(record employee "$emp")" = 2 ] || fail "WAGRA.EMP is no longer the two employer records"

# A year's tax tables in the books: the title screen names their year.
taxes="$(dirname "$0")/../../taxes/1990.toml"
sed 's/^year = 1990$/year = 2099/' "$taxes" >"$books/WAGRA.TAX"
start_program 80 25 "$WAGRA" "$books"
wait_for "This program contains 2099 federal tax tables."
wait_for "Do you want to start a new payroll period? (Y/N)"
send n
wait_for "Input the Report Date"
send Enter
wait_for "Input a memo line"
send Enter
wait_for "PAYROLL WRITING SYSTEM"
send End Enter
wait_for "Do You Want to End (Y/N)?"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code with WAGRA.TAX"

# A file that cannot be used stops the start, with its line and the fault,
# and the books stay as they were.
sed 's/^allowance_credit = 55 .*$//' "$taxes" >"$books/WAGRA.TAX"
before="$(cd "$books" && ls -l --time-style=+%s.%N)"
start_program 80 25 "$WAGRA" "$books"
code="$(wait_exit)"
[ "$code" = 1 ] || fail "exit code $code with a WAGRA.TAX lacking a key"
grep -qF "wagra: $books""WAGRA.TAX, line 36: no \"allowance_credit\" in [state]." "$WORK/stderr" ||
  fail "no word on the missing key: $(cat "$WORK/stderr")"
[ "$(cd "$books" && ls -l --time-style=+%s.%N)" = "$before" ] || fail "the books were touched"
echo "ok"
