#include <gtest/gtest.h>

#include "common/printer.h"
#include "ledger/general_ledger_report.h"
#include "tests/ledger/report_books.h"

namespace books::ledger {
namespace {

using test::lines_of;

constexpr const char* to_file = "{Enter}Fout.txt{Enter}n";

class GeneralLedger : public test::ReportBooks {
protected:
    GeneralLedger() { title("100", "10", "ACME TRADING CO."); }

    // An account with year-to-date balance 500.00, a current entry on day
    // 15 and an opening entry on day 85; a second account with the other
    // side of the sale.
    void opening_entry_books() {
        account("110", "11", "Cash", 100.00, 500.00);
        account("400", "31", "Sales", -100.00, -100.00);
        transaction("Cash sale", "1001", "0615", "110", 100.00);
        transaction("Cash sale", "1001", "0615", "400", -100.00);
        transaction("Opening adjustment", "J1", "0685", "110", -40.00);
    }
    std::string print(bool from_summary = false) {
        return run_to_file([&](Ledger& books) { print_general_ledger(books, from_summary); }, to_file);
    }
};

TEST_F(GeneralLedger, OpeningEntryGoesUnderOpeningBalanceAndOutOfThePeriod) {
    opening_entry_books();
    EXPECT_EQ(test::marked_lines(print()), test::golden("general_ledger_opening_entry.txt"));
    EXPECT_EQ(l.menu_choice, LedgerEntry::income_statement);  // the income statement comes next
}

TEST_F(GeneralLedger, ChartOfTitlesOnlyPrintsTheHeadingAndThreeZeroTotals) {
    const auto lines = lines_of(print());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], std::string(37, ' ') + "         0.00 " + "        0.00 " + "          0.00 ");
    EXPECT_EQ(lines[8], "");
}

TEST_F(GeneralLedger, AccountWithoutTransactionsClosesAtItsOpeningBalance) {
    account("110", "11", "Cash", 0, 1234.5);
    const auto lines = lines_of(print());
    EXPECT_EQ(lines[6], "BALFWD 110 Cash" + std::string(24, ' ') + "   1,234.50 ");
    EXPECT_EQ(lines[7], std::string(50, ' ') + "         0.00 *     1,234.50 ");
}

TEST_F(GeneralLedger, PagesAreNumberedAndHeadingsRepeat) {
    account("110", "11", "Cash", 0, 0);
    for (int i = 0; i < 60; ++i) transaction("Entry", "", "0601", "110", 1.00);
    const auto lines = lines_of(print());
    // BALFWD is line 7; transaction lines 8.. until the count passes 58.
    EXPECT_EQ(lines[0].substr(71), "PAGE 1");
    EXPECT_EQ(lines[57].substr(0, 5), "06-01");  // the count is 58: still on page 1
    EXPECT_EQ(lines[58].substr(0, 5), "06-01");  // 59: greater than 57 + 1, the page ends
    EXPECT_EQ(lines[59], "");                     // blank lines to 66
    EXPECT_EQ(lines[66].substr(71), "PAGE 2");
    EXPECT_EQ(lines[72].substr(0, 5), "06-01");
}

TEST_F(GeneralLedger, WithoutHeadingsNothingButTheLines) {
    opening_entry_books();
    const std::string text = run_to_file([](Ledger& books) { print_general_ledger(books, false); },
                                         "{Enter}Fout.txt{Enter}y");
    const auto lines = lines_of(text);
    ASSERT_EQ(lines.size(), 9u);  // 7 account lines, a blank line and the totals
    EXPECT_EQ(lines[0].substr(0, 6), "BALFWD");
}

// Which runs mark the general ledger printed: only a printer run from the
// menu that reaches its end (and whose job the printer takes).
TEST_F(GeneralLedger, OnlyAFinishedPrinterRunFromTheMenuMarksItPrinted) {
    opening_entry_books();
    platform.settings[printer_setting] = dir.file("printer.out");
    struct Case {
        const char* name;
        const char* keys;
        bool from_summary;
        bool printed;
    };
    const Case cases[] = {
        {"printer", "{Enter}{Enter}", false, true},
        {"printer from the summary", "{Enter}{Enter}", true, false},
        {"screen", "{Enter}Sx", false, false},  // x: the pause at the page end
        {"file", to_file, false, false},
        {"Esc at the destination", "{Enter}{Esc}", false, false},
    };
    for (const Case& c : cases) {
        l.gl_printed = false;
        keys.type(c.keys);
        print_general_ledger(l, c.from_summary);
        l.report.close();
        EXPECT_EQ(l.gl_printed, c.printed) << c.name;
        EXPECT_EQ(keys.remaining(), 0u) << c.name;
    }
    // The printer got two jobs, each ending its lines with CR LF.
    const std::string job = test::read_text_file(dir.file("printer.out"));
    EXPECT_EQ(job.substr(0, 34), "ACME TRADING CO.                GE");
    EXPECT_NE(job.find("BALFWD 110 Cash" + std::string(24, ' ') + "     440.00 \r\n"), std::string::npos);
    EXPECT_EQ(job.size() % 2, 0u);
    EXPECT_EQ(job.substr(0, job.size() / 2), job.substr(job.size() / 2));
}

TEST_F(GeneralLedger, EscInAPauseStopsBeforeTheTotalsAndChangesNothing) {
    opening_entry_books();
    platform.settings[printer_setting] = dir.file("printer.out");
    l.gl_printed = false;
    l.menu_choice = LedgerEntry::general_ledger;
    keys.type("{Enter}{Enter}");
    keys.press("x");
    keys.type("{Esc}");
    print_general_ledger(l, false);
    l.report.close();
    EXPECT_FALSE(l.gl_printed);
    EXPECT_EQ(l.menu_choice, LedgerEntry::general_ledger);
    const std::string job = test::read_text_file(dir.file("printer.out"));
    EXPECT_EQ(job.find("400.00         0.00"), std::string::npos);  // no totals
}

TEST_F(GeneralLedger, APrinterThatFailsKeepsTheJobAndLeavesItUnprinted) {
    opening_entry_books();
    platform.settings[printer_setting] = "|echo out of paper >&2; exit 3";
    l.gl_printed = false;
    keys.type("{Enter}{Enter}x");  // x: the key after the message
    print_general_ledger(l, false);
    EXPECT_FALSE(l.gl_printed);
    EXPECT_EQ(test::screen_row(con, 20).substr(2, 44), "The printer did not take the report: out of ");
    EXPECT_EQ(test::screen_row(con, 21).substr(2, 38), "The report is kept in the file ledra-p");
    const std::string kept = test::read_text_file(dir.file("ledra-print-1.prn"));
    EXPECT_EQ(kept.substr(0, 16), "ACME TRADING CO.");
    EXPECT_EQ(keys.remaining(), 0u);
}

}  // namespace
}  // namespace books::ledger
