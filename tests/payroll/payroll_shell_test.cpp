#include <gtest/gtest.h>

#include "common/failure.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"

namespace books::payroll {
namespace {

using test::rows_are;

struct Session : test::Harness {
    Session() : Harness(ProgramKind::payroll) {}
    test::TempDir dir;
    int run(const std::string& script) {
        keys.type(script);
        return payroll_main(ui, {dir.path()});
    }
    // Books of an earlier run: the set-up, one employee with current totals
    // and, when asked, one check of the period.
    void write_books(bool period_reported, bool with_check) {
        EmployerSettings set_up = test::first_run_set_up();
        set_up.period_reported = period_reported;
        EmployeeRecord e = test::employee("DOE JOHN");
        e.current_period[0] = 500.0;
        dir.write("WAGRA.EMP", test::employee_file(set_up, {e}));
        if (with_check) dir.write("WAGRA.PRC", test::check_file({test::check("DOE JOHN")}));
    }
};

TEST(PayrollShell, TitleScreenAndTheNewPeriodQuestion) {
    Session s;  // no keys: the program waits on the question
    EXPECT_THROW(s.run(""), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(s.con, 0, R"(
|╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                  WAGRA                                     ╬╬|
|╬╬                               Version 1.8                                  ╬╬|
)"));
    EXPECT_TRUE(rows_are(s.con, 12, R"(
|╬╬          This program contains 1990 federal tax tables.                    ╬╬|
)"));
    EXPECT_TRUE(rows_are(s.con, 23, R"(
|╬╬              Do you want to start a new payroll period? (Y/N)              ╬╬|
)"));
}

TEST(PayrollShell, FirstRunToEndProcessingWritesBothFiles) {
    Session s;
    EXPECT_EQ(s.run("y3-7-1991{Enter}{Enter}{End}{Enter}Y"), 0);
    EXPECT_EQ(s.dir.read("WAGRA.PRC").size(), 0u);
    EXPECT_EQ(s.dir.read("WAGRA.EMP"), test::employee_file(test::first_run_set_up(), {}));
    EXPECT_FALSE(s.dir.exists("PR1.PRC"));
    // The screen is handed back cleared in colours 7 on 0.
    EXPECT_EQ(s.con.row_text(0), std::string(80, ' '));
    EXPECT_EQ(s.con.at(0, 0).attr, 0x07);
}

TEST(PayrollShell, MenuAfterTheReportDateStartsOnCheckEntry) {
    Session s;
    EXPECT_THROW(s.run("n3-7-1991{Enter}{Enter}"), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(s.con, 1, R"(
|╬╬                                                                            ╬╬|
|╬╬                         PAYROLL WRITING SYSTEM                             ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                MENU                                        ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                     Enter or Change Employee Data                          ╬╬|
|╬╬                     Enter or Change Payroll Checks                         ╬╬|
|╬╬                     Print Employee Listing                                 ╬╬|
|╬╬                     Print Payroll Check Listing                            ╬╬|
|╬╬                     Print Payroll Ledger                                   ╬╬|
|╬╬                     Print Quarterly Payroll List                           ╬╬|
|╬╬                     Federal Liability by Paydate                           ╬╬|
|╬╬                     Start a New Quarter or Year                            ╬╬|
|╬╬                     Enter or Change Employer Data                          ╬╬|
|╬╬                     Employee History Report                                ╬╬|
|╬╬                     Export Employee Data                                   ╬╬|
|╬╬                     End Processing                                         ╬╬|
|╬╬                                                                            ╬╬|
|╬╬            Use the up and down arrows to choose then press return          ╬╬|
|╬╬                                                                            ╬╬|
|╬╬            Internal memory available for 1000 payroll checks               ╬╬|
|╬╬                                                                            ╬╬|
)"));
    EXPECT_EQ(s.con.at(23, 8).attr, 112);  // entry 2 highlighted
    EXPECT_EQ(s.con.at(23, 7).attr, s.ui.settings.prompt_attr);
}

TEST(PayrollShell, ContinuingThePreviousPayrollKeepsChecksAndTotals) {
    Session waiting;
    waiting.write_books(false, true);
    EXPECT_THROW(waiting.run(""), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(waiting.con, 23, R"(
|╬╬              Continuing previous payroll - Press any key                   ╬╬|
)"));

    Session s;
    s.write_books(false, true);
    EXPECT_EQ(s.run("y3-7-1991{Enter}{Enter}{End}{Enter}y"), 0);  // "y" is just any key here
    EXPECT_EQ(s.dir.read("WAGRA.PRC").size(), 120u);
    EXPECT_FALSE(s.dir.exists("PR1.PRC"));
    const auto emp = s.dir.read("WAGRA.EMP");
    ASSERT_EQ(emp.size(), 3 * 234u);
    EXPECT_EQ(emp[105], 'X');
    EXPECT_EQ(static_cast<double>(EmployeeRecord::decode(&emp[468]).current_period[0]), 500.0);
}

TEST(PayrollShell, TheNewPeriodQuestionDecidesOnTheChecks) {
    struct Case {
        const char* answer;
        bool rotated;
        double current_gross;
    };
    for (const Case& c : {Case{"Y", true, 0.0}, Case{"y", true, 0.0}, Case{"n", false, 500.0}, Case{"{Enter}", false, 500.0}}) {
        SCOPED_TRACE(c.answer);
        Session s;
        s.write_books(true, true);
        EXPECT_EQ(s.run(std::string(c.answer) + "3-7-1991{Enter}{Enter}{End}{Enter}Y"), 0);
        EXPECT_EQ(s.dir.exists("PR1.PRC"), c.rotated);
        EXPECT_EQ(s.dir.read("WAGRA.PRC").size(), c.rotated ? 0u : 120u);
        const auto emp = s.dir.read("WAGRA.EMP");
        EXPECT_EQ(static_cast<double>(EmployeeRecord::decode(&emp[468]).current_period[0]), c.current_gross);
    }
}

TEST(PayrollShell, EndProcessingSavesBeforeAskingAndNoReturnsToTheMenu) {
    Session asking;
    EXPECT_THROW(asking.run("n3-7-1991{Enter}{Enter}{End}{Enter}"), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(asking.con, 12, R"(
|╬╬                          Do You Want to End (Y/N)?                         ╬╬|
)"));
    EXPECT_EQ(asking.dir.read("WAGRA.EMP").size(), 468u);
    EXPECT_EQ(asking.dir.read("WAGRA.PRC").size(), 0u);

    Session no;
    EXPECT_THROW(no.run("n3-7-1991{Enter}{Enter}{End}{Enter}n"), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(no.con, 2, R"(
|╬╬                         PAYROLL WRITING SYSTEM                             ╬╬|
)"));
    EXPECT_EQ(no.con.at(23, 18).attr, 112);  // still on End Processing
    EXPECT_TRUE(no.dir.exists("WAGRA.EMP"));
}

TEST(PayrollShell, EscInTheMenuAsksTheReportDateAgain) {
    Session s;
    EXPECT_THROW(s.run("n3-7-1991{Enter}{Enter}{Down}{Esc}"), test::ScriptExhausted);
    // The entry field stands on the line between the two texts.
    EXPECT_TRUE(rows_are(s.con, 10, R"(
|╬╬                Input the Report Date    _________                          ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                or press return to enter 3-7-1991                           ╬╬|
)"));

    // Return keeps that date; the menu comes back on check entry.
    Session again;
    EXPECT_THROW(again.run("n3-7-1991{Enter}{Enter}{Down}{Esc}{Enter}{Enter}"), test::ScriptExhausted);
    EXPECT_EQ(again.con.at(23, 8).attr, 112);
}

TEST(PayrollShell, BooksHeldByAnotherProgramAreLeftAlone) {
    Session s;
    DataLock other;
    ASSERT_EQ(other.acquire(s.dir.path()), DataLock::Result::locked);
    try {
        s.run("");
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.exit_code, 1);
        ASSERT_FALSE(stop.lines.empty());
        EXPECT_NE(stop.lines[0].find("are open in another program of the suite"), std::string::npos);
    }
    EXPECT_FALSE(s.dir.exists("WAGRA.EMP"));
    EXPECT_FALSE(s.dir.exists("WAGRA.PRC"));
}

}  // namespace
}  // namespace books::payroll
