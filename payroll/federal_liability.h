// The federal tax liability by paydate of a quarter: the federal income tax
// withheld plus twice the first deduction (the employee's and the employer's
// share) of every check of the history files and the current period, added
// up into the eight deposit periods of each month of the quarter. Shown on
// the screen, with a printed copy on request.
#pragma once

#include "payroll/payroll_state.h"

namespace books::payroll {

// The deposit period 1-8 of a day of the month (0 and days past 25: 8).
int deposit_period(int day);

void show_federal_liability(Payroll& p);
// The printed copy of the table of the report date's quarter, to the open
// report output; false when a history file could not be read.
bool write_federal_liability(Payroll& p);

}  // namespace books::payroll
