#include <gtest/gtest.h>

#include <string>

#include "payroll/new_quarter.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"

namespace books::payroll {
namespace {

using test::rows_are;

const Totals adams_quarter = {1000, 100, 76.50, 10, 0, 0, 0};
const Totals adams_year = {5000, 500, 382.50, 50, 0, 0, 0};
const Totals adams_current = {500, 60, 38.25, 5, 0, 0, 0};  // the check already entered
const Totals baker_quarter = {300, 20, 22.95, 0, 0, 0, 0};
const Totals baker_year = {900, 60, 68.85, 0, 0, 0, 2};
const Totals zero{};

// Two employees with quarter and year totals; with a check in the period,
// Adams has current-period totals, otherwise nobody has.
struct Books : test::Harness {
    explicit Books(bool with_check) : Harness(ProgramKind::payroll) {
        ui.settings.data_path = dir.path();
        set_file_names(p);
        ui.draw_frame();
        p.employer = test::first_run_set_up();
        EmployeeRecord adams = test::employee("ADAMS AL");
        adams.quarter_to_date = adams_quarter;
        adams.year_to_date = adams_year;
        if (with_check) adams.current_period = adams_current;
        EmployeeRecord baker = test::employee("BAKER BO");
        baker.quarter_to_date = baker_quarter;
        baker.year_to_date = baker_year;
        p.employees = {EmployeeRecord::blank(), adams, baker};
        if (with_check) {
            CheckRecord c = test::check("ADAMS AL");
            c.amounts = {500, 60, 38.25, 5, 0, 0, 0, 396.75};
            p.checks.push_back(c);
        }
    }
    test::TempDir dir;
    Payroll p{ui};

