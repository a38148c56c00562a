// The ledger's main menu: its entries by name and the table behind them.
#pragma once

#include "common/menu_table.h"

namespace books::ledger {

struct Ledger;

// The entries in the order the menu shows them.
enum class LedgerEntry {
    chart,
    transactions,
    chart_listing,
    transaction_listing,
    general_ledger,
    income_statement,
    balance_sheet,
    account_summary,
    year_end,
    end,
};

extern const Menu<Ledger, LedgerEntry> program_menu;

// The entry the highlight goes to once `done` has done its work.
LedgerEntry next_entry(LedgerEntry done);

}  // namespace books::ledger
