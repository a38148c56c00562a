/*
 * Tests the shared payroll helpers: rounding to cents, text for amounts and dates, names of the
 * history check files, finding a check's employee, and posting and unposting a check. The Staff
 * fixture fills employee slots 1 to 3 after slot 0, which stands for no employee;
 * find_check_employee must set current_employee before post_check or unpost_check adds or takes
 * back the amounts.
 */
#include <gtest/gtest.h>

#include "payroll/payroll_routines.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"

namespace books::payroll {
namespace {

// Each half is taken away from zero, even 2.515 and 1.005, which a binary double holds a trace
// below the half.
TEST(PayrollRoutines, RoundCentsTakesHalvesAwayFromZero) {
    const std::pair<double, double> cases[] = {
        {0.125, 0.13}, {-0.125, -0.13}, {1.234, 1.23}, {-1.236, -1.24}, {42.1515, 42.15}, {0.004, 0.0}, {2.5, 2.5},
        // Halves a binary fraction holds a trace below: 5.03 x 0.5 hours,
        // 6.2% of 7.50.
        {2.515, 2.52}, {-2.515, -2.52}, {1.005, 1.01}, {0.465, 0.47}, {2.51499, 2.51}, {-2.51499, -2.51},
        {1234567.1249, 1234567.12}, {1234567.125, 1234567.13},
    };
    for (const auto& [x, want] : cases) EXPECT_DOUBLE_EQ(round_cents(x), want) << x;
    // The products as the check computation forms them from stored values.
    EXPECT_DOUBLE_EQ(round_cents(Real48(5.03) * Real48(0.5)), 2.52);
    // 42.50 x 6.2 / 100 = 2.635, taken up to 2.64.
    EXPECT_DOUBLE_EQ(round_cents(Real48(42.50) * Real48(6.2) / 100), 2.64);
}

TEST(PayrollRoutines, AmountAndDateTexts) {
    EXPECT_EQ(amount_text(1234.5, 9), "  1234.50 ");
    EXPECT_EQ(amount_text(-3, 5), "-3.00 ");
    // An amount too wide for its field widens it and is never cut.
    EXPECT_EQ(amount_text(123456789.12, 9), "123456789.12 ");  // widens, never cut
    EXPECT_EQ(amount9_text(0), "     0.00 ");

    struct DateCase {
        int month, day, year;
        const char* text;
    };
    // The year shows as its last two digits with no leading zero (2005 gives 5), and the text is
    // padded to 8 columns.
    const DateCase dates[] = {
        {1, 5, 1991, "1/5/91  "}, {12, 31, 90, "12/31/90"}, {3, 7, 2005, "3/7/5   "},
        {10, 10, 2010, "10/10/10"}, {7, 4, 0, "7/4/0   "},
    };
    for (const DateCase& d : dates) EXPECT_EQ(date_text(d.month, d.day, d.year), d.text) << d.text;
}

TEST(PayrollRoutines, HistoryCheckFileNamesFollowTheDataPath) {
    test::Harness h(ProgramKind::payroll);
    h.ui.settings.data_path = "/books/";
    Payroll p(h.ui);
    EXPECT_EQ(history_check_file_name(p, 1), "/books/PR1.PRC");
    EXPECT_EQ(history_check_file_name(p, 9), "/books/PR9.PRC");
    h.ui.settings.data_path.clear();
    // With an empty data path the name is bare, and the number takes as many digits as it needs.
    EXPECT_EQ(history_check_file_name(p, 10), "PR10.PRC");
}

// The base Harness is built before the member p, so ui exists when p takes it.
struct Staff : test::Harness {
    Staff() : Harness(ProgramKind::payroll) {
        for (const char* name : {"ABLE", "BAKER", "CHARLIE"}) p.employees.push_back(test::employee(name));
    }
    Payroll p{ui};
};

TEST(PayrollRoutines, FindCheckEmployeeFallsToTheLastEmployee) {
    Staff s;
    // A name must match exactly: an unknown name, or BAKER with a trailing blank, falls to the
    // last employee, 3.
    const std::pair<const char*, long> cases[] = {{"ABLE", 1}, {"BAKER", 2}, {"CHARLIE", 3}, {"NOBODY", 3}, {"BAKER ", 3}};
    for (const auto& [name, want] : cases) {
        find_check_employee(s.p, test::check(name));
        EXPECT_EQ(s.p.current_employee, want) << name;
    }
    s.p.employees.resize(1);
    find_check_employee(s.p, test::check("ABLE"));
    EXPECT_EQ(s.p.current_employee, 0);  // no employees: none is current
}

// BAKER is slot 2: slots 0 to 6 go into his year to date, quarter to date and current period, slot
// 7, the net, into none, and unposting takes them back out.
TEST(PayrollRoutines, PostAndUnpostMoveSlotsZeroToSixOnly) {
    Staff s;
    CheckRecord c = test::check("BAKER");
    for (std::size_t k = 0; k < 8; ++k) c.amounts[k] = 10.0 * static_cast<double>(k + 1);
    c.total_hours = 40.0;
    s.p.employees[2].year_to_date[0] = 1000.0;
    find_check_employee(s.p, c);
    post_check(s.p, c);
    const EmployeeRecord& e = s.p.employees[2];
    for (std::size_t k = 0; k < 7; ++k) {
        const double amount = 10.0 * static_cast<double>(k + 1);
        EXPECT_DOUBLE_EQ(e.year_to_date[k], (k == 0 ? 1000.0 : 0.0) + amount) << k;
        EXPECT_DOUBLE_EQ(e.quarter_to_date[k], amount) << k;
        EXPECT_DOUBLE_EQ(e.current_period[k], amount) << k;
    }
    EXPECT_DOUBLE_EQ(s.p.employees[1].year_to_date[0], 0.0);
    unpost_check(s.p, c);
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_DOUBLE_EQ(e.year_to_date[k], k == 0 ? 1000.0 : 0.0) << k;
        EXPECT_DOUBLE_EQ(e.quarter_to_date[k], 0.0) << k;
        EXPECT_DOUBLE_EQ(e.current_period[k], 0.0) << k;
    }

    // With no employee current the template stays blank.
    s.p.current_employee = 0;
    post_check(s.p, c);
    EXPECT_DOUBLE_EQ(s.p.employees[0].year_to_date[0], 0.0);
}

}  // namespace
}  // namespace books::payroll
