#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/data_lock.h"
#include "common/file_step.h"
#include "ledger/ledger_command.h"
#include "ledger/ledger_menu.h"
#include "ledger/ledger_shell.h"
#include "payables/check_listing.h"
#include "payables/invoice_listing.h"
#include "payables/mailing_labels.h"
#include "payables/payables_command.h"
#include "payables/payables_menu.h"
#include "payables/payables_shell.h"
#include "payables/vendor_activity.h"
#include "payables/vendor_listing.h"
#include "payroll/payroll_command.h"
#include "payroll/payroll_menu.h"
#include "sample/sample_company.h"
#include "tests/ledger/report_books.h"
#include "tests/support/command_run.h"

namespace books {
namespace {

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every file of a directory and its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().string()] = test::read_text_file(e.path().string());
    return files;
}

// The sample company's books; the reports from the menu are written to
// files in the directory the test runs in.
struct CommandLineOnTheSample : test::ReportBooks {
    CommandLineOnTheSample() { EXPECT_EQ(sample::create_sample_directory(books, 2026, 11), ""); }
    template <typename Books>
    test::CommandOutcome run(const CommandProgram<Books>& program, std::vector<std::string> args) {
        args.push_back(books + "/");
        return test::run_command_line(program, args, platform);
    }
    // Every built report and export of `program`; each must write something.
    template <typename Books>
    void run_all(const CommandProgram<Books>& program) {
        for (const CommandOutput<Books>& output : program.outputs) {
            ASSERT_NE(output.write, nullptr) << program.name << " " << output.name;
            std::vector<std::string> args = {output.kind == CommandRequest::Kind::report ? "--report" : "--export",
                                             std::string(output.name)};
            if (!output.table.empty()) args.insert(args.end(), {"--table", std::string(output.table)});
            const test::CommandOutcome o = run(program, args);
            EXPECT_EQ(o.code, 0) << program.name << " " << output.name << ": " << o.error;
            EXPECT_FALSE(o.out.empty()) << program.name << " " << output.name;
        }
    }
    // Each report from the command line, dated as the menu's were, is the
    // file of its pair that the menu wrote.
    template <typename Books>
    void expect_menu_files(const CommandProgram<Books>& program,
                           const std::vector<std::pair<std::string, std::string>>& reports) {
        for (const auto& [name, file] : reports) {
            const test::CommandOutcome o = run(program, {"--report", name, "--date", "MAY 31, 2026"});
            EXPECT_EQ(o.code, 0) << o.error;
            const std::string menu = test::read_text_file(dir.file(file));
            EXPECT_GT(menu.size(), 100u) << file;
            EXPECT_EQ(o.out, menu) << name;
        }
    }
    std::string books = dir.file("books");
};

TEST_F(CommandLineOnTheSample, EachLedgerReportIsTheFileTheMenuWrites) {
    // Every report from the menu to a file with headings, the date typed at
    // the first one; then the same reports from the command line.
    keys.type("x");
    keys.type("{Down}{Enter}" "MAY 31, 2026{Enter}y" "Fchart.txt{Enter}n");
    keys.type("{Enter}" "{Enter}n" "Fchart2.txt{Enter}n");
    keys.type("{Down}{Enter}" "{Enter}y" "Ftrn.txt{Enter}n");
    keys.type("{Up}{Enter}" "{Enter}n" "Ftrn2.txt{Enter}n");
    keys.type("{Enter}" "{Enter}" "Fgl.txt{Enter}n");
    keys.type("{Enter}" "{Enter}" "Fis.txt{Enter}n");
    keys.type("{Enter}" "{Enter}" "Fbs.txt{Enter}n");
    keys.type("{End}{Enter}y");
    ASSERT_EQ(ledger::ledger_main(ui, {books + "/"}), 0);
    ASSERT_EQ(keys.remaining(), 0u);

    const std::vector<std::pair<std::string, std::string>> reports = {
        {"chart", "chart.txt"},         {"chart-two-columns", "chart2.txt"}, {"transactions", "trn.txt"},
        {"transactions-two-columns", "trn2.txt"}, {"general-ledger", "gl.txt"}, {"income-statement", "is.txt"},
        {"balance-sheet", "bs.txt"},
    };
    expect_menu_files(ledger::command_program, reports);
    // Without a date, the end of last month, as the menu proposes it.
    EXPECT_NE(run(ledger::command_program, {"--report", "chart"}).out.find("AS OF NOVEMBER 30, 2026\n"),
              std::string::npos);
}

