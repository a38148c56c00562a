/*
 * Tests the report-date prompt. month_end_default turns today's date into the last day of the
 * previous month, written in capitals. ask_report_date offers that default first, and afterwards
 * offers whatever report date the ledger already holds. Typed text is kept padded to 19
 * characters, and Esc leaves the held date unchanged.
 */
#include <gtest/gtest.h>

#include "ledger/report_date.h"
#include "tests/support/harness.h"

namespace books::ledger {
namespace {

// Each case starts from a platform date and checks the proposed text. December 31 comes from the
// previous year when today is in January.
TEST(ReportDate, ProposesTheEndOfThePreviousMonth) {
    struct Case {
        Date today;
        const char* proposed;
    };
    const Case cases[] = {
        {{1991, 1, 15}, "DECEMBER 31, 1990"},  // January goes back a year
        {{2024, 3, 1}, "FEBRUARY 28, 2024"},   // always the 28th, leap year or not
        {{2026, 12, 12}, "NOVEMBER 30, 2026"},
        {{2026, 10, 31}, "SEPTEMBER 30, 2026"},
        {{2026, 8, 1}, "JULY 31, 2026"},
    };
    for (const Case& c : cases) EXPECT_EQ(month_end_default(c.today), c.proposed);
}

TEST(ReportDate, AsksOnceAndKeepsWhatWasTyped) {
    test::Harness h;
    Ledger l(h.ui);
    // Setting the platform date before the first ask makes the offer DECEMBER 31, 1990, so a bare
    // Enter stores exactly that text.
    h.platform.date = {1991, 1, 15};
    h.keys.type("{Enter}");
    ask_report_date(l);
    EXPECT_EQ(l.report_date, "DECEMBER 31, 1990");
    EXPECT_TRUE(test::rows_are(h.con, 11, R"(
|              Input the Report Date                                             |
)"));

    // The second prompt offers the date stored by the first call, not a new month-end default, as
    // row 13 shows.
    h.keys.type("MARCH 31, 1991{Enter}");
    ask_report_date(l);
    EXPECT_EQ(l.report_date, "MARCH 31, 1991     ");  // blanks up to 19 characters
    EXPECT_TRUE(test::rows_are(h.con, 13, R"(
|              or press return to enter DECEMBER 31, 1990                        |
)"));

    h.keys.type("{Esc}");  // Esc keeps it, and the next report offers it
    ask_report_date(l);
    EXPECT_EQ(l.report_date, "MARCH 31, 1991     ");
    EXPECT_TRUE(test::rows_are(h.con, 13, R"(
|              or press return to enter MARCH 31, 1991                           |
)"));
}

}  // namespace
}  // namespace books::ledger
