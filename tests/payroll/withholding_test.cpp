#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "payroll/withholding.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"

namespace books::payroll {
namespace {

// The deduction set-up of every case unless the case says otherwise:
// slot 2 social security capped at 50400 x 7.65%, slot 3 the state table,
// slot 4 2% less 2600 a year per allowance, slot 5 10% of the federal
// withholding, slot 6 a percent that selects no rule (stays 0).
constexpr std::array<double, 7> standard_limits = {0, 0, 50400, 0, -2600, 0, 0};
constexpr std::array<double, 7> standard_percents = {0, 0, 7.65, 99.99, 2.00, -10.00, 100};

struct PayCase {
    const char* what;
    int paydays = 26;
    char status = 'S';
    char allowances = '1';
    double rate = 25, hours = 40, overtime_hours = 0, other = 0, non_taxable = 0;
    double slot2_year_to_date = 0;
    std::array<double, 7> percents = standard_percents;
    const char* keys = "";
    double regular = 0, overtime = 0;
    std::array<double, 8> slots{};
    const char* prompt = nullptr;  // row 20 afterwards, when something was asked
};

const PayCase cases[] = {
    {.what = "worked example: single, 1 allowance, 25.00 x 40 hours",
     .regular = 1000, .slots = {1000, 148, 76.50, 35.02, 18.00, 14.80, 0, 707.68}},
    {.what = "10 overtime hours in 50 at 10.00, other income and non-taxable pay",
     .rate = 10, .hours = 50, .overtime_hours = 10, .other = 1, .non_taxable = 10,
     .regular = 500, .overtime = 50, .slots = {551, 64, 42.15, 7.86, 9.02, 6.40, 0, 431.57}},
    {.what = "exempt (typed in lower case): only the capped percentage",
     .status = 's', .allowances = 'e',
     .regular = 1000, .slots = {1000, 0, 76.50, 0, 0, 0, 0, 923.50}},
    {.what = "special: federal and state amounts typed", .allowances = 'S', .keys = "12000{Enter}2000{Enter}",
     .regular = 1000, .slots = {1000, 120, 76.50, 20, 0, 12, 0, 771.50},
     .prompt = "   Enter the state withholding amount      20.00"},
    {.what = "special without a state slot: only the federal amount typed", .allowances = 'S',
     .percents = {0, 0, 7.65, 100, 2.00, -10.00, 100}, .keys = "12000{Enter}",
     .regular = 1000, .slots = {1000, 120, 76.50, 0, 0, 12, 0, 791.50},
     .prompt = "   Enter the federal withholding amount   120.00"},
    {.what = "year-to-date 3800.00 meets the 3855.60 cap", .slot2_year_to_date = 3800,
     .regular = 1000, .slots = {1000, 148, 55.60, 35.02, 18.00, 14.80, 0, 728.58}},
    {.what = "year-to-date already at the cap", .slot2_year_to_date = 3855.60,
     .regular = 1000, .slots = {1000, 148, 0, 35.02, 18.00, 14.80, 0, 784.18}},
    // 3855.60 - 5000 = -1144.40 goes back to the employee: 852 + 1144.40 - 35.02 - 18 - 14.80.
    {.what = "year-to-date past the cap: the excess is given back", .slot2_year_to_date = 5000,
     .regular = 1000, .slots = {1000, 148, -1144.40, 35.02, 18.00, 14.80, 0, 1928.58}},
    {.what = "year-to-date a trace past the cap: 0.00, never -0.00", .slot2_year_to_date = 3855.60000001,
     .regular = 1000, .slots = {1000, 148, 0, 35.02, 18.00, 14.80, 0, 784.18}},
    // 52000 - 4100 = 47900 a year: (47900 - 35850) x 0.28 + (35850 - 3400) x 0.15 = 8241.50, / 26 = 316.98,
    // 317; state 52000 - 2 x 2070 = 47860: 489.12 + 700.56 + 440.56 + 220.32 + 80.40 - 110 = 1820.96,
    // / 26 = 70.04; slot 2 153.00 meets the cap: 3855.60 - 3750 = 105.60; slot 4 (2000 - 200) x 2%.
    {.what = "married, 2 allowances, 2000.00 a period, capped", .status = 'M', .allowances = '2', .rate = 50,
     .slot2_year_to_date = 3750,
     .regular = 2000, .slots = {2000, 317, 105.60, 70.04, 36.00, 31.70, 0, 1439.66}},
    {.what = "married, 2 allowances, 12000 a year: no state tax", .paydays = 12, .status = 'm', .allowances = '2',
     .rate = 1000, .hours = 1, .regular = 1000, .slots = {1000, 56, 76.50, 0, 11.33, 5.60, 0, 850.57}},
    {.what = "married, 1 allowance, 12000 a year: state tax computed", .paydays = 12, .status = 'M',
     .rate = 1000, .hours = 1, .regular = 1000, .slots = {1000, 82, 76.50, 5.27, 15.67, 8.20, 0, 812.36}},
    {.what = "percent 0 asks for the amount", .percents = {0, 0, 7.65, 99.99, 2.00, -10.00, 0}, .keys = "2500{Enter}",
     .regular = 1000, .slots = {1000, 148, 76.50, 35.02, 18.00, 14.80, 25.00, 682.68},
     .prompt = "   Enter the amount for DED 6"},
    {.what = "nine allowances on low pay: negative amounts become 0", .allowances = '9', .rate = 10,
     .regular = 400, .slots = {400, 0, 30.60, 0, 0, 0, 0, 369.40}},
    // 5.03 x 0.5 = 2.515 and 6.2% of 42.50 = 2.635: halves of a cent round up.
    {.what = "half cents of pay and of a deduction", .rate = 5.03, .hours = 0.5, .other = 39.98,
     .percents = {0, 0, 6.20, 99.99, 2.00, -10.00, 100},
     .regular = 2.52, .slots = {42.50, 0, 2.64, 0, 0, 0, 0, 39.86}},
    {.what = "no paydays a year (damaged set-up): what divides by them is 0", .paydays = 0,
     .regular = 1000, .slots = {1000, 0, 76.50, 0, 0, 0, 0, 923.50}},
    {.what = "negative paydays a year", .paydays = -3,
     .regular = 1000, .slots = {1000, 0, 76.50, 0, 0, 0, 0, 923.50}},
};

std::string padded(std::string row) {
    row.resize(80, ' ');
    return "|" + row + "|";
}

TEST(Withholding, EveryCaseOfTheCheckComputation) {
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h(ProgramKind::payroll);
        Payroll p(h.ui);
        p.employer = test::first_run_set_up();
        p.employer.paydays_per_year = c.paydays;
        for (std::size_t k = 2; k <= 6; ++k) {
            p.employer.deduction_limits[k] = standard_limits[k];
            p.employer.deduction_percents[k] = c.percents[k];
        }
        EmployeeRecord e = test::employee("DOE JOHN", c.rate, c.status, c.allowances);
        e.year_to_date[2] = c.slot2_year_to_date;
        p.employees.push_back(e);
        CheckRecord chk = test::check("DOE JOHN");
        chk.total_hours = c.hours;
        chk.overtime_hours = c.overtime_hours;
        chk.other_income = c.other;
        chk.non_taxable = c.non_taxable;
        p.checks.push_back(chk);
        p.current_employee = 1;
        p.report_month = 3;
        p.report_day = 7;
        p.report_year = 91;
        h.keys.type(c.keys);

        compute_check(p, 1);

        const CheckRecord& out = p.checks[1];
        EXPECT_NEAR(out.regular_pay, c.regular, 0.0005);
        EXPECT_NEAR(out.overtime_pay, c.overtime, 0.0005);
        for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(out.amounts[k], c.slots[k], 0.0005) << "slot " << k;
        // Each slot as shown in the amount row: nine columns, two decimals.
        const std::string shown = test::screen_row(h.con, amount_row);
        for (std::size_t k = 0; k < 8; ++k) {
            char want[32];
            std::snprintf(want, sizeof want, "%9.2f", c.slots[k]);
            EXPECT_EQ(shown.substr(9 * k + 3, 9), want) << "slot " << k;
        }
        EXPECT_EQ(h.keys.remaining(), 0u);
        if (c.prompt) {
            EXPECT_TRUE(test::rows_are(h.con, 20, padded(c.prompt)));
        }
        // The date and the upper-cased status and allowances are kept.
        EXPECT_EQ(out.month, 3);
        EXPECT_EQ(out.day, 7);
        EXPECT_EQ(out.year, 91);
        auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; };
        EXPECT_EQ(p.employees[1].marital_status, upper(c.status));
        EXPECT_EQ(p.employees[1].allowances, upper(c.allowances));
    }
}

