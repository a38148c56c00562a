// Browsing the chart with the up and down keys to pick an account that
// takes postings (the "999" search of the account fields).
#pragma once

#include "common/menu.h"
#include "ledger/ledger_state.h"

namespace books::ledger {

// The chart's browse (common/chart_search.h) from the account found last
// (account 1 if none), no key pending. Returns the slot chosen with Enter
// or "+" (also left in `found_slot`), or 0 for Esc, and 0 at once when the
// chart has no regular account to show.
long browse_accounts(Ledger& l, Position number_at, Position description_at);

}  // namespace books::ledger
