// The payroll ledger printed to a printer file: a whole page worked out by
// hand, the employer tax liability by the limit rule, the page breaks, and
// the period marked reported only by a ledger printed to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/payroll_ledger.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/report_payroll.h"
#include "tests/support/pdf_text.h"

namespace books::payroll {
namespace {

using test::lines_of;

struct PayrollLedger : test::ReportPayroll {
    PayrollLedger() {
        p.report_date = "4/30/91";
        p.employer.period_reported = false;
        p.menu_choice = PayrollEntry::payroll_ledger;
    }
    void employer_tax(std::size_t k, const std::string& name, double limit, double percent) {
        p.employer.employer_tax_names[k] = name;
        p.employer.employer_tax_limits[k] = limit;
        p.employer.employer_tax_percents[k] = percent;
    }
    // One employee with `checks` checks of the period, and two employer taxes.
    void many_checks(int checks) {
        EmployeeRecord& e = staff("ADAMS, JOHN", "123456789");
        e.year_to_date = e.quarter_to_date = test::totals({100.0 * checks});
        for (int i = 0; i < checks; ++i)
            p.checks.push_back(paycheck("ADAMS, JOHN", std::to_string(1001 + i), 4, 5, 91, {100, 0, 0, 0, 0, 0, 0, 100}));
        employer_tax(1, "FUTA ", 7000, 6.2);
        employer_tax(2, "SUTA ", 7000, 3.4);
    }
    std::vector<std::string> print(const std::string& typed = "{Enter}", const std::string& pressed = "") {
        keys.type(typed);
        keys.press(pressed);
        print_payroll_ledger(p);
        EXPECT_EQ(keys.remaining() + keys.pressed_left(), 0u) << "keys left over";
        return lines_of(printed());
    }
};

TEST_F(PayrollLedger, BalanceForwardChecksTotalsAndLiabilityOfTwoEmployees) {
    // ADAMS has two checks of the period; BAKER none, so his balance
    // forward is his year to date. The check of an employee no longer on
    // file is printed under nobody.
    EmployeeRecord& a = staff("ADAMS, JOHN", "123456789");
    a.current_period = test::totals({1020.50, 124.10, 78.07, 20.00});
    a.quarter_to_date = test::totals({3000, 360, 229.50, 60});
    a.year_to_date = test::totals({8000, 960, 612, 160});
    EmployeeRecord& b = staff("BAKER, ANN", "987654321");
    b.quarter_to_date = test::totals({3000, 300, 229.50});
    b.year_to_date = test::totals({12000, 1200, 918});
    p.checks.push_back(paycheck("ADAMS, JOHN", "1001", 4, 12, 91, {500, 60, 38.25, 10, 0, 0, 0, 391.75}));
    p.checks.push_back(paycheck("GONE, SAM", "1003", 4, 12, 91, {300, 30, 22.95, 0, 0, 0, 0, 247.05}));
    p.checks.push_back(paycheck("ADAMS, JOHN", "1002", 4, 26, 91, {520.50, 64.10, 39.82, 10, 0, 0, 0, 406.58}));
    // FUTA: ADAMS 3000 + 7000 - 8000 = 2000, BAKER past the limit: 0.
    // SUTA: a year to date at the limit still counts the whole quarter.
    employer_tax(1, "FUTA ", 7000, 6.2);
    employer_tax(2, "     ", 100, 1);
    employer_tax(3, "SUTA ", 12000, 3.4);
    (void)print();
    EXPECT_EQ(test::marked_lines(printed()), test::golden_file("payroll/golden/payroll_ledger_two_employees.txt"));
    EXPECT_TRUE(p.employer.period_reported);
    EXPECT_EQ(p.menu_choice, PayrollEntry::payroll_ledger);
    EXPECT_EQ(test::screen_row(con, 11).substr(23, 23), "Printing Payroll Ledger");
}

TEST_F(PayrollLedger, TaxableWagesFollowTheLimitAndTheTaxIsRoundedToTheCent) {
    struct Case {
        double limit, percent, year, quarter;
        const char* line;
    };
    const Case cases[] = {
        {7000, 6.2, 8000, 3000, "FUTA        7000      6.20    2000.00    124.00"},
        {7000, 6.2, 12000, 3000, "FUTA        7000      6.20       0.00      0.00"},
        {7000, 6.2, 5000, 3000, "FUTA        7000      6.20    3000.00    186.00"},
        // 4197.504 + 0.5 cut to 4198 cents.
        {99999, 3.4, 1234.56, 1234.56, "FUTA       99999      3.40    1234.56     41.98"},
        {0, 6.2, 3000, 3000, "FUTA           0      6.20       0.00      0.00"},
        // Wages that fill their 11 columns stand one blank from the rate:
        // 94444443.585 + 0.5 cut to 94444444 cents.
        {99999999, 7.65, 12345678.90, 12345678.90, "FUTA    99999999      7.65 12345678.90 944444.44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::filesystem::remove(printer_file);
        p.employees.resize(1);
        EmployeeRecord& e = staff("ADAMS, JOHN", "123456789");
        e.year_to_date = test::totals({c.year});
        e.quarter_to_date = test::totals({c.quarter});
        employer_tax(1, "FUTA ", c.limit, c.percent);
        const auto lines = print();
        ASSERT_EQ(lines.size(), 66u);
        // Heading 5, employee 5 and a blank, totals 4, table 4 lines.
        EXPECT_EQ(lines[17], "Tax        Limit      Rate     Wages    Tax Amount");
        EXPECT_EQ(lines[19], c.line);
        EXPECT_EQ(lines[20], "");
    }
}

TEST_F(PayrollLedger, AnEmployeesChecksRunOntoANewPageUnderTheHeading) {
    many_checks(50);
    const auto lines = print();
    ASSERT_EQ(lines.size(), 132u);
    // 5 heading lines and 3 employee lines: the 50th check makes 58 > 57.
    EXPECT_EQ(lines[56].substr(0, 16), "4/5/91   Ck#1049");
    EXPECT_EQ(lines[57].substr(0, 16), "4/5/91   Ck#1050");
    EXPECT_EQ(lines[58], "");
    EXPECT_EQ(lines[65], "");
    EXPECT_EQ(lines[66], "<12>ACME TOOLS" + std::string(16, ' ') + "PAYROLL LEDGER" + std::string(33, ' ') + "4/30/91");
    EXPECT_EQ(lines[71].substr(0, 16), "QUARTER         ");
}

TEST_F(PayrollLedger, APageFilledByAnEmployeesFirstLinesEndsAtTheFirstCheckLookedAt) {
    // ADAMS's 44 checks leave the count at 55; BAKER's first three lines
    // make it 58. Whose check the table starts with decides whether BAKER's
    // check goes on this page or the next.
    struct Case {
        bool baker_first;
        std::size_t baker_check_line, quarter_line;
    };
    for (const Case c : {Case{false, 71, 72}, Case{true, 58, 71}}) {
        SCOPED_TRACE(c.baker_first);
        std::filesystem::remove(printer_file);
        p.employees.resize(1);
        p.checks.resize(1);
        staff("ADAMS, JOHN", "123456789");
        staff("BAKER, ANN", "987654321");
        const CheckRecord baker = paycheck("BAKER, ANN", "2001", 4, 5, 91, {100, 0, 0, 0, 0, 0, 0, 100});
        if (c.baker_first) p.checks.push_back(baker);
        for (int i = 0; i < 44; ++i)
            p.checks.push_back(paycheck("ADAMS, JOHN", std::to_string(1001 + i), 4, 5, 91, {100, 0, 0, 0, 0, 0, 0, 100}));
        if (!c.baker_first) p.checks.push_back(baker);
        const auto lines = print();
        ASSERT_EQ(lines.size(), 132u);
        EXPECT_EQ(lines[55], test::padded("BAKER, ANN", 25));
        EXPECT_EQ(lines[57].substr(0, 16), "BAL FWD         ");
        EXPECT_EQ(lines[c.baker_check_line].substr(0, 16), "4/5/91   Ck#2001");
        EXPECT_EQ(lines[c.baker_check_line + 1], c.baker_first ? "" : lines[c.quarter_line]);
        EXPECT_EQ(lines[65], "");
        EXPECT_EQ(lines[66].substr(0, 14), "<12>ACME TOOLS");
        EXPECT_EQ(lines[c.quarter_line].substr(0, 16), "QUARTER         ");
    }
}

TEST_F(PayrollLedger, TheLiabilityTableEndsItsPageOnceOrStartsAFreshOne) {
    struct Case {
        int checks;
        std::size_t table_line, lines;  // where "Quarterly Tax Liability:" stands
    };
    // 37 checks: the company totals end on line 52, the table runs on to
    // line 58 and one page end follows. 38 checks: the totals end on line
    // 53, so the table starts a fresh page without a heading.
    for (const Case c : {Case{37, 53, 66}, Case{38, 67, 132}}) {
        SCOPED_TRACE(c.checks);
        std::filesystem::remove(printer_file);
        p.employees.resize(1);
        p.checks.resize(1);
        many_checks(c.checks);
        const auto lines = print();
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[c.table_line - 1], "");
        EXPECT_EQ(lines[c.table_line], "Quarterly Tax Liability:");
        EXPECT_EQ(lines[c.table_line + 3].substr(0, 16), "FUTA        7000");
        EXPECT_EQ(lines[c.table_line + 4].substr(0, 16), "SUTA        7000");
        EXPECT_EQ(lines[c.table_line + 5], "");
    }
}

TEST_F(PayrollLedger, WithFormFeedsTheLedgerEndsInOneFormFeed) {
    use_form_feeds();
    staff("ADAMS, JOHN", "123456789");
    (void)print();
    const std::string job = printed();
    ASSERT_FALSE(job.empty());
    EXPECT_EQ(job.back(), '\f');
    EXPECT_EQ(job.find('\f'), job.size() - 1);
    const auto lines = lines_of(job);
    ASSERT_EQ(lines.size(), 20u);  // 5 + 6 + 4 + 4 lines, then the form feed
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[19], "\f");
}

// As a PDF file the ledger is at 12 cpi through the employer's code, and
// shows none of its bytes.
TEST_F(PayrollLedger, AsAPdfFileTheLedgerTakesTheEmployersCodeAsPitch) {
    p.employer.code_12_cpi = "\x1b(s12H";
    platform.settings[printer_setting] = "pdf:" + dir.path();
    staff("ADAMS, JOHN", "123456789").year_to_date = test::totals({100});
    keys.type("{Enter}x");  // x: the key after the message that names the file
    print_payroll_ledger(p);
    EXPECT_EQ(test::screen_row(con, 20).substr(0, 32), "  The report is in the PDF file ");
    const auto pages = test::pdf_pages(dir.file("wagra-0001.pdf"), 12);
    ASSERT_EQ(pages.size(), 1u);
    const auto lines = lines_of(pages[0].text);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "ACME TOOLS" + std::string(16, ' ') + "PAYROLL LEDGER" + std::string(33, ' ') + "4/30/91");
    EXPECT_EQ(lines[7], "BAL FWD            100.00      0.00      0.00      0.00      0.00      0.00      0.00    100.00");
    EXPECT_TRUE(p.employer.period_reported);
}

