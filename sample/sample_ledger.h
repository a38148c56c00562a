// The sample company's ledger: a bakery's chart of accounts laid out for the
// statements, the entries the bookkeeper types each month (sales, catering,
// sales tax, the owner's draw, the loan, depreciation), and the chart's
// balances posted from a year of transactions.
#pragma once

#include <vector>

#include "sample/sample_journal.h"

namespace books::sample {

// In account-number order, every balance zero (titles hold the marker).
std::vector<AccountRecord> sample_chart();

// January's opening balances (day 80) and each month's own entries, months
// 1 to `month` of `year`.
void add_business_entries(Journal& journal, int year, int month);

// The chart with the journal posted: the year-to-date balance takes every
// transaction, the current balance those of month `month` that are not
// opening balances.
std::vector<AccountRecord> posted_chart(const Journal& journal, int month);

}  // namespace books::sample
