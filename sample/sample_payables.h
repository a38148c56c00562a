// The sample company's payables: six vendors (one with an automatic monthly
// invoice), their bills of the year entered month by month, paid by the
// check runs of the 5th and the 20th and closed into history at each month's
// end, as the payables program does it; and the postings the ledger read.
#pragma once

#include <vector>

#include "payables/payables_records.h"
#include "sample/sample_journal.h"

namespace books::sample {

struct PayablesSample {
    std::vector<payables::VendorRecord> vendors;    // in order of their codes
    std::vector<payables::InvoiceRecord> invoices;  // the current period's table
    // Of each month before the last, the lines paid (a history file) and
    // the postings they made for the ledger, in the transfer file's order.
    std::vector<std::vector<payables::InvoiceRecord>> paid;
    std::vector<std::vector<TransactionRecord>> postings;
};

// The payables of `year` up to `month`, which is still open: its paid lines
// wait for the new period, the bills due soon are selected for payment.
PayablesSample make_payables(int year, int month);

// Each closed month's postings as the ledger read them at the month's end,
// with the cash line that balances them.
void add_payables_entries(Journal& journal, const PayablesSample& payables, int year);

}  // namespace books::sample
