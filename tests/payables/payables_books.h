// A payables program for the invoice and check tests: a console, keys
// typed one at a time, a fixed date (12 December 2026), a small chart, the
// vendors and invoice lines a test gives, and a temporary directory that is
// the data directory and the current one, where print jobs go to the file
// "printer.out".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/printer.h"
#include "payables/payables_files.h"
#include "payables/payables_state.h"
#include "tests/ledger/editor_books.h"
#include "tests/ledger/report_books.h"
#include "tests/payables/payables_builders.h"

namespace books::test {

// A vendor with its address, default account and year-to-date totals.
inline payables::VendorRecord vendor_at(const std::string& code, const std::string& name, const std::string& street,
                                        const std::string& city, const std::string& account = "   ",
                                        double ytd_invoices = 0, double ytd_checks = 0) {
    payables::VendorRecord v = vendor(code, name);
    v.street = padded(street, 31);
    v.city = padded(city, 31);
    v.default_account = account;
    v.ytd_invoices = ytd_invoices;
    v.ytd_checks = ytd_checks;
    return v;
}

// An invoice line due on its invoice date, the check padded as the editor
// stores it.
inline payables::InvoiceRecord line(const std::string& vendor_code, const std::string& date, const std::string& number,
                                    const std::string& account, double amount, const std::string& check = "",
                                    const std::string& check_date = "    ", std::uint8_t this_period = 1) {
    return invoice_line(vendor_code, date, date, number, account, amount, padded(check, 5), check_date,
                        this_period == 1);
}

inline std::string payables_golden(const std::string& name) {
    return read_text_file(std::string(TEST_SOURCE_DIR) + "/payables/golden/" + name);
}

// A print job as lines ended by "|": CR LF become line ends, trailing blanks
// show, as the golden files are written.
inline std::string printed_lines(std::string job) {
    std::string out;
    for (std::size_t i = 0; i < job.size(); ++i) {
        if (job[i] == '\r' && i + 1 < job.size() && job[i + 1] == '\n') continue;
        if (job[i] == '\n') out += '|';
        out += job[i];
    }
    return out;
}

struct PayablesBooks {
    Console con;
    TypedKeys keys;
    PausePlatform platform;
    Ui ui{con, keys, platform, ProgramKind::payables};
    TempDir dir;
    payables::PayablesParameters params = payables::payables_parameters;
    payables::Payables p{ui, params};
    std::filesystem::path old_cwd = std::filesystem::current_path();

    PayablesBooks(const std::vector<payables::VendorRecord>& vendors,
                  const std::vector<payables::InvoiceRecord>& invoices) {
        platform.con = &con;
        keys.con = &con;
        ui.settings.compute_attributes();
        ui.use_text_colours();
        ui.settings.data_path = dir.path();
        payables::set_file_names(p);
        ui.estimates.memory_remaining = 400000;
        ui.estimates.disk_remaining = 10000000;
        platform.settings[printer_setting] = dir.file("printer.out");
        std::filesystem::current_path(dir.path());
        for (const AccountRecord& a : {account("100", "MAPLE STREET BAKERY"), title_account("500", "EXPENSES"),
                                               account("510", "RENT"), account("520", "POWER")})
            p.accounts.push_back(a);
        p.company_name = "MAPLE STREET BAKERY";
        p.vendors.insert(p.vendors.end(), vendors.begin(), vendors.end());
        p.invoices.insert(p.invoices.end(), invoices.begin(), invoices.end());
        p.menu_choice = payables::PayablesEntry::invoices;
    }
    ~PayablesBooks() { std::filesystem::current_path(old_cwd); }
    PayablesBooks(const PayablesBooks&) = delete;

    // Runs a menu entry on the whole script, which must leave it.
    void run(void (*entry)(payables::Payables&), const std::string& script) {
        keys.type(script);
        entry(p);
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over";
    }
    // Runs a menu entry until the script runs out (it waits for more keys).
    void run_until_waiting(void (*entry)(payables::Payables&), const std::string& script) {
        keys.type(script);
        EXPECT_THROW(entry(p), ScriptExhausted);
    }
    const payables::InvoiceRecord& at(long slot) const { return p.invoices[static_cast<std::size_t>(slot)]; }
    const payables::VendorRecord& vendor_slot(long slot) const { return p.vendors[static_cast<std::size_t>(slot)]; }
    std::string printed() const {
        return dir.exists("printer.out") ? read_text_file(dir.file("printer.out")) : std::string();
    }
};

}  // namespace books::test