TEST_F(PayrollLedger, EscStopsAtOnceAndAnythingButReturnPrintsNothing) {
    many_checks(2);
    keys.type("x");
    print_payroll_ledger(p);
    EXPECT_FALSE(anything_printed());

    const auto lines = print("{Enter}", "{Esc}");
    ASSERT_EQ(lines.size(), 9u);  // heading, employee and the first check only
    EXPECT_EQ(lines[8].substr(0, 16), "4/5/91   Ck#1001");
    EXPECT_FALSE(p.employer.period_reported);
}

TEST_F(PayrollLedger, ALedgerThePrinterDoesNotTakeLeavesThePeriodUnreported) {
    staff("ADAMS, JOHN", "123456789");
    platform.settings[printer_setting] = "|exit 3";
    keys.type("{Enter}y");  // y: the key after the message
    print_payroll_ledger(p);
    EXPECT_NE(test::screen_row(con, 20).find("The printer did not take the report"), std::string::npos);
    const std::string kept_row = test::screen_row(con, 21);
    const auto at = kept_row.find("wagra-print-");
    ASSERT_NE(at, std::string::npos) << kept_row;
    std::filesystem::remove(kept_row.substr(at, kept_row.find(".prn") + 4 - at));
    EXPECT_FALSE(p.employer.period_reported);
}

TEST_F(PayrollLedger, MenuEntryFivePrintsTheLedger) {
    staff("ADAMS, JOHN", "123456789");
    keys.type("{Enter}");
    run_menu_entry(p, PayrollEntry::payroll_ledger);
    EXPECT_EQ(lines_of(printed()).size(), 66u);
    EXPECT_TRUE(p.employer.period_reported);
}

}  // namespace
}  // namespace books::payroll
