// The date line of the ledger's report headings: a free text asked once per
// run, with the end of the previous month proposed.
#pragma once

#include <string>

#include "common/platform.h"
#include "ledger/ledger_state.h"

namespace books::ledger {

// The length of the report date field.
inline constexpr std::size_t report_date_length = 19;

// The end of the month before `today`, as "NOVEMBER 30, 2026". February is
// always the 28th.
std::string month_end_default(const Date& today);

// Shows the report date (proposing the month end when none is set yet) and
// lets the user type another; Enter or Esc on the empty field keeps it.
void ask_report_date(Ledger& l);

}  // namespace books::ledger
