#include "payables/account_browse.h"

#include <algorithm>

namespace books::payables {

BrowseResult browse_accounts(Payables& p, std::string_view prompt, Position number_at, Position description_at) {
    Ui& ui = p.ui;
    ui.clear_prompt_area();
    ui.put_prompt(3, 20, prompt);
    const long n = p.account_count();
    const auto account = [&](long slot) -> const AccountRecord& { return p.accounts[static_cast<std::size_t>(slot)]; };
    bool any_shown = false;
    for (long i = 1; i <= n && !any_shown; ++i) any_shown = !account(i).is_title();
    if (!any_shown) return {std::string(), key_esc};

    long& current = p.current_account;
    current = std::clamp(current, 1L, n);
    char pending = ui.last_key;
    bool travelling_up = pending == '8';
    for (;;) {
        if (pending == '8' && current > 1) --current;
        else if (pending == '2' && current < n) ++current;
        if (account(current).is_title()) {
            // Passed over in the direction of travel, turning at either end.
            if (current == n) travelling_up = true;
            else if (current == 1) travelling_up = false;
            pending = travelling_up ? '8' : '2';
            continue;
        }
        ui.put_normal(number_at.column, number_at.row, account(current).number.str());
        ui.put_prompt(description_at.column, description_at.row, account(current).description.str());
        pending = ui.read_key();
        if (pending == '8') travelling_up = true;
        if (pending == '2') travelling_up = false;
        if (pending == key_enter || pending == key_esc || pending == '+') break;
    }
    ui.put_prompt(description_at.column, description_at.row, make_run(27, ' '));
    return {account(current).number.str(), pending};
}

}  // namespace books::payables
