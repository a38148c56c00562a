// The check run: the printed checks and stubs against golden files worked
// out by hand from the layout, the two layouts and the form feed options,
// the starting number, the lines and totals a run changes, and the runs that
// must print nothing (or stop) rather than a wrong check.
#include <gtest/gtest.h>

#include "payables/check_form.h"
#include "payables/check_run.h"
#include "tests/payables/payables_books.h"
#include "tests/support/printer_lines.h"

namespace books::payables {
namespace {

using test::line;
using test::pad;
using test::payables_golden;
using test::printed_lines;
using test::rows_are;
using test::vendor_at;

VendorRecord acme() { return vendor_at("ACME", "ACME SUPPLY", "1 MAIN ST", "SPRINGFIELD IL 62701", "510", 2000, 500); }
VendorRecord baker() {
    VendorRecord v = vendor_at("BAKER", "BAKER & SONS", "2 OAK AVE", "SHELBYVILLE IL 62565", "520", 800, 100);
    v.name_2 = pad("ACCOUNTS PAYABLE", 31);
    return v;
}
VendorRecord casey() { return vendor_at("CASEY", "CASEY CLEANING", "3 ELM ST", "OGDENVILLE", "520"); }

InvoiceRecord selected(const std::string& code, const std::string& date, const std::string& number, double amount) {
    return line(code, date, number, "510", amount, " pay ");
}

// Three selected lines of ACME, invoice numbers A, A and B, between lines
// of other vendors and an unselected line of ACME's.
std::vector<InvoiceRecord> a_a_b() {
    return {selected("ACME", "0601", "A", 100.00), line("BAKER", "0602", "X", "520", 9.00),
            selected("ACME", "0601", "A", 25.50),  line("ACME", "0603", "C", "510", 7.00),
            selected("ACME", "0605", "B", 1234.56)};
}

struct Books : test::PayablesBooks {
    explicit Books(const std::vector<InvoiceRecord>& invoices,
                 const std::vector<VendorRecord>& vendors = {acme(), baker(), casey()})
        : PayablesBooks(vendors, invoices) {}
    std::vector<std::string> checks() const {
        std::vector<std::string> out;
        for (long i = 1; i <= p.invoice_count(); ++i) out.push_back(at(i).check_field.str());
        return out;
    }
};

using Texts = std::vector<std::string>;

TEST(CheckRun, OneCheckWithItsStubForTheLinesAAB) {
    Books r(a_a_b());
    r.run(check_run, "99{Enter}");
    EXPECT_EQ(printed_lines(r.printed()), payables_golden("check_a_a_b.txt"));
    EXPECT_EQ(r.checks(), (Texts{"99   ", "     ", "99   ", "     ", "99   "}));
    for (long i : {1, 3, 5}) EXPECT_EQ(r.at(i).check_date, "1212") << i;
    EXPECT_EQ(r.at(2).check_date, "    ");
    EXPECT_NEAR(r.vendor_slot(1).ytd_checks, 1860.06, 1e-6);
    EXPECT_DOUBLE_EQ(r.vendor_slot(1).ytd_invoices, 2000);
    EXPECT_EQ(r.p.next_check_number, "100  ");
    EXPECT_TRUE(rows_are(r.con, 12, R"(
|                          Check # 99    For ACME SUPPLY                         |
)"));
}

TEST(CheckRun, AVendorWithFifteenInvoicesGetsTwoChecks) {
    std::vector<InvoiceRecord> lines;
    for (int i = 1; i <= 15; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        lines.push_back(selected("BAKER", "07" + n, "I-" + n, i));
    }
    Books r(lines);
    r.run(check_run, "500{Enter}");
    EXPECT_EQ(printed_lines(r.printed()), payables_golden("checks_fifteen_invoices.txt"));
    for (long i = 1; i <= 15; ++i) EXPECT_EQ(r.at(i).check_field, i <= 13 ? "500  " : "501  ") << i;
    EXPECT_DOUBLE_EQ(r.vendor_slot(2).ytd_checks, 220);
    EXPECT_EQ(r.p.next_check_number, "502  ");
}

TEST(CheckRun, ChecksFollowInTableOrderWithNumbersPaddedToFive) {
    // CASEY's line comes first, ACME's last: 99, 100, 101.
    Books r({selected("CASEY", "0601", "C", 1.00), selected("BAKER", "0601", "B", 2.00),
             selected("ACME", "0601", "A", 3.00)});
    r.run(check_run, "99{Enter}");
    EXPECT_EQ(r.checks(), (Texts{"99   ", "100  ", "101  "}));
    EXPECT_EQ(r.p.next_check_number, "102  ");
    // Enter keeps the next number.
    r.p.invoices[2].check_field = " pay ";
    r.run(check_run, "{Enter}");
    EXPECT_EQ(r.checks(), (Texts{"99   ", "102  ", "101  "}));
}

// The same AAB check in the other layouts: the stub, the check and the
// lines between them as the check options place them.
TEST(CheckForm, LayoutsAndFormFeeds) {
    const std::vector<std::string> golden = [] {
        std::vector<std::string> lines;
        const std::string text = payables_golden("check_a_a_b.txt");
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("|\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }();
    const auto text = [](const std::vector<std::string>& lines) { return test::printer_lines(lines); };
    auto part = [&](std::size_t from, std::size_t count) {
        return std::vector<std::string>(golden.begin() + static_cast<long>(from),
                                        golden.begin() + static_cast<long>(from + count));
    };
    const std::string stub = text(part(0, 15));
    const std::string check_first = text(part(25, 9));  // the check of the stub-first layout
    const auto empty = [](int n) { return test::empty_printer_lines(n); };

    VendorCheck c;
    c.payee = acme();
    c.number = "99   ";
    c.printed_date = "12/12/26";
    c.total = 1360.06;
    c.groups = {{"0601", pad("A", 14), 125.50}, {"0605", pad("B", 14), 1234.56}};
    PayablesParameters o = payables_parameters;

    o.form_feed = true;
    EXPECT_EQ(check_form(o, c), empty(1) + stub + empty(10) + check_first + "\f");
    o.second_stub = true;
    EXPECT_EQ(check_form(o, c), empty(1) + stub + empty(10) + check_first + empty(9) + stub + "\f");

    // The check first, without its number: one more empty line after the
    // date line, none after the address.
    o = payables_parameters;
    o.stub_before_check = false;
    o.check_number_on_check = false;
    const std::string check_last = text({"       One Thousand Three Hundred Sixty and 06/100 Dollars", "",
                                         std::string(49, ' ') + "12/12/26" + std::string(11, ' ') + "$1360.06", "",
                                         "", "     ACME SUPPLY                    ", "     1 MAIN ST                      ",
                                         "     SPRINGFIELD IL 62701           ", ""});
    const std::string form = check_form(o, c);
    EXPECT_EQ(form, check_last + empty(9) + stub + empty(1) + empty(8));
    std::size_t lines = 0;
    for (std::size_t at = form.find("\r\n"); at != std::string::npos; at = form.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 42u);
    o.form_feed = true;
    o.second_stub = true;
    EXPECT_EQ(check_form(o, c), empty(5) + check_last + empty(9) + stub + empty(1) + empty(6) + stub + "\f");
}

TEST(CheckRun, TheStartingNumberMustBeAWholeNumberBelow99999) {
    Books r(a_a_b());
    r.run_until_waiting(check_run, "12a{Enter}99999");
    EXPECT_TRUE(rows_are(r.con, 12, R"(
|                  Please enter the starting check number or                     |
|                  Press <enter> to start with 1                                 |
|                                                                                |
|                       _____                                                    |
|                                                                                |
|                  The check number must be a whole number below 99999.          |
)"));
    EXPECT_EQ(r.platform.beeps, 2);
    EXPECT_FALSE(r.dir.exists("printer.out"));

    // Esc prints nothing and changes nothing.
    Books e(a_a_b());
    e.run(check_run, "{Esc}");
    EXPECT_EQ(test::file_of(std::vector(e.p.invoices.begin() + 1, e.p.invoices.end())), test::file_of(a_a_b()));
    EXPECT_EQ(e.p.next_check_number, "1    ");
    EXPECT_FALSE(e.dir.exists("printer.out"));
}

TEST(CheckRun, NoCheckForATotalOfZeroOrLessNorForOneTooLargeToPrint) {
    // ACME's credit outweighs its invoice; BAKER's total does not fit the
    // check's figures, and its last line alone would (it waits with the
    // rest); CASEY's is paid.
    Books r({selected("ACME", "0601", "A", 100.00), selected("BAKER", "0601", "B", 9999999.99),
             selected("ACME", "0602", "CR", -150.00), selected("BAKER", "0601", "B2", 0.01),
             selected("CASEY", "0601", "C", 9999999.99)});
    r.run(check_run, "7{Enter}{Enter}");
    EXPECT_EQ(r.checks(), (Texts{" pay ", " pay ", " pay ", " pay ", "7    "}));
    EXPECT_EQ(r.keys.reads_with_prompt("  The check for BAKER & SONS would be 10,000,000.00:\n"
                                       "  more than a check can show; its invoices stay selected.\n"
                                       "  Press any key to continue"),
              1);
    EXPECT_DOUBLE_EQ(r.vendor_slot(1).ytd_checks, 500);
    EXPECT_DOUBLE_EQ(r.vendor_slot(2).ytd_checks, 100);
    EXPECT_NE(r.printed().find("$9999999.99"), std::string::npos);
    EXPECT_EQ(r.p.next_check_number, "8    ");
}

TEST(CheckRun, SelectedLinesThatCancelOutGetNoCheckAndNoCheckDate) {
    // 1.10 + 2.20 - 3.30 is zero to the cent, though not in binary: no
    // check for "Zero Dollars". The lines stay selected as they were,
    // without the date of a check that was never written.
    Books r({selected("ACME", "0601", "A", 1.10), selected("ACME", "0602", "B", 2.20),
             selected("ACME", "0603", "CR", -3.30), selected("CASEY", "0601", "C", 5.00)});
    r.run(check_run, "7{Enter}");
    EXPECT_EQ(r.checks(), (Texts{" pay ", " pay ", " pay ", "7    "}));
    for (long i : {1, 2, 3}) EXPECT_EQ(r.at(i).check_date, "    ") << i;
    EXPECT_EQ(r.at(4).check_date, "1212");
    EXPECT_DOUBLE_EQ(r.vendor_slot(1).ytd_checks, 500);
    EXPECT_EQ(r.printed().find("ACME"), std::string::npos);
    EXPECT_EQ(r.p.next_check_number, "8    ");
}

TEST(CheckRun, ACheckNumberPast99999StopsTheRunBeforeThatCheck) {
    Books r({selected("ACME", "0601", "A", 1.00), selected("BAKER", "0601", "B", 2.00),
             selected("CASEY", "0601", "C", 3.00)});
    r.run(check_run, "99998x");
    EXPECT_EQ(r.checks(), (Texts{"99998", "99999", " pay "}));
    EXPECT_EQ(r.keys.reads_with_prompt("Check number 100000 does not fit on a check: the run stops here."), 1);
    const std::string job = r.printed();
    EXPECT_NE(job.find("     99999   "), std::string::npos);
    EXPECT_EQ(job.find("CASEY"), std::string::npos);
    EXPECT_DOUBLE_EQ(r.vendor_slot(3).ytd_checks, 0);
    // The next run says where it would start and stops at once.
    EXPECT_EQ(r.p.next_check_number, "100000");
    r.run(check_run, "{Enter}x");
    EXPECT_EQ(r.at(3).check_field, " pay ");
}

TEST(CheckRun, ARefusedJobIsKeptAndLeavesTheLinesSelected) {
    Books r(a_a_b());
    r.platform.settings[printer_setting] = "|exit 3";
    r.run(check_run, "99{Enter}x");
    EXPECT_EQ(test::file_of(std::vector(r.p.invoices.begin() + 1, r.p.invoices.end())), test::file_of(a_a_b()));
    EXPECT_DOUBLE_EQ(r.vendor_slot(1).ytd_checks, 500);
    EXPECT_EQ(r.p.next_check_number, "99   ");
    EXPECT_EQ(printed_lines(test::read_text_file("bilra-print-1.prn")), payables_golden("check_a_a_b.txt"));
    EXPECT_TRUE(rows_are(r.con, 20, R"(
|  The printer did not take the check run: print command failed with status 3    |
|  The check run is kept in the file bilra-print-1.prn                           |
|  No invoice is marked paid: they stay selected for the next run.               |
|  Press any key to continue                                                     |
)"));
}

// A run cut off (the terminal closed) while the printer's answer is on the
// screen keeps what the printer did: refused, the lines stay selected;
// taken (here as a PDF file, whose name is told), they are paid.
TEST(CheckRun, CutOffAtThePrintersAnswerTheBooksFollowIt) {
    {
        Books r(a_a_b());
        r.platform.settings[printer_setting] = "|exit 3";
        r.run_until_waiting(check_run, "99{Enter}");
        EXPECT_EQ(test::file_of(std::vector(r.p.invoices.begin() + 1, r.p.invoices.end())), test::file_of(a_a_b()));
        EXPECT_EQ(r.p.next_check_number, "99   ");
    }
    {
        Books r(a_a_b());
        r.platform.settings[printer_setting] = "pdf:" + r.dir.path();
        r.run_until_waiting(check_run, "99{Enter}");
        EXPECT_TRUE(r.dir.exists("bilra-0001.pdf"));
        EXPECT_EQ(r.checks(), (Texts{"99   ", "     ", "99   ", "     ", "99   "}));
        EXPECT_EQ(r.p.next_check_number, "100  ");
    }
}

TEST(CheckRun, TheLinesOfAVendorNoLongerOnFileWait) {
    Books r({selected("GONE", "0601", "G", 5.00), selected("ACME", "0601", "A", 1.00), selected("GONE", "0602", "H", 6.00)});
    r.run(check_run, "1{Enter}x");
    EXPECT_EQ(r.checks(), (Texts{" pay ", "1    ", " pay "}));
    EXPECT_EQ(r.keys.reads_with_prompt("The vendor GONE is no longer on file: its selected invoices\n"
                                       "  get no check and stay selected."),
              1);
}

}  // namespace
}  // namespace books::payables
