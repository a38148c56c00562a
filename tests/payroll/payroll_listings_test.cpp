// The employee listing (roster and mailing labels) and the check listing with
// its totals by slot and by department, printed to a printer file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/printer.h"
#include "payroll/payroll_listings.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"
#include "tests/support/pdf_text.h"

namespace books {
namespace {

using payroll::CheckRecord;
using payroll::EmployeeRecord;

// Builds a run of n blanks, used to lay out the padded columns of the expected report lines.
std::string sp(std::size_t n) { return std::string(n, ' '); }

// A printer file split at its CR LF pairs; whatever follows the last pair stays in tail, so the
// codes written after a page end (a form feed, the 10 cpi code) can be checked apart from the
// lines.
struct PrinterJob {
    std::vector<std::string> lines;  // the lines, each ended by CR LF
    std::string tail;                // what follows the last line end
};

// Reads the whole file in binary so the CR LF pairs survive, then cuts a line at each pair and
// moves past its two bytes; for example "A\r\nB\r\n<10>" gives the lines A and B and the tail
// "<10>".
PrinterJob read_job(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    PrinterJob job;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        job.lines.push_back(text.substr(at, end - at));
    job.tail = text.substr(at);
    return job;
}

// Every report goes to printer_file in a fresh temporary directory, and the employer's pitch codes
// are plain text, so each expected line shows where a code is written.
struct PayrollListings : ::testing::Test {
    test::Harness h{ProgramKind::payroll};
    test::TempDir dir;
    // Members are built in declaration order: p needs h.ui and printer_file needs dir, so h and
    // dir must stay above them.
    payroll::Payroll p{h.ui};
    std::string printer_file = dir.file("printer.out");

    PayrollListings() {
        h.platform.settings[printer_setting] = printer_file;
        p.employer.name_1 = "ACME TOOLS";
        p.employer.code_10_cpi = "<10>";
        p.employer.code_12_cpi = "<12>";
        p.report_date = "12/1/26";
        // The menu choice starts at the employee listing so each test can see whether a report
        // moves it on or leaves it where it was.
        p.menu_choice = payroll::PayrollEntry::employee_listing;
        p.employer.period_reported = false;
    }

    // The reference points into p.employees and lasts only until the next push_back, which may
    // reallocate; so each test finishes editing one employee before it adds the next.
    EmployeeRecord& add_employee(const std::string& name, char department) {
        EmployeeRecord e = test::employee(name, 12.5, 'M', '2');
        e.department = department;
        p.employees.push_back(e);
        return p.employees.back();
    }

    // A check of 40 hours at 10.00 with no deductions.
    CheckRecord& add_check(const std::string& number, const std::string& name) {
        // Gross in slot 0 and net in slot 7 are both 400, dated 12/4/26, so a check with no
        // deductions prints zeros in slots 1 to 6.
        CheckRecord c = test::check(name, number);
        c.month = 12;
        c.day = 4;
        c.year = 26;
        c.total_hours = 40;
        c.regular_pay = 400;
        c.amounts[0] = 400;
        c.amounts[7] = 400;
        p.checks.push_back(c);
        return p.checks.back();
    }

