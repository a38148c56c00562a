// The employee history report: for one employee or all, every check of the
// history files and of the current period, oldest first, with hours, pay and
// the eight amounts, then the employee's number of checks and totals; to the
// printer, the screen or a file.
#pragma once

#include "payroll/payroll_state.h"

namespace books::payroll {

// Leaves the last employee reported current.
void print_employee_history(Payroll& p);
// Every employee's history, to the open report output; false when a history
// file could not be read or Esc stopped it.
bool write_employee_history(Payroll& p);

}  // namespace books::payroll
