// The vendor listing: the codes and names of a range of vendors, or in full
// with their addresses, automatic invoice amounts and year-to-date totals.
#pragma once

#include "payables/payables_state.h"

namespace books::payables {

// Main menu entry: asks for the report date, the vendors, short or full,
// and the destination, then lists.
void print_vendor_listing(Payables& p);

}  // namespace books::payables
