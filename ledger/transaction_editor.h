// Transaction entry and editing: the ledger's second menu entry.
#pragma once

#include <string>

#include "common/ledger_records.h"
#include "ledger/ledger_state.h"

namespace books::ledger {

// Draws the screen, runs the adding mode and then the command mode until
// Esc. Every change posts to the account balances at once. Leaving with no
// transactions sets `gl_printed`.
void transaction_editor(Ledger& l);

// The "+" on an empty reference field: a reference that reads as a decimal
// number above 0 becomes that number plus one (padded to 5, cut to 5);
// anything else stays as it is.
CountedText<5> next_reference(const CountedText<5>& reference);

// Month "01" to "12" and day "01" to "99", compared as texts.
bool valid_date(std::string_view date);

}  // namespace books::ledger
