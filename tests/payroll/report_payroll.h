// A payroll for the report tests: the first-run set-up with an employer's
// name and address, employees and checks put straight into the tables
// (names padded as the editor stores them), history check files written in
// a temporary data directory that is also the current one (report files
// typed by name land there), and print jobs sent to a file. Typed keys
// answer the program's questions; keys pressed while a report runs are
// given with keys.press.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/printer.h"
#include "payroll/payroll_state.h"
#include "tests/payroll/data_screen_payroll.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"
#include "tests/support/report_keys.h"
#include "tests/support/report_text.h"

namespace books::test {

using Amounts = std::array<double, payroll::check_slots>;
using SlotTotals = std::array<double, payroll::total_slots>;

inline payroll::Totals totals(const SlotTotals& values) {
    payroll::Totals t{};
    for (std::size_t k = 0; k < t.size(); ++k) t[k] = values[k];
    return t;
}

class ReportPayroll : public ::testing::Test {
protected:
    ReportPayroll() : old_cwd_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.path());
        ui.settings.compute_attributes();
        ui.use_text_colours();
        ui.settings.data_path = dir.path();
        platform.settings[printer_setting] = printer_file;
        const auto fixed_names = p.employer.slot_names;  // gross, FWH and net stay as the program sets them
        p.employer = first_run_set_up();
        for (const std::size_t k : {0, 1, 7}) p.employer.slot_names[k] = fixed_names[k];
        p.employer.name_1 = "ACME TOOLS";
        p.employer.code_12_cpi = "<12>";
    }
    ~ReportPayroll() override { std::filesystem::current_path(old_cwd_); }

    payroll::EmployeeRecord& staff(const std::string& name, const std::string& ssn) {
        payroll::EmployeeRecord e = employee(padded(name, 25));
        e.ssn = ssn;
        p.employees.push_back(e);
        return p.employees.back();
    }

    // A check of `name` (as the employee is stored) with its date and the
    // eight amounts.
    static payroll::CheckRecord paycheck(const std::string& name, const std::string& number, int month, int day,
                                         int year, const Amounts& amounts) {
        payroll::CheckRecord c = check(padded(name, 25), number);
        c.month = static_cast<std::uint8_t>(month);
        c.day = static_cast<std::uint8_t>(day);
        c.year = static_cast<std::uint8_t>(year);
        for (std::size_t k = 0; k < amounts.size(); ++k) c.amounts[k] = amounts[k];
        return c;
    }

    void history_file(int n, const std::vector<payroll::CheckRecord>& checks) {
        dir.write("PR" + std::to_string(n) + ".PRC", check_file(checks));
    }

    // The program built to end its pages with a form feed.
    void use_form_feeds() {
        params.form_feed = true;
        p.report.form_feed = true;
    }

    // The print job, its CR LF line ends made plain.
    std::string printed() const { return job_text(read_text_file(printer_file)); }
    bool anything_printed() const { return std::filesystem::exists(printer_file); }

    Console con;
    ReportKeys keys;
    TestPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::payroll};
    TempDir dir;
    payroll::PayrollParameters params = payroll::payroll_parameters;
    payroll::Payroll p{ui, params};
    std::string printer_file = dir.file("printer.out");

private:
    std::filesystem::path old_cwd_;
};

}  // namespace books::test
