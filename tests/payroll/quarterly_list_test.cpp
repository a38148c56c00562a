// The quarterly payroll list: the fixed form of 41 paid employees worked out
// by hand, an empty list, the screen, form feeds, a file without headings and
// Esc.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "payroll/payroll_shell.h"
#include "payroll/quarterly_list.h"
#include "tests/payroll/report_payroll.h"

namespace books::payroll {
namespace {

using test::lines_of;

std::string sp(std::size_t n) { return std::string(n, ' '); }

constexpr const char* to_file = "Fout.txt{Enter}n";

struct QuarterlyList : test::ReportPayroll {
    QuarterlyList() {
        p.report_date = "6/30/91";
        p.employer.state_id = "ST-12345";
        p.employer.name_2 = "DIVISION WEST";
        p.employer.address_1 = "12 MAIN ST";
        p.employer.address_2 = "SPRINGFIELD IL 62701";
    }
    // EMPLOYEE nn with social security number 1234567nn and 100.00 x nn
    // gross wages in the quarter.
    void paid(int n) {
        char name[16], ssn[16];
        std::snprintf(name, sizeof name, "EMPLOYEE %02d", n);
        std::snprintf(ssn, sizeof ssn, "1234567%02d", n);
        staff(name, ssn).quarter_to_date = test::totals({100.0 * n});
    }
    std::string run(const std::string& typed, const std::string& file = "out.txt") {
        keys.type(typed);
        print_quarterly_list(p);
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over";
        return test::read_text_file(dir.file(file));
    }
};

TEST_F(QuarterlyList, FortyOnePaidEmployeesFillThreePagesOfTwenty) {
    for (int n = 1; n <= 41; ++n) {
        paid(n);
        // Employees without wages in the quarter are neither listed nor counted.
        if (n == 20) staff("UNPAID, ZERO", "111111111");
        if (n == 30) staff("REFUND, NEG", "222222222").quarter_to_date = test::totals({-50});
    }
    EXPECT_EQ(test::marked_lines(run(to_file)), test::golden_file("payroll/golden/quarterly_list_41_employees.txt"));
}

TEST_F(QuarterlyList, AnEmptyListShowsOnePageAndANilTotal) {
    staff("UNPAID, ZERO", "111111111");
    const auto lines = lines_of(run(to_file));
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[12], sp(7) + "6/30/91" + sp(25) + "1" + sp(15) + "0.00 ");
    EXPECT_EQ(lines[16], sp(57) + "0.00 ");
    EXPECT_EQ(lines[17], sp(73) + "1");
    for (std::size_t i = 18; i < 66; ++i) EXPECT_EQ(lines[i], "") << i;
}

TEST_F(QuarterlyList, WithFormFeedsTheHeaderDropsThreeLinesAndThePageNumberEndsTheFooter) {
    use_form_feeds();
    paid(1);
    paid(2);
    const auto lines = lines_of(run(to_file));
    // 3 + 16 header lines, 2 rows and 18 empty rows of two lines each, the
    // footer line ended by the form feed.
    ASSERT_EQ(lines.size(), 19u + 4 + 36 + 1);
    EXPECT_EQ(lines[0] + lines[1] + lines[2], "");
    EXPECT_EQ(lines[3], sp(17) + "ST-12345" + sp(12) + "XX");
    EXPECT_EQ(lines[15], sp(7) + "6/30/91" + sp(25) + "1" + sp(13) + "300.00 ");
    EXPECT_EQ(lines[19], "   123-45-6701" + sp(4) + "EMPLOYEE 01" + sp(14) + sp(12) + "100.00 ");
    EXPECT_EQ(lines[21], "   123-45-6702" + sp(4) + "EMPLOYEE 02" + sp(14) + sp(12) + "200.00 ");
    EXPECT_EQ(lines[59], sp(50) + sp(5) + "300.00 " + sp(9) + "1\f");
}

TEST_F(QuarterlyList, WithoutHeadingsAFileHoldsOnlyTheRows) {
    for (int n = 1; n <= 21; ++n) paid(n);
    const auto lines = lines_of(run("Fout.txt{Enter}y"));
    ASSERT_EQ(lines.size(), 42u);  // each row and its empty line: no header, footer, filling or page end
    EXPECT_EQ(lines[0], "   123-45-6701" + sp(4) + "EMPLOYEE 01" + sp(14) + sp(12) + "100.00 ");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[40].substr(0, 14), "   123-45-6721");
}

TEST_F(QuarterlyList, OnTheScreenRowsFollowEachOtherAndEveryTwentyWaitForAKey) {
    for (int n = 1; n <= 21; ++n) paid(n);
    std::vector<std::string> pauses;  // the last row and the prompt row whenever the report waits
    keys.before_read = [&] { pauses.push_back(test::screen_row(con, 23) + "|" + test::screen_row(con, 24)); };
    keys.type("S{Esc}");  // Esc at the first pause
    print_quarterly_list(p);
    EXPECT_EQ(keys.remaining(), 0u);
    ASSERT_EQ(pauses.size(), 2u);  // the destination, then the pause after twenty rows
    EXPECT_EQ(pauses[1], "   123-45-6720" + sp(4) + "EMPLOYEE 20" + sp(14) + sp(11) + "2000.00 " + sp(18) + "|" + sp(9) +
                             "Pausing..Press <Esc> to quit - any other key to continue." + sp(14));

    pauses.clear();
    p.employees.resize(3);
    keys.type("Sx");
    print_quarterly_list(p);
    ASSERT_EQ(pauses.size(), 2u);  // the pause after the last page
    EXPECT_EQ(test::screen_row(con, 0), sp(80));  // cleared after the pause
}

TEST_F(QuarterlyList, EscAfterARowStopsThePrinterAtOnce) {
    paid(1);
    paid(2);
    keys.type("{Enter}");
    keys.press("{Esc}");
    print_quarterly_list(p);
    const auto lines = lines_of(printed());
    ASSERT_EQ(lines.size(), 18u);  // the header and the first row: no footer, no page end
    EXPECT_EQ(lines[16].substr(0, 14), "   123-45-6701");
}

TEST_F(QuarterlyList, MenuEntrySixPrintsTheListAndEscAtTheDestinationNothing) {
    paid(1);
    keys.type("{Esc}");
    run_menu_entry(p, PayrollEntry::quarterly_list);
    EXPECT_FALSE(anything_printed());
    keys.type("{Enter}");
    run_menu_entry(p, PayrollEntry::quarterly_list);
    EXPECT_EQ(lines_of(printed()).size(), 66u);
}

}  // namespace
}  // namespace books::payroll
