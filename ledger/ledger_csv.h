// The ledger's books as CSV for spreadsheets: the chart of accounts with its
// balances, and the current transactions.
#pragma once

#include "ledger/ledger_state.h"

namespace books::ledger {

// number, code, description, title, prior_year_percent, current_balance,
// year_to_date_balance: one record per account in chart order; a title
// account has no balances.
bool write_accounts_csv(Ledger& l);

// description, reference, date, account, amount, opening: one record per
// transaction in table order. The dates carry no year: "MM-DD"; opening is
// "yes" for an opening-balance entry (day 80 or above).
bool write_transactions_csv(Ledger& l);

}  // namespace books::ledger
