// The check listing: a listing sorted by check number to a file against a
// golden file worked out by hand, several lines for the lines of one check
// that are not together, the report date asked once, and where the menu
// goes afterwards.
#include <gtest/gtest.h>

#include "payables/check_listing.h"
#include "tests/payables/payables_books.h"

namespace books::payables {
namespace {

using test::line;
using test::vendor_at;

// Paid lines of three checks (the vendor of check 99 has been deleted),
// an open line and a selected one, in no useful order.
std::vector<InvoiceRecord> paid_lines() {
    return {line("ACME", "1120", "A-1", "510", 100.00, "1001", "1201"),
            line("BAKER", "1121", "B-1", "520", 40.00, "1002", "1203"),
            line("ACME", "1122", "A-2", "510", 25.50, "1001", "1201"),
            line("ACME", "1123", "A-3", "510", 10.00),
            line("BAKER", "1124", "B-2", "520", 5.00, " pay "),
            line("GONE", "1101", "G-1", "510", 7.00, "99", "1130")};
}

struct Listing : test::PayablesBooks {
    Listing()
        : PayablesBooks({vendor_at("ACME", "ACME SUPPLY", "1 MAIN ST", "SPRINGFIELD"),
                         vendor_at("BAKER", "BAKER & SONS", "2 OAK AVE", "SHELBYVILLE")},
                        paid_lines()) {
        p.menu_choice = PayablesEntry::check_listing;
    }
    // The listing and the shell's close of the report output after it.
    void list(const std::string& script) {
        run(check_listing, script);
        p.report.close();
    }
    std::string file() const { return test::marked_lines(test::read_text_file(dir.file("checks.txt"))); }
};

TEST(CheckListing, SortedByCheckNumberOneLinePerCheckThenTheTotal) {
    Listing l;
    l.list("DECEMBER 12, 2026{Enter}6fchecks.txt{Enter}n");
    EXPECT_EQ(l.file(), test::payables_golden("check_listing_by_number.txt"));
    EXPECT_EQ(l.p.menu_choice, PayablesEntry::invoice_listing);
    // The sort stays: the lines of each check together, by check number.
    EXPECT_EQ(l.at(3).check_field, "1001 ");
    EXPECT_EQ(l.at(4).check_field, "1001 ");

    // The report date is asked once a run: Enter is the sort question's now.
    l.list("{Enter}fchecks.txt{Enter}n");
    EXPECT_EQ(l.file(), test::payables_golden("check_listing_by_number.txt"));
}

TEST(CheckListing, LinesOfOneCheckApartGiveALineEachWithoutHeadings) {
    Listing l;
    l.p.report_date = "NOW";
    l.list("{Enter}fchecks.txt{Enter}y");
    EXPECT_EQ(l.file(), "ACME SUPPLY                       1001         12/01       100.00 |\n"
                        "BAKER & SONS                      1002         12/03        40.00 |\n"
                        "ACME SUPPLY                       1001         12/01        25.50 |\n"
                        "GONE                              99           11/30         7.00 |\n");
    EXPECT_EQ(l.p.menu_choice, PayablesEntry::check_listing);  // ran to its end without headings
}

TEST(CheckListing, EscAtTheDestinationListsNothingAndMovesTheMenuOn) {
    Listing l;
    l.p.report_date = "NOW";
    l.list("{Enter}{Esc}");
    EXPECT_FALSE(l.dir.exists("checks.txt"));
    EXPECT_EQ(l.p.menu_choice, PayablesEntry::invoice_listing);
    EXPECT_FALSE(l.dir.exists("printer.out"));
}

}  // namespace
}  // namespace books::payables