// One payday a year, no allowances: wages above the top threshold run
// through every bracket of each table.
TEST(Withholding, EveryBracketOfTheYearTables) {
    test::Harness h(ProgramKind::payroll);
    Payroll p(h.ui);
    p.employer.paydays_per_year = 1;
    const EmployeeFlags single{}, married{.married = true};
    // 89700 x 0.28 + 62050 x 0.33 + 27600 x 0.28 + 19450 x 0.15 = 56238.
    EXPECT_DOUBLE_EQ(federal_withholding(p, 200000, single), 56238);
    // 99390 x 0.28 + 118810 x 0.33 + 45950 x 0.28 + 32450 x 0.15 = 84770.
    EXPECT_DOUBLE_EQ(federal_withholding(p, 300000, married), 84770);
    // 27930: 1550 x 0.093 + 5507 x 0.08 + 5838 x 0.06 + 5507 x 0.04 + 5508 x 0.02 + 4020 x 0.01.
    EXPECT_NEAR(state_withholding(p, 30000, single), 1305.63, 0.0005);
    // 57930: 5170 x 0.093 + 11014 x 0.08 + 11676 x 0.06 + 11014 x 0.04 + 11016 x 0.02 + 8040 x 0.01,
    // less 55 for the one allowance.
    EXPECT_NEAR(state_withholding(p, 60000, {.married = true, .allowance_count = 1}), 2748.77, 0.0005);
    // A half cent rounds up: 46385 - 26380 = 20005 x 0.093 = 1860.465, + 1161.48 below = 3021.945.
    EXPECT_NEAR(state_withholding(p, 48455, single), 3021.95, 0.0005);
}

TEST(Withholding, FiguresStandOnTheCheckScreenRows) {
    test::Harness h(ProgramKind::payroll);
    Payroll p(h.ui);
    p.employer = test::first_run_set_up();
    for (std::size_t k = 2; k <= 6; ++k) {
        p.employer.deduction_limits[k] = standard_limits[k];
        p.employer.deduction_percents[k] = standard_percents[k];
    }
    p.employees.push_back(test::employee("DOE JOHN", 25));
    CheckRecord chk = test::check("DOE JOHN");
    chk.total_hours = 40.0;
    p.checks.push_back(chk);
    p.current_employee = 1;
    p.report_month = 3;
    p.report_day = 7;
    p.report_year = 91;
    compute_check(p, 1);
    EXPECT_TRUE(test::rows_are(h.con, 4, R"(
|                     3/7/91                                                     |
|                                                                                |
|                                                             1000.00            |
|                                                                0.00            |
)"));
    EXPECT_TRUE(test::rows_are(h.con, 15, R"(
|     1000.00   148.00    76.50    35.02    18.00    14.80     0.00   707.68     |
)"));
}

}  // namespace
}  // namespace books::payroll
