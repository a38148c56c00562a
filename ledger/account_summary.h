// The account summary: the transactions of one account, or of all, over
// past periods from the history files, listed or run through the general
// ledger report.
#pragma once

#include "ledger/ledger_state.h"

namespace books::ledger {

// Main menu entry " Print Account Summary Report ".
void print_account_summary(Ledger& l);

}  // namespace books::ledger
