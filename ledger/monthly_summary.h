// The monthly summary: income, expenses and net income of each period the
// ledger keeps (the history files GL1.TRN ... and the current period), with
// the balance of the cash accounts, or of accounts named, at each period's
// end; as a report, as CSV and as a chart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/chart.h"
#include "ledger/ledger_state.h"

namespace books::ledger {

// The cash accounts the summary shows when none are named: the asset
// accounts (class "1", before the profit-and-loss accounts, not titles)
// whose description holds "CASH" or "BANK" in any case; when none does,
// the first such asset account, as charts conventionally begin with cash.
// Empty when the chart has no asset account.
std::vector<long> cash_accounts(const Ledger& l);

// Gathers the summary into `l.monthly` from the chart (the current
// period's figures and the year-to-date balances), the transactions file
// and the history files GL1.TRN up to the oldest there is. `accounts` are
// the chart slots whose balance is shown. A history file that is missing
// while an older one is there, or that cannot be read whole, gets a
// period without figures, and the balances before it are unknown.
void gather_monthly_summary(Ledger& l, std::vector<long> accounts, bool named);

// The report (heading, one line a period, the notes) from `l.monthly`.
bool write_monthly_summary(Ledger& l);

// file, month, income, expenses, net_income, balance, problem: one record
// a period, oldest first.
bool write_monthly_summary_csv(Ledger& l);

// The chart of `l.monthly`: bars of income and expenses, lines of net
// income and the balance, one category a period.
Chart monthly_summary_chart(const Ledger& l);

}  // namespace books::ledger
