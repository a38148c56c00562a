// Finding an account of the ledger's chart, for the ledger and the
// payables alike: by its number, or stepping through the chart with the up
// and down keys (the "999" entry of the account fields).
#pragma once

#include <string_view>
#include <vector>

#include "common/ledger_records.h"
#include "common/menu.h"
#include "common/ui.h"

namespace books {

// Binary search in a chart sorted by number (slot 0 the template): the
// slot of the account with the number, or 0 when there is none or it is a
// title account. The number is cut to three characters.
long search_chart(const std::vector<AccountRecord>& accounts, std::string_view number);

// Whether the chart (slot 0 the template) holds an account that takes
// postings, which the browse below needs.
bool has_regular_account(const std::vector<AccountRecord>& accounts);

// The browse, from the account at `slot` (1 to the last), with `pending`
// the key last read: "8" steps up and "2" down (staying put at either
// end), title accounts are passed over in the direction of travel (turning
// at the first and the last account), every other account is shown
// (number in the normal attribute, description in the prompt attribute)
// and the next key read, until Enter, "+" or Esc, which it returns.
// `slot` is left at the account under the cursor.
char browse_chart(Ui& ui, const std::vector<AccountRecord>& accounts, long& slot, char pending, Position number_at,
                  Position description_at);

}  // namespace books
