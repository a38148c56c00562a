#!/usr/bin/env bash
# The command line as a script or cron runs it: no terminal, the books only
# read (even while another program holds them), one-line errors and exit
# codes, output files written whole. And ledra's journal checked by ledger,
# a program this project did not write: it must read the journal without a
# word and give every account the year-to-date balance of ledra's chart, on
# the sample company and on books at the record limits.
# No -e: each command's status is checked by hand, as a script would.
set -uo pipefail
BUILD="$1"
WORK="$(mktemp -d)"
# A reader left waiting in the background would keep the test from ending.
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$WORK" || exit 1
"$BUILD/make_sample_books" sample >/dev/null || fail "no sample books"
"$BUILD/make_sample_books" --full full >/dev/null || fail "no full books"
touch sample/.books.lock
checksums() { (cd "$1" && sha256sum .books.lock ./*); }
before="$(checksums sample)"

# While another program holds the books, with no terminal at all.
flock sample/.books.lock setsid "$BUILD/ledra" --report balance-sheet sample/ </dev/null >bs.txt 2>err.txt
rc=$?
[ "$rc" = 0 ] || fail "balance sheet exit $rc: $(cat err.txt)"
[ -s err.txt ] && fail "balance sheet said: $(cat err.txt)"
assets="$(grep "TOTAL ASSETS  " bs.txt | awk '{print $NF}')"
[ -n "$assets" ] && grep -q "TOTAL LIABILITIES & CAPITAL  .* $assets $" bs.txt || fail "the balance sheet does not balance"

# --output holds what the standard output would.
"$BUILD/ledra" --report general-ledger --output gl.txt sample/ </dev/null || fail "general ledger to a file"
"$BUILD/ledra" --report general-ledger sample/ </dev/null | cmp -s - gl.txt || fail "--output differs"
# (To files first: a reader such as head that stops early would end the
# program with a broken pipe, whose status the pipeline then reports.)
"$BUILD/wagra" --export csv sample/ </dev/null >pay.csv || fail "payroll CSV exit $?"
head -1 pay.csv | grep -q "^name,street," || fail "no payroll CSV"
"$BUILD/wagra" --report payroll-ledger sample/ </dev/null >pl.txt || fail "payroll ledger exit $?"
head -c 200 pl.txt | grep -q "PAYROLL LEDGER" || fail "no payroll ledger"

# Errors: one line on standard error and the exit code; nothing written.
expect_error() {  # code, start of the message, command...
  local code="$1" message="$2"; shift 2
  "$@" </dev/null >out.txt 2>err.txt
  local rc=$?
  [ "$rc" = "$code" ] || fail "$* exit $rc, not $code"
  [ "$(wc -l <err.txt)" = 1 ] || fail "$*: not one line: $(cat err.txt)"
  grep -q "^$message" err.txt || fail "$*: $(cat err.txt)"
  [ -s out.txt ] && fail "$* wrote output"
  return 0
}
expect_error 2 "ledra: unknown report balance (the reports: chart," "$BUILD/ledra" --report balance sample/
expect_error 1 "ledra: cannot open the data directory nowhere/" "$BUILD/ledra" --report chart nowhere
cp -r sample damaged
head -c -1 sample/LEDRA.TRN >damaged/LEDRA.TRN
head -c -1 sample/PR1.PRC >damaged/PR1.PRC
expect_error 1 "wagra: damaged/PR1.PRC is damaged" "$BUILD/wagra" --report employee-history damaged/
expect_error 1 "ledra: damaged/LEDRA.TRN is damaged" "$BUILD/ledra" --report general-ledger --output gl.txt damaged/
"$BUILD/ledra" --report general-ledger sample/ | cmp -s - gl.txt || fail "a failed run touched the output file"
expect_error 1 "ledra: cannot write missing/gl.txt:" "$BUILD/ledra" --report chart --output missing/gl.txt sample/

# A named pipe in place of a book file is refused at once, never waited on;
# --output onto a pipe or a device writes to it (links here, so that a fault
# could never replace a real device), and a write that fails is a failure.
cp -r sample hostile
rm hostile/LEDRA.TRN && mkfifo hostile/LEDRA.TRN
expect_error 1 "ledra: cannot read hostile/LEDRA.TRN: it is a named pipe, not a file" \
  timeout 20 "$BUILD/ledra" --report transactions hostile/
mkfifo pipe
cat pipe >piped.txt &
# A pipe nobody reads yet is refused, never waited on: until the reader in
# the background has it open, the only failure allowed is that refusal.
for try in $(seq 50); do
  timeout 20 "$BUILD/ledra" --report chart --output pipe sample/ </dev/null 2>err.txt && break
  grep -q "cannot write pipe: nothing reads from it" err.txt || fail "--output onto a pipe: $(cat err.txt)"
  [ "$try" = 50 ] && fail "--output onto a pipe: the reader never opened it"
  sleep 0.1
done
wait
"$BUILD/ledra" --report chart sample/ | cmp -s - piped.txt || fail "the pipe did not get the chart"
[ -p pipe ] || fail "the pipe was replaced"
ln -s /dev/full devfull
expect_error 1 "ledra: cannot write devfull: No space left on device" "$BUILD/ledra" --report chart --output devfull sample/
[ -L devfull ] || fail "the link to /dev/full was replaced"

# The account summary over the history files, its options from the command line.
"$BUILD/ledra" --report account-summary --account 110 --periods 3 --sort date sample/ </dev/null >sum.txt ||
  fail "no account summary"
grep -q "^  FOR: Cash in bank" sum.txt && grep -q "^ *[0-9]* TRANSACTIONS " sum.txt || fail "account summary: $(head -c 300 sum.txt)"
expect_error 2 "ledra: --account 100 is a title account" "$BUILD/ledra" --report account-summary --account 100 sample/
cp -r sample damaged-history
head -c -1 sample/GL3.TRN >damaged-history/GL3.TRN
expect_error 1 "ledra: damaged-history/GL3.TRN is damaged" "$BUILD/ledra" --report account-summary damaged-history/

[ "$(checksums sample)" = "$before" ] || fail "the books changed (or a file appeared among them)"

# The journal in ledger.
check_with_ledger() {
  local books="$1"
  "$BUILD/ledra" --export journal --output "$books.journal" "$books/" || fail "no journal of $books"
  ledger -f "$books.journal" balance --flat --empty --no-total \
    --balance-format '%(account)\t%(quantity(display_total))\n' >"$books.balances" 2>err.txt
  [ $? = 0 ] && [ ! -s err.txt ] || fail "ledger on the $books journal: $(cat err.txt)"
  ledger -f "$books.journal" register >/dev/null 2>err.txt
  [ $? = 0 ] && [ ! -s err.txt ] || fail "ledger register on the $books journal: $(cat err.txt)"
  grep -q "Out of balance" "$books.balances" && fail "$books: an entry did not balance"
  "$BUILD/ledra" --export csv "$books/" >"$books.csv" || fail "no chart CSV of $books"
  # Every account of the chart but the titles: ledger's balance (none shown
  # is zero) against the chart's year to date, to the cent. The CSV is read
  # as CSV (a description may hold a comma in quotes).
  python3 - "$books.balances" "$books.csv" >check.txt <<'EOF' || fail "$books: balances differ: $(cat check.txt)"
import csv, sys
got = {}
with open(sys.argv[1], encoding="utf-8") as balances:
    for line in balances:
        account, _, amount = line.rstrip("\n").partition("\t")
        got[account.split(" ")[0]] = float(amount.replace(",", "") or 0)
n = bad = 0
with open(sys.argv[2], newline="", encoding="utf-8") as chart:
    for row in csv.DictReader(chart):
        if row["title"] == "yes":
            continue
        n += 1
        ledra = float(row["year_to_date_balance"])
        ledger = got.get(row["number"], 0.0)
        if abs(ledger - ledra) > 0.005:
            print(row["number"], "ledger", ledger, "ledra", ledra)
            bad += 1
print(n, "accounts")
sys.exit(1 if bad else 0)
EOF
  echo "$books: $(cat check.txt) agree with ledger"
}
check_with_ledger sample
check_with_ledger full
grep -q "^784 accounts" check.txt || fail "the full books should have 784 accounts with balances"
