#!/usr/bin/env bash
# Bringing data in from the command line, checked with ledger and hledger,
# programs this project did not write: a bank statement as CSV and as OFX
# into the sample company's books (ledger must then give every account the
# chart's balance, and a rerun must change nothing), and journals into new
# books: ledra's own export round trip, and a journal written by hledger
# print, each with the same balances in ledger and hledger.
set -u
BUILD="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$WORK" || exit 1
command -v ledger >/dev/null || fail "ledger is not installed (scripts/install-deps)"
command -v hledger >/dev/null || fail "hledger is not installed (scripts/install-deps)"
"$BUILD/make_sample_books" sample >/dev/null || fail "no sample books"

# Balances by account in ledger's words: "NNN Name<TAB>amount".
ledger_balances() {
  ledger -f "$1" balance --flat --empty --no-total \
    --balance-format '%(account)\t%(quantity(display_total))\n' 2>err.txt | sort
  [ ! -s err.txt ] || fail "ledger on $1: $(cat err.txt)"
}
# The same from hledger (both compared with two decimals: to_cents).
hledger_balances() {
  hledger -f "$1" balance --flat --empty --no-total -O csv 2>err.txt |
    awk -F'","' 'NR > 1 { gsub(/"/, "", $1); gsub(/"/, "", $2); gsub(/,/, "", $2); printf "%s\t%.2f\n", $1, $2 }' | sort
  [ ! -s err.txt ] || fail "hledger on $1: $(cat err.txt)"
}
# Every account of the chart but the titles against ledger's balance of
# the books' journal, to the cent.
check_books() {
  local books="$1"
  "$BUILD/ledra" --export journal --output "$books.journal" "$books/" || fail "no journal of $books"
  ledger_balances "$books.journal" >"$books.balances"
  grep -q "Out of balance" "$books.balances" && fail "$books: an entry did not balance"
  "$BUILD/ledra" --export csv "$books/" >"$books.csv" || fail "no chart CSV of $books"
  awk -F'\t' 'NR == FNR { split($1, w, " "); got[w[1]] = $2; next }
              FNR > 1 {
                split($0, f, ",");
                if (f[4] == "yes") next;
                n++;
                diff = (f[1] in got ? got[f[1]] : 0) - f[7];
                if (diff > 0.005 || diff < -0.005) { print f[1] " ledger " got[f[1]] " ledra " f[7]; bad++ }
              }
              END { print n " accounts"; exit bad > 0 }' "$books.balances" "$books.csv" >check.txt \
    || fail "$books: balances differ: $(cat check.txt)"
}
balance_of() { awk -F'\t' -v a="$2" 'index($1, a " ") == 1 { print $2 }' "$1.balances"; }

# The books' current period: the month of the journal's last entry.
"$BUILD/ledra" --export journal sample/ >period.journal || fail "no journal"
month="$(grep -E '^[0-9]{4}/' period.journal | tail -1 | cut -c1-7 | tr / -)"
check_books sample
cash_before="$(balance_of sample 110)"

# A statement as a bank in Germany writes it: account lines above the
# headings, semicolons, decimal commas, Latin-1, newest first.
d="$(echo "$month" | awk -F- '{ printf "01.%s.%s", $2, $1 }')"
printf 'Konto;4455667788\r\n\r\nDatum;Text;Betrag;Saldo\r\n%s;Bäckerei-Bedarf Müller;-1.234,50;0,00\r\n%s;"Kartenzahlung; Gebühr";-2,50;0,00\r\n%s;Gebühr;-2,50;0,00\r\n%s;Gebühr;-2,50;0,00\r\n' \
  "$d" "$d" "$d" "$d" | iconv -f UTF-8 -t LATIN1 >bank.csv || fail "no statement"
cat >bank.rules <<'RULES'
bank-account 110
suspense-account 535
separator ;
decimal-comma yes
encoding latin-1
skip 3
date-format DD.MM.YYYY
date-column 1
description-column 2
amount-column 3
match Bedarf
    account 410
    description Flour and sugar
