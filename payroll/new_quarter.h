// Menu entry 8: a new quarter, or a new year, restarts the employees'
// quarter-to-date (and year-to-date) totals from the current period's
// totals, so checks already entered for the new quarter stay counted.
#pragma once

#include <string>

#include "payroll/payroll_state.h"

namespace books::payroll {

// The dialogue: Q or Y, the warning when the period already has checks, a
// copy of the employee and check files, then the new totals in memory
// (saved at the end of processing).
void start_new_quarter_or_year(Payroll& p);

// For every employee: quarter-to-date, and for a new year year-to-date,
// become the current period's totals.
void restart_totals(Payroll& p, bool new_year);

// Copies WAGRA.EMP and WAGRA.PRC as they stand in memory into
// backups/<date>-new-quarter/ or -new-year/ in the data directory. True when
// the step may go on: the copy was made, or it failed and the user chose to
// go on without it. `folder` names the copy ("" when none was made).
bool back_up_before_new_totals(Payroll& p, bool new_year, std::string& folder);

}  // namespace books::payroll
