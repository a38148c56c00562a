// The employee editor, driven in-process with scripted keys: screens
// asserted as whole rows, the employee table, the checks and the employee
// file written at the end of processing.
#include <gtest/gtest.h>

#include "payroll/employee_editor.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/data_screen_payroll.h"

namespace books::payroll {
namespace {

using test::padded;
using test::rows_are;

struct Staff : test::DataScreenPayroll {
    void edit(const std::string& script) { run(employee_editor, script); }
    void edit_until_waiting(const std::string& script) { run_until_waiting(employee_editor, script); }
    std::string header() const { return con.row_text(1).substr(25, 26); }
};

// One employee typed through all nine fields: the social security number,
// status and allowances fill their fields and end by themselves, and so
// does the department; the sort code comes from the name.
const std::string john =
    "JOHN SMITH{Enter}12 MAIN ST{Enter}SPRINGFIELD IL 62701{Enter}123456789M21250{Enter}A";

TEST(EmployeeEditor, OpensOnANewEmployeeInAddingMode) {
    Staff s;
    s.edit_until_waiting("");
    EXPECT_TRUE(rows_are(s.con, 0, R"(
|                                                                                |
|                         Employee no 1 of 1                                     |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»» |
|                                                                                |
| Employee Name      _________________________  Sort By                          |
|                                                                                |
| Street Address                                Social Security                  |
|                                                                                |
| City State & Zip                              Status           Allow           |
|                                                                                |
|                                               Rate     0.00    Dept            |
|                                                                                |
|                                                                                |
|        Gross     FWH       FICA      DED 3     DED 4     DED 5     DED 6       |
|                                                                                |
|CUR      0.00      0.00      0.00      0.00      0.00      0.00      0.00       |
|QTD      0.00      0.00      0.00      0.00      0.00      0.00      0.00       |
|YTD      0.00      0.00      0.00      0.00      0.00      0.00      0.00       |
|                                                                                |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»» |
|   Enter the EMPLOYEE NAME                                                      |
|   or Press <Esc> to go to the command mode.                                    |
|                                                                                |
|                                                                                |
|                                                                                |
)"));
    EXPECT_EQ(s.con.at(0, 2).attr, s.ui.settings.frame_attr);
    EXPECT_EQ(s.con.at(1, 4).attr, s.ui.settings.prompt_attr);
    EXPECT_EQ(s.con.at(8, 13).attr, s.ui.settings.prompt_attr);
    EXPECT_EQ(s.con.at(56, 10).attr, s.ui.settings.normal_attr);

    // Esc on the name of the new employee takes it away again.
    Staff t;
    t.edit("{Esc}{Esc}");
    EXPECT_EQ(t.p.employee_count(), 0);
    EXPECT_EQ(t.header(), "Employee no 0 of 0        ");
}

TEST(EmployeeEditor, AnEmployeeTypedThroughAllFieldsOpensTheNextAndEscKeepsIt) {
    Staff s;
    s.edit_until_waiting(john);
    EXPECT_EQ(s.header(), "Employee no 2 of 2        ");
    EXPECT_TRUE(rows_are(s.con, 20, R"(
|   Enter the EMPLOYEE NAME                                                      |
)"));

    Staff t;
    t.edit_until_waiting(john + "{Esc}");
    EXPECT_TRUE(rows_are(t.con, 1, R"(
|                         Employee no 1 of 1                                     |
)"));
    EXPECT_TRUE(rows_are(t.con, 4, R"(
| Employee Name      JOHN SMITH                 Sort By          SMITHJOHN       |
|                                                                                |
| Street Address     12 MAIN ST                 Social Security  123456789       |
|                                                                                |
| City State & Zip   SPRINGFIELD IL 62701       Status   M       Allow   2       |
|                                                                                |
|                                               Rate    12.50    Dept    A       |
)"));
    EXPECT_TRUE(rows_are(t.con, 20, R"(
|   <↑> Scroll up     <C> Change      <Home> Goto top      <End> Goto bottom     |
|   <↓> Scroll down   <Del> Delete    <+> Resume adding    <T> Total             |
|   <G> Goto Employee    <E> Enter New Balances   <Esc> Return to menu           |
)"));

    Staff u;
    u.edit(john + "{Esc}{Esc}");
    ASSERT_EQ(u.p.employee_count(), 1);
    const EmployeeRecord& e = u.employee_at(1);
    EXPECT_EQ(e.name, padded("JOHN SMITH", 25));
    EXPECT_EQ(e.street, padded("12 MAIN ST", 25));
    EXPECT_EQ(e.city_state_zip, padded("SPRINGFIELD IL 62701", 25));
    EXPECT_EQ(e.sort_code, "SMITHJOHN ");
    EXPECT_EQ(e.ssn, "123456789");
    EXPECT_EQ(e.marital_status, 'M');
    EXPECT_EQ(e.allowances, '2');
    EXPECT_EQ(static_cast<double>(e.pay_rate), 12.5);
    EXPECT_EQ(e.department, 'A');
}

TEST(EmployeeEditor, FieldPromptsInOrderAndEscGoesBackOne) {
    struct Case {
        const char* keys;
        const char* rows;  // rows 20 and 21
    } cases[] = {
        {"A{Enter}", R"(
|   Enter the STREET ADDRESS                                                     |
|   or Press <Esc> to go back.                                                   |
)"},
        {"A{Enter}{Enter}", R"(
|   Enter the CITY STATE & ZIP                                                   |
|   or Press <Esc> to go back.                                                   |
)"},
        // Forward from the city the sort code is made without a question.
        {"A{Enter}{Enter}{Enter}", R"(
|   Enter the SOCIAL SECURITY NUMBER                                             |
|   or Press <Esc> to go back.                                                   |
)"},
        {"A{Enter}{Enter}{Enter}{Esc}", R"(
|   Enter the SORT BY CODE                                                       |
|   or Press <Esc> to go back.                                                   |
)"},
        {"A{Enter}{Enter}{Enter}{Esc}{Esc}", R"(
|   Enter the CITY STATE & ZIP                                                   |
|   or Press <Esc> to go back.                                                   |
)"},
        {"A{Enter}{Enter}{Enter}{Enter}", R"(
|   Enter M for Married, S for Single or                                         |
|   press <Esc> to go back.                                                      |
)"},
        {"A{Enter}{Enter}{Enter}{Enter}{Enter}", R"(
|   Enter the allowances, or S for special withholding, E for exempt,            |
|   or Press <Esc> to go back.                                                   |
)"},
        {"A{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}", R"(
|   Enter the Pay Rate                                                           |
|   or Press <Esc> to go back.                                                   |
)"},
        {"A{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}", R"(
|   Enter the Dept or X for ex-employees or                                      |
|   or Press <Esc> to go back.                                                   |
)"},
        {"A{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}", R"(
|   Enter the Pay Rate                                                           |
|   or Press <Esc> to go back.                                                   |
)"},
        {"A{Enter}{Esc}", R"(
|   Enter the EMPLOYEE NAME                                                      |
|   or Press <Esc> to go to the command mode.                                    |
)"},
    };
    for (const Case& c : cases) {
        Staff s;
        s.edit_until_waiting(c.keys);
        EXPECT_TRUE(rows_are(s.con, 20, c.rows)) << c.keys;
    }
}

TEST(EmployeeEditor, SortCodeTypedGoingBackIsMadeAgainGoingForward) {
    // Typed when going back into it from the social security number.
    Staff s;
    s.edit_until_waiting("JOHN SMITH{Enter}{Enter}{Enter}{Esc}ZZ{Enter}");
    EXPECT_EQ(s.employee_at(1).sort_code, padded("ZZ", 10));
    EXPECT_EQ(s.con.row_text(4).substr(64, 10), padded("ZZ", 10));

    // Forward from the city again, it is made from the name once more.
    Staff t;
    t.edit_until_waiting("JOHN SMITH{Enter}{Enter}{Enter}{Esc}ZZ{Enter}{Esc}{Esc}{Enter}");
    EXPECT_EQ(t.employee_at(1).sort_code, "SMITHJOHN ");
}

TEST(EmployeeEditor, EmptyEntriesAndEscKeepAValueAndShowItAgain) {
    Staff s;
    EmployeeRecord e = test::employee("DOE JOHN", 10, 'S', '1');
    e.street = "1 ELM ST";
    s.staff({e});
    // Change the street: Enter with nothing typed; then the status: Esc.
    s.edit_until_waiting("{Esc}C{Down}C{Enter}{Down}{Down}{Down}{Down}C{Esc}");
    EXPECT_EQ(s.employee_at(1).street, "1 ELM ST");
    EXPECT_EQ(s.con.row_text(6).substr(20, 25), padded("1 ELM ST", 25));
    EXPECT_EQ(s.employee_at(1).marital_status, 'S');
    EXPECT_EQ(s.con.row_text(8).substr(56, 1), "S");
}

TEST(EmployeeEditor, EscInTheRateClearsItWhileAddingButNotInAChange) {
    // Adding: the rate typed, then Esc from the department and again in the
    // rate: the rate is 0 and its field shows cleared.
    Staff s;
    s.edit_until_waiting("X{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}1250{Enter}{Esc}{Esc}");
    EXPECT_EQ(static_cast<double>(s.employee_at(1).pay_rate), 0.0);
    EXPECT_EQ(s.con.row_text(10).substr(47, 17), "Rate             ");
    Staff t;
    t.edit("X{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}1250{Enter}{Esc}{Esc}{Enter}{Enter}{Enter}{Esc}{Esc}");
    EXPECT_EQ(static_cast<double>(t.employee_at(1).pay_rate), 0.0);

    // A change keeps the rate on Esc, and nothing typed keeps it too.
    Staff u;
    u.staff({test::employee("DOE JOHN", 10)});
    u.edit("{Esc}C{Down}{Down}{Down}{Down}{Down}{Down}{Down}C{Esc}C{Enter}{Esc}{Esc}");
    EXPECT_EQ(static_cast<double>(u.employee_at(1).pay_rate), 10.0);
    EXPECT_EQ(u.con.row_text(10).substr(51, 10), "    10.00 ");
    Staff v;
    v.staff({test::employee("DOE JOHN", 10)});
    v.edit("{Esc}C{Down}{Down}{Down}{Down}{Down}{Down}{Down}C1325{Enter}{Esc}{Esc}");
    EXPECT_EQ(static_cast<double>(v.employee_at(1).pay_rate), 13.25);
}

TEST(EmployeeEditor, ChangeMarkerMovesWithinTheNineItems) {
    struct Case {
        const char* keys;
        int column, row;  // the marker
    } cases[] = {
        {"", 19, 4},                       // name
        {"{Up}", 19, 4},                   // not before the first
        {"{Down}{Down}", 19, 8},           // city
        {"{Down}{Down}{Down}", 63, 4},     // sort code
        {"{Down}{Down}{Down}{Down}{Down}", 55, 8},  // status
        {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}", 52, 10},  // rate
        {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}", 71, 10},  // not after the department
    };
    for (const Case& c : cases) {
        Staff s;
        s.staff({test::employee("DOE JOHN")});
        s.edit_until_waiting(std::string("{Esc}C") + c.keys);
        EXPECT_EQ(s.con.at(c.column, c.row).ch, 16) << c.keys;
        EXPECT_EQ(s.con.at(c.column, c.row).attr, s.ui.settings.frame_attr) << c.keys;
        int markers = 0;
        for (int row = 0; row < 20; ++row)
            for (int col = 0; col < 80; ++col) markers += s.con.at(col, row).ch == 16 ? 1 : 0;
        EXPECT_EQ(markers, 1) << c.keys;
    }
    Staff s;
    s.staff({test::employee("DOE JOHN")});
    s.edit_until_waiting("{Esc}C{Down}{Down}");
    EXPECT_TRUE(rows_are(s.con, 20, R"(
|   Use the up and down arrows to move the ► then <C> to change.                 |
|   or press <Esc> to exit.                                                      |
)"));
    // Esc ends the change: the marker goes and the help lines come back.
    Staff t;
    t.staff({test::employee("DOE JOHN")});
    t.edit_until_waiting("{Esc}C{Down}{Down}{Esc}");
    EXPECT_EQ(t.con.at(19, 8).ch, ' ');
    EXPECT_TRUE(rows_are(t.con, 22, R"(
|   <G> Goto Employee    <E> Enter New Balances   <Esc> Return to menu           |
)"));
}

TEST(EmployeeEditor, RenamingAnEmployeeRenamesItsChecks) {
    Staff s;
    s.staff({test::employee("DOE JOHN"), test::employee("ROE ANN")});
    s.p.checks.push_back(test::check("DOE JOHN", "1001"));
    s.p.checks.push_back(test::check("ROE ANN", "1002"));
    s.p.checks.push_back(test::check("DOE JOHN", "1003"));
    s.edit("{Esc}{Home}CCDOE JANE{Enter}{Esc}{Esc}");
    EXPECT_EQ(s.names(), (std::vector<std::string>{padded("DOE JANE", 25), "ROE ANN"}));
    EXPECT_EQ(s.p.checks[1].employee_name, padded("DOE JANE", 25));
    EXPECT_EQ(s.p.checks[2].employee_name, "ROE ANN");
    EXPECT_EQ(s.p.checks[3].employee_name, padded("DOE JANE", 25));
    EXPECT_EQ(s.employee_at(1).sort_code, std::string(10, ' '));  // a change never makes the sort code
}

TEST(EmployeeEditor, MovingBetweenEmployees) {
    struct Case {
        const char* keys;
        const char* header;
    } cases[] = {
        {"", "Employee no 3 of 3        "},  // the last after adding mode
        {"{Up}", "Employee no 2 of 3        "},
        {"{Up}{Up}{Up}{Up}", "Employee no 1 of 3        "},
        {"{Home}{Down}", "Employee no 2 of 3        "},
        {"{Home}{End}{Down}", "Employee no 3 of 3        "},
        {"88", "Employee no 1 of 3        "},  // the digits of the cursor pad act alike
    };
    for (const Case& c : cases) {
        Staff s;
        s.staff({test::employee("ANN"), test::employee("BOB"), test::employee("CAL")});
        s.edit_until_waiting(std::string("{Esc}") + c.keys);
        EXPECT_EQ(s.header(), c.header) << c.keys;
    }
    Staff s;
    s.staff({test::employee("ANN"), test::employee("BOB"), test::employee("CAL")});
    s.edit_until_waiting("{Esc}{Up}");
    EXPECT_EQ(s.con.row_text(4).substr(20, 25), padded("BOB", 25));
}

TEST(EmployeeEditor, DeleteAsksAndLeavesTheChecksAlone) {
    Staff s;
    s.staff({test::employee("ANN"), test::employee("BOB"), test::employee("CAL")});
    s.p.checks.push_back(test::check("CAL"));
    s.edit_until_waiting("{Esc}{Del}");
    EXPECT_TRUE(rows_are(s.con, 20, R"(
|   Are you sure you want to delete this employee ?                              |
|                                                                                |
)"));

    Staff t;
    t.staff({test::employee("ANN"), test::employee("BOB"), test::employee("CAL")});
    t.p.checks.push_back(test::check("CAL"));
    t.edit_until_waiting("{Esc}{Del}n{Del}y");
    EXPECT_EQ(t.names(), (std::vector<std::string>{"ANN", "BOB"}));
    EXPECT_EQ(t.header(), "Employee no 2 of 2        ");  // the new last one
    EXPECT_EQ(t.con.row_text(4).substr(20, 25), padded("BOB", 25));
    EXPECT_EQ(t.p.check_count(), 1);
    EXPECT_EQ(t.p.checks[1].employee_name, "CAL");

    // The first one deleted, the next moves up into its place; with none
    // left Delete asks nothing.
    Staff u;
    u.staff({test::employee("ANN"), test::employee("BOB")});
    u.edit_until_waiting("{Esc}{Home}{Del}y");
    EXPECT_EQ(u.header(), "Employee no 1 of 1        ");
    EXPECT_EQ(u.con.row_text(4).substr(20, 25), padded("BOB", 25));
    Staff v;
    v.staff({test::employee("ANN")});
    v.edit_until_waiting("{Esc}{Del}y{Del}");
    EXPECT_EQ(v.p.employee_count(), 0);
    EXPECT_EQ(v.header(), "Employee no 0 of 0        ");
    EXPECT_EQ(v.con.row_text(4).substr(20, 25), std::string(25, ' '));
    EXPECT_TRUE(rows_are(v.con, 22, R"(
|   <G> Goto Employee    <E> Enter New Balances   <Esc> Return to menu           |
)"));
}

TEST(EmployeeEditor, FindByPartOfTheName) {
    auto three = [](Staff& s) {
        s.staff({test::employee("JOHN SMITH"), test::employee("BOB JONES"), test::employee("ANN SMITHERS")});
    };
    Staff s;
    three(s);
    s.edit_until_waiting("{Esc}G");
    EXPECT_TRUE(rows_are(s.con, 20, R"(
| Enter all or part of the employee`s name.  _________________________           |
)"));

    // "smi" finds JOHN SMITH first and asks before the next one.
    Staff t;
    three(t);
    t.edit_until_waiting("{Esc}Gsmi{Enter}");
    EXPECT_EQ(t.header(), "Employee no 1 of 3        ");
    EXPECT_TRUE(rows_are(t.con, 20, R"(
|   Press <Esc> to stop or any other key for next employee found.                |
)"));

    struct Case {
        const char* keys;
        const char* header;
    } cases[] = {
        {"Gsmi{Enter}x", "Employee no 3 of 3        "},     // on to ANN SMITHERS
        {"Gsmi{Enter}{Esc}", "Employee no 1 of 3        "},  // Esc stays on JOHN SMITH
        {"G{Esc}", "Employee no 3 of 3        "},          // Esc in the field
        {"GJones {Enter}", "Employee no 2 of 3        "},
    };
    for (const Case& c : cases) {
        Staff u;
        three(u);
        u.edit_until_waiting(std::string("{Esc}{Home}{Down}{Down}") + c.keys);
        EXPECT_EQ(u.header(), c.header) << c.keys;
        EXPECT_EQ(u.platform.beeps, 0) << c.keys;
    }

    // Nothing found: a message, a bell and a short pause; the employee
    // shown stays. With no employees at all, the same.
    for (int staffed = 0; staffed <= 1; ++staffed) {
        Staff u;
        if (staffed) three(u);
        u.keys.type("{Esc}Gzz{Enter}");
        u.platform.delays.clear();
        EXPECT_THROW(employee_editor(u.p), test::ScriptExhausted);
        EXPECT_EQ(u.platform.beeps, 1);
        EXPECT_EQ(u.platform.delays, std::vector<int>{200});
        EXPECT_EQ(u.header(), staffed ? "Employee no 3 of 3        " : "Employee no 0 of 0        ");
    }
}

TEST(EmployeeEditor, TotalsOverAllEmployees) {
    EmployeeRecord a = test::employee("ANN"), b = test::employee("BOB");
    a.current_period[0] = 100.0;
    a.quarter_to_date[0] = 1000.5;
    a.year_to_date[0] = 5000.0;
    a.year_to_date[6] = 12.34;
    b.current_period[0] = 50.25;
    b.quarter_to_date[0] = 200.0;
    b.year_to_date[1] = 3.0;
    Staff s;
    s.staff({a, b});
    s.edit_until_waiting("{Esc}T");
    EXPECT_TRUE(rows_are(s.con, 20, R"(
|Cur    150.25      0.00      0.00      0.00      0.00      0.00      0.00       |
|Qtd   1200.50      0.00      0.00      0.00      0.00      0.00      0.00       |
|Ytd   5000.00      3.00      0.00      0.00      0.00      0.00     12.34       |
|   Press any key to continue.                                                   |
)"));
    Staff t;  // none: zeros
    t.edit_until_waiting("{Esc}T");
    EXPECT_EQ(t.con.row_text(21), "Qtd      0.00      0.00      0.00      0.00      0.00      0.00      0.00       ");
}

// Ten columns apart, a total of ten characters would run into the one
// beside it: it shows as '*' in its nine columns instead.
TEST(EmployeeEditor, TotalsTooWideForTheirColumnsShowAsStars) {
    EmployeeRecord a = test::employee("ANN"), b = test::employee("BOB");
    a.year_to_date[0] = 600000.0;
    b.year_to_date[0] = 634567.89;
    a.year_to_date[1] = 123456.78;
    b.year_to_date[6] = -99999.99;
    Staff s;
    s.staff({a, b});
    s.edit_until_waiting("{Esc}T");
    EXPECT_TRUE(rows_are(s.con, 22, R"(
|Ytd ********* 123456.78      0.00      0.00      0.00      0.00 -99999.99       |
)"));
    // One employee's own figures follow the same rule.
    a.year_to_date[0] = 1234567.89;
    Staff t;
    t.staff({a});
    t.edit_until_waiting("{Esc}");
    EXPECT_TRUE(rows_are(t.con, 17, R"(
|YTD ********* 123456.78      0.00      0.00      0.00      0.00      0.00       |
)"));
}

TEST(EmployeeEditor, NewBalancesReplaceBothTotalsOnlyWhenConfirmed) {
    const std::string typed =
        "{Esc}E100000{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
        "25000{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}150-";
    auto one = [](Staff& s) {
        EmployeeRecord e = test::employee("ANN");
        e.year_to_date[0] = 1.0;
        e.quarter_to_date[2] = 2.0;
        e.current_period[0] = 7.0;
        s.staff({e});
    };
    Staff s;
    one(s);
    s.edit_until_waiting(typed);
    EXPECT_TRUE(rows_are(s.con, 20, R"(
|   Enter the Year to Date DED 6                                                 |
|      1000.00      0.00      0.00      0.00      0.00      0.00      0.00       |
|   Enter Quarter to Date DED 6                                                  |
|       250.00      0.00      0.00      0.00      0.00      0.00      1.50-      |
|   Are you sure? (Y/N)                                                          |
)"));

    Staff t;
    one(t);
    t.edit_until_waiting(typed + "Y");
    const EmployeeRecord& e = t.employee_at(1);
    EXPECT_EQ(static_cast<double>(e.year_to_date[0]), 1000.0);
    EXPECT_EQ(static_cast<double>(e.quarter_to_date[0]), 250.0);
    EXPECT_EQ(static_cast<double>(e.quarter_to_date[2]), 0.0);
    EXPECT_EQ(static_cast<double>(e.quarter_to_date[6]), -1.5);
    EXPECT_EQ(static_cast<double>(e.current_period[0]), 7.0);  // not asked for
    EXPECT_EQ(t.con.row_text(16).substr(0, 13), "QTD    250.00");

    // Anything but Y, or Esc on any field, changes nothing.
    for (const std::string& keys : {typed + "n", std::string("{Esc}E100000{Enter}{Enter}{Esc}")}) {
        Staff u;
        one(u);
        u.edit_until_waiting(keys);
        EXPECT_EQ(static_cast<double>(u.employee_at(1).year_to_date[0]), 1.0) << keys;
        EXPECT_EQ(static_cast<double>(u.employee_at(1).quarter_to_date[2]), 2.0) << keys;
    }

    // With no employees the template is never touched.
    Staff v;
    v.edit_until_waiting("{Esc}E");
    EXPECT_EQ(v.keys.remaining(), 0u);
    EXPECT_EQ(static_cast<double>(v.p.employees[0].year_to_date[0]), 0.0);
}

TEST(EmployeeEditor, LeavingSortsBySortCodeKeepingEqualCodesInOrder) {
    auto coded = [](const char* name, const char* code) {
        EmployeeRecord e = test::employee(name);
        e.sort_code = code;
        return e;
    };
    Staff s;
    s.staff({coded("S1", "SMITH     "), coded("A1", "ADAMS     "), coded("S2", "SMITH     "), coded("S0", "SMITH")});
    s.edit("{Esc}{Esc}");
    EXPECT_EQ(s.names(), (std::vector<std::string>{"A1", "S0", "S1", "S2"}));
    EXPECT_TRUE(rows_are(s.con, 20, R"(
|   Sorting employees...                                                         |
)"));
}

TEST(EmployeeEditor, AFullTableRefusesANewEmployee) {
    Staff s;
    for (int i = 0; i < 1000; ++i) s.p.employees.push_back(test::employee("E" + std::to_string(i)));
    s.edit_until_waiting("");
    EXPECT_EQ(s.p.employee_count(), 1000);
    EXPECT_EQ(s.platform.delays, std::vector<int>{2500});
    EXPECT_EQ(s.platform.beeps, 1);
    EXPECT_EQ(s.header(), "Employee no 1000 of 1000  ");
    EXPECT_TRUE(rows_are(s.con, 20, R"(
|   <↑> Scroll up     <C> Change      <Home> Goto top      <End> Goto bottom     |
)"));
}

TEST(EmployeeEditor, SortCodeFromTheName) {
    struct Case {
        const char* name;
        const char* code;
    } cases[] = {
        {"JOHN SMITH", "SMITHJOHN "},
        {"J. SMITH", "SMITHJ.   "},
        {"SMITH", "SMITH     "},
        {"MARY ANN JONES", "ANNMARY   "},  // the word after the first blank
        {"", "          "},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "         "},   // no blank at all: no surname, nothing before it
        {"ABCDEFGHIJKLMNOPQRSTUVWX.", "ABCDEFGHIJ"},  // a "." at the very end
    };
    for (const Case& c : cases) EXPECT_EQ(sort_code_from_name(padded(c.name, 25)), c.code) << c.name;
}

TEST(EmployeeEditor, FromTheMenuToTheEmployeeFile) {
    test::Harness h(ProgramKind::payroll);
    test::TempDir dir;
    h.keys.type("y3-7-1991{Enter}{Enter}{Up}{Enter}"
                "JOHN SMITH{Enter}{Enter}{Enter}{Enter}S0800{Enter}{Enter}{Esc}{Esc}"
                "{End}{Enter}Y");
    EXPECT_EQ(payroll_main(h.ui, {dir.path()}), 0);
    const std::vector<std::uint8_t> bytes = dir.read("WAGRA.EMP");
    ASSERT_EQ(bytes.size(), 3 * EmployeeRecord::size);
    const EmployeeRecord e = EmployeeRecord::decode(bytes.data() + 2 * EmployeeRecord::size);
    EXPECT_EQ(e.name, padded("JOHN SMITH", 25));
    EXPECT_EQ(e.street, std::string(25, ' '));
    EXPECT_EQ(e.sort_code, "SMITHJOHN ");
    EXPECT_EQ(e.marital_status, 'S');
    EXPECT_EQ(e.allowances, '0');
    EXPECT_EQ(static_cast<double>(e.pay_rate), 8.0);
    EXPECT_EQ(e.department, ' ');
    EXPECT_EQ(e.year_to_date, Totals{});
}

}  // namespace
}  // namespace books::payroll
