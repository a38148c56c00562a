// Mailing labels: one label of six lines for each vendor of a range.
#pragma once

#include "payables/payables_state.h"
#include "payables/vendor_range.h"

namespace books::payables {

// Main menu entry: asks for the vendors and the destination, then prints.
void print_mailing_labels(Payables& p);
// The labels of the vendors of `range`, to the open report output; false
// when the user stopped them.
bool write_mailing_labels(Payables& p, const VendorRange& range);

}  // namespace books::payables
