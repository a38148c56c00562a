// The income statement: the profit-and-loss accounts laid out by their
// codes, with current and year-to-date amounts as percentages of sales.
#pragma once

#include "ledger/ledger_state.h"

namespace books::ledger {

// Where the profit-and-loss accounts begin (one past the last account when
// there are none) and the sales bases: minus the sum of the balances of the
// class "3" accounts, divided by 100 so that amount / base is a percentage.
struct SalesBase {
    long first_profit_and_loss = 1;
    double current = 0;
    double year_to_date = 0;
};
SalesBase find_sales_base(const Ledger& l);

void print_income_statement(Ledger& l);
// The statement itself, once the report output is open; false when the
// user stopped it.
bool write_income_statement(Ledger& l);

}  // namespace books::ledger
