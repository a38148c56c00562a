#!/usr/bin/env bash
# Installing the suite: `cmake --install` into a prefix lays out the programs,
# the sample maker and the manual pages; cpack makes the Debian package with
# its dependencies, and the package unpacked into a scratch root gives
# programs that answer --help and --version and a sample maker that makes
# books. Arguments: the build directory and the version of project().
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
VERSION="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
programs=(ledra bilra wagra)

cmake --install "$BUILD" --prefix "$work/prefix" >/dev/null
for f in bin/ledra bin/bilra bin/wagra bin/make_sample_books libexec/booksuite/books-pdf libexec/booksuite/books-ofx \
         share/doc/booksuite/README.md \
         share/man/man1/ledra.1.gz share/man/man1/bilra.1.gz share/man/man1/wagra.1.gz \
         share/man/man1/make_sample_books.1.gz share/booksuite/taxes/1990.toml; do
  [ -f "$work/prefix/$f" ] || fail "cmake --install did not install $f"
done
# Stripped, as the package has them.
for f in bin/ledra bin/bilra bin/wagra bin/make_sample_books libexec/booksuite/books-pdf; do
  file "$work/prefix/$f" | grep -q ", stripped" || fail "cmake --install left $f unstripped: $(file "$work/prefix/$f")"
done

# cpack, wherever it is run from, makes the package in the build folder.
mkdir "$work/elsewhere"
rm -f "$BUILD"/booksuite_*.deb
(cd "$work/elsewhere" && cpack --config "$BUILD/CPackConfig.cmake" -G DEB) >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack made no package"; }
[ -z "$(ls -A "$work/elsewhere")" ] || fail "cpack left $(ls -A "$work/elsewhere") where it was run"
deb="$(find "$BUILD" -maxdepth 1 -name 'booksuite_*.deb')"
[ -n "$deb" ] || fail "no .deb in $BUILD"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = booksuite ] || fail "package name $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "package version $(field Version), not $VERSION"
grep -Eq '(^|, )libc6( |,|$)' <<<"$(field Depends)" || fail "Depends lacks libc6: $(field Depends)"
grep -Eq '(^|, )libcairo2( |,|$)' <<<"$(field Depends)" || fail "Depends lacks cairo: $(field Depends)"
grep -Eq '(^|, )libfreetype6( |,|$)' <<<"$(field Depends)" || fail "Depends lacks freetype: $(field Depends)"
grep -q ncurses <<<"$(field Depends)" && fail "Depends names ncurses, which the programs link in: $(field Depends)"
grep -Eq '(^|, )libofx[0-9]+( |,|$)' <<<"$(field Depends)" || fail "Depends lacks libofx: $(field Depends)"
[ "$(field Recommends)" = "cups-client, fonts-dejavu-core" ] || fail "Recommends: $(field Recommends)"

root="$work/root"
dpkg-deb --extract "$deb" "$root"
for p in "${programs[@]}"; do
  installed="$root/usr/bin/$p"
  [ -x "$installed" ] || fail "no $p in the package"
  help="$("$installed" --help)" || fail "$p --help failed"
  for text in "Usage: $p " "Keys" "Enter or +" "BOOKS_PRINTER" "--version"; do
    grep -qF -- "$text" <<<"$help" || fail "$p --help does not say: $text"
  done
  [ "$("$installed" --version)" = "$p (booksuite) $VERSION" ] || fail "$p --version: $("$installed" --version)"
  zcat "$root/usr/share/man/man1/$p.1.gz" | mandoc -T lint -W warning || fail "the manual page of $p"
done

# The programs leave the PDF drawing to books-pdf, so they load no drawing
# library; books-pdf makes a PDF file of a job.
for p in "${programs[@]}"; do
  if ldd "$root/usr/bin/$p" | grep -q libcairo; then fail "$p loads cairo"; fi
done
# Nothing but the C library (with libm, the kernel's vdso and the loader)
# is loaded when a program starts: the terminal library and the C++
# runtime are linked into them, and cairo and the OFX library are loaded
# by books-pdf and books-ofx alone.
for p in "${programs[@]}"; do
  extra="$(ldd "$root/usr/bin/$p" | awk '{ print $1 }' |
           grep -Ev '^(linux-vdso\.so\.1|linux-gate\.so\.1|libc\.so\.6|libm\.so\.6|/.*/ld-linux[^/]*\.so\.[0-9]+)$' || true)"
  [ -z "$extra" ] || fail "$p loads more than the C library at start: $(echo $extra)"
