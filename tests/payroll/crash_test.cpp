// The payroll's steps that change several files, stopped at each file call
// and with a full disk at each write, and a check cut off while typed.
#include <gtest/gtest.h>

#include <csignal>

#include "common/failure.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/crash_steps.h"
#include "tests/support/harness.h"

namespace books::payroll {
namespace {

std::vector<CheckRecord> checks_of(const std::vector<std::uint8_t>& bytes) {
    std::vector<CheckRecord> out;
    for (std::size_t at = 0; at + CheckRecord::size <= bytes.size(); at += CheckRecord::size)
        out.push_back(CheckRecord::decode(bytes.data() + at));
    return out;
}

// Check 1041 for 40 hours, typed in full.
const std::string forty_hours = "10414000{Enter}{Enter}{Enter}{Enter}";

std::vector<std::uint8_t> history(int n) { return test::check_file({test::check("DOE JOHN", std::to_string(1000 + n))}); }

// The first-run set-up with every deduction worked out (none asked on a check).
EmployerSettings set_up() {
    EmployerSettings e = test::first_run_set_up();
    for (std::size_t k = 3; k <= 6; ++k) e.deduction_percents[k] = 1.00;
    return e;
}

// The period reported, so the start offers a new one; two checks in it and
// nine history files kept, the fourth missing.
void reported_books(const test::TempDir& dir) {
    dir.write("WAGRA.EMP", test::employee_file(set_up(), {test::employee("DOE JOHN", 25)}));
    dir.write("WAGRA.PRC", test::check_file({test::check("DOE JOHN", "1101"), test::check("DOE JOHN", "1102")}));
    for (int n : {1, 2, 3, 5, 6, 7, 8, 9}) dir.write("PR" + std::to_string(n) + ".PRC", history(n));
}

// The period reported and no checks: the start offers a new period.
void fresh_books(const test::TempDir& dir) {
    dir.write("WAGRA.EMP", test::employee_file(set_up(), {test::employee("DOE JOHN", 25)}));
}

void run_payroll(const std::string& data, test::FileFaults& faults, const std::string& script, std::size_t arm_when_left) {
    test::UserRun r(ProgramKind::payroll, faults, script, arm_when_left);
    try {
        (void)payroll_main(r.ui, {data});
    } catch (const test::ScriptExhausted&) {
    }
}

const test::CrashStep new_period{
    "payroll new payroll period (WAGRA.PRC, PR1-PR9)",
    reported_books,
    [](const std::string& data, test::FileFaults& faults) { run_payroll(data, faults, "y", 1); },
    false,
    false,
    ProgramKind::payroll,
};

// A check typed, then End Processing.
const test::CrashStep end_of_run_save{
    "payroll end-of-run save",
    fresh_books,
    [](const std::string& data, test::FileFaults& faults) {
        run_payroll(data, faults, "n3-7-1991{Enter}{Enter}{Enter}{Enter}" + forty_hours + "X{Esc}{Esc}{End}{Enter}Y", 2);
    },
    false,
    false,
    ProgramKind::payroll,
    true,
};

// Menu entry 8, a new year: a copy of the two files in a folder of its own.
const test::CrashStep new_year{
    "payroll new year (the copy of the books)",
    reported_books,
    [](const std::string& data, test::FileFaults& faults) {
        run_payroll(data, faults, "n3-7-1991{Enter}{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}yc", 1);
    },
    true,
    true,
};

// A failure that is not a stop, given up with Esc at the save warning: the
// new period is done whole or not at all, a check typed is never lost.
TEST(PayrollCrash, AFailureGivenUpNeitherLosesNorRepeatsAStep) {
    for (const int error : {EIO, ENOSPC}) {
        for (const test::CrashStep* step : {&new_period, &end_of_run_save}) {
            SCOPED_TRACE(step->name);
            const test::GiveUpFigures f = test::give_up_at_every_call(*step, error);
            EXPECT_GT(f.after_commit, 0);
            EXPECT_GT(f.found_after, 0);
        }
    }
}

TEST(PayrollCrash, NewPeriodIsAllOrNothing) {
    const test::CrashFigures kills = test::kill_at_every_call(new_period);
    EXPECT_GT(kills.found_before, 0);
    EXPECT_GT(kills.found_after, 0);
    test::fill_the_disk_at_every_write(new_period);
    // After, by hand: the period's checks in PR1, each file up one number,
    // the gap moved up with them, the oldest dropped.
    test::TempDir dir;
    reported_books(dir);
    test::FileFaults none;
    new_period.run(dir.path(), none);
    EXPECT_EQ(dir.read("PR1.PRC"), test::check_file({test::check("DOE JOHN", "1101"), test::check("DOE JOHN", "1102")}));
    for (int n : {2, 3, 4, 7, 8, 9}) EXPECT_EQ(dir.read("PR" + std::to_string(n) + ".PRC"), history(n - 1)) << n;
    EXPECT_FALSE(dir.exists("PR5.PRC"));
    EXPECT_FALSE(dir.exists("PR10.PRC"));
    EXPECT_FALSE(dir.exists("WAGRA.PRC"));
}

TEST(PayrollCrash, EndOfRunSaveIsAllOrNothing) {
    test::kill_at_every_call(end_of_run_save);
    test::fill_the_disk_at_every_write(end_of_run_save);
}

TEST(PayrollCrash, TheCopyBeforeANewYearIsWholeOrNone) {
    test::kill_at_every_call(new_year);
    test::fill_the_disk_at_every_write(new_year);
}

struct Session : test::Harness {
    Session() : Harness(ProgramKind::payroll) {}
    int run(const std::string& data, const std::string& script) {
        keys.type(script);
        return payroll_main(ui, {data});
    }
};

// Cut off while a check is typed, the check goes; cut off at the question
// after it is computed, it stays, posted once.
TEST(PayrollKeptWork, ACheckCutOffWhileTypedGoesAndOneComputedStays) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t checks;
        double year_to_date_gross;
    } cases[] = {
        {"hours typed, not computed", "{Enter}104140", 1, 1000},
        {"computed, at the print question", "{Enter}" + forty_hours, 2, 2000},
        {"changed, cut off in the hours", "{Enter}" + forty_hours + "C{Down}{Down}C20", 2, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        fresh_books(dir);
        Session s;
        // A first check typed in full, so there is work to keep.
        const std::string script = "n3-7-1991{Enter}{Enter}{Enter}{Enter}" + forty_hours + "X" + c.script;
        s.keys.before_read = [&] {
            if (s.keys.remaining() == 0) throw RunInterrupted{SIGHUP};
        };
        EXPECT_THROW(s.run(dir.path(), script), ProgramStop);
        const auto checks = checks_of(dir.read("recovery/2026-12-12-wagra/WAGRA.PRC"));
        EXPECT_EQ(checks.size(), c.checks);
        const auto emp = dir.read("recovery/2026-12-12-wagra/WAGRA.EMP");
        ASSERT_EQ(emp.size(), 3 * EmployeeRecord::size);
        const EmployeeRecord e = EmployeeRecord::decode(emp.data() + 2 * EmployeeRecord::size);
        EXPECT_NEAR(static_cast<double>(e.year_to_date[0]), c.year_to_date_gross, 1e-6);
        EXPECT_NEAR(static_cast<double>(e.current_period[0]), c.year_to_date_gross, 1e-6);
    }
}

}  // namespace
}  // namespace books::payroll
