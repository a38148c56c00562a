// Ledger books at the record limits, 800 accounts and 6000 transactions,
// laid out like the sample's chart: for measuring speed and for checks
// against other programs. The same on every call.
#pragma once

#include <string>
#include <vector>

#include "common/ledger_records.h"

namespace books::sample {

struct FullBooks {
    std::vector<AccountRecord> accounts;          // in account-number order, balances posted
    std::vector<TransactionRecord> transactions;  // opening balances first, then the month
};

// The books of `month` (1-12): the chart's year-to-date balances hold
// earlier months too, the transactions are the month's.
FullBooks make_full_books(int month);

// Writes them as a new data directory, as create_sample_directory does.
std::string create_full_directory(const std::string& directory, int month);

}  // namespace books::sample
