// Check entry and editing, driven in-process with scripted keys: the check
// screen as whole rows, the amounts of each check worked out by hand, the
// employees' totals through posting, changing and deleting, and the check
// file written at the end of processing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "payroll/check_editor.h"
#include "payroll/payroll_records.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/data_screen_payroll.h"

namespace books::payroll {
namespace {

using test::rows_are;
using Slots = std::array<double, 8>;

// Slot 2 social security capped at 50400 x 7.65%, slot 3 the state table,
// slot 4 2% less 2600 a year per allowance, slot 5 10% of the federal
// withholding, slot 6 a percent that selects no rule.
void standard_deductions(EmployerSettings& e) {
    constexpr std::array<double, 7> limits = {0, 0, 50400, 0, -2600, 0, 0};
    constexpr std::array<double, 7> percents = {0, 0, 7.65, 99.99, 2.00, -10.00, 100};
    for (std::size_t k = 2; k <= 6; ++k) {
        e.deduction_limits[k] = limits[k];
        e.deduction_percents[k] = percents[k];
    }
    e.paydays_per_year = 26;
}

// Single, one allowance, 25.00 an hour, 40 hours.
constexpr Slots doe_40_hours = {1000, 148, 76.50, 35.02, 18.00, 14.80, 0, 707.68};
// 20 hours: federal (13000 - 2050 - 1200) x 15% / 26 = 56.25, 56; state
// (10930 - 9528) x 4% + 5508 x 2% + 4020 x 1% - 55 = 151.44 / 26 = 5.82;
// 2% of 500 - 100 is 8.00; 10% of 56 is 5.60.
constexpr Slots doe_20_hours = {500, 56, 38.25, 5.82, 8.00, 5.60, 0, 386.33};
// ROE JANE at 10.00 for 40 hours: federal (10400 - 2050 - 1200) x 15% / 26
// = 41.25, 41; state (8330 - 4020) x 2% + 40.20 - 55 = 71.40 / 26 = 2.75;
// 2% of 400 - 100 is 6.00; 10% of 41 is 4.10.
constexpr Slots roe_40_hours = {400, 41, 30.60, 2.75, 6.00, 4.10, 0, 315.55};

// Typed after the employee is chosen: number 1041, 40 hours, nothing else.
const std::string forty_hours = "10414000{Enter}{Enter}{Enter}{Enter}";

struct Checks : test::DataScreenPayroll {
    Checks() {
        standard_deductions(p.employer);
        p.report_date = "3/7/91";
        p.report_month = 3;
        p.report_day = 7;
        p.report_year = 91;
        staff({test::employee("DOE JOHN", 25), test::employee("ROE JANE", 10)});
    }
    void enter(const std::string& script) { run(check_entry, script); }
    void enter_until_waiting(const std::string& script) { run_until_waiting(check_entry, script); }
    const CheckRecord& check_at(long i) const { return p.checks[static_cast<std::size_t>(i)]; }
    std::string header() const { return con.row_text(1).substr(25, 20); }
};

void expect_slots(const std::array<Real48, 8>& got, const Slots& want) {
    for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(got[k], want[k], 0.0005) << "slot " << k;
}

// Current, quarter and year totals of an employee are the slots 0-6 of
// `want` added to `base`.
void expect_totals(const EmployeeRecord& e, const Slots& want, double base = 0) {
    for (std::size_t k = 0; k < total_slots; ++k) {
        EXPECT_NEAR(e.current_period[k], want[k], 0.0005) << "current slot " << k;
        EXPECT_NEAR(e.quarter_to_date[k], want[k] + base, 0.0005) << "quarter slot " << k;
        EXPECT_NEAR(e.year_to_date[k], want[k] + base, 0.0005) << "year slot " << k;
    }
}

TEST(CheckEntry, ACheckEnteredIsComputedShownAndPosted) {
    Checks s;
    s.enter_until_waiting("{Enter}" + forty_hours);
    EXPECT_TRUE(rows_are(s.con, 0, R"(
|                                                                                |
|                         Check no 1 of 1                                        |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»» |
|                                                                                |
| Check Date          3/7/91                    Status   S       Allow   1       |
| Name                DOE JOHN                  Rate    25.00    Dept            |
| Check No.              1041                   Reg Pay       1000.00            |
| Total Hours           40.00                   O.T. Pay         0.00            |
| O.T. Hours             0.00                                                    |
| Other Income           0.00                                                    |
| Non Taxable            0.00                                                    |
|                                                                                |
|                                                                                |
|       Gross    FWH      FICA     DED 3    DED 4    DED 5    DED 6    Net       |
|                                                                                |
|     1000.00   148.00    76.50    35.02    18.00    14.80     0.00   707.68     |
|                                                                                |
|                                                                                |
|                                                                                |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»» |
|   <Return> or <+> Print this check    <X> Don`t print this check               |
|   <C> Change this check               <Esc> Cancel this check                  |
|                                                                                |
|                                                                                |
|                                                                                |
)"));
    EXPECT_EQ(s.con.at(0, 19).attr, s.ui.settings.frame_attr);
    EXPECT_EQ(s.con.at(1, 4).attr, s.ui.settings.prompt_attr);
    EXPECT_EQ(s.con.at(47, 4).attr, s.ui.settings.prompt_attr);
    EXPECT_EQ(s.con.at(21, 5).attr, s.ui.settings.normal_attr);

    ASSERT_EQ(s.p.check_count(), 1);
    const CheckRecord& c = s.check_at(1);
    EXPECT_EQ(c.employee_name.str(), "DOE JOHN");
    EXPECT_EQ(c.check_number.str(), "1041");
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 7);
    EXPECT_EQ(c.year, 91);
    EXPECT_NEAR(c.total_hours, 40, 0.0005);
    EXPECT_NEAR(c.regular_pay, 1000, 0.0005);
    expect_slots(c.amounts, doe_40_hours);
    expect_totals(s.employee_at(1), doe_40_hours);
    expect_totals(s.employee_at(2), {});
}

TEST(CheckEntry, FieldPromptsAndGoingBack) {
    Checks s;  // the chooser's prompt, on the first employee
    s.p.report_date = "03/07/1991";  // as typed; the date shows as the check keeps it
    s.enter_until_waiting("");
    EXPECT_EQ(s.con.row_text(4).substr(21, 12), "3/7/91      ");
    EXPECT_TRUE(rows_are(s.con, 20, R"(
|   Use the up and down arrows to find the employee name then press ENTER        |
|   or press <Esc> to go to the command mode.                                    |
)"));
    EXPECT_EQ(s.con.row_text(5).substr(21, 25), test::padded("DOE JOHN", 25));

    Checks t;  // Esc on the hours goes back to the number; 99 typed hours become 0 on Esc
    t.enter_until_waiting("{Enter}1041" "9900{Esc}");
    EXPECT_TRUE(rows_are(t.con, 20, R"(
|   Enter the CHECK or REFERENCE NUMBER                                          |
|   or Press <Esc> to reenter the name.                                          |
)"));
    EXPECT_NEAR(t.check_at(1).total_hours, 0, 0.0005);

    Checks u;  // a field ended with nothing typed keeps what it had
    u.enter_until_waiting("{Enter}1041" "4000{Enter}{Esc}{Enter}");
    EXPECT_NEAR(u.check_at(1).total_hours, 40, 0.0005);
    EXPECT_TRUE(rows_are(u.con, 20, R"(
|   Enter the Overtime Hours                                                     |
|   or Press <Esc> to go back.                                                   |
)"));
}

// The employees: DOE JOHN, OLD TIM (an ex-employee), ROE JANE.
struct ChooserCase {
    const char* what;
    long from;  // the current employee on entering
    const char* keys;
    const char* chosen;
};
const ChooserCase chooser_cases[] = {
    {"starts one on from nobody", 0, "{Enter}", "DOE JOHN"},
    {"Down passes the ex-employee", 0, "{Down}{Enter}", "ROE JANE"},
    {"Down from the last wraps to the first", 0, "{Down}{Down}{Enter}", "DOE JOHN"},
    {"Up from the first wraps to the last", 0, "{Up}{Enter}", "ROE JANE"},
    {"Up passes the ex-employee", 1, "{Up}+", "DOE JOHN"},
    {"starts one on from the current employee", 1, "{Enter}", "ROE JANE"},
};

TEST(CheckEntry, TheEmployeeChooserWrapsAndPassesOverExEmployees) {
    for (const ChooserCase& c : chooser_cases) {
        SCOPED_TRACE(c.what);
        Checks s;
        EmployeeRecord old = test::employee("OLD TIM", 5);
        old.department = 'x';
        s.p.employees.insert(s.p.employees.begin() + 2, old);
        s.p.current_employee = c.from;
        s.enter(std::string(c.keys) + forty_hours + "X{Esc}{Esc}");
        ASSERT_EQ(s.p.check_count(), 1);
        EXPECT_EQ(s.check_at(1).employee_name.str(), c.chosen);
        EXPECT_TRUE(is_zero_amount(s.employee_at(2).current_period[0]));
        EXPECT_FALSE(s.p.employer.period_reported);  // a check added
    }

    Checks s;  // nobody but ex-employees: nothing to choose, as if Esc was pressed
    for (std::size_t i = 1; i < s.p.employees.size(); ++i) s.p.employees[i].department = 'X';
    s.enter("{Esc}");
    EXPECT_EQ(s.p.check_count(), 0);
    EXPECT_EQ(s.header(), "Check no 0 of 0     ");
}

struct NumberCase {
    const char* before;  // the number of the check before the new one
    const char* next;
};
const NumberCase number_cases[] = {
    {"1041", "1042"}, {"7   ", "8   "}, {"A12 ", "    "}, {"0   ", "    "}, {"-5  ", "    "},
    {"9999", "    "},  // 10000 does not fit in four places
};

TEST(CheckEntry, ReturnInTheNumberFieldNumbersOnFromTheCheckBefore) {
    for (const NumberCase& c : number_cases) {
        SCOPED_TRACE(c.before);
        Checks s;
        s.p.checks.push_back(test::check("ROE JANE", c.before));
        s.enter("{Enter}{Enter}4000{Enter}{Enter}{Enter}{Enter}X{Esc}{Esc}");
        ASSERT_EQ(s.p.check_count(), 2);
        EXPECT_EQ(std::string(s.check_at(2).check_number.view()), c.next);
        EXPECT_EQ(s.con.row_text(6).substr(24, 4), c.next);
    }
}

TEST(CheckEntry, CancellingAComputedCheckLeavesTheTotalsAsTheyWere) {
    Checks s;
    for (Totals* t : {&s.p.employees[1].current_period, &s.p.employees[1].quarter_to_date,
                      &s.p.employees[1].year_to_date})
        t->fill(Real48(100.0));
    s.enter("{Enter}" + forty_hours + "{Esc}{Esc}");
    EXPECT_EQ(s.p.check_count(), 0);
    expect_totals(s.employee_at(1), {100, 100, 100, 100, 100, 100, 100}, 0);
    // Leaving with no checks marks the period reported.
    EXPECT_TRUE(s.p.employer.period_reported);
    EXPECT_EQ(s.header(), "Check no 0 of 0     ");
}

TEST(CheckEntry, ChangingTheHoursRecomputesEverySlot) {
    Checks t;  // the marker on the total hours, and in the prompt
    t.enter_until_waiting("{Enter}" + forty_hours + "C{Down}{Down}");
    EXPECT_EQ(t.con.at(19, 7).ch, 16);
    EXPECT_EQ(t.con.at(19, 7).attr, t.ui.settings.frame_attr);
    EXPECT_EQ(t.con.at(20, 5).ch, ' ');  // moved off the name
    EXPECT_TRUE(rows_are(t.con, 20, R"(
|   Use the up and down arrows to move the ► then <C> to change.                 |
|   or press <Esc> to exit.                                                      |
)"));

    Checks s;
    s.enter("{Enter}" + forty_hours + "C{Down}{Down}C2000{Enter}{Esc}X{Esc}{Esc}");
    expect_slots(s.check_at(1).amounts, doe_20_hours);
    expect_totals(s.employee_at(1), doe_20_hours);
    EXPECT_TRUE(rows_are(s.con, 15, R"(
|      500.00    56.00    38.25     5.82     8.00     5.60     0.00   386.33     |
)"));
}

TEST(CheckEntry, ChangingASlotChangesOnlyThatSlotAndNet) {
    std::string to_slot_3;  // item 9
    for (int i = 0; i < 8; ++i) to_slot_3 += "{Down}";
    Checks t;  // slot 3's marker, code 30, under the slot and in the prompt
    t.enter_until_waiting("{Enter}" + forty_hours + "C" + to_slot_3);
    EXPECT_EQ(t.con.at(36, 16).ch, 30);
    EXPECT_EQ(t.con.at(36, 16).attr, t.ui.settings.frame_attr);
    EXPECT_EQ(t.con.at(42, 20).ch, 30);

    Checks s;
    s.enter("{Enter}" + forty_hours + "C" + to_slot_3 + "C5000{Enter}{Esc}X{Esc}{Esc}");
    const Slots want = {1000, 148, 76.50, 50.00, 18.00, 14.80, 0, 692.70};
    expect_slots(s.check_at(1).amounts, want);
    expect_totals(s.employee_at(1), want);
}

TEST(CheckEntry, AnotherEmployeeThroughItemOneTakesTheChecksAmounts) {
    Checks s;
    s.enter("{Enter}" + forty_hours + "CC{Enter}{Esc}X{Esc}{Esc}");
    EXPECT_EQ(s.check_at(1).employee_name.str(), "ROE JANE");
    expect_slots(s.check_at(1).amounts, roe_40_hours);
    expect_totals(s.employee_at(1), {});
    expect_totals(s.employee_at(2), roe_40_hours);
}

// Two checks of DOE JOHN posted over 1000.00 of earlier quarters.
struct TwoChecks : Checks {
    static constexpr Slots first = {100, 10, 5, 0, 0, 0, 0, 85};
    static constexpr Slots second = {200, 20, 10, 0, 0, 0, 0, 170};
    TwoChecks() {
        for (const Slots* a : {&first, &second}) {
            CheckRecord c = test::check("DOE JOHN", a == &first ? "1001" : "1002");
            for (std::size_t k = 0; k < 8; ++k) c.amounts[k] = (*a)[k];
            p.checks.push_back(c);
        }
        EmployeeRecord& e = p.employees[1];
        for (std::size_t k = 0; k < total_slots; ++k) {
            e.current_period[k] = first[k] + second[k];
            e.quarter_to_date[k] = e.year_to_date[k] = first[k] + second[k] + 1000;
        }
    }
};

TEST(CheckEntry, CommandModeDeletesTotalsAndBrowses) {
    TwoChecks s;
    s.enter_until_waiting("{Esc}{Del}y");
    ASSERT_EQ(s.p.check_count(), 1);
    expect_totals(s.employee_at(1), TwoChecks::first, 1000);
    EXPECT_FALSE(s.p.employer.period_reported);
    // The last check went: the check now last is shown.
    EXPECT_EQ(s.header(), "Check no 1 of 1     ");
    EXPECT_EQ(s.con.row_text(6).substr(24, 4), "1001");
    EXPECT_TRUE(rows_are(s.con, 15, R"(
|      100.00    10.00     5.00     0.00     0.00     0.00     0.00    85.00     |
)"));
    EXPECT_TRUE(rows_are(s.con, 20, R"(
|   <↑> Scroll up     <C> Change      <Home> Goto top      <End> Goto bottom     |
|   <↓> Scroll down   <Del> Delete    <+> Resume adding                          |
|   <T> Total   <P> Print this Check   <Esc> To menu                             |
)"));

    TwoChecks t;  // Up from past the last shows the last; the totals of every check
    t.enter_until_waiting("{Esc}{Home}{Up}{Down}{Down}{Up}T");
    EXPECT_EQ(t.header(), "Check no 1 of 2     ");
    EXPECT_EQ(t.con.row_text(6).substr(24, 4), "1001");
    EXPECT_TRUE(rows_are(t.con, 20, R"(
|   Tot                                                                          |
|      300.00    30.00    15.00     0.00     0.00     0.00     0.00   255.00     |
|                                                                                |
|   Press any key to continue.                                                   |
)"));

    TwoChecks u;  // a deleted check in the middle: the next moves up and is shown
    u.enter("{Esc}{Home}{Del}n{Del}Y{Esc}");
    ASSERT_EQ(u.p.check_count(), 1);
    EXPECT_EQ(u.check_at(1).check_number.str(), "1002");
    EXPECT_EQ(u.header(), "Check no 1 of 1     ");
    EXPECT_EQ(u.con.row_text(6).substr(24, 4), "1002");
    expect_totals(u.employee_at(1), TwoChecks::second, 1000);

    TwoChecks v;  // deleting every check; leaving then marks the period reported
    v.enter_until_waiting("{Esc}{Del}y{Del}y");
    EXPECT_EQ(v.header(), "Check no 0 of 0     ");
    EXPECT_TRUE(rows_are(v.con, 4, R"(
| Check Date                                                                     |
| Name                                                                           |
| Check No.                                     Reg Pay                          |
| Total Hours                                   O.T. Pay                         |
)"));
    EXPECT_TRUE(rows_are(v.con, 15, R"(
|                                                                                |
)"));
    TwoChecks w;
    w.enter("{Esc}{Del}y{Del}y{Esc}");
    EXPECT_EQ(w.p.check_count(), 0);
    expect_totals(w.employee_at(1), {}, 1000);
    EXPECT_TRUE(w.p.employer.period_reported);
}

// Slots nine columns apart: a figure of nine characters would touch the one
// on its left, and only slot 0 has a free column there; a wider figure
// shows as '*' in the columns it may take.
TEST(CheckEntry, SlotsTooWideForTheirColumnsShowAsStars) {
    Checks s;
    const Slots first = {600000, 60000, 50000, 0, 0, 0, 0, 490000};
    const Slots second = {634567.89, 63456.78, 49999.99, 0, 0, 0, 0, -5000};
    for (const Slots* a : {&first, &second}) {
        CheckRecord c = test::check("DOE JOHN", a == &first ? "1001" : "1002");
        for (std::size_t k = 0; k < 8; ++k) c.amounts[k] = (*a)[k];
        s.p.checks.push_back(c);
    }
    s.enter_until_waiting("{Esc}{Home}T");
    EXPECT_TRUE(rows_are(s.con, 15, R"(
|   600000.00 60000.00 50000.00     0.00     0.00     0.00     0.00 ********     |
)"));
    EXPECT_TRUE(rows_are(s.con, 21, R"(
|   ********* ******** 99999.99     0.00     0.00     0.00     0.00 ********     |
)"));
}

TEST(CheckEntry, ACheckOfADeletedEmployeeTouchesNobodysTotals) {
    TwoChecks s;  // the last employee is where the search for a lost name ends
    CheckRecord lost = test::check("GONE AWAY", "1003");
    lost.amounts[slot_gross] = 50.0;
    lost.amounts[slot_net] = 50.0;
    s.p.checks.push_back(lost);
    s.p.employees[2].current_period[0] = 70.0;
    s.enter("{Esc}C{Esc}{Del}y{Esc}");
    EXPECT_EQ(s.p.check_count(), 2);
    EXPECT_NEAR(s.employee_at(2).current_period[0], 70, 0.0005);
    EXPECT_NEAR(s.employee_at(1).current_period[0], 300, 0.0005);
}

TEST(CheckEntry, ChangeFromCommandModeMovesTheTotalsOnce) {
    TwoChecks s;  // check 1001 given 20 hours: recomputed from the tables
    s.enter("{Esc}{Home}C{Down}{Down}C2000{Enter}{Esc}{Esc}");
    expect_slots(s.check_at(1).amounts, doe_20_hours);
    Slots both{};
    for (std::size_t k = 0; k < 8; ++k) both[k] = doe_20_hours[k] + TwoChecks::second[k];
    expect_totals(s.employee_at(1), both, 1000);
    EXPECT_EQ(s.header(), "Check no 1 of 2     ");
}

TEST(CheckEntry, WithoutEmployeesItSaysSoAndPreselectsTheEmployees) {
    test::DataScreenPayroll s;
    s.run(check_entry, "abc");  // keys typed meanwhile are discarded
    EXPECT_EQ(s.con.row_text(13).substr(24, 31), "You must enter employees first.");
    EXPECT_EQ(s.p.menu_choice, PayrollEntry::employees);
    EXPECT_EQ(s.p.check_count(), 0);
}

TEST(CheckEntry, TheCheckFileWrittenAtTheEnd) {
    test::Harness h(ProgramKind::payroll);
    test::TempDir dir;
    EmployerSettings set_up = test::first_run_set_up();
    standard_deductions(set_up);
    dir.write("WAGRA.EMP", test::employee_file(set_up, {test::employee("DOE JOHN", 25)}));
    h.keys.type("y3-7-1991{Enter}{Enter}" "{Enter}{Enter}" + forty_hours + "X{Esc}{Esc}" "{End}{Enter}Y");
    EXPECT_EQ(payroll_main(h.ui, {dir.path()}), 0);

    const std::vector<std::uint8_t> checks = dir.read("WAGRA.PRC");
    ASSERT_EQ(checks.size(), CheckRecord::size);
    const CheckRecord c = CheckRecord::decode(checks.data());
    EXPECT_EQ(c.check_number.str(), "1041");
    EXPECT_EQ(c.employee_name.str(), "DOE JOHN");
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 7);
    EXPECT_EQ(c.year, 91);
    EXPECT_NEAR(c.total_hours, 40, 0.0005);
    expect_slots(c.amounts, doe_40_hours);

    const std::vector<std::uint8_t> employees = dir.read("WAGRA.EMP");
    ASSERT_EQ(employees.size(), 3 * EmployeeRecord::size);
    EmployerSettings stored;
    decode_employer(employees.data(), employees.data() + EmployeeRecord::size, stored);
    EXPECT_FALSE(stored.period_reported);
    expect_totals(EmployeeRecord::decode(employees.data() + 2 * EmployeeRecord::size), doe_40_hours);
}

}  // namespace
}  // namespace books::payroll
