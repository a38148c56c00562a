// Printing a computed paycheck: the check (amount in words, date, amount in
// figures, payee) and its stub (pay details, this check's amounts and the
// year-to-date totals), sent to the printer as one print job.
#pragma once

#include <cstddef>
#include <string>

#include "payroll/payroll_state.h"

namespace books::payroll {

// The bytes of one check form for `check` and its employee `e`: the 10 cpi
// code, then the check and stub in the order and spacing the payroll
// options choose. Lines end with CR LF.
std::string check_form(const Payroll& p, const CheckRecord& check, const EmployeeRecord& e);

// Prints the check at `index` of the table as one print job. A check whose
// employee is no longer on file is not printed (it would carry another
// person's address and totals), and a job the printer does not take is kept
// in a file; either way the user is told. True when the printer took it.
bool print_check(Payroll& p, std::size_t index);

}  // namespace books::payroll
