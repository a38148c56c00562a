// The payroll's two printed listings: the employee roster (or mailing
// labels) and the check listing of the current period with its totals by
// amount slot and by department. Both print straight to the printer.
#pragma once

#include "payroll/payroll_state.h"

namespace books::payroll {

// Asks for the label format and whether ex-employees are included, then
// prints. The menu choice moves on to the check listing.
void print_employee_listing(Payroll& p);
// The listing itself, once the questions are answered, to the open report
// output; false when Esc stopped it.
bool write_employee_listing(Payroll& p, bool labels, bool with_ex_employees);

// Prints every check of the period and the period's totals. A listing that
// reaches its end and is taken by the printer marks the period reported and
// moves the menu choice on to the payroll ledger; Esc changes nothing.
void print_check_listing(Payroll& p);
// The listing itself, to the open report output; it changes nothing. False
// when Esc stopped it.
bool write_check_listing(Payroll& p);

}  // namespace books::payroll
