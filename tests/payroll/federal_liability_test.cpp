// The federal liability by paydate: the cells of a quarter over the history
// files and the current checks, worked out by hand, on the screen and on
// the printed copy; the deposit periods of the days; a history file that
// cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "payroll/federal_liability.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/report_payroll.h"

namespace books::payroll {
namespace {

using test::lines_of;

struct FederalLiability : test::ReportPayroll {
    static CheckRecord withheld(int month, int day, int year, double federal, double first_deduction) {
        return paycheck("ADAMS, JOHN", "1001", month, day, year, {1000, federal, first_deduction, 0, 0, 0, 0, 0});
    }
    void run(const std::string& typed) {
        keys.type(typed);
        show_federal_liability(p);
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over";
    }
};

TEST_F(FederalLiability, QuarterTwoAddsTheWithholdingAndTwiceTheFirstDeductionByPaydate) {
    staff("ADAMS, JOHN", "123456789");
    // Oldest first: a check of April of an earlier year still counts; March
    // and July are outside the quarter.
    history_file(3, {withheld(4, 20, 90, 10, 5), withheld(3, 31, 91, 1000, 0)});
    history_file(2, {withheld(4, 3, 91, 100, 76.50)});  // cell A: 100.00 + 2 x 76.50
    history_file(1, {withheld(5, 12, 91, 50, 10)});     // cell L
    p.checks.push_back(withheld(6, 26, 91, 20, 5));     // cell X
    p.checks.push_back(withheld(5, 0, 91, 1, 0.5));     // day 0: period 8, cell P
    p.checks.push_back(withheld(7, 1, 91, 500, 0));
    run("x52Y");  // keys other than 1-4 ask again

    const std::string golden = test::golden_file("payroll/golden/federal_liability_quarter_2.txt");
    EXPECT_EQ(test::marked_lines(printed()), golden);
    // The screen shows the same table from the top row, and the question.
    const auto table = lines_of(golden);
    for (std::size_t row = 0; row < 14; ++row) {
        const std::string line = table[row].substr(0, table[row].size() - 1);  // without the "|" mark
        EXPECT_EQ(test::screen_row(con, static_cast<int>(row)), test::padded(line, 80)) << "row " << row;
    }
    EXPECT_EQ(test::screen_row(con, 23).substr(9, 33), "Do you want a printed copy? (Y/N)");
}

TEST_F(FederalLiability, OnlyYesPrintsACopy) {
    p.checks.push_back(withheld(1, 15, 91, 100, 50));
    run("1n");
    EXPECT_FALSE(anything_printed());
    EXPECT_EQ(test::screen_row(con, 6).substr(0, 18), "     D     200.00 ");
    EXPECT_EQ(test::screen_row(con, 13).substr(0, 54), std::string(33, ' ') + "Total 941:    200.00 ");
}

TEST_F(FederalLiability, DaysFallIntoEightDepositPeriods) {
    const std::vector<std::pair<int, int>> cases = {{0, 8},  {1, 1},  {3, 1},  {4, 2},  {7, 2},  {8, 3},
                                                    {11, 3}, {12, 4}, {15, 4}, {16, 5}, {19, 5}, {20, 6},
                                                    {22, 6}, {23, 7}, {25, 7}, {26, 8}, {31, 8}};
    for (const auto& [day, period] : cases) EXPECT_EQ(deposit_period(day), period) << "day " << day;
}

TEST_F(FederalLiability, AHistoryFileThatCannotBeReadIsToldAndNothingIsShown) {
    p.checks.push_back(withheld(4, 3, 91, 100, 76.50));
    std::filesystem::create_directory(dir.file("PR2.PRC"));  // there, but not a file that reads
    run("2x");  // x: the key after the message
    EXPECT_EQ(test::screen_row(con, 20).substr(2, 50), "The history file PR2.PRC cannot be read (it is a d");
    EXPECT_EQ(test::screen_row(con, 21).substr(2, 38), "The report stops; nothing has changed.");
    EXPECT_EQ(test::screen_row(con, 1).find("Form 941"), std::string::npos);
    EXPECT_FALSE(anything_printed());
}

TEST_F(FederalLiability, MenuEntrySevenShowsTheTable) {
    keys.type("3n");
    run_menu_entry(p, PayrollEntry::federal_liability);
    EXPECT_EQ(test::screen_row(con, 1).substr(0, 30), "Form 941 Liability by Paydate:");
}

}  // namespace
}  // namespace books::payroll
