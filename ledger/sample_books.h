// The sample company new users start with: a bakery's chart of accounts laid
// out for the statements and a month of balanced transactions, posted.
#pragma once

#include <string>
#include <vector>

#include "ledger/ledger_records.h"

namespace books::ledger {

struct SampleBooks {
    std::vector<AccountRecord> accounts;          // in account-number order
    std::vector<TransactionRecord> transactions;  // opening balances first, then the month
};

// The books for `month` (1-12): opening balances dated day 80 and the
// month's entries, each posted to its account.
SampleBooks make_sample_books(int month);

// Books at the record limits, 800 accounts and 6000 transactions, laid out
// like the sample (for measuring speed and for checks against other
// programs): the same on every call.
SampleBooks make_full_books(int month);

// Writes the sample (or the full books) as a new data directory
// `directory`, which must not exist yet: the books are made in a directory
// beside it and renamed into place, so a failure leaves nothing half made.
// "" or a message.
std::string create_sample_directory(const std::string& directory, int month, bool full = false);

}  // namespace books::ledger
