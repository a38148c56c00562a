// The state of one run of the payables program: its vendor, invoice and
// account tables, the company name, the report date, the check number, the
// current vendor and account, the menu choice and the file names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/data_lock.h"
#include "common/report_output.h"
#include "common/ui.h"
#include "common/ledger_records.h"
#include "payables/payables_menu.h"
#include "payables/payables_params.h"
#include "payables/payables_records.h"

namespace books::payables {

inline constexpr long vendor_limit = 2000;
inline constexpr long invoice_limit = 2000;
inline constexpr long account_limit = 800;

// The description of account slot 0, which no look-up returns.
inline constexpr const char* unlisted_code = "UNLISTED CODE";

// The lines of one earlier period, from its invoice history file.
struct InvoiceHistory {
    int number = 0;  // n of APn.INV: 1 is the most recent period
    std::vector<InvoiceRecord> lines;
};

struct Payables {
    explicit Payables(Ui& ui_, const PayablesParameters& p = payables_parameters) : ui(ui_), params(p) {
        vendors.push_back(VendorRecord::blank());
        invoices.push_back(InvoiceRecord::blank());
        accounts.push_back(placeholder_account());
    }

    Ui& ui;
    const PayablesParameters& params;

    // Slot 0 of each table is the blank template (the placeholder account for
    // the chart); records are slots 1..count. A file with more records than
    // the limit is loaded whole; the editors then refuse new records.
    std::vector<VendorRecord> vendors;    // ascending vendor codes
    std::vector<InvoiceRecord> invoices;  // file, entry or last sort order
    std::vector<AccountRecord> accounts;  // the ledger's chart, read only
    // The history read with the rest of the books by the command line, so a
    // report never pairs the current lines with history files a new period
    // changed meanwhile; the next history report takes it.
    std::optional<std::vector<InvoiceHistory>> history_read_ahead;
    long vendor_count() const { return static_cast<long>(vendors.size()) - 1; }
    long invoice_count() const { return static_cast<long>(invoices.size()) - 1; }
    long account_count() const { return static_cast<long>(accounts.size()) - 1; }

    std::string company_name;       // the first account's description, trimmed
    std::string report_date;        // asked by the first report that prints it
    // Five characters, blank-padded; "100000" once a run has passed 99999,
    // which the next run refuses to print.
    std::string next_check_number = "1    ";
    long current_vendor = 1;
    long current_account = 1;
    PayablesEntry menu_choice = PayablesEntry::invoices;  // the highlighted entry of the main menu

    std::string vendor_file, invoice_file, chart_file, transfer_file;
    DataLock lock;

    // Where the current report goes and how it pages.
    ReportState report{ui, params.form_feed};

    static AccountRecord placeholder_account() {
        AccountRecord a = AccountRecord::blank();
        a.description = unlisted_code;
        return a;
    }
};

}  // namespace books::payables