// The sample company's year so far at once: a month of figures for each
// history file (January to October) and November, the current month, whose
// net income and cash are the income statement's and the balance sheet's.
TEST_F(CommandLineOnTheSample, MonthlySummaryShowsEveryMonthOfTheYear) {
    const test::CommandOutcome csv = run(ledger::command_program, {"--export", "csv", "--table", "monthly-summary"});
    ASSERT_EQ(csv.code, 0) << csv.error;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t at = csv.out.find("\r\n") + 2; at < csv.out.size();) {
        const std::size_t end = csv.out.find("\r\n", at);
        const std::string row = csv.out.substr(at, end - at);
        std::vector<std::string> fields;
        for (std::size_t f = 0; f <= row.size();) {
            const std::size_t comma = std::min(row.find(',', f), row.size());
            fields.push_back(row.substr(f, comma - f));
            f = comma + 1;
        }
        rows.push_back(fields);
        at = end + 2;
    }
    const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV"};
    ASSERT_EQ(rows.size(), std::size(months));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], i + 1 < rows.size() ? "GL" + std::to_string(10 - i) + ".TRN" : "LEDRA.TRN");
        EXPECT_EQ(rows[i][1], months[i]);
        EXPECT_GT(std::stod(rows[i][2]), 0) << months[i];  // income
        EXPECT_GT(std::stod(rows[i][3]), 0) << months[i];  // expenses
        EXPECT_GT(std::stod(rows[i][5]), 0) << months[i];  // cash
        EXPECT_EQ(rows[i][6], "") << months[i];
    }
    // November against the statements: "NET INCOME" (current amount in
    // columns 30-43) and "Cash in bank" (column 1: 32-47), as the reports
    // print them (thousands commas, a trailing minus).
    auto figure_of = [](const std::string& report, const std::string& description, std::size_t column, std::size_t width) {
        const std::size_t at = report.find(description);
        EXPECT_NE(at, std::string::npos) << description;
        const std::size_t line = report.rfind('\n', at) + 1;
        std::string digits;
        for (const char c : report.substr(line + column, width))
            if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
        const bool negative = digits.ends_with('-');
        if (negative) digits.pop_back();
        return (negative ? "-" : "") + digits;
    };
    const std::string statement = run(ledger::command_program, {"--report", "income-statement"}).out;
    const std::string sheet = run(ledger::command_program, {"--report", "balance-sheet"}).out;
    EXPECT_EQ(rows.back()[4], figure_of(statement, "NET INCOME", 29, 14));
    EXPECT_EQ(rows.back()[5], figure_of(sheet, "Cash in bank", 31, 16));
}

TEST_F(CommandLineOnTheSample, EachPayablesReportIsTheFileTheMenuWrites) {
    // The payables program after its start-up, each report from its menu
    // entry to a file with headings, every vendor, the date typed at the
    // first report, the invoices left in their order.
    Console screen;
    test::ReportKeys typed;
    Ui payables_ui(screen, typed, platform, ProgramKind::payables);
    payables::Payables p(payables_ui);
    typed.type("x");
    payables::start_up(p, {books + "/"});
    typed.type("MAY 31, 2026{Enter}" "n{Enter}" "Finv.txt{Enter}n" "y{Enter}" "Finv2.txt{Enter}n");
    for (int i = 0; i < 2; ++i) {
        payables::print_invoice_listing(p);
        p.report.close();
    }
    typed.type("{Enter}{Enter}" "Fact.txt{Enter}n");
    payables::print_vendor_activity(p);
    p.report.close();
    typed.type("{Enter}{Enter}" "Flab.txt{Enter}n");
    payables::print_mailing_labels(p);
    p.report.close();
    typed.type("{Enter}{Enter}y" "Fven.txt{Enter}n" "{Enter}{Enter}n" "Fven2.txt{Enter}n");
    for (int i = 0; i < 2; ++i) {
        payables::print_vendor_listing(p);
        p.report.close();
    }
    typed.type("6" "Fchk.txt{Enter}n");  // sorted by check number
    payables::check_listing(p);
    p.report.close();
    ASSERT_EQ(typed.remaining(), 0u);
    p.lock.release();

    const std::vector<std::pair<std::string, std::string>> reports = {
        {"invoice-listing", "inv.txt"}, {"invoice-listing-all", "inv2.txt"}, {"vendor-activity", "act.txt"},
        {"mailing-labels", "lab.txt"},  {"vendor-listing", "ven.txt"},       {"vendor-listing-names", "ven2.txt"},
        {"check-listing", "chk.txt"},
    };
    expect_menu_files(payables::command_program, reports);
}

