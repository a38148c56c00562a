#include "ledger/account_browse.h"

#include "common/chart_search.h"

namespace books::ledger {

long browse_accounts(Ledger& l, Position number_at, Position description_at) {
    if (!has_regular_account(l.accounts)) return 0;
    const long n = l.account_count();
    long slot = l.found_slot >= 1 && l.found_slot <= n ? l.found_slot : 1;
    if (browse_chart(l.ui, l.accounts, slot, 0, number_at, description_at) == key_esc) return 0;
    l.found_slot = slot;
    return slot;
}

}  // namespace books::ledger
