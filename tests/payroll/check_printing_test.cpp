// Check printing: the bytes of one check form worked out by hand from the
// layout (the 10 cpi code, the check, the stub and the spacing each option
// chooses), the job reaching the printer setting, a job the printer refuses
// kept in a file, and the printing keys of the check entry.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/printer.h"
#include "payroll/check_editor.h"
#include "payroll/check_printing.h"
#include "tests/payroll/data_screen_payroll.h"
#include "tests/support/cups_server.h"
#include "tests/support/pdf_text.h"
#include "tests/support/printer_lines.h"
#include "tests/support/screen_assert.h"
#include "tests/support/temp_dir.h"

namespace books::payroll {
namespace {

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string lines(const std::vector<std::string>& texts) { return test::printer_lines(texts); }
std::string empty(int n) { return test::empty_printer_lines(n); }

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string esc_p = "\x1b" "P";  // the employer's 10 cpi code

// DOE JOHN, single with one allowance at 25.00 an hour; check 1041 for 40
// hours, net 707.68, already posted to his year-to-date totals.
struct Printing : test::DataScreenPayroll {
    explicit Printing(const PayrollParameters& options = payroll_parameters) : params(options) {
        p.employer.code_10_cpi = esc_p;
        p.employer.slot_names = {"Gross", "FWH", "FICA", "State", "Ded 4", "Ded 5", "Ded 6", "Net"};
        p.report_date = "3/7/91";
        p.memo = "PAYDAY";
        EmployeeRecord e = test::employee("DOE JOHN", 25, 'S', '1');
        e.street = "12 ELM ST";
        e.city_state_zip = "SPRINGFIELD IL 62701";
        const std::array<double, 7> ytd = {3000, 444, 229.50, 105.06, 54, 44.40, 0};
        for (std::size_t k = 0; k < 7; ++k) e.year_to_date[k] = ytd[k];
        staff({test::employee("ROE JANE"), e});
        CheckRecord c = test::check("DOE JOHN", "1041");
        c.total_hours = 40;
        c.regular_pay = 1000;
        const std::array<double, 8> slots = {1000, 148, 76.50, 35.02, 18.00, 14.80, 0, 707.68};
        for (std::size_t k = 0; k < 8; ++k) c.amounts[k] = slots[k];
        p.checks.push_back(c);
    }
    PayrollParameters params;
    Payroll& with_options() {
        q = std::make_unique<Payroll>(ui, params);
        q->employer = p.employer;
        q->employees = p.employees;
        q->checks = p.checks;
        q->report_date = p.report_date;
        q->memo = p.memo;
        return *q;
    }
    std::string form() { return check_form(with_options(), p.checks[1], p.employees[2]); }
    std::unique_ptr<Payroll> q;
};

const std::string words = "       Seven Hundred Seven and 68/100 Dollars";
const std::string date_line = sp(53) + "3/7/91" + sp(9) + "$707.68";
const std::string payee = lines({sp(23) + "DOE JOHN", sp(22) + "12 ELM ST", sp(11) + "SPRINGFIELD IL 62701"});

const std::string stub = lines({
    "   PAYDAY",
    "",
    "  Employee Name" + sp(20) + "DOE JOHN" + "Wage Rate" + sp(12) + "25.00 ",
    "  Check No.    " + sp(11) + "1041" + sp(13) + "Status" + sp(16) + "S-1",
    "  Total Hours  " + sp(10) + "40.00 " + sp(12) + "Regular Pay" + sp(8) + "1000.00 ",
    "  Overtime Hours" + sp(10) + "0.00 " + sp(12) + "Overtime Pay" + sp(10) + "0.00 ",
    "  Other Income " + sp(11) + "0.00 " + sp(12) + "Non Taxable   " + sp(8) + "0.00 ",
    "",
    "",
    "       Gross      FWH     FICA    State    Ded 4    Ded 5    Ded 6      Net",
    "",
    "Cur  1000.00   148.00    76.50    35.02    18.00    14.80     0.00   707.68 ",
    "Ytd  3000.00   444.00   229.50   105.06    54.00    44.40     0.00 ",
    "",
    "3/7/91",
});

TEST(CheckForm, WithNoOptionsTheCheckThenTheStub) {
    Printing s;
    const std::string body = lines({words, "", date_line, "", ""}) + payee;
    EXPECT_EQ(s.form(), esc_p + body + empty(10) + stub + empty(9));
}

TEST(CheckForm, FormFeedWithASecondStub) {
    PayrollParameters o = payroll_parameters;
    o.form_feed = true;
    o.second_stub = true;
    Printing s(o);
    const std::string body = lines({words, "", date_line, "", ""}) + payee;
    EXPECT_EQ(s.form(), esc_p + empty(5) + body + empty(10) + stub + empty(6) + stub + "\f");
}

TEST(CheckForm, StubBeforeTheCheckWithTheCheckNumber) {
    PayrollParameters o = payroll_parameters;
    o.stub_before_check = true;
    o.check_number_on_check = true;
    Printing s(o);
    // Date right-aligned in 49, number in 11, amount in 17.
    const std::string body =
        lines({words, "", sp(43) + "3/7/91" + sp(7) + "1041" + sp(10) + "$707.68", ""}) + payee + empty(1);
    EXPECT_EQ(s.form(), esc_p + stub + empty(10) + body + empty(9));

    s.params.form_feed = true;
    EXPECT_EQ(s.form(), esc_p + empty(1) + stub + empty(10) + body + "\f");
    s.params.second_stub = true;
    EXPECT_EQ(s.form(), esc_p + empty(1) + stub + empty(10) + body + empty(9) + stub + "\f");
}

TEST(CheckForm, ThousandsInWordsAndFiguresWithoutLeadingBlanks) {
    Printing s;
    s.p.checks[1].amounts[7] = 1234.56;
    const std::string form = s.form();
    const std::string want = lines({"       One Thousand Two Hundred Thirty Four and 56/100 Dollars", "",
                                    sp(53) + "3/7/91" + sp(8) + "$1234.56"});
    EXPECT_EQ(form.substr(0, esc_p.size() + want.size()), esc_p + want);
}

// Print jobs go where BOOKS_PRINTER says, relative names in a scratch folder.
struct PrintJob : Printing {
    PrintJob() { std::filesystem::current_path(dir.path()); }
    ~PrintJob() { std::filesystem::current_path(old_cwd); }
    std::filesystem::path old_cwd = std::filesystem::current_path();
    test::TempDir dir;
    const std::string whole = esc_p + lines({words, "", date_line, "", ""}) + payee + empty(10) + stub + empty(9);
};

TEST(PrintCheck, TheJobReachesThePrinterSetting) {
    PrintJob s;
    s.platform.settings[printer_setting] = s.dir.file("printer.out");
    EXPECT_TRUE(print_check(s.p, 1));
    EXPECT_TRUE(print_check(s.p, 1));  // printed again: a second job, the same bytes
    EXPECT_EQ(read_file(s.dir.file("printer.out")), s.whole + s.whole);
    EXPECT_EQ(s.platform.beeps, 0);
}

TEST(PrintCheck, AJobThePrinterRefusesIsKeptAndTold) {
    PrintJob s;
    s.platform.settings[printer_setting] = "|/nonexistent/lp";
    s.keys.type("x");
    EXPECT_FALSE(print_check(s.p, 1));
    EXPECT_EQ(read_file("wagra-print-1.prn"), s.whole);
    EXPECT_NE(test::screen_row(s.con, 20).find("The printer did not take the check: "), std::string::npos);
    EXPECT_EQ(test::screen_row(s.con, 21).substr(0, 50), "  The check is kept in the file wagra-print-1.prn ");
    EXPECT_EQ(s.keys.remaining(), 0u);
}

// A check printed to PDF files: the employer's 10 cpi code is pitch, not
// print, and the page is the form: 42 lines on continuous forms, or 66 with
// the form feed (the second stub then below the first).
TEST(PrintCheck, PdfFilesShowTheFormAsPrinted) {
    PrintJob s;
    s.platform.settings[printer_setting] = "pdf:" + s.dir.path();
    s.keys.type("x");
    EXPECT_TRUE(print_check(s.p, 1));
    EXPECT_EQ(test::screen_row(s.con, 20).substr(0, 32), "  The check is in the PDF file  ");
    EXPECT_EQ(test::screen_row(s.con, 21).substr(2, s.dir.path().size() + 14), s.dir.file("wagra-0001.pdf"));
    auto pages = test::pdf_pages(s.dir.file("wagra-0001.pdf"), 10);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].height, 42 * 12);
    const std::string body = lines({words, "", date_line, "", ""}) + payee;
    EXPECT_EQ(pages[0].text, test::paper_text(body + empty(10) + stub));

