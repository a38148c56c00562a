// The quarterly payroll list: every employee paid in the quarter with social
// security number, name and gross wages, twenty to a page, in the fixed
// positions of the state's quarterly wage form, to the printer, the screen
// or a file.
#pragma once

#include "payroll/payroll_state.h"

namespace books::payroll {

void print_quarterly_list(Payroll& p);
// The list itself, to the open report output. False when Esc stopped it.
bool write_quarterly_list(Payroll& p);

}  // namespace books::payroll
