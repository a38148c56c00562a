// The payroll's books as CSV for spreadsheets: the employees with their
// totals, and the checks of the current period.
#pragma once

#include "payroll/payroll_state.h"

namespace books::payroll {

// name, street, city_state_zip, ssn, status, allowances, department,
// pay_rate, then the current-period, quarter-to-date and year-to-date
// totals of gross pay, federal withholding and the five deductions.
bool write_employees_csv(Payroll& p);

// check_number, date (ISO 8601), employee_name, the hours and pay of the
// check, then its eight amounts: gross, federal withholding, the five
// deductions and net pay.
bool write_checks_csv(Payroll& p);

}  // namespace books::payroll
