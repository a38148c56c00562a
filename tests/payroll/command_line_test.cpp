#include <gtest/gtest.h>

#include <filesystem>

#include "common/printer.h"
#include "payroll/employee_history.h"
#include "payroll/federal_liability.h"
#include "payroll/payroll_command.h"
#include "payroll/payroll_ledger.h"
#include "payroll/payroll_listings.h"
#include "payroll/payroll_shell.h"
#include "payroll/quarterly_list.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/command_run.h"
#include "tests/support/report_keys.h"
#include "tests/support/report_text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace books::payroll {
namespace {

// Books of a period not yet reported: three employees (one gone), two
// checks, the second from 1999.
struct PayrollCommandLine : ::testing::Test {
    PayrollCommandLine() {
        platform.settings[printer_setting] = dir.file("printer.out");
        EmployerSettings set_up = test::first_run_set_up();
        set_up.name_1 = "ACME TOOLS";
        set_up.code_10_cpi = "<10>";
        set_up.code_12_cpi = "<12>";
        set_up.period_reported = false;
        EmployeeRecord adams = test::employee("ADAMS, JOHN", 12.5, 'M', '2');
        adams.street = "12 OAK ST";
        adams.city_state_zip = "SPRINGFIELD, IL 62701";
        adams.ssn = "123456789";
        adams.department = '3';
        adams.year_to_date[0] = 1400.0;
        adams.quarter_to_date[0] = 400.0;
        adams.current_period[0] = 400.0;
        adams.current_period[2] = 30.6;
        EmployeeRecord baker = test::employee("BAKER, ANN");
        baker.department = 'X';
        EmployeeRecord cole = test::employee("COLE, \"RED\"", 9);
        dir.write("WAGRA.EMP", test::employee_file(set_up, {adams, baker, cole}));
        CheckRecord first = test::check("ADAMS, JOHN", "1041");
        first.month = 12, first.day = 4, first.year = 26;
        first.total_hours = 40, first.regular_pay = 400;
        first.amounts[0] = 400, first.amounts[2] = 30.6, first.amounts[7] = 369.4;
        CheckRecord second = test::check("COLE, \"RED\"", "1042");
        second.month = 6, second.day = 30, second.year = 99;
        second.other_income = 12.345;
        dir.write("WAGRA.PRC", test::check_file({first, second}));
    }
    test::CommandOutcome run(std::vector<std::string> args) {
        args.push_back(dir.path());
        return test::run_command_line(command_program, args, platform);
    }
    Console con;
    test::ReportKeys keys;  // none of them waiting while a listing prints
    test::TestPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::payroll};
    test::TempDir dir;
};

TEST_F(PayrollCommandLine, ListingsAreThePrintJobsOfTheMenuAndLeaveThePeriodUnreported) {
    const std::vector<std::uint8_t> employees = dir.read("WAGRA.EMP"), checks = dir.read("WAGRA.PRC");
    std::string jobs;
    for (const char* name : {"employee-listing", "check-listing", "employee-listing-all", "mailing-labels",
                             "mailing-labels-all"}) {
        const test::CommandOutcome o = run({"--report", name, "--date", "12/1/26"});
        EXPECT_EQ(o.code, 0) << o.error;
        jobs += o.out;
    }
    EXPECT_EQ(dir.read("WAGRA.EMP"), employees);
    EXPECT_EQ(dir.read("WAGRA.PRC"), checks);

    // The same from the menu entries after the program's start-up, each job
    // going to the printer file in turn.
    Payroll p(ui);
    keys.type("x" "12/1/26{Enter}{Enter}");
    start_up(p, {dir.path()});
    keys.type("nn{Enter}" "{Enter}" "ny{Enter}" "yn{Enter}" "yy{Enter}");
    print_employee_listing(p);
    print_check_listing(p);
    for (int i = 0; i < 3; ++i) print_employee_listing(p);
    ASSERT_EQ(keys.remaining(), 0u);
    const std::vector<std::uint8_t> printed = dir.read("printer.out");
    EXPECT_GT(printed.size(), 66u * 5);
    EXPECT_EQ(jobs, std::string(printed.begin(), printed.end()));
}

