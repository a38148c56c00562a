#include <gtest/gtest.h>

#include "payables/invoice_listing.h"
#include "payables/invoice_sort.h"
#include "tests/payables/payables_report_books.h"

namespace books::payables {
namespace {

using test::invoice_line;
using test::lines_of;
using test::marked_lines;
using test::payables_golden;

class InvoiceListing : public test::PayablesReportBooks {
protected:
    // Two vendors with a paid, a selected and an open line of this period
    // and of prior periods among them, and a credit.
    void two_vendors() {
        add_vendor("ACME", "ACME SUPPLY CO.");
        add_vendor("BOLTON", "BOLTON PAPER");
        add_line(invoice_line("ACME", "0603", "0703", "A-100", "510", 1250.00, "1001 ", "0610"));
        add_line(invoice_line("ACME", "0605", "0705", "A-101", "520", 75.50, " pay "));
        add_line(invoice_line("ACME", "0512", "0612", "A-090", "510", 300.00, "     ", "    ", false));
        add_line(invoice_line("BOLTON", "0601", "0630", "778", "530", 2000.00, " pay ", "    ", false));
        add_line(invoice_line("BOLTON", "0602", "0630", "779", "530", -25.00));
        add_line(invoice_line("BOLTON", "0520", "0620", "770", "530", 410.25, "998  ", "0528", false));
    }
    // `count` open lines of ACME of 1.00 each, numbered from 1.
    void open_lines(int count) {
        add_vendor("ACME", "ACME SUPPLY CO.");
        for (int i = 1; i <= count; ++i) add_line(invoice_line("ACME", "0601", "0630", std::to_string(i), "510", 1.00));
    }
};

TEST_F(InvoiceListing, PaidSelectedAndOpenLinesOfTwoVendorsWithTheSixTotals) {
    two_vendors();
    p.report_date.clear();  // the first report of the run asks for it
    const std::string text = run_to_file(print_invoice_listing, "NOVEMBER 30, 2026{Enter}y{Enter}Fout.txt{Enter}n");
    EXPECT_EQ(marked_lines(text), payables_golden("invoice_listing_two_vendors.txt"));
    EXPECT_EQ(p.invoice_count(), 6);
    EXPECT_TRUE(test::rows_are(con, 11, R"(
|                        Writing Invoice and Payment Listing                     |
)"));
}

TEST_F(InvoiceListing, WithoutPaidInvoicesNoPaidLinesAndNoPaidTotals) {
    two_vendors();
    EXPECT_EQ(marked_lines(run_to_file(print_invoice_listing, "n{Enter}Fout.txt{Enter}n")),
              payables_golden("invoice_listing_unpaid_only.txt"));
}

TEST_F(InvoiceListing, APageBreakOnThePrinter) {
    open_lines(53);
    EXPECT_EQ(marked_lines(run_to_printer(print_invoice_listing, "n{Enter}{Enter}")),
              payables_golden("invoice_listing_printer_pages.txt"));
}

TEST_F(InvoiceListing, APageBreakOnTheScreen) {
    open_lines(20);
    EXPECT_EQ(run_to_screen(print_invoice_listing, "n{Enter}Sxx"), payables_golden("invoice_listing_screen_pages.txt"));
}

TEST_F(InvoiceListing, WithoutHeadingsOnlyTheLines) {
    two_vendors();
    const auto lines = lines_of(run_to_file(print_invoice_listing, "y{Enter}Fout.txt{Enter}y"));
    // Six lines, then the page filled to 66 lines: no heading, no totals.
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[0].substr(0, 11), " ACME      ");
    EXPECT_EQ(lines[5].substr(0, 11), "!BOLTON    ");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[65], "");
}

TEST_F(InvoiceListing, EscAtAPauseStopsTheListing) {
    open_lines(3);
    platform.settings[printer_setting] = dir.file("printer.out");
    keys.type("n{Enter}{Enter}");
    keys.press("x");      // pressed while the first line prints
    keys.type("{Esc}");  // the key that decides
    print_invoice_listing(p);
    p.report.close();
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_EQ(test::screen_row(con, 12).substr(6, 39), "           Printing resumed - press any");
    bool crlf = false;
    const auto lines = lines_of(test::job_lines(test::read_text_file(dir.file("printer.out")), crlf));
    ASSERT_EQ(lines.size(), 7u);  // the heading and the first line
    EXPECT_EQ(lines[6].substr(0, 27), " ACME       06/01 06/30  1 ");
}

TEST_F(InvoiceListing, TheSortChosenReordersTheTableBeforeListing) {
    two_vendors();
    keys.type("y");
    EXPECT_THROW(print_invoice_listing(p), test::ScriptExhausted);
    EXPECT_TRUE(test::rows_are(con, 9, R"(
|          Enter the number to sort by or press return for no sorting:           |
|          <1> Vendor Code     <5> Account Number                                |
|          <2> Invoice Date    <6> Check Number                                  |
|          <3> Due Date        <7> Check Date                                    |
|          <4> Invoice Number  <8> Invoice Amount                                |
)"));
    const auto lines = lines_of(run_to_file(print_invoice_listing, "y8Fout.txt{Enter}n"));  // 8: by amount
    EXPECT_EQ(lines[6].substr(0, 7), " BOLTON");
    EXPECT_NE(lines[6].find("25.00-"), std::string::npos);
    EXPECT_NE(lines[11].find("2,000.00"), std::string::npos);
    EXPECT_EQ(p.invoices[1].amount, -25.00);  // the table stays sorted
}

TEST(InvoiceSort, EachKeySortsByItsColumnAndKeepsTheOrderOfEqualKeys) {
    const std::vector<InvoiceRecord> table = {
        InvoiceRecord::blank(),
        invoice_line("B", "0601", "0701", "20", "520", 5.00, "100  ", "0610"),
        invoice_line("A", "0601", "0630", "3", "510", -2.00, " pay ", "    "),
        invoice_line("C", "0501", "0701", "100", "510", 10.00, "99   ", "0605"),
        invoice_line("A", "0701", "0615", "20", "530", 5.00, "     ", "    "),
    };
    struct Case {
        char key;
        std::vector<double> order;  // amounts, which tell the lines apart with the codes
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {'1', {-2, 5, 5, 10}, {"A", "A", "B", "C"}},
        {'2', {10, 5, -2, 5}, {"C", "B", "A", "A"}},
        {'3', {5, -2, 5, 10}, {"A", "A", "B", "C"}},
        {'4', {10, 5, 5, -2}, {"C", "B", "A", "A"}},  // text order: "100" before "20" before "3"
        {'5', {-2, 10, 5, 5}, {"A", "C", "B", "A"}},
        {'6', {5, -2, 5, 10}, {"A", "A", "B", "C"}},  // blank, " pay ", then "100" before "99"
        {'7', {-2, 5, 10, 5}, {"A", "A", "C", "B"}},
        {'8', {-2, 5, 5, 10}, {"A", "B", "A", "C"}},
        {'9', {5, -2, 10, 5}, {"B", "A", "C", "A"}},  // any other key: as it was
    };
    for (const Case& c : cases) {
        std::vector<InvoiceRecord> sorted = table;
        sort_invoices(sorted, c.key);
        std::vector<double> order;
        std::vector<std::string> codes;
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            order.push_back(sorted[i].amount);
            codes.push_back(sorted[i].vendor_code.str().substr(0, 1));
        }
        EXPECT_EQ(order, c.order) << c.key;
        EXPECT_EQ(codes, c.codes) << c.key;
    }
}

}  // namespace
}  // namespace books::payables
