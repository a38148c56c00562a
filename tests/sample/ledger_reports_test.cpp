#include <gtest/gtest.h>

#include "common/record_file.h"
#include "ledger/ledger_shell.h"
#include "sample/sample_company.h"
#include "tests/ledger/report_books.h"

namespace books::ledger {
namespace {

using test::lines_of;

// The line of a report that begins with `start` (after its leading blanks).
std::string line_with(const std::string& text, const std::string& start) {
    for (const std::string& line : lines_of(text)) {
        const auto at = line.find_first_not_of(' ');
        if (at != std::string::npos && line.compare(at, start.size(), start) == 0) return line;
    }
    return "(no line " + start + ")";
}

// The sample company run through every report from the main menu, each to
// a file, and the program ended: the files are complete when the menu
// returns, the menu moves on after each report, and the statements balance.
using ReportsFromTheMenu = test::ReportBooks;

TEST_F(ReportsFromTheMenu, SampleCompanyThroughEveryReport) {
    ASSERT_EQ(sample::create_sample_directory(dir.file("books"), 2026, 11), "");
    const long transactions = count_records(dir.file("books/LEDRA.TRN"), TransactionRecord::size);
    keys.type("x");                                      // title screen
    keys.type("{Down}{Enter}" "{Enter}y" "Fchart.txt{Enter}n");  // 3: chart with balances
    keys.type("{Down}{Enter}" "{Enter}y" "Ftrn.txt{Enter}n");    // 4: transactions
    keys.type("{Enter}" "{Enter}" "Fgl.txt{Enter}n");            // 5: the menu stands on it
    keys.type("{Enter}" "{Enter}" "Fis.txt{Enter}n");            // 6
    keys.type("{Enter}" "{Enter}" "Fbs.txt{Enter}n");            // 7
    keys.type("{End}{Enter}y");                                  // end of processing
    EXPECT_EQ(ledger_main(ui, {dir.file("books/")}), 0);
    EXPECT_EQ(keys.remaining(), 0u);

    const std::string chart = test::read_text_file(dir.file("chart.txt"));
    EXPECT_EQ(line_with(chart, "TOTAL ALL ACCOUNTS").substr(18),
              std::string(27, ' ') + "0.00" + std::string(8, ' ') + "0.00 ");
    const std::string trn = test::read_text_file(dir.file("trn.txt"));
    EXPECT_EQ(line_with(trn, std::to_string(transactions) + " TRANSACTIONS"),
              "  " + std::to_string(transactions) + " TRANSACTIONS          0.00  NET");
    const std::string gl = test::read_text_file(dir.file("gl.txt"));
    EXPECT_NE(gl.find("PAGE 1"), std::string::npos);
    EXPECT_EQ(lines_of(gl).size() % 66, 0u);  // whole pages

    // November's counter sales of 5150.00, 4850.00, 5600.00 and 5300.00 and
    // the catering of 1525.00.
    const std::string is = test::read_text_file(dir.file("is.txt"));
    EXPECT_EQ(line_with(is, "TOTAL SALES").substr(29, 14), "    22,425.00 ");
    // The year's earnings on the balance sheet are the income statement's,
    // and the balance sheet balances.
    const auto trimmed = [](std::string s) {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    const std::string bs = test::read_text_file(dir.file("bs.txt"));
    const std::string earnings = trimmed(line_with(bs, "CURRENT EARNINGS").substr(31, 16));
    EXPECT_EQ(trimmed(line_with(is, "NET INCOME").substr(50, 14)), earnings);
    EXPECT_NE(earnings, "0.00");
    EXPECT_EQ(line_with(bs, "TOTAL ASSETS").substr(63), line_with(bs, "TOTAL LIABILITIES & CAPITAL").substr(63));
}

}  // namespace
}  // namespace books::ledger
