// Books for the payables report tests: vendors and invoice lines made by
// builders (texts padded as the editors store them), a chart, a company name
// and a report date, run in a temporary directory that is also the current
// one, so report files typed by name land there. Reports run to a file, to
// the printer (a file standing in for it) or to the screen, whose pages are
// kept as they stood at each pause.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/printer.h"
#include "payables/payables_files.h"
#include "payables/payables_state.h"
#include "tests/ledger/report_books.h"
#include "tests/payables/payables_builders.h"
#include "tests/support/report_keys.h"

namespace books::test {

inline std::string payables_golden(const std::string& name) {
    return read_text_file(std::string(TEST_SOURCE_DIR) + "/payables/golden/" + name);
}

// A printer job's text with its CR LF line ends made LF; false in `crlf`
// when a line ended otherwise.
inline std::string job_lines(const std::string& job, bool& crlf) {
    std::string out;
    crlf = true;
    for (std::size_t i = 0; i < job.size(); ++i) {
        if (job[i] == '\r' && i + 1 < job.size() && job[i + 1] == '\n') continue;
        if (job[i] == '\n' && (i == 0 || job[i - 1] != '\r')) crlf = false;
        out += job[i];
    }
    return out;
}

class PayablesReportBooks : public ::testing::Test {
protected:
    using Report = void (*)(payables::Payables&);

    PayablesReportBooks() : old_cwd_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.path());
        ui.settings.compute_attributes();
        ui.use_text_colours();
        ui.settings.data_path = dir.path();
        payables::set_file_names(p);
        p.accounts.push_back(account("100", "MAPLE STREET BAKERY"));
        p.company_name = "MAPLE STREET BAKERY";
        p.report_date = padded("NOVEMBER 30, 2026", 19);  // as typed
        p.menu_choice = payables::PayablesEntry::invoice_listing;
        ui.last_key = key_enter;  // the report was chosen in the menu
    }
    ~PayablesReportBooks() override { std::filesystem::current_path(old_cwd_); }

    payables::VendorRecord& add_vendor(const std::string& code, const std::string& name,
                                       const std::string& name_2 = "", const std::string& street = "",
                                       const std::string& city = "") {
        payables::VendorRecord v = vendor(code, name);
        if (!name_2.empty()) v.name_2 = padded(name_2, 31);
        v.street = padded(street, 31);
        v.city = padded(city, 31);
        p.vendors.push_back(v);
        return p.vendors.back();
    }
    void add_line(const payables::InvoiceRecord& r) { p.invoices.push_back(r); }

    // Runs `report` on the whole of `typed` and closes the report output,
    // as the menu loop does.
    void run(Report report, std::string_view typed) {
        keys.type(typed);
        report(p);
        p.report.close();
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over";
    }
    std::string run_to_file(Report report, std::string_view typed, const std::string& file = "out.txt") {
        run(report, typed);
        return read_text_file(dir.file(file));
    }
    // The job the printer got, its lines ended by LF; every line must have
    // ended with CR LF.
    std::string run_to_printer(Report report, std::string_view typed) {
        platform.settings[printer_setting] = dir.file("printer.out");
        run(report, typed);
        bool crlf = false;
        const std::string text = job_lines(read_text_file(dir.file("printer.out")), crlf);
        EXPECT_TRUE(crlf) << "a printed line did not end with CR LF";
        return text;
    }
    // The screen at each pause, 25 rows between bars, pauses apart by an
    // empty line.
    std::string run_to_screen(Report report, std::string_view typed) {
        std::string pauses;
        keys.before_read = [&] {
            if (!p.report.on_screen() || screen_row(con, 24).find("Pausing..") == std::string::npos) return;
            if (!pauses.empty()) pauses += "\n";
            for (int row = 0; row < Console::height; ++row) pauses += "|" + screen_row(con, row) + "|\n";
        };
        run(report, typed);
        keys.before_read = nullptr;
        return pauses;
    }

    Console con;
    ReportKeys keys;
    TestPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::payables};
    TempDir dir;
    payables::Payables p{ui};

private:
    std::filesystem::path old_cwd_;
};

}  // namespace books::test
