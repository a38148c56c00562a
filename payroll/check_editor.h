// The paychecks of the period: entering a check for an employee, computed
// and posted to the employee's totals at once, and the command mode that
// browses, changes, deletes and totals the checks.
#pragma once

#include "payroll/payroll_state.h"

namespace books::payroll {

// Main menu entry 2. Without employees it says so and preselects entry 1.
void check_entry(Payroll& p);

}  // namespace books::payroll
