#include <gtest/gtest.h>

#include "common/printer.h"
#include "ledger/balance_sheet.h"
#include "tests/ledger/report_books.h"
#include "tests/support/cups_server.h"
#include "tests/support/pdf_text.h"
#include "tests/support/screen_assert.h"

namespace books::ledger {
namespace {

using test::lines_of;

constexpr const char* to_file = "{Enter}Fout.txt{Enter}n";

class BalanceSheet : public test::ReportBooks {
protected:
    BalanceSheet() { title("001", "10", "ACME TRADING CO."); }  // level 0: never printed

    void worked_example() {
        title("100", "11", "ASSETS");
        account("110", "11", "Cash", 0, 1000.00);
        account("120", "11", "Receivables", 0, 500.00);
        title("130", "12", "TOTAL CURRENT ASSETS");
        account("150", "11", "Equipment", 0, 2000.00);
        title("160", "12", "TOTAL FIXED ASSETS");
        title("190", "14", "TOTAL ASSETS");
        title("200", "21", "LIABILITIES");
        account("210", "21", "Payables", 0, -700.00);
        title("220", "22", "TOTAL LIABILITIES");
        account("260", "21", "Capital", 0, -2000.00);
        title("280", "25", "CURRENT EARNINGS");
        title("290", "24", "TOTAL LIABILITIES & CAPITAL");
        account("400", "41", "Sales", 0, -800.00);  // profit and loss: not on the sheet
    }
    std::string print() { return run_to_file(print_balance_sheet, to_file); }

    // The lines after the 6 heading lines, without the page end's blank lines.
    std::vector<std::string> body() {
        std::vector<std::string> lines = lines_of(print());
        lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(6, lines.size()));
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
};

std::string column(std::string_view amount) { return std::string(15 - amount.size(), ' ') + std::string(amount) + " "; }
std::string line(std::string_view description, std::string_view columns) {
    return "  " + test::padded(description, 27) + "  " + std::string(columns);
}
const std::string empty_column(16, ' ');

TEST_F(BalanceSheet, WorkedExamplePrintedToAFile) {
    worked_example();
    l.menu_choice = LedgerEntry::balance_sheet;
    EXPECT_EQ(test::marked_lines(print()), test::golden("balance_sheet_worked_example.txt"));
    EXPECT_EQ(l.menu_choice, LedgerEntry::balance_sheet);  // not moved by this report
}

// Printed to a PDF file the sheet reads as the golden page does on paper,
// on one letter page of 66 lines, and the user is told the file's name.
TEST_F(BalanceSheet, WorkedExamplePrintedAsAPdfFile) {
    worked_example();
    platform.settings[printer_setting] = "pdf:";  // the current directory
    keys.type("{Enter}{Enter}");
    print_balance_sheet(l);
    keys.type("x");
    EXPECT_TRUE(l.report.close());
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_TRUE(test::rows_are(con, 20, R"(
|  The report is in the PDF file                                                 |
|  ledra-0001.pdf                                                                |
|  Press any key to continue                                                     |
)"));
    std::string golden = test::golden("balance_sheet_worked_example.txt");
    std::erase(golden, '|');  // the golden files' line end marks
    const auto pages = test::pdf_pages(dir.file("ledra-0001.pdf"), 10);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].width, 612);
    EXPECT_EQ(pages[0].height, 792);
    EXPECT_EQ(pages[0].text, test::paper_text(golden));
}

// Rows 19-23, where the programs tell what became of a print job, as one
// text.
std::string message(const Console& con) {
    std::string text;
    for (int row = 19; row <= 23; ++row) {
        std::string r = test::screen_row(con, row);
        r.erase(0, r.find_first_not_of(' '));
        r.erase(r.find_last_not_of(' ') + 1);
        if (!r.empty()) text += (text.empty() ? "" : " ") + r;
    }
    return text;
}

// Through a CUPS server of the test's own, by the programs' default path
// (`lp -o raw` to the default queue): the printer receives the report's
// exact bytes. A queue that refuses jobs leaves the report in a kept file,
// and the user is told why and where.
TEST_F(BalanceSheet, WorkedExamplePrintedThroughCups) {
    test::CupsServer cups;
    // The test set-up installs cupsd: a server that does not start fails the test.
    ASSERT_EQ(cups.why_not_running(), "");
    worked_example();
    platform.settings.erase(printer_setting);
    std::string job;
    for (char c : test::golden("balance_sheet_worked_example.txt")) {
        if (c == '\n') job += '\r';
        if (c != '|') job += c;
    }
    keys.type("{Enter}{Enter}");
    print_balance_sheet(l);
    EXPECT_TRUE(l.report.close());
    EXPECT_EQ(cups.device_jobs(1), std::vector<std::string>{job});

    std::string said;
    ASSERT_TRUE(cups.command({"cupsreject", test::CupsServer::queue}, &said)) << said;
    keys.type("{Enter}{Enter}x");
    print_balance_sheet(l);
    EXPECT_FALSE(l.report.close());
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_EQ(test::read_text_file(dir.file("ledra-print-1.prn")), job);
    const std::string told = message(con);
    EXPECT_NE(told.find("The printer did not take the report: lp: Destination"), std::string::npos) << told;
    EXPECT_NE(told.find("ledra-print-1.prn"), std::string::npos) << told;
    EXPECT_EQ(cups.device_jobs(1).size(), 1u);
}

TEST_F(BalanceSheet, SecondEarningsAccountShowsZero) {
    account("110", "11", "Cash", 0, 300.00);
    title("280", "25", "CURRENT EARNINGS");
    title("281", "25", "MORE EARNINGS");
    const auto lines = body();
    ASSERT_EQ(lines.size(), 3u);
    // Earnings are minus all collected so far; the subtotal of level 2 then
    // nets the cash against them.
    EXPECT_EQ(lines[1], line("CURRENT EARNINGS", column("300.00") + empty_column));
    EXPECT_EQ(lines[2], line("MORE EARNINGS", empty_column + empty_column));
}

TEST_F(BalanceSheet, SubtotalShowsTheAccountsOwnAmountOnlyWhenItCollectedMore) {
    account("110", "12", "Cash total", 0, 400.00);  // nothing else collected
    account("120", "11", "Bank", 0, 100.00);
    account("130", "12", "Bank total", 0, 50.00);  // collected 100.00 more
    const auto lines = body();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], line("Cash total", empty_column + column("400.00")));
    EXPECT_EQ(lines[2], line("Bank total", column("50.00") + column("150.00")));
}

