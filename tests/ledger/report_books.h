// A small set of books for the report tests: accounts and transactions made
// by builders (texts padded as the editors store them), run in a temporary
// directory that is also the current one, so report files typed by name
// land there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ledger/ledger_state.h"
#include "tests/support/harness.h"
#include "tests/support/report_keys.h"
#include "tests/support/report_text.h"

namespace books::test {

inline std::string padded(std::string_view text, std::size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
}

inline std::string golden(const std::string& name) { return golden_file("ledger/golden/" + name); }

class ReportBooks : public ::testing::Test {
protected:
    ReportBooks() : old_cwd_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.path());
        ui.settings.compute_attributes();
        ui.use_text_colours();
        ui.settings.data_path = dir.path();
    }
    ~ReportBooks() override { std::filesystem::current_path(old_cwd_); }

    AccountRecord& account(std::string_view number, std::string_view code, std::string_view description,
                                   double current = 0, double ytd = 0, double prior_percent = 0) {
        AccountRecord a = AccountRecord::blank();
        a.number = padded(number, 3);
        a.code = padded(code, 2);
        a.description = padded(description, 27);
        a.current_balance = current;
        a.ytd_balance = ytd;
        a.prior_percent = prior_percent;
        l.accounts.push_back(a);
        l.company_name = l.accounts[1].description.str();
        return l.accounts.back();
    }
    void title(std::string_view number, std::string_view code, std::string_view description) {
        account(number, code, description, real48c::title_marker(), real48c::title_marker());
    }
    void transaction(std::string_view description, std::string_view reference, std::string_view date,
                     std::string_view number, double amount) {
        TransactionRecord t = TransactionRecord::blank();
        t.description = padded(description, 21);
        t.reference = padded(reference, 5);
        t.date = date;
        t.account = padded(number, 3);
        t.amount = amount;
        l.transactions.push_back(t);
    }

    // Runs `report` with `typed` keys and returns the text of `file` after
    // the report output has been closed, as the menu loop does.
    template <typename Report>
    std::string run_to_file(Report report, std::string_view typed, const std::string& file = "out.txt") {
        keys.type(typed);
        report(l);
        l.report.close();
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over";
        return read_text_file(dir.file(file));
    }

    Console con;
    ReportKeys keys;
    TestPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::ledger};
    TempDir dir;
    ledger::Ledger l{ui};

private:
    std::filesystem::path old_cwd_;
};

}  // namespace books::test
