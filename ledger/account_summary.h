// The account summary: the transactions of one account, or of all, over
// past periods from the history files, listed or run through the general
// ledger report.
#pragma once

#include <functional>
#include <string_view>

#include "ledger/ledger_state.h"

namespace books::ledger {

// Main menu entry " Print Account Summary Report ".
void print_account_summary(Ledger& l);

// Fills the transaction table with the transactions of `selector` ("ALL"
// or an account number) from `periods` history files back to the current
// transaction file: oldest period first, each file in its record order; a
// file that is not there is skipped. `reading(d)` is told each period
// before it is read. False, with the table empty, when they would not fit
// in the table or in the free memory.
bool gather_summary(Ledger& l, std::string_view selector, int periods,
                    const std::function<void(int)>& reading = nullptr);

}  // namespace books::ledger