RULES
checksums() { (cd "$1" && sha256sum ./*); }
before="$(checksums sample)"
"$BUILD/ledra" --import csv bank.csv --rules bank.rules --dry-run sample/ >dry.txt 2>err.txt || fail "dry run: $(cat err.txt)"
grep -q "Flour and sugar" dry.txt && grep -q "^Would import 4 lines" dry.txt || fail "dry run: $(cat dry.txt)"
[ "$(checksums sample)" = "$before" ] || fail "the dry run changed the books"
"$BUILD/ledra" --import csv bank.csv --rules bank.rules sample/ >out.txt 2>err.txt || fail "import: $(cat err.txt)"
grep -q "^Imported 4 lines" out.txt || fail "import: $(cat out.txt)"
[ -s err.txt ] && fail "import said on standard error: $(cat err.txt)"
check_books sample
cash_after="$(balance_of sample 110)"
awk -v a="$cash_before" -v b="$cash_after" 'BEGIN { d = a - b - 1242.00; exit !(d < 0.005 && d > -0.005) }' ||
  fail "cash went from $cash_before to $cash_after, not down by 1242.00 (1234.50 and three fees of 2.50)"
after="$(checksums sample)"
"$BUILD/ledra" --import csv bank.csv --rules bank.rules sample/ >out.txt 2>err.txt || fail "rerun: $(cat err.txt)"
grep -q "^Imported 0 lines" out.txt && grep -q "^4 lines had been imported before" out.txt || fail "rerun: $(cat out.txt)"
[ "$(checksums sample)" = "$after" ] || fail "the rerun changed the books"
echo "csv: imported, checked with ledger, rerun added nothing"

# The same bank's OFX 1.x, one line the CSV had (its own FITID: a new
# line to the books, as OFX tells lines apart by the bank's identity).
ymd="${month//-/}01"
cat >bank.ofx <<OFX
OFXHEADER:100
DATA:OFXSGML
VERSION:102
SECURITY:NONE
ENCODING:USASCII
CHARSET:1252
COMPRESSION:NONE
OLDFILEUID:NONE
NEWFILEUID:NONE

<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>${ymd}<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>
<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD
<BANKACCTFROM><BANKID>121000248<ACCTID>4455667788<ACCTTYPE>CHECKING</BANKACCTFROM>
<BANKTRANLIST><DTSTART>${ymd}<DTEND>${ymd}
<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>${ymd}120000<TRNAMT>310.00<FITID>A1<NAME>CATERING DEPOSIT</STMTTRN>
<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>${ymd}120000<TRNAMT>-45.10<FITID>A2<NAME>BAKERY SUPPLY CO</STMTTRN>
</BANKTRANLIST><LEDGERBAL><BALAMT>0.00<DTASOF>${ymd}</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>
OFX
printf 'bank-account 110\nsuspense-account 535\nmatch catering\n    account 320\n' >ofx.rules
"$BUILD/ledra" --import ofx bank.ofx --rules ofx.rules sample/ >out.txt 2>err.txt || fail "ofx: $(cat err.txt)"
grep -q "^Imported 2 lines" out.txt || fail "ofx: $(cat out.txt)"
[ -s err.txt ] && fail "ofx said on standard error (the OFX library's messages?): $(cat err.txt)"
check_books sample
cash_ofx="$(balance_of sample 110)"
awk -v a="$cash_after" -v b="$cash_ofx" 'BEGIN { d = b - a - 264.90; exit !(d < 0.005 && d > -0.005) }' ||
  fail "cash went from $cash_after to $cash_ofx, not up by 264.90 (310.00 in, 45.10 out)"
grep -q "^The statement's closing balance is 0.00; account 110 holds .*, .* more than the bank.$" out.txt ||
  fail "ofx: no closing balance check: $(cat out.txt)"
after="$(checksums sample)"
"$BUILD/ledra" --import ofx bank.ofx --rules ofx.rules sample/ >out.txt 2>err.txt || fail "ofx rerun: $(cat err.txt)"
[ "$(checksums sample)" = "$after" ] || fail "the OFX rerun changed the books"
echo "ofx: imported, checked with ledger, rerun added nothing"

# ledra reads OFX through books-ofx, beside it or in ../libexec/booksuite:
# a ledra with neither refuses the import with exit code 1 and says why,
# and the books stay as they were.
mkdir -p alone/bin
cp "$BUILD/ledra" alone/bin/
alone/bin/ledra --import ofx bank.ofx --rules ofx.rules sample/ >out.txt 2>err.txt
rc=$?
[ "$rc" -eq 1 ] || fail "ofx without books-ofx: exit code $rc, not 1"
grep -qF "bank.ofx: cannot be read: books-ofx, which reads OFX files, is not installed beside ledra or in ../libexec/booksuite; nothing was imported" err.txt ||
  fail "ofx without books-ofx: $(cat err.txt)"
[ "$(checksums sample)" = "$after" ] || fail "ofx without books-ofx changed the books"
echo "ofx: refused without books-ofx"

# Journals into new books. ledra's own export, round trip: the same journal.
"$BUILD/ledra" --export journal --output mine.journal sample/ || fail "no journal"
"$BUILD/ledra" --import journal mine.journal again >out.txt 2>err.txt || fail "journal: $(cat err.txt)"
"$BUILD/ledra" --export journal --output again.journal again/ || fail "no journal of the new books"
ledger_balances mine.journal >mine.balances
ledger_balances again.journal >again.balances
cmp -s mine.balances again.balances || fail "round trip: $(diff mine.balances again.balances | head)"
check_books again
echo "journal: ledra's export came back with the same balances in ledger"

# hledger print's journal: the same balances in hledger (the journal) and
# in ledger (the new books' export).
hledger -f mine.journal print >hledger.journal 2>err.txt || fail "hledger print: $(cat err.txt)"
"$BUILD/ledra" --import journal hledger.journal fromhl >out.txt 2>err.txt || fail "hledger journal: $(cat err.txt)"
"$BUILD/ledra" --export journal --output fromhl.journal fromhl/ || fail "no journal of the books from hledger"
to_cents() { awk -F'\t' '{ printf "%s\t%.2f\n", $1, $2 }' | grep -v "	0.00$" | grep -v "	-0.00$"; }
hledger_balances hledger.journal | to_cents >h.balances
ledger_balances fromhl.journal | to_cents >l.balances
cmp -s h.balances l.balances || fail "hledger and ledger differ: $(diff h.balances l.balances | head)"
[ "$(wc -l <h.balances)" -gt 10 ] || fail "too few balances compared: $(cat h.balances)"
echo "journal: hledger print's journal, $(wc -l <h.balances) balances the same in hledger and ledger"

# Into books that exist: refused, nothing changed.
before="$(checksums sample)"
"$BUILD/ledra" --import journal mine.journal sample >out.txt 2>err.txt && fail "imported into existing books"
grep -q "holds books already" err.txt || fail "existing books: $(cat err.txt)"
[ "$(checksums sample)" = "$before" ] || fail "a refused journal changed the books"
exit 0
