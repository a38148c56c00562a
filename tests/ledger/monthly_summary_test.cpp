// The monthly summary from the command line: each period's figures agree
// with the income statement and the balance sheet the ledger printed while
// that period was current; its text, CSV and PDF; and the history files
// that are missing or damaged, told and never drawn as zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ledger/balance_sheet.h"
#include "ledger/income_statement.h"
#include "ledger/ledger_command.h"
#include "ledger/ledger_files.h"
#include "ledger/posting.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/ledger/report_books.h"
#include "tests/support/command_run.h"
#include "tests/support/harness.h"
#include "tests/support/pdf_text.h"

namespace books::ledger {
namespace {

using test::padded;

struct Entry {
    const char* date;
    const char* account;
    double amount;
};

// Three months of a small firm: January (with the opening balances) and
// February closed into the history, March current.
const std::vector<std::vector<Entry>> months = {
    {{"0185", "110", 1000.00}, {"0185", "260", -1000.00},  // opening balances
     {"0105", "110", 500.00}, {"0105", "310", -500.00},    // a cash sale
     {"0110", "120", 300.00}, {"0110", "310", -300.00},    // a sale on account
     {"0115", "510", 200.00}, {"0115", "110", -200.00}},   // rent
    {{"0203", "115", 50.00}, {"0203", "110", -50.00},      // petty cash
     {"0205", "520", 900.00}, {"0205", "110", -900.00},    // wages
     {"0210", "110", 300.00}, {"0210", "120", -300.00},    // the sale on account paid
     {"0212", "110", 100.00}, {"0212", "310", -100.00}},
    {{"0301", "110", 2000.00}, {"0301", "310", -2000.00},
     {"0302", "510", 200.00}, {"0302", "110", -200.00},
     {"0303", "520", 20.00}, {"0303", "115", -20.00}},
};

// A figure of a report column: "1,234.50-" is -1234.5.
double figure(std::string_view column) {
    std::string digits;
    for (const char c : column)
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
    const double v = digits.empty() ? 0 : std::stod(digits);
    return column.find('-') != std::string_view::npos ? -v : v;
}

// The line of `report` whose description column holds `description`.
std::string line_of(const std::string& report, std::string_view description) {
    std::size_t at = 0;
    while (at < report.size()) {
        const std::size_t end = report.find('\n', at);
        const std::string line = report.substr(at, end - at);
        if (line.size() >= 29 && trim_right(line.substr(0, 29)).ends_with(description)) return line;
        at = end == std::string::npos ? report.size() : end + 1;
    }
    ADD_FAILURE() << description << " not in\n" << report;
    return std::string(80, ' ');
}

struct MonthlyBooks : test::Harness {
    test::TempDir dir;
    Ledger l{ui};
    std::vector<double> statement_net, sheet_cash;  // as printed while each month was current

    MonthlyBooks() {
        ui.settings.data_path = dir.path();
        set_file_names(l);
        platform.date = {2027, 4, 2};
        const struct {
            const char *number, *code, *description;
            bool title;
        } chart[] = {
            {"001", "10", "TEST CO", true},          {"100", "11", "ASSETS", true},
            {"110", "11", "Cash", false},            {"115", "11", "Petty cash", false},
            {"120", "11", "Receivables", false},     {"190", "14", "TOTAL ASSETS", true},
            {"260", "21", "Capital", false},         {"280", "25", "CURRENT EARNINGS", true},
            {"290", "24", "TOTAL LIAB & CAPITAL", true}, {"310", "31", "Sales", false},
            {"340", "32", "TOTAL SALES", true},      {"510", "61", "Rent", false},
            {"520", "61", "Wages", false},           {"560", "62", "TOTAL EXPENSES", true},
            {"590", "74", "NET INCOME", true},
        };
        for (const auto& a : chart)
            l.accounts.push_back(a.title ? test::title_account(a.number, padded(a.description, 27), a.code)
                                         : test::account(a.number, padded(a.description, 27), 0, 0, a.code));
        l.company_name = l.accounts[1].description.str();
        l.report_date = "END OF THE MONTH";
        for (std::size_t m = 0; m < months.size(); ++m) {
            if (m > 0) rotate_history(l);
            l.transactions.resize(1);
            for (const Entry& e : months[m]) {
                const TransactionRecord t = test::transaction(e.date, e.account, e.amount, padded("ENTRY", 21), "1    ");
                l.transactions.push_back(t);
                EXPECT_TRUE(post(l, t)) << e.account;
            }
            save_books(l);
            statement_net.push_back(figure(line_of(report(write_income_statement), "NET INCOME").substr(29, 14)));
            sheet_cash.push_back(figure(line_of(report(write_balance_sheet), "Cash").substr(31, 16)) +
                                 figure(line_of(report(write_balance_sheet), "Petty cash").substr(31, 16)));
        }
    }

