// The state of one run of the ledger: its tables, flags and settings.
#pragma once

#include <string>
#include <vector>

#include "common/data_lock.h"
#include "common/report_output.h"
#include "common/ui.h"
#include "ledger/ledger_menu.h"
#include "ledger/ledger_params.h"
#include "ledger/monthly_figures.h"
#include "common/ledger_records.h"

namespace books::ledger {

inline constexpr long account_limit = 800;
inline constexpr long transaction_limit = 6000;

struct Ledger {
    Ledger(Ui& ui_, LedgerParams p = {}) : ui(ui_), params(std::move(p)) {
        accounts.push_back(AccountRecord::blank());
        transactions.push_back(TransactionRecord::blank());
    }

    Ui& ui;
    LedgerParams params;

    // Slot 0 of each table is the blank template; records are slots 1..count.
    // A file with more records than the limit is loaded whole; the editors
    // then refuse new records.
    std::vector<AccountRecord> accounts;
    std::vector<TransactionRecord> transactions;
    long account_count() const { return static_cast<long>(accounts.size()) - 1; }
    long transaction_count() const { return static_cast<long>(transactions.size()) - 1; }

    double transaction_total = 0;  // running sum of all transaction amounts
    bool gl_printed = true;          // general ledger printed since the transactions changed
    bool transfer_available = false; // the payables transfer file could be opened at start-up
    bool transfer_read = false;      // it was read in this run (a second read would post it twice)
    std::size_t transfer_taken = 0;  // records read from it that the next save takes out of it
    long found_slot = 1;             // result of the last successful account lookup
    std::string summary_selector = "ALL";  // the account the command line's account summary gathered
    MonthlySummary monthly;                // what the command line's monthly summary gathered

    LedgerEntry menu_choice = LedgerEntry::transactions;  // the highlighted entry of the main menu
    std::string report_date;
    std::string company_name;

    std::string transactions_file, chart_file, transfer_file;
    DataLock lock;

    // Where the current report goes and how it pages.
    ReportState report{ui, params.form_feed};
};

}  // namespace books::ledger
