#include <gtest/gtest.h>

#include "payables/mailing_labels.h"
#include "payables/vendor_listing.h"
#include "tests/payables/payables_report_books.h"

namespace books::payables {
namespace {

using test::lines_of;
using test::marked_lines;
using test::payables_golden;

class VendorReports : public test::PayablesReportBooks {
protected:
    // Four vendors: the first with a second name line, one with a credit.
    void four_vendors() {
        VendorRecord& acme = add_vendor("ACME", "ACME SUPPLY CO.", "ACCOUNTS DEPT.", "12 MILL ROAD", "SPRINGFIELD IL 62701");
        acme.auto_amount = 150.00;
        acme.ytd_invoices = 12345.67;
        acme.ytd_checks = 10000.00;
        VendorRecord& bolton = add_vendor("BOLTON", "BOLTON PAPER", "", "4 HARBOUR ST", "PORTLAND ME 04101");
        bolton.ytd_invoices = 1234567.89;
        bolton.ytd_checks = 999.99;
        add_vendor("CRANE", "CRANE HAULAGE", "", "RR 2", "AMES IA 50010").ytd_invoices = -50.00;
        add_vendor("DALE", "DALE & SONS", "", "9 ELM ST", "DOVER DE 19901");
    }
    // Vendors V01.. named VENDOR NUMBER 1..
    void numbered_vendors(int count) {
        for (int i = 1; i <= count; ++i) {
            const std::string n = std::to_string(i);
            add_vendor((i < 10 ? "V0" : "V") + n, "VENDOR NUMBER " + n);
        }
    }
};

TEST_F(VendorReports, FullListingOfThreeVendorsWithTheirTotals) {
    four_vendors();
    // From the first vendor, three of them; Return: addresses and amounts.
    EXPECT_EQ(marked_lines(run_to_file(print_vendor_listing, "{Enter}3{Enter}{Enter}Fout.txt{Enter}n")),
              payables_golden("vendor_listing_full.txt"));
}

TEST_F(VendorReports, ShortListingAPageBreakOnThePrinter) {
    numbered_vendors(28);
    EXPECT_EQ(marked_lines(run_to_printer(print_vendor_listing, "{Enter}{Enter}n{Enter}")),
              payables_golden("vendor_listing_printer_pages.txt"));
    EXPECT_TRUE(test::rows_are(con, 11, R"(
|╬╬                     Printing Vendor Listing                                ╬╬|
)"));
}

TEST_F(VendorReports, ShortListingAPageBreakOnTheScreen) {
    numbered_vendors(10);
    EXPECT_EQ(run_to_screen(print_vendor_listing, "{Enter}{Enter}NSxx"), payables_golden("vendor_listing_screen_pages.txt"));
}

TEST_F(VendorReports, FullListingOnTheScreenPausesBeforeAVendorThatWouldNotFit) {
    // 5 heading lines and 4 vendors of 4 lines make 21: a fifth vendor would
    // push the heading off the top of the screen, so the page ends before it.
    numbered_vendors(6);
    EXPECT_EQ(run_to_screen(print_vendor_listing, "{Enter}{Enter}{Enter}Sxx"), payables_golden("vendor_listing_screen_full.txt"));
}

TEST_F(VendorReports, AFullPageEndsBeforeTheTotals) {
    // 5 heading lines and 13 vendors of 4 lines reach 57 lines exactly: the
    // page ends, and the totals start the next one.
    numbered_vendors(13);
    const auto lines = lines_of(run_to_file(print_vendor_listing, "{Enter}{Enter}{Enter}Fout.txt{Enter}n"));
    ASSERT_EQ(lines.size(), 132u);
    EXPECT_EQ(lines[56], "");
    EXPECT_EQ(lines[66], "");
    EXPECT_EQ(lines[67].substr(0, 21), "TOTAL FOR ALL VENDORS");
    EXPECT_EQ(lines[68], "");
}

TEST_F(VendorReports, MailingLabelsAreSixLinesWithOrWithoutASecondNameLine) {
    four_vendors();
    EXPECT_EQ(marked_lines(run_to_printer(print_mailing_labels, "{Enter}{Enter}{Enter}")),
              payables_golden("mailing_labels.txt"));
    EXPECT_TRUE(test::rows_are(con, 11, R"(
|╬╬                     Printing Mailing Labels                                ╬╬|
)"));
}

TEST_F(VendorReports, MailingLabelsOnTheScreenWaitAfterEveryThirdVendor) {
    four_vendors();
    EXPECT_EQ(run_to_screen(print_mailing_labels, "{Enter}{Enter}Sxx"), payables_golden("mailing_labels_screen.txt"));
}

}  // namespace
}  // namespace books::payables