TEST_F(PayrollCommandLine, LedgerQuarterReportsAndHistoryAreWhatTheMenuWrites) {
    CheckRecord earlier = test::check("ADAMS, JOHN", "1001");
    earlier.month = 11, earlier.day = 20, earlier.year = 26;
    earlier.amounts[0] = 400, earlier.amounts[1] = 20, earlier.amounts[2] = 30.6, earlier.amounts[7] = 349.4;
    dir.write("PR1.PRC", test::check_file({earlier}));
    const std::vector<std::uint8_t> employees = dir.read("WAGRA.EMP");
    std::string jobs, list, history;
    for (const char* name : {"payroll-ledger", "federal-liability", "quarterly-list", "employee-history"}) {
        const test::CommandOutcome o = run({"--report", name, "--date", "12/1/26"});
        EXPECT_EQ(o.code, 0) << name << ": " << o.error;
        (std::string(name) == "quarterly-list" ? list : std::string(name) == "employee-history" ? history : jobs) += o.out;
    }
    EXPECT_EQ(dir.read("WAGRA.EMP"), employees);  // the period stays unreported
    // November 20 in cell N of quarter 4: 20.00 + 2 x 30.60.
    EXPECT_NE(jobs.find("     N      81.20 "), std::string::npos) << jobs;

    // The same from the menu entries: the ledger and the 941 table's printed
    // copy to the printer, the list and every employee's history to files
    // typed by name, in the current directory.
    const std::filesystem::path old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    Payroll p(ui);
    keys.type("x" "12/1/26{Enter}{Enter}");
    start_up(p, {dir.path()});
    keys.type("{Enter}" "4Y" "Fq.txt{Enter}n" "AFh.txt{Enter}n");
    print_payroll_ledger(p);
    show_federal_liability(p);
    print_quarterly_list(p);
    print_employee_history(p);
    std::filesystem::current_path(old_cwd);
    ASSERT_EQ(keys.remaining(), 0u);
    const std::vector<std::uint8_t> printed = dir.read("printer.out");
    EXPECT_EQ(jobs, std::string(printed.begin(), printed.end()));
    EXPECT_EQ(list, test::read_text_file(dir.file("q.txt")));
    EXPECT_EQ(history, test::read_text_file(dir.file("h.txt")));
    EXPECT_EQ(history.substr(0, 10), "ACME TOOLS");

    // A history file that is not whole records is not passed over.
    dir.write("PR2.PRC", std::vector<std::uint8_t>(130));
    const test::CommandOutcome damaged = run({"--report", "employee-history"});
    EXPECT_EQ(damaged.code, exit_failed);
    EXPECT_EQ(damaged.out, "");
}

// The history files are read with the employees and the period's checks as
// one set: a new period that moves the checks to PR1.PRC while the report
// reads makes it read everything again, so no check shows twice.
TEST_F(PayrollCommandLine, HistoryIsReadWithThePeriodAsOneSet) {
    const std::size_t waits = platform.delays.size();
    test::CommandOutcome o;
    {
        test::BeforeFirstOpen new_period("PR1.PRC", [&] {
            std::filesystem::rename(dir.file("WAGRA.PRC"), dir.file("PR1.PRC"));
            dir.write("WAGRA.PRC", test::check_file({}));
        });
        o = run({"--report", "employee-history", "--without-headings"});
        EXPECT_TRUE(new_period.done);
    }
    EXPECT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(platform.delays.size(), waits + 1);  // one wait, one more read
    EXPECT_EQ(test::count_of(o.out, "1041 "), 1u) << o.out;
}

TEST_F(PayrollCommandLine, EmployeesAndChecksAsCsv) {
    const std::string zeros14 = ",0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00";
    const std::string employees = run({"--export", "csv"}).out;
    EXPECT_EQ(employees.substr(0, employees.find("\r\n")),
              "name,street,city_state_zip,ssn,status,allowances,department,pay_rate,"
              "current_gross,current_federal_withholding,current_deduction_1,current_deduction_2,"
              "current_deduction_3,current_deduction_4,current_deduction_5,"
              "quarter_gross,quarter_federal_withholding,quarter_deduction_1,quarter_deduction_2,"
              "quarter_deduction_3,quarter_deduction_4,quarter_deduction_5,"
              "year_gross,year_federal_withholding,year_deduction_1,year_deduction_2,"
              "year_deduction_3,year_deduction_4,year_deduction_5");
    EXPECT_NE(employees.find("\r\n\"ADAMS, JOHN\",12 OAK ST,\"SPRINGFIELD, IL 62701\",123456789,M,2,3,12.50,"
                             "400.00,0.00,30.60,0.00,0.00,0.00,0.00,"
                             "400.00,0.00,0.00,0.00,0.00,0.00,0.00,"
                             "1400.00,0.00,0.00,0.00,0.00,0.00,0.00\r\n"),
              std::string::npos)
        << employees;
    EXPECT_NE(employees.find("\r\n\"COLE, \"\"RED\"\"\",,,,S,1,,9.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00" + zeros14 +
                             "\r\n"),
              std::string::npos);

    // A check's year is within its century: 99 is 1999 in 2026, 26 is 2026.
    EXPECT_EQ(run({"--export", "csv", "--table", "checks"}).out,
              "check_number,date,employee_name,total_hours,overtime_hours,regular_pay,overtime_pay,other_income,"
              "non_taxable,gross,federal_withholding,deduction_1,deduction_2,deduction_3,deduction_4,deduction_5,"
              "net\r\n"
              "1041,2026-12-04,\"ADAMS, JOHN\",40.00,0.00,400.00,0.00,0.00,0.00,"
              "400.00,0.00,30.60,0.00,0.00,0.00,0.00,369.40\r\n"
              "1042,1999-06-30,\"COLE, \"\"RED\"\"\",0.00,0.00,0.00,0.00,12.35,0.00,"
              "0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00\r\n");
}

TEST_F(PayrollCommandLine, DateIsReadAsTheDateFieldReadsIt) {
    EXPECT_NE(run({"--report", "check-listing", "--date", "3-7-1991"}).out.find("3-7-1991 \r\n"), std::string::npos);
    const test::CommandOutcome bad = run({"--report", "check-listing", "--date", "13/45/26"});
    EXPECT_EQ(bad.code, exit_usage);
    EXPECT_EQ(bad.error, "not a date: 13/45/26 (month, day and year, as in 3/7/91)");
    EXPECT_EQ(bad.out, "");
}

}  // namespace
}  // namespace books::payroll
