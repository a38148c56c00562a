// Mailing labels: one label of six lines for each vendor of a range.
#pragma once

#include "payables/payables_state.h"

namespace books::payables {

// Main menu entry: asks for the vendors and the destination, then prints.
void print_mailing_labels(Payables& p);

}  // namespace books::payables