    s.params.form_feed = s.params.second_stub = true;
    s.keys.type("x");
    EXPECT_TRUE(print_check(s.with_options(), 1));
    pages = test::pdf_pages(s.dir.file("wagra-0002.pdf"), 10);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].height, 66 * 12);
    EXPECT_EQ(pages[0].text, test::paper_text(empty(5) + body + empty(10) + stub + empty(6) + stub));
    EXPECT_EQ(s.keys.remaining(), 0u);
}

// Through a CUPS server of the test's own, by the default path (`lp -o raw`
// to the default queue), the printer receives the check's exact bytes. A
// stopped queue takes the check and holds it: nothing to tell, nothing
// kept; it is printed when the queue starts again.
TEST(PrintCheck, ThroughCupsAndAStoppedQueue) {
    PrintJob s;
    test::CupsServer cups;
    // The test set-up installs cupsd: a server that does not start fails the test.
    ASSERT_EQ(cups.why_not_running(), "");
    s.platform.settings.erase(printer_setting);
    EXPECT_TRUE(print_check(s.p, 1));
    EXPECT_EQ(cups.device_jobs(1), std::vector<std::string>{s.whole});

    ASSERT_TRUE(cups.wait_until_idle());
    std::string said;
    ASSERT_TRUE(cups.command({"cupsdisable", test::CupsServer::queue}, &said)) << said;
    EXPECT_TRUE(print_check(s.p, 1));
    ASSERT_TRUE(cups.command({"lpstat", "-o", test::CupsServer::queue}, &said)) << said;
    EXPECT_NE(said.find(std::string(test::CupsServer::queue) + "-2 "), std::string::npos) << said;
    ASSERT_TRUE(cups.command({"cupsenable", test::CupsServer::queue}, &said)) << said;
    EXPECT_EQ(cups.device_jobs(2), (std::vector<std::string>{s.whole, s.whole}));
    EXPECT_EQ(s.platform.beeps, 0);
    EXPECT_FALSE(std::filesystem::exists("wagra-print-1.prn"));
}

