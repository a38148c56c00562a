#include <gtest/gtest.h>

#include "payroll/report_date_dialog.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"

namespace books::payroll {
namespace {

TEST(ReportDateDialog, NumbersAreReadOutOfFreeText) {
    struct Case {
        const char* text;
        long month, day, year;
    };
    const Case cases[] = {
        {"3-7-1991", 3, 7, 1991}, {"12/31/90", 12, 31, 90}, {"x12.3/90", 12, 3, 90},
        {"  1 5 91", 1, 5, 91},   {"12/25", 12, 25, 0},     {"", 0, 0, 0},
        {"7", 7, 0, 0},           {"007/08/09", 7, 8, 9},
    };
    for (const Case& c : cases) {
        const DateNumbers d = read_date_numbers(c.text);
        EXPECT_EQ(d.month, c.month) << c.text;
        EXPECT_EQ(d.day, c.day) << c.text;
        EXPECT_EQ(d.year, c.year) << c.text;
    }
}

struct DialogCase {
    const char* what;
    const char* keys;
    const char* date_text;
    int month, day, year;
    int paydays = 26;
    double quarter_gross = 100;
    bool with_check = false;
    const char* reminder = nullptr;  // the word in "start a new ... now."
};

// Today is 12/12/2026 in the tests.
const DialogCase cases[] = {
    {"Return takes today's date", "{Enter}{Enter}", "12/12/26", 12, 12, 26},
    {"a four-digit year", "3-7-1991{Enter}{Enter}", "3-7-1991 ", 3, 7, 91},
    {"month 13 asks again", "13/1/91{Enter}1/5/91{Enter}{Enter}x", "1/5/91   ", 1, 5, 91, 26, 100, false, "year"},
    {"month 0 asks again, then Return keeps today", "0/5/91{Enter}{Enter}{Enter}", "12/12/26", 12, 12, 26},
    {"day 32 asks again", "6/32/91{Enter}6/31/91{Enter}{Enter}", "6/31/91  ", 6, 31, 91},
    {"nine characters end the field by themselves", "2/30/2091{Enter}", "2/30/2091", 2, 30, 91},
    {"no year is year 0", "12/25{Enter}{Enter}", "12/25    ", 12, 25, 0},
    {"mid-January: no reminder", "1/16/91{Enter}{Enter}", "1/16/91  ", 1, 16, 91},
    {"July 1st: a new quarter", "7/1/91{Enter}{Enter}x", "7/1/91   ", 7, 1, 91, 26, 100, false, "quarter"},
    {"January 15th: a new year", "1/15/91{Enter}{Enter}x", "1/15/91  ", 1, 15, 91, 26, 100, false, "year"},
    {"checks already written", "4/1/91{Enter}{Enter}", "4/1/91   ", 4, 1, 91, 26, 100, true},
    {"no quarter-to-date pay", "10/1/91{Enter}{Enter}", "10/1/91  ", 10, 1, 91, 26, 0},
    {"52 paydays: up to the 8th", "4/8/91{Enter}{Enter}x", "4/8/91   ", 4, 8, 91, 52, 100, false, "quarter"},
    {"52 paydays: not the 9th", "4/9/91{Enter}{Enter}", "4/9/91   ", 4, 9, 91, 52},
    {"no paydays a year: no reminder, nothing divided", "1/1/91{Enter}{Enter}", "1/1/91   ", 1, 1, 91, 0},
};

TEST(ReportDateDialog, DatesAndTheNewQuarterReminder) {
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h(ProgramKind::payroll);
        Payroll p(h.ui);
        p.employer.paydays_per_year = c.paydays;
        EmployeeRecord e = test::employee("DOE JOHN");
        e.quarter_to_date[0] = c.quarter_gross;
        p.employees.push_back(e);
        if (c.with_check) p.checks.push_back(test::check("DOE JOHN"));
        p.menu_choice = PayrollEntry::payroll_ledger;
        h.keys.type(c.keys);
        report_date_dialog(p);
        EXPECT_EQ(h.keys.remaining(), 0u);
        EXPECT_EQ(p.report_date, c.date_text);
        EXPECT_EQ(p.report_month, c.month);
        EXPECT_EQ(p.report_day, c.day);
        EXPECT_EQ(p.report_year, c.year);
        EXPECT_EQ(p.memo, "");
        EXPECT_EQ(h.platform.beeps, 0);  // a refused date is asked again without a message
        if (c.reminder) {
            EXPECT_EQ(p.menu_choice, PayrollEntry::new_quarter);
            const std::string line = std::string(22, ' ') + "You may wish to start a new " + c.reminder + " now.";
            EXPECT_EQ(test::screen_row(h.con, 12), line + std::string(80 - line.size(), ' '));
            EXPECT_TRUE(test::rows_are(h.con, 23, R"(
|                           Press any key to continue.                           |
)"));
        } else {
            EXPECT_EQ(p.menu_choice, PayrollEntry::checks);
        }
    }
}

TEST(ReportDateDialog, ScreenAndMemoLine) {
    test::Harness h(ProgramKind::payroll);
    Payroll p(h.ui);
    p.report_date = "3-7-1991 ";  // the date of an earlier dialog
    h.keys.type("{Enter}Merry Christmas{Enter}");
    report_date_dialog(p);
    EXPECT_EQ(p.memo, "Merry Christmas");
    EXPECT_EQ(p.report_month, 3);
    EXPECT_TRUE(test::rows_are(h.con, 10, R"(
|                  Input the Report Date                                         |
|                                                                                |
|                  or press return to enter 3-7-1991                             |
|                                                                                |
|                  Input a memo line to print on the check stubs.                |
|                                                                                |
|                  Merry Christmas                                               |
)"));
}

}  // namespace
}  // namespace books::payroll