// The sample's open bills as of the middle of the next month: some past
// due, some not yet, and the total the invoice listing's unpaid one.
TEST_F(CommandLineOnTheSample, TheAgingShowsTheOpenBillsAtOnce) {
    const std::string aging = run(payables::command_program, {"--report", "aging", "--date", "12/13/2026"}).out;
    const std::vector<long long> totals = test::amounts_in_cents(test::line_starting(aging, " TOTAL"));
    ASSERT_EQ(totals.size(), 6u) << aging;
    EXPECT_GT(std::count_if(totals.begin(), totals.end() - 1, [](long long c) { return c != 0; }), 1) << aging;
    const std::string listing = run(payables::command_program, {"--report", "invoice-listing"}).out;
    long long unpaid = 0;
    for (const char* row : {"UNPAID INVOICES SELECTED FOR PAYMENT", "UNPAID INVOICES NOT SELECTED FOR PAYMENT"})
        for (const long long c : test::amounts_in_cents(test::line_starting(listing, row))) unpaid += c;
    EXPECT_NE(unpaid, 0);
    EXPECT_EQ(totals.back(), unpaid);
    EXPECT_NE(aging.find("BILLS DUE IN THE NEXT 30 DAYS"), std::string::npos);
}

TEST_F(CommandLineOnTheSample, BooksAreOnlyReadEvenWhileAProgramHoldsThem) {
    // The sample's general ledger is not printed yet and its payroll period
    // not reported: nothing from the command line may change that, nor any
    // other file.
    DataLock held;
    ASSERT_EQ(held.acquire(books + "/"), DataLock::Result::locked);
    const auto before = snapshot(books);
    ASSERT_NE(before.at(books + "/LEDRA.COA").find("NO GL PRINTED"), std::string::npos);
    run_all(ledger::command_program);
    run_all(payables::command_program);
    run_all(payroll::command_program);
    EXPECT_TRUE(snapshot(books) == before);
}

// A program holding the books may be in the middle of a save, its files
// renamed one by one: a report waits until the step is done and reads the
// books after it, and says so when a step stays under way (a program cut
// off in it, which its next start finishes).
TEST_F(CommandLineOnTheSample, AReportWaitsForASaveUnderWay) {
    struct SaveUnderWay : test::TestPlatform {
        std::string record, new_chart;
        void delay(int ms) override {
            TestPlatform::delay(ms);
            if (delays.size() == 3) {  // the save carries out its renames and ends
                std::filesystem::copy_file(new_chart, record.substr(0, record.rfind('/') + 1) + "LEDRA.COA",
                                           std::filesystem::copy_options::overwrite_existing);
                std::filesystem::remove(record);
            }
        }
    } saving;
    const std::string before = run(ledger::command_program, {"--report", "chart"}).out;
    saving.record = books + "/" + step_record_name;
    saving.new_chart = dir.file("new-chart");
    write_text(saving.record, "a step");
    // The chart the save brings: the sample's with its first account renamed.
    std::string chart = test::read_text_file(books + "/LEDRA.COA");
    const std::string company = "MAPLE STREET BAKERY";
    const auto at = chart.find(company);
    ASSERT_NE(at, std::string::npos);
    chart.replace(at, company.size(), "MAPLE STREET BAKING");
    write_text(saving.new_chart, chart);

    const test::CommandOutcome o = test::run_command_line(ledger::command_program, {"--report", "chart", books + "/"}, saving);
    EXPECT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(saving.delays.size(), 3u);
    EXPECT_EQ(before.find("MAPLE STREET BAKING"), std::string::npos);
    EXPECT_NE(o.out.find("MAPLE STREET BAKING"), std::string::npos);

    write_text(saving.record, "a step cut off");
    const test::CommandOutcome stuck = run(ledger::command_program, {"--report", "chart"});
    EXPECT_EQ(stuck.code, exit_failed);
    EXPECT_EQ(stuck.error, "the books in " + books + "/ are in the middle of a save: try again, or start the program on them once to finish it");
    EXPECT_TRUE(stuck.out.empty());
}

// Each row of a program's menu has its code (or the end's), the outputs the
// rows name are rows of that program's command-line table, and a menu
// report closes its output when it returns.
template <typename Books, typename Entry>
void expect_menu_agrees(const Menu<Books, Entry>& menu, const CommandProgram<Books>& program) {
    EXPECT_EQ(commands_missing(menu, output_names(program)), std::vector<std::string_view>{}) << program.name;
    for (const MenuEntry<Books, Entry>& row : menu.entries) {
        EXPECT_NE(row.run == nullptr, row.ends == nullptr) << program.name << row.label;
        if (row.command.kind == CommandRequest::Kind::report && !row.command.name.empty()) {
            EXPECT_TRUE(row.closes_output) << program.name << row.label;
        }
    }
}

TEST(MenuAndCommandLine, TheMenusReportsAreTheCommandLinesOutputs) {
    expect_menu_agrees(ledger::program_menu, ledger::command_program);
    expect_menu_agrees(payables::program_menu, payables::command_program);
    expect_menu_agrees(payroll::program_menu, payroll::command_program);
}

}  // namespace
}  // namespace books
