// Stepping through the ledger's chart with the up and down keys to pick an
// expense account: the "999" entry of the invoice lines and of the
// vendor's default expense account.
#pragma once

#include <string>
#include <string_view>

#include "common/menu.h"
#include "payables/payables_state.h"

namespace books::payables {

// The prompts of the two callers.
inline constexpr std::string_view browse_account_number_prompt =
    "Use the up and down arrows to find the account number then press <return>";
inline constexpr std::string_view browse_expense_code_prompt =
    "Use the up and down arrows to find the expense code then press <return>";

struct BrowseResult {
    std::string number;  // the account under the cursor at the end (empty when none could be shown)
    char key = 0;        // Enter, "+" or Esc; Esc too when no account could be shown
};

// The chart's browse (common/chart_search.h) with `prompt` in the prompt
// area, from the current account with the key last read pending: Up ("8")
// and Down ("2") step, until Enter, "+" or Esc. The account under the
// cursor becomes the current account and its description is blanked. A
// chart with no account but title accounts shows nothing and ends at once
// as if Esc had been pressed.
BrowseResult browse_accounts(Payables& p, std::string_view prompt, Position number_at, Position description_at);

}  // namespace books::payables
