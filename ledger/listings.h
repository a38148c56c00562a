// The chart of accounts listing, the transaction listing, and the sort of
// the transactions in memory.
#pragma once

#include <string_view>

#include "ledger/ledger_state.h"

namespace books::ledger {

// Main menu entry: the chart with or without balances.
void print_chart_listing(Ledger& l);
// The listing itself, once the questions are answered and the report
// output is open; false when the user stopped it.
bool write_chart_listing(Ledger& l, bool balances);

// The transactions with or without descriptions. `selector` is "ALL" or an
// account number; for an account the heading names the account found last
// by find_account.
void print_transaction_listing(Ledger& l, std::string_view selector);
bool write_transaction_listing(Ledger& l, std::string_view selector, bool descriptions);

// Asks for the sort key (description, date, check number or account) and
// reorders the transaction table; any other key leaves it as it is.
void sort_transactions(Ledger& l);
// The sort itself by the key of the prompt's letter: T, D, C or A.
void sort_transactions_by(Ledger& l, char choice);

}  // namespace books::ledger