    // A file exists only if a run opened the printer, since the tests remove it between runs.
    bool printed() const { return std::ifstream(printer_file).good(); }
};

// ---- employee listing ----

const std::string roster_title = "<12>" + sp(20) + "ACME TOOLS" + sp(11) + "EMPLOYEE LISTING" + sp(20) + "12/1/26";

TEST_F(PayrollListings, RosterPrintsTheHeadingTwoLinesPerEmployeeAndEndsThePage) {
    EmployeeRecord& a = add_employee("ADAMS, JOHN", '3');
    a.street = "12 OAK ST";
    a.city_state_zip = "SPRINGFIELD IL 62701";
    a.ssn = "123456789";
    add_employee("BAKER, ANN", 'x');
    // No to labels, no to ex-employees, then Return: BAKER, in department x, is left out, so only
    // ADAMS's two lines print.
    h.keys.type("nn{Enter}");
    payroll::print_employee_listing(p);

    const PrinterJob job = read_job(printer_file);
    ASSERT_EQ(job.lines.size(), 66u);  // one page: 5 heading lines, 2 lines, 59 blank lines
    EXPECT_EQ(job.lines[0], roster_title);
    EXPECT_EQ(job.lines[1], "");
    EXPECT_EQ(job.lines[2],
              " EMPLOYEE NAME            EMPLOYEE ADDRESS        SOCIAL SEC #  RATE  STAT  HRS  O.T. N.T. INS");
    EXPECT_EQ(job.lines[3], std::string(95, '='));
    EXPECT_EQ(job.lines[4], "");
    // Name and street padded to 25 columns each, even when stored shorter.
    EXPECT_EQ(job.lines[5], "ADAMS, JOHN" + sp(14) + "12 OAK ST" + sp(16) + "123-45-6789" + "   12.50 " + "M2" +
                                " 3" + "  ____ ____ ____ ____");
    EXPECT_EQ(job.lines[6], sp(30) + "SPRINGFIELD IL 62701");
    // The rest of the 66-line page is filled with blank lines, since form feeds are off.
    for (std::size_t i = 7; i < 66; ++i) EXPECT_EQ(job.lines[i], "") << i;
    // Once the page ends, the printer is set back to 10 cpi.
    EXPECT_EQ(job.tail, "<10>");
    // A roster printed to its end moves the menu on to the check listing.
    EXPECT_EQ(p.menu_choice, payroll::PayrollEntry::check_listing);
    EXPECT_EQ(test::screen_row(h.con, 11).substr(23, 25), "Printing Employee Listing");
    EXPECT_EQ(test::screen_row(h.con, 14).substr(23, 27), "Press Esc to stop printing.");
}

// With form feeds on, the page ends at once: 5 heading lines and 2 employee lines, then "\f" and
// the 10 cpi code. Upper-case answers are taken like lower-case ones.
TEST_F(PayrollListings, WithFormFeedsThePageEndsInOneFormFeed) {
    payroll::PayrollParameters params = payroll::payroll_parameters;
    params.form_feed = true;
    // A new Payroll takes only its parameters, so the employer and report date are copied from p.
    payroll::Payroll q{h.ui, params};
    q.employer = p.employer;
    q.report_date = p.report_date;
    q.employees.push_back(test::employee("ADAMS, JOHN"));
    h.keys.type("NN{Enter}");
    payroll::print_employee_listing(q);
    const PrinterJob job = read_job(printer_file);
    EXPECT_EQ(job.lines.size(), 7u);
    EXPECT_EQ(job.tail, "\f<10>");
}

// As a PDF file the roster is at 12 cpi through the employer's own codes,
// whatever printer language they are in, and shows none of their bytes.
TEST_F(PayrollListings, RosterAsAPdfFileTakesTheEmployersCodesAsPitch) {
    p.employer.code_12_cpi = "\x1b(s12H";
    p.employer.code_10_cpi = "\x1b(s10H";
    h.platform.settings[printer_setting] = "pdf:" + dir.path();
    add_employee("ADAMS, JOHN", '3').ssn = "123456789";
    h.keys.type("nn{Enter}");
    // The key for the message that names the file, typed when it is asked
    // for, so the printing does not take it for a key that stops it.
    h.keys.before_read = [&] {
        if (h.keys.remaining() == 0) h.keys.type("x");
    };
    payroll::print_employee_listing(p);
    EXPECT_EQ(test::screen_row(h.con, 20).substr(0, 32), "  The report is in the PDF file ");
    const auto pages = test::pdf_pages(dir.file("wagra-0001.pdf"), 12);
    ASSERT_EQ(pages.size(), 1u);
    // The blank street is padded too: the 11-character name and 39 blanks fill the two 25-column
    // fields before the social security number.
    EXPECT_EQ(pages[0].text,
              sp(20) + "ACME TOOLS" + sp(11) + "EMPLOYEE LISTING" + sp(20) + "12/1/26\n\n" +
                  " EMPLOYEE NAME            EMPLOYEE ADDRESS        SOCIAL SEC #  RATE  STAT  HRS  O.T. N.T. INS\n" +
                  std::string(95, '=') + "\n\nADAMS, JOHN" + sp(39) + "123-45-6789   12.50 M2 3  ____ ____ ____ ____\n");
}

TEST_F(PayrollListings, RosterWithExEmployeesShowsTheirDepartment) {
    add_employee("BAKER, ANN", 'x');
    // Yes to ex-employees prints BAKER with a blank street, a blank number shown as "   -  -    "
    // and his department x.
    h.keys.type("NY{Enter}");
    payroll::print_employee_listing(p);
    const PrinterJob job = read_job(printer_file);
    ASSERT_GE(job.lines.size(), 6u);
    EXPECT_EQ(job.lines[5], "BAKER, ANN" + sp(15) + sp(25) + "   -  -    " + "   12.50 " + "M2" + " x" +
                                "  ____ ____ ____ ____");
}

TEST_F(PayrollListings, RosterBreaksThePageAfterTwentySevenEmployees) {
    for (int i = 0; i < 28; ++i) add_employee("E" + std::to_string(100 + i), '1');
    h.keys.type("NN{Enter}");
    payroll::print_employee_listing(p);
    const PrinterJob job = read_job(printer_file);
    // Page 1: heading (5) + 27 x 2 = 59 lines, then 7 blank lines to 66.
    ASSERT_EQ(job.lines.size(), 132u);
    EXPECT_EQ(job.lines[57].substr(0, 4), "E126");
    EXPECT_EQ(job.lines[59], "");
    EXPECT_EQ(job.lines[66], roster_title);
    EXPECT_EQ(job.lines[71].substr(0, 4), "E127");
    EXPECT_EQ(job.tail, "<10>");
}

TEST_F(PayrollListings, MailingLabelsAreSixLinesEachAndFollowTheExEmployeeAnswer) {
    EmployeeRecord& a = add_employee("ADAMS, JOHN", '3');
    a.street = "12 OAK ST";
    a.city_state_zip = "SPRINGFIELD IL 62701";
    add_employee("BAKER, ANN", 'X');
    struct Case {
        const char* keys;
        std::size_t lines;
    };
    // "yn" prints only ADAMS's label, since BAKER's department X marks an ex-employee as x does.
    // "YY" adds BAKER's label; labels are not padded to a page.
    for (const Case c : {Case{"yn{Enter}", 6}, Case{"YY{Enter}", 12}}) {
        // Removed so each case reads only the output of its own run.
        std::remove(printer_file.c_str());
        h.keys.type(c.keys);
        payroll::print_employee_listing(p);
        const PrinterJob job = read_job(printer_file);
        ASSERT_EQ(job.lines.size(), c.lines) << c.keys;
        EXPECT_EQ(job.lines[0], "  ADAMS, JOHN");
        EXPECT_EQ(job.lines[1], "  12 OAK ST");
        EXPECT_EQ(job.lines[2], "  SPRINGFIELD IL 62701");
        EXPECT_EQ(job.lines[3] + job.lines[4] + job.lines[5], "");
        if (c.lines == 12) {
            EXPECT_EQ(job.lines[6], "  BAKER, ANN");
        }
        EXPECT_EQ(job.tail, "<10>");
    }
}

TEST_F(PayrollListings, AnyKeyButReturnPrintsNothingAndEscStopsTheRosterAtOnce) {
    add_employee("ADAMS, JOHN", '3');
    add_employee("BAKER, ANN", '3');
    // x in place of Return leaves at once: no file is written and the menu choice stays.
    h.keys.type("NNx");
    payroll::print_employee_listing(p);
    EXPECT_FALSE(printed());
    EXPECT_EQ(p.menu_choice, payroll::PayrollEntry::employee_listing);

    h.keys.type("NN{Enter}{Esc}");
    payroll::print_employee_listing(p);
    const PrinterJob job = read_job(printer_file);
    // Esc read after the first employee stops at 5 + 2 lines.
    EXPECT_EQ(job.lines.size(), 7u);  // heading and the first employee; no page end
    EXPECT_EQ(job.tail, "");          // nor the 10 cpi code
    EXPECT_EQ(p.menu_choice, payroll::PayrollEntry::employee_listing);
}

// ---- check listing ----

const std::string check_title = "<12>ACME TOOLS" + sp(14) + "PAYROLL CHECK LISTING" + sp(28) + "12/1/26";
const std::string check_columns =
    "CHECK #   EMPLOYEE NAME        DEPT   TOT HRS   O.T. HRS  REG PAY  O.T. PAY  OTHER PAY  Non Tax";
// The check's second line: the date, then the gross, the FWH and the net slots.
const std::string slot_titles = "      DATE    " + sp(5) + "Gross" + sp(7) + "FWH" + sp(50) + sp(7) + "Net";
const std::string dept_columns = sp(31) + "DEPT   TOT HRS   O.T. HRS  REG PAY  O.T. PAY  OTHER PAY  Non Tax";
// The 9-column amount of zero with its trailing blank, as amount9_text gives it.
const std::string zero = "     0.00 ";

TEST_F(PayrollListings, CheckListingPrintsEachCheckThenSlotAndDepartmentTotals) {
    // Department 0 takes BAKER's 40 hours and 400.00 and GONE's 10 hours and 100.00: 50.00 and
    // 500.00 in all.
    add_employee("BAKER, ANN", 'A');   // a department that is not a digit: 0
    add_employee("ADAMS, JOHN", '3');  // the last employee
    CheckRecord& c = add_check("1001", "ADAMS, JOHN");
    c.total_hours = 45;
    c.overtime_hours = 5;
    c.regular_pay = 500;
    c.overtime_pay = 93.75;
    c.other_income = 10;
    c.non_taxable = 2.5;
    c.amounts = {603.75, 80.12, 46.19, 0, 0, 0, 0, 479.94};
    add_check("1002", "BAKER, ANN");
    // The employee of this check was deleted: department 0, not the last
    // employee's department.
    CheckRecord& gone = add_check("1003", "GONE, SAM");
    gone.total_hours = 10;
    gone.regular_pay = 100;
    gone.amounts[0] = 100;
    gone.amounts[7] = 100;
    h.keys.type("{Enter}");
    payroll::print_check_listing(p);

    const PrinterJob job = read_job(printer_file);
    // Names end at column 31: 16 blanks before the 11 letters of ADAMS, JOHN, 17 before BAKER,
    // ANN, 18 before GONE, SAM. The totals add gross 603.75 + 400 + 100 = 1103.75 and net 479.94 +
    // 400 + 100 = 979.94.
    const std::vector<std::string> expected = {
        check_title,
        "",
        check_columns,
        slot_titles,
        std::string(96, '='),
        "1001" + sp(16) + "ADAMS, JOHN 3  " + "    45.00 " + "     5.00 " + "   500.00 " + "    93.75 " +
            "    10.00 " + "     2.50 ",
        sp(6) + "12/4/26  " + "   603.75 " + "    80.12 " + "    46.19 " + zero + zero + zero + zero + "   479.94 ",
        "",
        "1002" + sp(17) + "BAKER, ANN 0  " + "    40.00 " + zero + "   400.00 " + zero + zero + zero,
        sp(6) + "12/4/26  " + "   400.00 " + zero + zero + zero + zero + zero + zero + "   400.00 ",
        "",
        "1003" + sp(18) + "GONE, SAM 0  " + "    10.00 " + zero + "   100.00 " + zero + zero + zero,
        sp(6) + "12/4/26  " + "   100.00 " + zero + zero + zero + zero + zero + zero + "   100.00 ",
        "",
        "",
        "PAYROLL TOTALS",
        sp(15) + "  1103.75 " + "    80.12 " + "    46.19 " + zero + zero + zero + zero + "   979.94 ",
        "",
        dept_columns,
        sp(32) + "0  " + "    50.00 " + zero + "   500.00 " + zero + zero + zero,
        sp(32) + "3  " + "    45.00 " + "     5.00 " + "   500.00 " + "    93.75 " + "    10.00 " + "     2.50 ",
        "",
        sp(29) + "Total " + "    95.00 " + "     5.00 " + "  1000.00 " + "    93.75 " + "    10.00 " + "     2.50 ",
    };
    ASSERT_EQ(job.lines.size(), 66u);  // 14 + 7 + 2 department lines, then blank lines to 66
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(job.lines[i], expected[i]) << "line " << i;
    for (std::size_t i = expected.size(); i < 66; ++i) EXPECT_EQ(job.lines[i], "") << "line " << i;
    // Unlike the roster, no 10 cpi code follows the check listing.
    EXPECT_EQ(job.tail, "");  // the printer stays at 12 cpi
    EXPECT_TRUE(p.employer.period_reported);
    // A listing printed to its end marks the period reported and moves the menu on to the payroll
    // ledger.
    EXPECT_EQ(p.menu_choice, payroll::PayrollEntry::payroll_ledger);
    EXPECT_EQ(test::screen_row(h.con, 11).substr(23, 30), "Printing Payroll Check Listing");
}

TEST_F(PayrollListings, CheckListingPagesAfterEighteenChecksAndStartsLateTotalsOnAFreshPage) {
    add_employee("ADAMS, JOHN", '3');
    struct Case {
        int checks;
        std::size_t totals_line;  // where "PAYROLL TOTALS" stands
    };
    // 19 checks: 18 fill page 1 (line count 59), the 19th follows the
    // heading of page 2 and the totals follow it (line count 8).
    // 15 checks: line count 50, so the totals start page 2 without a heading,
    // and that page too is filled to 66 lines.
    for (const Case c : {Case{19, 66 + 5 + 3 + 1}, Case{15, 66 + 1}}) {
        SCOPED_TRACE(c.checks);
        std::remove(printer_file.c_str());
        // Keeps the first slot and drops the checks added by the case before.
        p.checks.resize(1);
        for (int i = 0; i < c.checks; ++i) add_check(std::to_string(1001 + i), "ADAMS, JOHN");
        h.keys.type("{Enter}");
        payroll::print_check_listing(p);
        const PrinterJob job = read_job(printer_file);
        ASSERT_EQ(job.lines.size(), 132u);
        EXPECT_EQ(job.lines[c.totals_line], "PAYROLL TOTALS");
        EXPECT_EQ(job.lines[c.totals_line - 1], "");
        if (c.checks == 19) {
            EXPECT_EQ(job.lines[59], "");
            EXPECT_EQ(job.lines[66], check_title);
            EXPECT_EQ(job.lines[71].substr(0, 4), "1019");
        }
        // Only department 3 has totals.
        EXPECT_EQ(job.lines[c.totals_line + 3], dept_columns);
        // For 19 checks that is 760 hours and 7600.00 regular pay; for 15, 600 and 6000.00, each
        // filling its 9 columns.
        const std::string hours = "   " + std::to_string(40 * c.checks) + ".00 ";
        EXPECT_EQ(job.lines[c.totals_line + 4],
                  sp(32) + "3  " + hours + zero + "  " + std::to_string(400 * c.checks) + ".00 " + zero + zero + zero);
        EXPECT_EQ(job.lines[c.totals_line + 5], "");
        EXPECT_EQ(job.lines[c.totals_line + 6].substr(0, 34), sp(29) + "Total");
    }
}

TEST_F(PayrollListings, EscDuringTheCheckListingStopsWithoutTotalsAndLeavesThePeriodUnreported) {
    add_employee("ADAMS, JOHN", '3');
    add_check("1001", "ADAMS, JOHN");
    add_check("1002", "ADAMS, JOHN");
    // Esc read after the first check stops at 5 heading lines + 3 check lines, before the totals,
    // and the menu choice stays.
    h.keys.type("{Enter}{Esc}");
    payroll::print_check_listing(p);
    const PrinterJob job = read_job(printer_file);
    EXPECT_EQ(job.lines.size(), 8u);  // heading and the first check only
    EXPECT_FALSE(p.employer.period_reported);
    EXPECT_EQ(p.menu_choice, payroll::PayrollEntry::employee_listing);

    std::remove(printer_file.c_str());
    h.keys.type("x");  // not Return: back to the menu
    payroll::print_check_listing(p);
    EXPECT_FALSE(printed());
    EXPECT_FALSE(p.employer.period_reported);
}

TEST_F(PayrollListings, ACheckListingThePrinterDoesNotTakeLeavesThePeriodUnreported) {
    add_employee("ADAMS, JOHN", '3');
    add_check("1001", "ADAMS, JOHN");
    // The printer setting pipes the job to a command that exits with status 3, so the report is
    // kept in a .prn file named on screen row 21.
    h.platform.settings[printer_setting] = "|exit 3";
    // x: read by the key check after the check, y: the key after the message.
    h.keys.type("{Enter}xy");
    payroll::print_check_listing(p);
    const std::string kept_row = test::screen_row(h.con, 21);
    const std::string lead = "The report is kept in the file ";
    const auto at = kept_row.find(lead);
    ASSERT_NE(at, std::string::npos) << kept_row;
    // The file name runs from the end of the lead to the end of ".prn".
    std::string kept = kept_row.substr(at + lead.size());
    kept = kept.substr(0, kept.find(".prn") + 4);
    // The kept file holds the listing from its title on; it is removed so no file is left behind.
    EXPECT_EQ(read_job(kept).lines[0], check_title);
    std::remove(kept.c_str());
    EXPECT_FALSE(p.employer.period_reported);
    EXPECT_EQ(p.menu_choice, payroll::PayrollEntry::employee_listing);
}

// Each menu entry starts its report with the same keys as the direct call.
TEST_F(PayrollListings, MenuEntriesThreeAndFourPrintTheListings) {
    add_employee("ADAMS, JOHN", '3');
    h.keys.type("NN{Enter}");
    payroll::run_menu_entry(p, payroll::PayrollEntry::employee_listing);
    EXPECT_EQ(read_job(printer_file).lines[0], roster_title);
    std::remove(printer_file.c_str());
    h.keys.type("{Enter}");
    payroll::run_menu_entry(p, payroll::PayrollEntry::check_listing);
    EXPECT_EQ(read_job(printer_file).lines[0], check_title);
}

}  // namespace
}  // namespace books