    std::string report(bool (*write)(Ledger&)) {
        l.report.open_memory(false);
        EXPECT_TRUE(write(l));
        return l.report.take_text();
    }

    test::CommandOutcome run(std::vector<std::string> args) {
        args.push_back(dir.path());
        return test::run_command_line(command_program, args, platform);
    }
};

TEST(MonthlySummary, EachPeriodAgreesWithTheStatementsPrintedThen) {
    MonthlyBooks b;
    // The figures the statements showed, worked out by hand: net income
    // 800 - 200, 100 - 900, 2,000 - 220; cash and petty cash at each end.
    EXPECT_EQ(b.statement_net, (std::vector<double>{600.00, -800.00, 1780.00}));
    EXPECT_EQ(b.sheet_cash, (std::vector<double>{1300.00, 800.00, 2580.00}));

    const test::CommandOutcome o = b.run({"--export", "csv", "--table", "monthly-summary"});
    ASSERT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(o.out,
              "file,month,income,expenses,net_income,balance,problem\r\n"
              "GL2.TRN,JAN,800.00,200.00,600.00,1300.00,\r\n"
              "GL1.TRN,FEB,100.00,900.00,-800.00,800.00,\r\n"
              "LEDRA.TRN,MAR,2000.00,220.00,1780.00,2580.00,\r\n");
    // Row by row against the statements.
    std::vector<std::string> rows;
    for (std::size_t at = o.out.find("\r\n") + 2; at < o.out.size();) {
        const std::size_t end = o.out.find("\r\n", at);
        rows.push_back(o.out.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(rows.size(), b.statement_net.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string> fields;
        for (std::size_t at = 0; at <= rows[i].size();) {
            const std::size_t comma = std::min(rows[i].find(',', at), rows[i].size());
            fields.push_back(rows[i].substr(at, comma - at));
            at = comma + 1;
        }
        EXPECT_DOUBLE_EQ(std::stod(fields[4]), b.statement_net[i]) << rows[i];
        EXPECT_DOUBLE_EQ(std::stod(fields[5]), b.sheet_cash[i]) << rows[i];
    }
}

// The report's lines after the heading, worked out from its columns:
// month 8, file 10, then four figures of 14 columns and a sign column.
std::string heading(const std::string& balance) {
    return std::string(21, ' ') + padded("TEST CO", 27) + "\n" +
           std::string(30, ' ') + "MONTHLY SUMMARY\n" +
           std::string(30, ' ') + "AS OF MARCH 31, 2027\n"
           "\n"
           "PERIOD  FILE              INCOME       EXPENSES     NET INCOME" + std::string(14 - balance.size(), ' ') + " " + balance + "\n"
           "\n";
}

std::string page_end(const std::string& text) {
    return text + std::string(static_cast<std::size_t>(66 - std::count(text.begin(), text.end(), '\n')), '\n');
}

TEST(MonthlySummary, TextWithTheCashAccountsOrTheAccountsNamed) {
    MonthlyBooks b;
    test::CommandOutcome o = b.run({"--report", "monthly-summary", "--date", "MARCH 31, 2027"});
    ASSERT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(o.out, page_end(heading("CASH") +
                              "JAN     GL2.TRN           800.00         200.00         600.00       1,300.00\n"
                              "FEB     GL1.TRN           100.00         900.00         800.00-        800.00\n"
                              "MAR     LEDRA.TRN       2,000.00         220.00       1,780.00       2,580.00\n"
                              "\n"
                              "CASH: 110 Cash\n"
                              "      115 Petty cash\n"));

    // Receivables alone: 300.00 after January, 0 after February and March.
    o = b.run({"--report", "monthly-summary", "--date", "MARCH 31, 2027", "--account", "120"});
    ASSERT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(o.out, page_end(heading("BALANCE") +
                              "JAN     GL2.TRN           800.00         200.00         600.00         300.00\n"
                              "FEB     GL1.TRN           100.00         900.00         800.00-          0.00\n"
                              "MAR     LEDRA.TRN       2,000.00         220.00       1,780.00           0.00\n"
                              "\n"
                              "BALANCE: 120 Receivables\n"));
}

TEST(MonthlySummary, AMissingOrDamagedHistoryFileIsToldNotDrawnAsZero) {
    MonthlyBooks b;
    // January moved back a period, leaving a gap where GL2.TRN was.
    std::filesystem::rename(b.dir.file("GL2.TRN"), b.dir.file("GL3.TRN"));
    test::CommandOutcome o = b.run({"--report", "monthly-summary", "--date", "MARCH 31, 2027", "--without-headings"});
    ASSERT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(o.out,
              "JAN     GL3.TRN           800.00         200.00         600.00        unknown\n"
              "        GL2.TRN   no figures: missing\n"
              "FEB     GL1.TRN           100.00         900.00         800.00-        800.00\n"
              "MAR     LEDRA.TRN       2,000.00         220.00       1,780.00       2,580.00\n"
              "\n"
              "CASH: 110 Cash\n"
              "      115 Petty cash\n"
              "Balances before GL2.TRN are unknown: it has no figures.\n");
    o = b.run({"--export", "csv", "--table", "monthly-summary"});
    EXPECT_EQ(o.out,
              "file,month,income,expenses,net_income,balance,problem\r\n"
              "GL3.TRN,JAN,800.00,200.00,600.00,,\r\n"
              "GL2.TRN,,,,,,missing\r\n"
              "GL1.TRN,FEB,100.00,900.00,-800.00,800.00,\r\n"
              "LEDRA.TRN,MAR,2000.00,220.00,1780.00,2580.00,\r\n");

    // A history file cut inside a record: no summary at all.
    std::vector<std::uint8_t> cut = b.dir.read("GL1.TRN");
    cut.pop_back();
    b.dir.write("GL1.TRN", cut);
    o = b.run({"--report", "monthly-summary"});
    EXPECT_EQ(o.code, exit_failed);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.error, b.dir.file("GL1.TRN") + " is damaged: " + std::to_string(cut.size()) +
                           " bytes are not whole 43-byte records");
}

TEST(MonthlySummary, AccountsThatCannotBeShownAndPdfsOfOtherOutputs) {
    MonthlyBooks b;
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--report", "monthly-summary", "--account", "110,999"},
         "--account 999 is not an account of the chart that takes postings"},
        {{"--report", "monthly-summary", "--account", "100"},
         "--account 100 is not an account of the chart that takes postings"},  // a title
        {{"--report", "monthly-summary", "--account", "110,"},
         "--account  is not an account of the chart that takes postings"},
        {{"--report", "monthly-summary", "--account", "310"},
         "--account 310 is a profit-and-loss account: the summary shows its figures as income or expenses; "
         "name balance-sheet accounts"},
        {{"--report", "balance-sheet", "--output", "sheet.pdf"},
         "a PDF file is drawn for --report monthly-summary; sheet.pdf would not be one"},
        {{"--export", "csv", "--table", "monthly-summary", "--output", "summary.PDF"},
         "a PDF file is drawn for --report monthly-summary; summary.PDF would not be one"},
    };
    for (const auto& c : cases) {
        const test::CommandOutcome o = b.run(c.args);
        EXPECT_EQ(o.code, exit_usage) << c.args.back();
        EXPECT_EQ(o.error, c.error);
        EXPECT_EQ(o.out, "");
    }
}

TEST(MonthlySummary, PdfHoldsTheReportAndTheChart) {
    MonthlyBooks b;
    const std::string file = b.dir.file("summary.pdf");
    const test::CommandOutcome o = b.run({"--report", "monthly-summary", "--date", "MARCH 31, 2027", "--output", file});
    ASSERT_EQ(o.code, 0) << o.error;
    const std::vector<std::string> lines = test::pdf_layout_lines(file);
    auto has = [&](const std::string& words) {
        return std::find(lines.begin(), lines.end(), words) != lines.end();
    };
    // The report's lines, then the chart: its title, the axis from -1,000
    // (February's loss) to 3,000 (March's cash) in steps of 1,000, the
    // months under the bars and the legend.
    for (const char* words : {"TEST CO", "MONTHLY SUMMARY", "AS OF MARCH 31, 2027",
                              "PERIOD FILE INCOME EXPENSES NET INCOME CASH",
                              "FEB GL1.TRN 100.00 900.00 800.00- 800.00",
                              "MAR LEDRA.TRN 2,000.00 220.00 1,780.00 2,580.00", "CASH: 110 Cash", "115 Petty cash",
                              "TEST CO: income, expenses and cash by period", "3,000", "2,000", "1,000", "0", "-1,000",
                              "JAN FEB MAR", "Income Expenses Net income Cash"})
        EXPECT_TRUE(has(words)) << words;
}

}  // namespace
}  // namespace books::ledger
