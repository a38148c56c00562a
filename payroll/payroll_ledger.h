// The payroll ledger: for every employee the year-to-date figures brought
// forward, the checks of the period and the quarter and year totals; then
// the company totals and the quarter's employer tax liability. It prints
// straight to the printer.
#pragma once

#include "payroll/payroll_state.h"

namespace books::payroll {

// Prints after Return. A ledger that reaches its end and is taken by the
// printer marks the period reported; Esc while printing stops at once and
// changes nothing.
void print_payroll_ledger(Payroll& p);
// The ledger itself, to the open report output; it changes nothing. False
// when Esc stopped it.
bool write_payroll_ledger(Payroll& p);

}  // namespace books::payroll
