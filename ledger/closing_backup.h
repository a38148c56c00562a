// A copy of the books before the ledger's closing steps (a new accounting
// period, the year-end closeout), which change what cannot be restored.
#pragma once

#include <string>

#include "ledger/ledger_state.h"

namespace books::ledger {

// Copies the chart, the transactions file and the history files the new
// period will shift. True when the period may start: the copy was made, or
// it failed and the user chose to go on. `folder` names the copy.
bool back_up_before_new_period(Ledger& l, std::string& folder);

// Copies the chart and the transactions as they stand in memory.
bool back_up_before_year_end(Ledger& l, std::string& folder);

}  // namespace books::ledger
