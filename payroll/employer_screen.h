// The employer data screen: the payroll's ninth menu entry.
#pragma once

#include "payroll/payroll_state.h"

namespace books::payroll {

// Shows the employer's set-up and changes it item by item in memory until
// Esc; the changes reach the disk at the end of processing.
void employer_screen(Payroll& p);

}  // namespace books::payroll
