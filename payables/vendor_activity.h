// The vendor activity report: for each vendor of a range, the lines paid in
// the closed periods kept in the history files (oldest first), then the
// vendor's current lines, with the totals paid and unpaid.
#pragma once

#include "payables/payables_state.h"
#include "payables/vendor_range.h"

namespace books::payables {

// Main menu entry: asks for the report date, the vendors and the
// destination, then reports.
void print_vendor_activity(Payables& p);
// The report on the vendors of `range`, to the open report output; false
// when the user stopped it.
bool write_vendor_activity(Payables& p, const VendorRange& range);

}  // namespace books::payables
