// The federal tax liability by paydate of a quarter: the federal income tax
// withheld plus twice the first deduction (the employee's and the employer's
// share) of every check of the history files and the current period, added
// up into the eight deposit periods of each month of the quarter. Shown on
// the screen, with a printed copy on request.
#pragma once

#include <array>

#include "payroll/payroll_state.h"

namespace books::payroll {

// The deposit period 1-8 of a day of the month (0 and days past 25: 8).
int deposit_period(int day);

// Liability by deposit period (1-8) and month of the quarter (1-3); index 0
// of each is unused.
using LiabilityTable = std::array<std::array<Real48, 4>, 9>;

// Adds a check to the table of the quarter whose last month is
// `last_month`; a check of another month is left out, whatever its year.
void tally_liability(LiabilityTable& table, int last_month, const CheckRecord& check);

void show_federal_liability(Payroll& p);

}  // namespace books::payroll
