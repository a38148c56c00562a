// Browsing the chart with the up and down keys to pick an account that
// takes postings (the "999" search of the account fields).
#pragma once

#include "common/menu.h"
#include "ledger/ledger_state.h"

namespace books::ledger {

// Starts at the account found last (account 1 if none) and shows each
// regular account's number (normal attribute) and description (prompt
// attribute) at the given places; "8" moves up, "2" down, title accounts are
// passed over in the direction of travel (turning at either end). Returns
// the slot chosen with Enter or "+" (also left in `found_slot`), or 0 for
// Esc, and 0 at once when the chart has no regular account to show.
long browse_accounts(Ledger& l, Position number_at, Position description_at);

}  // namespace books::ledger
