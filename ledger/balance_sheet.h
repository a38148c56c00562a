// The balance sheet: the balance-sheet accounts with their year-to-date
// balances in three stepped columns (amounts, subtotals, totals), laid out
// by their codes, with the year's earnings as the balancing figure.
#pragma once

#include "ledger/ledger_state.h"

namespace books::ledger {

void print_balance_sheet(Ledger& l);
// The balance sheet itself, once the report output is open; false when the
// user stopped it.
bool write_balance_sheet(Ledger& l);

}  // namespace books::ledger
