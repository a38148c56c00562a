// The question that the vendor reports start with: from which vendor, and
// how many.
#pragma once

#include "payables/payables_state.h"

namespace books::payables {

struct VendorRange {
    long first = 1;  // vendor slots, first to last
    long last = 0;
};

// Asks for the starting vendor code (Enter alone: the first vendor) and the
// number of vendors (Enter alone: all the rest). False when there is
// nothing to print: Esc at the code, or no vendors at all (which is told).
bool ask_vendor_range(Payables& p, VendorRange& range);

}  // namespace books::payables