done
# The payroll's tax tables stand where its --help says, and their reader is
# part of the program, not a library it loads.
[ -f "$root/usr/share/booksuite/taxes/1990.toml" ] || fail "no tax tables in the package"
"$root/usr/bin/wagra" --help | grep -qF "/usr/share/booksuite/taxes" || fail "wagra --help names no tax tables folder"
if ldd "$root/usr/bin/wagra" | grep -q libtomlplusplus; then fail "wagra loads the TOML library"; fi
writer="$root/usr/libexec/booksuite/books-pdf"
[ -x "$writer" ] || fail "no books-pdf in the package"
mkdir "$work/pdf"
made="$(printf 'HELLO\r\n' | "$writer" ledra "$work/pdf" 66)" || fail "books-pdf failed: $made"
[ "$made" = "$work/pdf/ledra-0001.pdf" ] && [ -s "$made" ] || fail "books-pdf made $made"

# books-ofx reads a bank statement in OFX into its lines, and the installed
# ledra finds it in libexec/booksuite: a file that is no statement is
# refused in books-ofx's words.
ofx_reader="$root/usr/libexec/booksuite/books-ofx"
[ -x "$ofx_reader" ] || fail "no books-ofx in the package"
printf '%s\r\n' OFXHEADER:100 DATA:OFXSGML VERSION:102 SECURITY:NONE ENCODING:USASCII CHARSET:1252 \
  COMPRESSION:NONE OLDFILEUID:NONE NEWFILEUID:NONE '' >"$work/bank.ofx"
cat >>"$work/bank.ofx" <<'OFX'
<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20261201<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>
<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD
<BANKACCTFROM><BANKID>121000248<ACCTID>4455667788<ACCTTYPE>CHECKING</BANKACCTFROM>
<BANKTRANLIST><DTSTART>20261101<DTEND>20261130
<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261128120000<TRNAMT>-45.10<FITID>A2<NAME>BAKERY SUPPLY CO</STMTTRN>
</BANKTRANLIST><LEDGERBAL><BALAMT>0.00<DTASOF>20261130</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>
OFX
read_lines="$("$ofx_reader" "$work/bank.ofx" 2>&1)" || fail "books-ofx failed: $read_lines"
grep -qxF "$(printf 'transaction\t2026-11-28\t-45.1\tBAKERY SUPPLY CO\t\t\t\tA2')" <<<"$read_lines" ||
  fail "books-ofx wrote: $read_lines"
printf 'Date,Amount\n11/28/2026,-45.10\n' >"$work/not.ofx"
printf 'bank-account 110\nsuspense-account 999\n' >"$work/bank.rules"
if "$root/usr/bin/ledra" --import ofx "$work/not.ofx" --rules "$work/bank.rules" "$work" 2>"$work/err"; then
  fail "ledra imported a file that is no statement"
fi
grep -qxF "ledra: $work/not.ofx: not an OFX bank statement; nothing was imported" "$work/err" ||
  fail "the installed ledra did not read OFX with books-ofx: $(cat "$work/err")"

maker="$root/usr/bin/make_sample_books"
"$maker" --help | grep -q "^usage: make_sample_books" || fail "make_sample_books --help says no usage"
"$maker" "$work/books" || fail "the sample maker failed"
for f in LEDRA.COA LEDRA.TRN BILRA.VND BILRA.INV WAGRA.EMP WAGRA.PRC; do
  [ -s "$work/books/$f" ] || fail "the sample books lack $f"
done
# Only ever a new directory: a second run changes nothing and says so.
before="$(cd "$work/books" && ls -l --time-style=+%s.%N)"
if "$maker" "$work/books" 2>"$work/err"; then fail "the sample maker made books over books"; fi
grep -q "exists already" "$work/err" || fail "no word on the existing directory: $(cat "$work/err")"
[ "$(cd "$work/books" && ls -l --time-style=+%s.%N)" = "$before" ] || fail "the existing books were touched"
echo ok