    const EmployeeRecord& adams() const { return p.employees[1]; }
    const EmployeeRecord& baker() const { return p.employees[2]; }
};

void expect_totals(const Totals& actual, const Totals& expected, const char* what) {
    for (std::size_t k = 0; k < actual.size(); ++k)
        EXPECT_EQ(static_cast<double>(actual[k]), static_cast<double>(expected[k])) << what << " slot " << k;
}

TEST(NewQuarter, KeysDecideWhichTotalsRestartFromTheCurrentPeriod) {
    enum class Restart { none, quarter, year };
    struct Case {
        const char* keys;
        bool with_check;
        Restart restart;
        const char* backup;  // the copy's folder in the data directory
    };
    const Case cases[] = {
        // A key after the copy's folder is shown.
        {"q ", false, Restart::quarter, "backups/2026-12-12-wagra-new-quarter/"},
        {"Y ", false, Restart::year, "backups/2026-12-12-wagra-new-year/"},
        {"QC ", true, Restart::quarter, "backups/2026-12-12-wagra-new-quarter/"},
        {"yc ", true, Restart::year, "backups/2026-12-12-wagra-new-year/"},
        {"x", false, Restart::none, ""},
        {"{Esc}", false, Restart::none, ""},
        {"{Up}", false, Restart::none, ""},
        {"q{Esc}", true, Restart::none, ""},
        {"Yn", true, Restart::none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Books b(c.with_check);
        const std::vector<std::uint8_t> employee_file_before = test::employee_file(b.p.employer, {b.adams(), b.baker()});
        b.keys.type(c.keys);
        start_new_quarter_or_year(b.p);
        EXPECT_EQ(b.keys.remaining(), 0u);

        const Totals& adams_now = c.with_check ? adams_current : zero;
        expect_totals(b.adams().quarter_to_date, c.restart == Restart::none ? adams_quarter : adams_now, "Adams quarter");
        expect_totals(b.adams().year_to_date, c.restart == Restart::year ? adams_now : adams_year, "Adams year");
        expect_totals(b.adams().current_period, adams_now, "Adams current");
        expect_totals(b.baker().quarter_to_date, c.restart == Restart::none ? baker_quarter : zero, "Baker quarter");
        expect_totals(b.baker().year_to_date, c.restart == Restart::year ? zero : baker_year, "Baker year");

        if (c.restart == Restart::none) {
            EXPECT_FALSE(b.dir.exists("backups"));
            continue;
        }
        const std::string folder = c.backup;
        EXPECT_EQ(b.dir.read(folder + "WAGRA.EMP"), employee_file_before);
        EXPECT_EQ(b.dir.read(folder + "WAGRA.PRC"), test::check_file(std::vector(b.p.checks.begin() + 1, b.p.checks.end())));
        EXPECT_EQ(b.dir.read(folder + "WAGRA.PRC").size(), c.with_check ? 120u : 0u);
    }
}

TEST(NewQuarter, QuestionWarningAndDoneScreens) {
    Books asking(false);
    EXPECT_THROW(start_new_quarter_or_year(asking.p), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(asking.con, 10, R"(
|╬╬        Enter a "Q" to start a new quarter or "Y" to start a new year.      ╬╬|
|╬╬                                                                            ╬╬|
|╬╬        Any other response will return to the MENU with no changes made.    ╬╬|
)"));

    Books quarter(true);
    quarter.keys.type("q");
    EXPECT_THROW(start_new_quarter_or_year(quarter.p), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(quarter.con, 8, R"(
|╬╬      You have not started a new payroll period yet.                        ╬╬|
|╬╬                                                                            ╬╬|
|╬╬      If the current payroll is part of the old Quarter, you must press     ╬╬|
|╬╬      escape, end processing, restart the program and start a new period.   ╬╬|
|╬╬      If this payroll is part of the new Quarter, press <C> to continue.    ╬╬|
|╬╬                                                                            ╬╬|
)"));
    EXPECT_EQ(quarter.platform.beeps, 1);

    Books year(true);
    year.keys.type("Y");
    EXPECT_THROW(start_new_quarter_or_year(year.p), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(year.con, 10, R"(
|╬╬      If the current payroll is part of the old Year, you must press        ╬╬|
|╬╬      escape, end processing, restart the program and start a new period.   ╬╬|
|╬╬      If this payroll is part of the new Year, press <C> to continue.       ╬╬|
)"));

    // Done: where the copy went, on the screen until a key.
    Books done(false);
    done.keys.type("y");
    EXPECT_THROW(start_new_quarter_or_year(done.p), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(done.con, 8, R"(
|╬╬                         Zeroing Balances                                   ╬╬|
|╬╬                                                                            ╬╬|
|╬╬   A copy of the books is in backups/2026-12-12-wagra-new-year/             ╬╬|
|╬╬                                                                            ╬╬|
|╬╬   Press any key to continue.                                               ╬╬|
)"));
    EXPECT_TRUE(done.platform.delays.empty());
    EXPECT_EQ(done.platform.beeps, 0);
}

TEST(NewQuarter, ACopyThatCannotBeWrittenIsToldAndAsked) {
    Books asking(false);
    asking.dir.write("backups", {1});  // a file where the folder should go
    asking.keys.type("q");
    EXPECT_THROW(start_new_quarter_or_year(asking.p), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(asking.con, 9, R"(
|╬╬       The books could not be copied to a backup folder:                    ╬╬|
|╬╬       Not a directory                                                      ╬╬|
|╬╬                                                                            ╬╬|
|╬╬       Go on without a backup? (Y/N)                                        ╬╬|
)"));
    EXPECT_EQ(asking.platform.beeps, 1);
    expect_totals(asking.adams().quarter_to_date, adams_quarter, "nothing changed before the answer");

    struct Case {
        const char* answer;
        bool restarted;
    };
    for (const Case& c : {Case{"n", false}, Case{"{Enter}", false}, Case{"y", true}}) {
        SCOPED_TRACE(c.answer);
        Books b(false);
        b.dir.write("backups", {1});
        b.keys.type(std::string("q") + c.answer);
        start_new_quarter_or_year(b.p);
        expect_totals(b.adams().quarter_to_date, c.restarted ? zero : adams_quarter, "Adams quarter");
        expect_totals(b.adams().year_to_date, adams_year, "Adams year");
        // No copy to tell of and nothing to wait for.
        EXPECT_TRUE(b.platform.delays.empty());
        if (c.restarted) {
            EXPECT_TRUE(rows_are(b.con, 8, R"(
|╬╬                         Zeroing Balances                                   ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
)"));
        }
    }
}

// Menu entry 8 through the program: the new quarter's totals are what the
// end of processing saves.
TEST(NewQuarter, MenuEntryRestartsTheSavedTotals) {
    test::Harness h(ProgramKind::payroll);
    test::TempDir dir;
    EmployeeRecord adams = test::employee("ADAMS AL");
    adams.quarter_to_date = adams_quarter;
    adams.year_to_date = adams_year;
    const std::vector<std::uint8_t> before = test::employee_file(test::first_run_set_up(), {adams});
    dir.write("WAGRA.EMP", before);
    h.keys.type("n3-7-1991{Enter}{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}q {End}{Enter}Y");
    EXPECT_EQ(payroll_main(h.ui, {dir.path()}), 0);
    const std::vector<std::uint8_t> saved = dir.read("WAGRA.EMP");
    ASSERT_EQ(saved.size(), 3 * EmployeeRecord::size);
    const EmployeeRecord e = EmployeeRecord::decode(saved.data() + 2 * EmployeeRecord::size);
    expect_totals(e.quarter_to_date, zero, "quarter");
    expect_totals(e.year_to_date, adams_year, "year");
    EXPECT_EQ(dir.read("backups/2026-12-12-wagra-new-quarter/WAGRA.EMP"), before);
}

}  // namespace
}  // namespace books::payroll
