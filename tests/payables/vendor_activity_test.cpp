/*
 * Runs print_vendor_activity on the PayablesReportBooks fixture: vendors and current invoice lines
 * built in memory, and closed periods written as AP<n>.INV files in the temporary directory. The
 * report goes to a file, to the printer file or to the screen, and its output is compared with
 * golden files or with chosen lines. The fixture helpers only set up data. Each test queues the
 * answers to the report's questions and checks what the report wrote: history and current lines
 * together, page breaks, how many history files are read, and the form without headings.
 */
#include <gtest/gtest.h>

#include "payables/vendor_activity.h"
#include "tests/payables/payables_report_books.h"

namespace books::payables {
namespace {

using test::file_of;
using test::invoice_line;
using test::lines_of;
using test::marked_lines;
using test::payables_golden;

// The range question answered with Enter twice: all vendors.
constexpr const char* all_to_file = "{Enter}{Enter}Fout.txt{Enter}n";

// Each test gets a fresh fixture, so vendors and history files added by one test never reach
// another.
class VendorActivity : public test::PayablesReportBooks {
protected:
    // Two closed periods in AP2.INV (the older) and AP1.INV, the current
    // lines, and a vendor with no activity at all.
    void history_and_current() {
        // CRANE has no line in any file, so the report shows a vendor with no activity.
        add_vendor("ACME", "ACME SUPPLY CO.");
        add_vendor("BOLTON", "BOLTON PAPER");
        add_vendor("CRANE", "CRANE HAULAGE");
        // AP2.INV holds the older of the two closed periods, with one ACME line.
        dir.write("AP2.INV", file_of(std::vector{invoice_line("ACME", "0410", "0510", "A-070", "510", 120.00, "950  ", "0415")}));
        // AP1.INV includes a line for GONE, a code not among the vendors.
        dir.write("AP1.INV", file_of(std::vector{
                                 invoice_line("BOLTON", "0502", "0602", "760", "530", 99.99, "976  ", "0520"),
                                 invoice_line("GONE", "0503", "0603", "1", "510", 7.00, "977  ", "0520"),  // a deleted vendor
                                 invoice_line("ACME", "0505", "0605", "A-080", "510", 80.00, "975  ", "0520"),
                             }));
        // The current lines mix check numbers, " pay " marks, blank check fields, one negative
        // amount and a false last argument, so the golden file covers each kind of line.
        add_line(invoice_line("ACME", "0603", "0703", "A-100", "510", 1250.00, "1001 ", "0610"));
        add_line(invoice_line("BOLTON", "0601", "0630", "778", "530", 2000.00, " pay ", "    ", false));
        add_line(invoice_line("ACME", "0605", "0705", "A-101", "520", 75.50, " pay "));
        add_line(invoice_line("BOLTON", "0602", "0630", "779", "530", -25.00));
        add_line(invoice_line("ACME", "0512", "0612", "A-090", "510", 300.00, "     ", "    ", false));
        add_line(invoice_line("BOLTON", "0520", "0620", "770", "530", 410.25, "998  ", "0528", false));
    }
    void open_lines(int count) {
        add_vendor("ACME", "ACME SUPPLY CO.");
        // Every line belongs to ACME and is for 1.00, numbered 1 to count, so only the count
        // decides how many pages the report takes.
        for (int i = 1; i <= count; ++i) add_line(invoice_line("ACME", "0601", "0630", std::to_string(i), "510", 1.00));
    }
};

TEST_F(VendorActivity, TwoHistoryFilesOldestFirstThenTheCurrentLines) {
    history_and_current();
    // Each output is passed through marked_lines before it is compared with the golden text.
    EXPECT_EQ(marked_lines(run_to_file(print_vendor_activity, all_to_file)),
              payables_golden("vendor_activity_history_and_current.txt"));
    // The screen names the report and the closed period it read last.
    EXPECT_TRUE(test::rows_are(con, 11, R"(
|╬╬                      Writing Vendor Activity Report                        ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                          1 Months ago                                      ╬╬|
)"));
}

TEST_F(VendorActivity, APageBreakOnThePrinterWithFormFeeds) {
    // 55 lines are enough to need a page break on the printer.
    open_lines(55);
    p.report.form_feed = true;
    // The two Enters take all vendors; the third answers the output question without F or S, and
    // the report goes to the printer file read by run_to_printer.
    EXPECT_EQ(marked_lines(run_to_printer(print_vendor_activity, "{Enter}{Enter}{Enter}")),
              payables_golden("vendor_activity_printer_pages.txt"));
}

TEST_F(VendorActivity, APageBreakOnTheScreen) {
    // 20 lines are enough for a screen page break; S picks the screen, and each x answers a pause.
    open_lines(20);
    EXPECT_EQ(run_to_screen(print_vendor_activity, "{Enter}{Enter}Sxx"),
              payables_golden("vendor_activity_screen_pages.txt"));
}

TEST_F(VendorActivity, OnlyTheHistoryFilesKeptAreRead) {
    // Files past the number kept are not the books' any more; missing ones
    // are passed over without a word.
    const PayablesParameters two_kept = [] {
        // A copy of the default parameters that keeps only two history files.
        PayablesParameters params = payables_parameters;
        params.invoice_history_count = 2;
        return params;
    }();
    // Separate books built with those parameters; the fixture's p keeps the default count, so
    // company, date and file names are set again here.
    Payables q(ui, two_kept);
    q.company_name = p.company_name;
    q.report_date = p.report_date;
    set_file_names(q);
    q.vendors.push_back(test::vendor("ACME", "ACME SUPPLY CO."));
    // AP3.INV lies past the two kept, and AP1.INV is not written at all.
    dir.write("AP3.INV", file_of(std::vector{invoice_line("ACME", "0301", "0331", "OLD", "510", 1.00, "900  ", "0310")}));
    dir.write("AP2.INV", file_of(std::vector{invoice_line("ACME", "0401", "0430", "KEPT", "510", 2.00, "901  ", "0410")}));
    keys.type(all_to_file);
    print_vendor_activity(q);
    q.report.close();
    const auto lines = lines_of(test::read_text_file(dir.file("out.txt")));
    // Row 6 is the first detail row, and it shows only the KEPT line from AP2.INV.
    EXPECT_EQ(lines[6].substr(0, 32), "ACME        04/01  04/30   KEPT ");
    EXPECT_EQ(lines[7], "");
    // The total is 2.00, so the 1.00 of OLD in AP3.INV is not counted.
    EXPECT_EQ(lines[8].substr(32), "TOTAL PAID            2.00 ");
}

TEST_F(VendorActivity, WithoutHeadingsTheVendorsHaveNoTotals) {
    history_and_current();
    // Ending the answers with y rather than n gives the report without headings.
    const auto lines = lines_of(run_to_file(print_vendor_activity, "{Enter}{Enter}Fout.txt{Enter}y"));
    // The output has 66 lines.
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[0], " FOR " + test::padded("ACME SUPPLY CO.", 31));
    EXPECT_EQ(lines[6], " FOR " + test::padded("BOLTON PAPER", 31));
    // CRANE's heading has only a blank line after it, because CRANE has no activity.
    EXPECT_EQ(lines[11], " FOR " + test::padded("CRANE HAULAGE", 31));
    EXPECT_EQ(lines[12], "");
}

}  // namespace
}  // namespace books::payables
