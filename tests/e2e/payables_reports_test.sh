#!/usr/bin/env bash
# The payables' four reports in a real terminal: each to a file, then each
# to the screen, where it waits at every page end until a key.
BUILD="$1"
source "$(dirname "$0")/tmux_lib.sh"
BILRA="$BUILD/bilra"
books="$WORK/books/"
mkdir -p "$books"
"$BUILD/make_payables_test_books" "$books" || fail "no books"
vendors_sum="$(md5sum < "$books/BILRA.VND")"
invoices_sum="$(md5sum < "$books/BILRA.INV")"

# Report files are named from the current directory: the test's.
tmux -L "$SOCKET" kill-server 2>/dev/null || true
tmux -L "$SOCKET" -f /dev/null new-session -d -s e2e -x 80 -y 25 \
  "cd $(printf %q "$WORK") && env TERM=tmux-256color LANG=C.UTF-8 $(printf %q "$BILRA") books/ \
   2>stderr; echo \$? > $(printf %q "$EXIT_FILE"); sleep 600"
wait_for "Press any key to continue"
send x
wait_for "BILRA ACCOUNTS PAYABLE"

# to_file NAME: answers the destination choice with a file without headings
# off, and waits for the menu.
to_file() {
  wait_for "Choices are:"
  send f
  wait_for "Enter the filename:"
  send "$1" Enter
  wait_for "Without headings?"
  send n
  wait_for "BILRA ACCOUNTS PAYABLE"
  [ -s "$WORK/$1" ] || fail "nothing written to $1"
}

# on_screen PAGES TEXT: the screen destination, which shows TEXT; a key at
# each of PAGES pauses, then the menu is back.
on_screen() {
  local pages="$1" i before
  wait_for "Choices are:"
  send s
  wait_for "$2"
  for ((i = 1; i <= pages; i++)); do
    wait_for "Pausing..Press <Esc> to quit - any other key to continue."
    before="$(screen_text)"
    send x
    wait_change "$before"
  done
  wait_for "BILRA ACCOUNTS PAYABLE"
  screen_text | grep -qF "Pausing.." && fail "more pauses than $pages"
  return 0
}

# all_vendors: the range question answered with Enter twice.
all_vendors() {
  wait_for "Enter the starting Vendor code or"
  send Enter
  wait_for "How many do you want to print?"
  send Enter
}

# Invoice listing (entry 5) with paid lines, no sort.
send Down Down Down Enter
wait_for "Input the Report Date"
send "NOV 30" Enter
wait_for "Do you want to include paid invoices? (Y/N)"
send y
wait_for "Enter the number to sort by or press return for no sorting:"
send Enter
to_file inv.txt
grep -q "^INVOICE LISTING FOR MAPLE STREET BAKERY AS OF NOV 30" "$WORK/inv.txt" || fail "no invoice listing heading"
grep -q "^ CRANE      06/01 06/30  C-1             500       123.45   1001      06/10$" "$WORK/inv.txt" ||
  fail "no paid line in the invoice listing"
grep -q "^PAID INVOICES  *123.45  *0.00 $" "$WORK/inv.txt" || fail "no paid total"

send Enter
wait_for "Do you want to include paid invoices? (Y/N)"
send y
wait_for "Enter the number to sort by"
send Enter
on_screen 2 "INVOICE LISTING FOR MAPLE STREET BAKERY"

# Vendor activity (entry 6): the oldest history file first.
send Down Enter
all_vendors
to_file act.txt
grep -q "^ FOR ACME SUPPLY CO." "$WORK/act.txt" || fail "no vendor in the activity report"
older="$(grep -n "OLDER-1" "$WORK/act.txt" | cut -d: -f1)"
old="$(grep -n "OLD-1 " "$WORK/act.txt" | cut -d: -f1)"
[ -n "$older" ] && [ -n "$old" ] && [ "$older" -lt "$old" ] || fail "the history files are not oldest first"
send Enter
all_vendors
on_screen 3 " VENDOR ACTIVITY REPORT AS OF NOV 30"

# Mailing labels (entry 7): six lines a vendor, the screen waits after the
# third and at the end.
send Down Enter
all_vendors
to_file labels.txt
[ "$(wc -l < "$WORK/labels.txt")" = 18 ] || fail "three labels are not 18 lines"
send Enter
all_vendors
on_screen 2 "12 MILL ROAD"

# Vendor listing (entry 8), in full.
send Down Enter
all_vendors
wait_for "Do you want to include addresses and amounts? (Y/N)"
send y
to_file list.txt
grep -q "^TOTAL FOR ALL VENDORS" "$WORK/list.txt" || fail "no totals in the vendor listing"
grep -q "^             4 HARBOUR ST" "$WORK/list.txt" || fail "no address in the vendor listing"
send Enter
all_vendors
wait_for "Do you want to include addresses and amounts? (Y/N)"
send y
on_screen 1 "VENDOR LISTING FOR MAPLE STREET BAKERY AS OF NOV 30"

send End Enter
wait_for "Do you want to end (Y/N)?"
send y
code="$(wait_exit)"
[ "$code" = 0 ] || fail "exit code $code after End of Processing"
[ "$(md5sum < "$books/BILRA.VND")" = "$vendors_sum" ] || fail "the reports changed the vendors"
[ "$(md5sum < "$books/BILRA.INV")" = "$invoices_sum" ] || fail "the reports changed the invoices"
echo "ok"
