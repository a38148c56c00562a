#include "ledger/account_browse.h"

#include <algorithm>

namespace books::ledger {

long browse_accounts(Ledger& l, Position number_at, Position description_at) {
    Ui& ui = l.ui;
    const long n = l.account_count();
    const auto slot = [&](long i) -> const AccountRecord& { return l.accounts[static_cast<std::size_t>(i)]; };
    bool any_regular = false;
    for (long i = 1; i <= n && !any_regular; ++i) any_regular = !slot(i).is_title();
    if (!any_regular) return 0;

    long pos = l.found_slot >= 1 && l.found_slot <= n ? l.found_slot : 1;
    long direction = 1;
    for (;;) {
        if (slot(pos).is_title()) {
            if (pos == 1) direction = 1;
            else if (pos == n) direction = -1;
            pos += direction;
            continue;
        }
        ui.put_normal(number_at.column, number_at.row, slot(pos).number.str());
        ui.put_prompt(description_at.column, description_at.row, slot(pos).description.str());
        const char key = ui.read_key();
        if (key == key_esc) return 0;
        if (key == key_enter || key == '+') {
            l.found_slot = pos;
            return pos;
        }
        if (key == '8' && pos > 1) {
            --pos;
            direction = -1;
        } else if (key == '2' && pos < n) {
            ++pos;
            direction = 1;
        }
    }
}

}  // namespace books::ledger
