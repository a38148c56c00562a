#include <gtest/gtest.h>

#include "ledger/ledger_shell.h"
#include "ledger/sample_books.h"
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
    ASSERT_EQ(create_sample_directory(dir.file("books"), 11), "");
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
    EXPECT_EQ(line_with(trn, "39 TRANSACTIONS"), "  39 TRANSACTIONS          0.00  NET");
    const std::string gl = test::read_text_file(dir.file("gl.txt"));
    EXPECT_NE(gl.find("PAGE 1"), std::string::npos);
    EXPECT_EQ(lines_of(gl).size() % 66, 0u);  // whole pages

    const std::string is = test::read_text_file(dir.file("is.txt"));
    EXPECT_EQ(line_with(is, "GROSS PROFIT").substr(29, 21), "    10,809.50  81.89 ");
    EXPECT_EQ(line_with(is, "NET INCOME").substr(29, 21), "     4,904.45  37.15 ");
    const std::string bs = test::read_text_file(dir.file("bs.txt"));
    EXPECT_EQ(line_with(bs, "TOTAL ASSETS").substr(63), "      40,763.75 ");
    EXPECT_EQ(line_with(bs, "CURRENT EARNINGS").substr(31, 16), "       4,904.45 ");
    EXPECT_EQ(line_with(bs, "TOTAL LIABILITIES & CAPITAL").substr(63), "      40,763.75 ");
}

}  // namespace
}  // namespace books::ledger
