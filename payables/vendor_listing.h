// The vendor listing: the codes and names of a range of vendors, or in full
// with their addresses, automatic invoice amounts and year-to-date totals.
#pragma once

#include "payables/payables_state.h"
#include "payables/vendor_range.h"

namespace books::payables {

// Main menu entry: asks for the report date, the vendors, short or full,
// and the destination, then lists.
void print_vendor_listing(Payables& p);
// The listing of the vendors of `range` (in full or codes and names), to
// the open report output; false when the user stopped it.
bool write_vendor_listing(Payables& p, const VendorRange& range, bool full);

}  // namespace books::payables
