// The employee history report: one employee over two history files and the
// current period worked out by hand, the employee choice, every employee on
// pages of their own or in one run without headings, the screen's pauses,
// and a history file that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "payroll/employee_history.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/report_payroll.h"

namespace books::payroll {
namespace {

using test::lines_of;

// Keys for the destination prompt: F and out.txt name the file that run() reads back, and the
// final n keeps the headings and totals. WithoutHeadingsEveryEmployeesCheckLinesRunOn answers y
// instead and gets neither.
constexpr const char* to_file = "Fout.txt{Enter}n";

// Builds runs of blanks for the expected screen rows.
std::string sp(std::size_t n) { return std::string(n, ' '); }

struct EmployeeHistory : test::ReportPayroll {
    static CheckRecord hours(const std::string& name, const std::string& number, int month, int day,
                             const std::array<double, 6>& values, const test::Amounts& amounts) {
        // paycheck fills the amounts, and then the six hour and pay fields are overwritten from
        // values in this order: total hours, overtime hours, regular pay, overtime pay, other
        // income, non-taxable.
        CheckRecord c = paycheck(name, number, month, day, 91, amounts);
        c.total_hours = values[0];
        c.overtime_hours = values[1];
        c.regular_pay = values[2];
        c.overtime_pay = values[3];
        c.other_income = values[4];
        c.non_taxable = values[5];
        return c;
    }
    static CheckRecord forty_hours(const std::string& name, const std::string& number, int month, int day) {
        // The last amount is what is left after the deductions: 400 - 40 - 30.60 = 329.40.
        return hours(name, number, month, day, {40, 0, 400, 0, 0, 0}, {400, 40, 30.60, 0, 0, 0, 0, 329.40});
    }
    // Typed keys answer the report's prompts, and pressed keys are the ones the report finds
    // waiting while it prints, such as an Esc read at a pause.
    std::string run(const std::string& typed, const std::string& pressed = "") {
        keys.type(typed);
        keys.press(pressed);
        print_employee_history(p);
        // Any typed or pressed key left unread fails the test, so a script that drifts out of step
        // with the prompts shows up here.
        EXPECT_EQ(keys.remaining() + keys.pressed_left(), 0u) << "keys left over";
        return test::read_text_file(dir.file("out.txt"));
    }
};

TEST_F(EmployeeHistory, OneEmployeesChecksOldestFirstWithTheirTotals) {
    staff("ADAMS, JOHN", "123456789");
    staff("BAKER, ANN", "987654321");
    // History file 2 holds the older checks and file 1 the newer. Together with the current check
    // 1001, ADAMS gets three checks listed oldest first, and BAKER's checks are left out.
    history_file(2, {forty_hours("BAKER, ANN", "0900", 3, 15), forty_hours("ADAMS, JOHN", "0901", 3, 15)});
    // The check amounts add up: 400 + 75 + 12.50 = 487.50 gross. Taking off 55.25, 37.29 and 5
    // leaves 389.96, and adding back the 8 non-taxable gives 397.96.
    history_file(1, {hours("ADAMS, JOHN", "0950", 3, 29, {45, 5, 400, 75, 12.50, 8},
                           {487.50, 55.25, 37.29, 5, 0, 0, 0, 397.96})});
    p.checks.push_back(forty_hours("BAKER, ANN", "1000", 4, 12));
    p.checks.push_back(forty_hours("ADAMS, JOHN", "1001", 4, 12));
    p.current_employee = 1;  // the choice starts on the next one: BAKER
    // Up steps the choice back from BAKER to ADAMS, and Enter takes him.
    const std::string text = run("{Up}{Enter}" + std::string(to_file));
    EXPECT_EQ(test::marked_lines(text), test::golden_file("payroll/golden/employee_history_two_periods.txt"));
    // After the report, current_employee holds the employee it was run for.
    EXPECT_EQ(p.current_employee, 1);
    EXPECT_EQ(test::screen_row(con, 15).substr(28, 12), "1 Months ago");
}

// Index 0 of employees is taken by a blank record, so ADAMS is 1 and CARTER is 3.
TEST_F(EmployeeHistory, TheChoiceWrapsAroundAndShowsTheNamesItPasses) {
    staff("ADAMS, JOHN", "123456789");
    staff("BAKER, ANN", "987654321");
    staff("CARTER, SUE", "111223333");
    p.current_employee = 3;  // the choice starts on the next one, round to ADAMS
    std::vector<std::string> shown;
    keys.before_read = [&] { shown.push_back(test::screen_row(con, 13).substr(17, 25)); };
    // Here 2 moves the choice down and 8 moves it up, wrapping at both ends, and + takes the name
    // shown. The trace is ADAMS, 2 BAKER, 2 CARTER, 8 BAKER, 8 ADAMS, 8 wraps to CARTER, then +
    // picks CARTER.
    const auto lines = lines_of(run("22888+" + std::string(to_file)));
    // Later key reads at the destination prompt also add rows, so only the first six are checked.
    ASSERT_GE(shown.size(), 6u);
    const std::vector<std::string> expected = {"ADAMS, JOHN", "BAKER, ANN", "CARTER, SUE",
                                               "BAKER, ANN",  "ADAMS, JOHN", "CARTER, SUE"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shown[i], test::padded(expected[i], 25)) << i;
    EXPECT_EQ(lines[0].substr(25), "PAYROLL CHECK LISTING FOR: " + test::padded("CARTER, SUE", 25));
}

TEST_F(EmployeeHistory, TheChoiceScreenAsksForTheEmployee) {
    staff("ADAMS, JOHN", "123456789");
    keys.type("");
    // With no scripted keys the first key read throws, which leaves the choice screen in place to
    // inspect.
    EXPECT_THROW(print_employee_history(p), test::ScriptExhausted);
    EXPECT_TRUE(test::rows_are(con, 5, R"(
|                 Payroll History Report                                         |
|                                                                                |
|                                                                                |
|                 Use the up and down arrows to find the employee name           |
|                 and then press ENTER                                           |
|                 or press <A> for all employees.                                |
|                                                                                |
|                                                                                |
|                 ADAMS, JOHN                                                    |
)"));
}

TEST_F(EmployeeHistory, AnEmployeeWithoutChecksGetsTheHeadingAndZeroTotals) {
    staff("ADAMS, JOHN", "123456789");
    const auto lines = lines_of(run("{Enter}" + std::string(to_file)));
    // One employee fills exactly one page of 66 lines.
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[4], std::string(79, '='));
    EXPECT_EQ(lines[5], "TOTALS FOR 0 CHECKS");
    std::string zeros = "     0.00";
    // The totals row is one 9-wide column and seven 10-wide columns, 79 characters in all, the
    // same width as the rule above it.
    for (int k = 1; k < 8; ++k) zeros += "      0.00";
    EXPECT_EQ(lines[6], zeros);
    EXPECT_EQ(lines[7], "");
}

TEST_F(EmployeeHistory, AllEmployeesEachStartANewPage) {
    staff("ADAMS, JOHN", "123456789");
    staff("BAKER, ANN", "987654321");
    p.checks.push_back(forty_hours("BAKER, ANN", "1000", 4, 12));
    keys.type("A{Enter}");
    print_employee_history(p);
    const auto lines = lines_of(printed());
    // Two employees give two full 66-line pages, and each one's heading starts its own page.
    ASSERT_EQ(lines.size(), 132u);
    EXPECT_EQ(lines[0].substr(25), "PAYROLL CHECK LISTING FOR: " + test::padded("ADAMS, JOHN", 25));
    EXPECT_EQ(lines[5], "TOTALS FOR 0 CHECKS");
    EXPECT_EQ(lines[66].substr(25), "PAYROLL CHECK LISTING FOR: " + test::padded("BAKER, ANN", 25));
    EXPECT_EQ(lines[71].substr(0, 4), "1000");
    EXPECT_EQ(lines[74], "TOTALS FOR 1 CHECKS");
    // current_employee is left on the last employee printed.
    EXPECT_EQ(p.current_employee, 2);
}

TEST_F(EmployeeHistory, WithoutHeadingsEveryEmployeesCheckLinesRunOn) {
    staff("ADAMS, JOHN", "123456789");
    staff("BAKER, ANN", "987654321");
    history_file(1, {forty_hours("ADAMS, JOHN", "0901", 3, 15)});
    for (int i = 0; i < 20; ++i) p.checks.push_back(forty_hours("BAKER, ANN", std::to_string(1000 + i), 4, 12));
    // Lower-case a chooses all employees. The y answer drops the headings, so ADAMS's single
    // history check runs straight into BAKER's 20 current checks, 21 checks of three lines each.
    const auto lines = lines_of(run("aFout.txt{Enter}y"));
    ASSERT_EQ(lines.size(), 3u * 21);  // no headings, totals or page ends
    EXPECT_EQ(lines[0].substr(0, 4), "0901");
    EXPECT_EQ(lines[3].substr(0, 4), "1000");
    EXPECT_EQ(lines[60].substr(0, 4), "1019");
}

TEST_F(EmployeeHistory, OnTheScreenSixChecksFillAPageAndEscAtThePauseStops) {
    staff("ADAMS, JOHN", "123456789");
    staff("BAKER, ANN", "987654321");
    for (int i = 0; i < 7; ++i) p.checks.push_back(forty_hours("ADAMS, JOHN", std::to_string(1001 + i), 4, 12));
    std::vector<std::vector<std::string>> pauses;  // rows 0, 5, 8 and 24 whenever the report waits
    keys.before_read = [&] {
        pauses.push_back({test::screen_row(con, 0), test::screen_row(con, 5), test::screen_row(con, 8),
                          test::screen_row(con, 24)});
    };
    keys.type("ASx{Esc}");  // on after the first page, Esc after ADAMS
    print_employee_history(p);
    EXPECT_EQ(keys.remaining(), 0u);
    // Rows 0, 5 and 8 of the second pause hold the repeated heading, the seventh check and the
    // totals.
    ASSERT_EQ(pauses.size(), 4u);  // the choice, the destination and two pauses
    const std::string prompt = sp(9) + "Pausing..Press <Esc> to quit - any other key to continue." + sp(14);
    // Six checks make 5 + 18 lines: more than 22, so the pause comes before
    // the seventh check's page.
    EXPECT_EQ(pauses[2][3], prompt);
    EXPECT_EQ(pauses[3][3], prompt);
    // The second page: the heading again, the seventh check and the totals.
    EXPECT_EQ(pauses[3][0].substr(25, 38), "PAYROLL CHECK LISTING FOR: ADAMS, JOHN");
    EXPECT_EQ(pauses[3][1].substr(0, 4), "1007");
    EXPECT_EQ(pauses[3][2].substr(0, 19), "TOTALS FOR 7 CHECKS");
    EXPECT_EQ(test::screen_row(con, 0), sp(80));  // cleared after the last pause
    // BAKER is never reached, so the choice stays on ADAMS.
    EXPECT_EQ(p.current_employee, 1);
}

TEST_F(EmployeeHistory, EscPressedWhilePrintingEndsThePageAndStops) {
    staff("ADAMS, JOHN", "123456789");
    staff("BAKER, ANN", "987654321");
    keys.type("A{Enter}");
    keys.press("{Esc}");  // read by the pause after ADAMS
    print_employee_history(p);
    const auto lines = lines_of(printed());
    // The Esc is taken only at the pause after ADAMS, so his page is finished out to 66 lines and
    // BAKER's page never starts.
    EXPECT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[5], "TOTALS FOR 0 CHECKS");
}

TEST_F(EmployeeHistory, AHistoryFileThatCannotBeReadIsToldAndNothingIsWritten) {
    staff("ADAMS, JOHN", "123456789");
    // A directory under the history file's name makes the history file fail to read.
    std::filesystem::create_directory(dir.file("PR1.PRC"));
    // Enter takes ADAMS and x dismisses the message. No destination is asked for, because the
    // history fails before any output is opened.
    keys.type("{Enter}x");
    print_employee_history(p);
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_EQ(test::screen_row(con, 20).substr(2, 41), "The history file PR1.PRC cannot be read (");
    EXPECT_FALSE(dir.exists("out.txt"));
    EXPECT_FALSE(anything_printed());
}

TEST_F(EmployeeHistory, WithoutEmployeesThereIsNothingToChoose) {
    keys.type("");
    // An empty script is enough here: the report shows its message without reading a key.
    print_employee_history(p);
    EXPECT_EQ(test::screen_row(con, 13).substr(24, 31), "You must enter employees first.");
}

TEST_F(EmployeeHistory, MenuEntryTenRunsTheReportAndEscAtTheDestinationWritesNothing) {
    staff("ADAMS, JOHN", "123456789");
    // Both Esc keys are read, and neither leads to any output.
    keys.type("{Esc}{Esc}");
    run_menu_entry(p, PayrollEntry::employee_history);
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_FALSE(anything_printed());
    EXPECT_EQ(test::screen_row(con, 13).substr(27, 20), "<Esc> Return to menu");
}

}  // namespace
}  // namespace books::payroll
