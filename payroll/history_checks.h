// The checks of earlier payroll periods, read from the history check files
// for the reports that look back over them.
#pragma once

#include <optional>
#include <vector>

#include "payroll/payroll_state.h"

namespace books::payroll {

// The history files there are, oldest (the highest number) first; files not
// yet made are skipped. A file that is there but cannot be read is told to
// the user and nothing is returned: a report over part of the history would
// show wrong totals as if they were whole. The history read ahead, when
// there is one, is taken instead.
std::optional<std::vector<HistoryPeriod>> read_history_periods(Payroll& p);

}  // namespace books::payroll
