// The vendor editor (the payables program's first menu entry), the
// vendor-code entry that chooses an existing vendor, and the sort that keeps
// the vendors in order of their codes.
#pragma once

#include "payables/payables_state.h"

namespace books::payables {

// One vendor a screen: starts adding new vendors at once, then the command
// mode pages, changes, deletes, shows totals and zeroes the year-to-date
// totals, until Esc. Works on the tables in memory only.
void vendor_editor(Payables& p);

// Asks for a vendor code at (column, row) (counted from 1) until it names
// exactly one vendor; an empty entry means the current vendor's code. The
// chosen vendor becomes the current vendor and `slot`. False on Esc, with
// `slot` left as it was. From the vendor and invoice editors (menu choice 1
// or 2) the two prompt lines are shown first.
bool choose_vendor(Payables& p, int row, int column, long& slot);

// Brings the vendors into ascending byte order of their codes; vendors with
// equal codes keep their order.
void sort_vendors(Payables& p);

}  // namespace books::payables
