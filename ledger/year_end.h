// The year-end closeout: prior-year percents from the year just ended, the
// profit-and-loss balances zeroed and the profit added to a capital account.
#pragma once

#include "ledger/ledger_state.h"

namespace books::ledger {

// Main menu entry " Year End Update ".
void close_year(Ledger& l);

}  // namespace books::ledger