TEST_F(BalanceSheet, SmallBalancesAreLeftOutOnRequestButStillAddUp) {
    l.params.print_zero_accounts = false;
    account("110", "11", "Cash", 0, 100.00);
    account("120", "11", "Petty cash", 0, 0.002);
    title("130", "11", "A TITLE");
    title("140", "12", "TOTAL");
    const auto lines = body();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 31), line("Cash", ""));
    EXPECT_EQ(lines[1], line("A TITLE", empty_column));
    EXPECT_EQ(lines[2], line("TOTAL", empty_column + column("100.00")));  // 100.002
}

TEST_F(BalanceSheet, UnderlineRowEndsUnderTheLastColumnPrinted) {
    account("110", "11", "Cash", 0, 100.00);
    title("120", "1-", "UNDERLINE");
    account("130", "12", "Total", 0, 0.0);
    title("140", "1=", "DOUBLE UNDERLINE");
    const auto lines = body();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], std::string(36, ' ') + "----------");  // ends in column 46
    EXPECT_EQ(lines[3], std::string(52, ' ') + "==========");  // ends in column 62
}

TEST_F(BalanceSheet, ChartThatBeginsWithProfitAndLossPrintsOnlyTheHeadingAndPageEnd) {
    l.accounts.resize(1);
    account("400", "41", "Sales", 0, -800.00);
    const auto lines = lines_of(print());
    ASSERT_EQ(lines.size(), 66u);
    for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i], "") << i;
}

TEST_F(BalanceSheet, PaperHasNoAutomaticPageBreaks) {
    for (int i = 0; i < 70; ++i) account(std::to_string(100 + i), "11", "Cash", 0, 1.00);
    const auto lines = lines_of(print());
    ASSERT_EQ(lines.size(), 76u);  // 6 heading lines and 70 accounts; the page end adds nothing past line 66
    EXPECT_EQ(lines[6], line("Cash", column("1.00")));
    EXPECT_EQ(lines[75], lines[6]);
}

TEST_F(BalanceSheet, LevelNineBreaksThePage) {
    account("110", "11", "Cash", 0, 100.00);
    account("150", "19", "Equipment", 0, 200.00);
    const auto lines = lines_of(print());
    ASSERT_EQ(lines.size(), 132u);  // 6 + 1 + 59 blank lines, 6 + 1 + 59
    EXPECT_EQ(lines[66], std::string(30, ' ') + "ACME TRADING CO." + std::string(11, ' '));
    EXPECT_EQ(lines[72], line("Equipment", column("200.00")));
}

}  // namespace
}  // namespace books::ledger