TEST(PrintCheck, ACheckWhoseEmployeeIsGoneIsNotPrinted) {
    PrintJob s;
    s.platform.settings[printer_setting] = s.dir.file("printer.out");
    s.p.checks[1].employee_name = "GONE GUS";
    s.keys.type("x");
    EXPECT_FALSE(print_check(s.p, 1));
    EXPECT_FALSE(std::filesystem::exists(s.dir.file("printer.out")));
    EXPECT_TRUE(test::rows_are(s.con, 20, R"(
|  The employee GONE GUS is no longer on file:                                   |
|  the check is not printed.                                                     |
|  Press any key to continue                                                     |
)"));
}

// The check entry: Return after the computation and P in the command mode
// print the check with the year-to-date that includes it; X prints nothing.
// P on a check of another employee prints that employee's check.
TEST(PrintCheck, TheCheckEntryKeysPrint) {
    PrintJob s;
    s.platform.settings[printer_setting] = s.dir.file("printer.out");
    s.p.checks.pop_back();
    // Deductions as the check entry computes them: 7.65% social security,
    // the state table, 2% less 2600 a year per allowance, 10% of the
    // federal withholding (DOE JOHN's 40 hours come to the slots above).
    constexpr std::array<double, 7> limits = {0, 0, 50400, 0, -2600, 0, 0};
    constexpr std::array<double, 7> percents = {0, 0, 7.65, 99.99, 2.00, -10.00, 100};
    for (std::size_t k = 2; k <= 6; ++k) {
        s.p.employer.deduction_limits[k] = limits[k];
        s.p.employer.deduction_percents[k] = percents[k];
    }
    s.p.employer.paydays_per_year = 26;
    // With this check posted, the year-to-date of the hand-worked stub.
    const std::array<double, 7> before = {2000, 296, 153, 70.04, 36, 29.60, 0};
    for (std::size_t k = 0; k < 7; ++k) s.p.employees[2].year_to_date[k] = before[k];
    s.p.current_employee = 1;  // ROE JANE: the next one is DOE JOHN
    s.run(check_entry,
          "{Enter}10414000{Enter}{Enter}{Enter}{Enter}x{Esc}"  // DOE JOHN's check, not printed
          "P"                                                  // printed from the command mode
          "+{Enter}10424000{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}"  // ROE JANE's, printed at once
          "8P{Esc}");                                          // DOE JOHN's again
    ASSERT_EQ(s.p.check_count(), 2);
    EXPECT_EQ(s.p.checks[2].employee_name.str(), "ROE JANE");
    EXPECT_EQ(s.p.current_employee, 2);
    const std::string roe = check_form(s.p, s.p.checks[2], s.p.employees[1]);
    EXPECT_NE(roe.find("Cur   400.00    41.00    30.60     2.75     6.00     4.10     0.00   315.55 \r\n"),
              std::string::npos);
    EXPECT_EQ(read_file(s.dir.file("printer.out")), s.whole + roe + s.whole);
}

}  // namespace
}  // namespace books::payroll
