#include "payables/account_browse.h"

#include <algorithm>

#include "common/chart_search.h"

namespace books::payables {

BrowseResult browse_accounts(Payables& p, std::string_view prompt, Position number_at, Position description_at) {
    Ui& ui = p.ui;
    ui.clear_prompt_area();
    ui.put_prompt(3, 20, prompt);
    if (!has_regular_account(p.accounts)) return {std::string(), key_esc};
    p.current_account = std::clamp(p.current_account, 1L, p.account_count());
    const char key = browse_chart(ui, p.accounts, p.current_account, ui.last_key, number_at, description_at);
    ui.put_prompt(description_at.column, description_at.row, make_run(27, ' '));
    return {p.accounts[static_cast<std::size_t>(p.current_account)].number.str(), key};
}

}  // namespace books::payables
