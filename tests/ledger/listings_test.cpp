/*
 * Tests the chart and transaction listings through the ReportBooks fixture, which builds the
 * books, answers the report's questions from a typed script, sends the output to out.txt and
 * returns its text. Lines are checked at fixed positions in the page layout: 66-line pages, the
 * heading before the detail lines, one or two columns, and a sign written after each amount. The
 * last tests print to the screen, where each full page waits for a key, and sort the transactions
 * by several keys.
 */
#include <gtest/gtest.h>

#include "ledger/listings.h"
#include "tests/ledger/report_books.h"

namespace books::ledger {
namespace {

using test::lines_of;

class Listings : public test::ReportBooks {
protected:
    // Eleven accounts in number order, five of them titles.
    void eleven_accounts() {
        title("100", "10", "ACME TRADING CO.");
        account("110", "11", "Cash");
        account("120", "11", "Receivables");
        title("190", "14", "TOTAL ASSETS");
        account("210", "21", "Payables");
        title("290", "24", "TOTAL LIABILITIES");
        title("300", "31", "SALES");
        account("310", "31", "Sales");
        account("410", "41", "Material");
        account("420", "41", "Labour");
        title("500", "53", "GROSS PROFIT");
    }
    // The chart listing to out.txt; `balances` answers the first question,
    // `headings` the last.
    std::string chart(char balances, char headings = 'n') {
        return run_to_file(print_chart_listing, std::string("{Enter}") + balances + "Fout.txt{Enter}" + headings);
    }
    // The same answers as chart, the first one choosing whether descriptions are printed; "ALL"
    // lists the transactions of every account.
    std::string transactions(char descriptions, char headings = 'n') {
        return run_to_file([](Ledger& b) { print_transaction_listing(b, "ALL"); },
                           std::string("{Enter}") + descriptions + "Fout.txt{Enter}" + headings);
    }
};

TEST_F(Listings, ChartInTwoColumnsFillsTheLeftColumnFirst) {
    eleven_accounts();
    // marked_lines and the stored expected file fix the whole layout, the left column filled
    // before the right.
    EXPECT_EQ(test::marked_lines(chart('n')), test::golden("chart_listing_two_columns.txt"));
}

TEST_F(Listings, ChartWithBalancesMarksTitlesAndTotalsTheRest) {
    title("100", "10", "ACME TRADING CO.");
    account("110", "11", "Cash", 1234.5, 2000.00);
    account("210", "21", "Payables", -34.5, -0.0005);
    const auto lines = lines_of(chart('y'));
    // One page, padded to 66 lines.
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[3], "ACCT CODE  DESCRIPTION                  CURRENT    YEAR TO DATE");
    // A title shows an asterisk in each balance column and takes no part in the total.
    EXPECT_EQ(lines[7], "100    10  " + test::padded("ACME TRADING CO.", 27) + "        *           *   ");
    EXPECT_EQ(lines[8], "110    11  " + test::padded("Cash", 27) + "    1234.50     2000.00 ");
    // Negatives carry a trailing minus; -0.0005 rounds to 0.00 and prints with no sign.
    EXPECT_EQ(lines[9], "210    21  " + test::padded("Payables", 27) + "      34.50-       0.00 ");
    EXPECT_EQ(lines[10], "");
    // 1234.50 - 34.50 = 1200.00, and 2000.00 - 0.0005 = 1999.9995, printed as 2000.00.
    EXPECT_EQ(lines[11], "TOTAL ALL ACCOUNTS" + std::string(24, ' ') + "1200.00     2000.00 ");
    EXPECT_EQ(lines[12], "");  // the page is filled to 66 lines
}

// Balances that fill their 11 columns stand one blank from the description
// and from the sign before them; the line grows by a column for each.
TEST_F(Listings, ChartBalancesThatFillTheirColumnsStandApart) {
    // Both balances fill all 11 columns: 12345678.90 and 10000000.00.
    account("310", "31", "Accumulated Depreciation Eq", -12345678.90, 10000000.00);
    const auto lines = lines_of(chart('y'));
    EXPECT_EQ(lines[7], "310    31  Accumulated Depreciation Eq 12345678.90- 10000000.00 ");
    // The current total ends where it always does, its four extra digits taking four of the 24
    // blanks, while the year-to-date figure moves one column right for the blank after the sign.
    EXPECT_EQ(lines[9], "TOTAL ALL ACCOUNTS" + std::string(20, ' ') + "12345678.90- 10000000.00 ");
}

TEST_F(Listings, FullChartPagesHoldOneHundredAndFourAccounts) {
    for (int i = 0; i < 110; ++i) account(std::to_string(100 + i), "11", "Account " + std::to_string(i + 1));
    const auto lines = lines_of(chart('n'));
    // Two pages of 66 lines.
    ASSERT_EQ(lines.size(), 132u);
    // Page 1: accounts 1-52 on the left, 53-104 on the right.
    EXPECT_EQ(lines[7].substr(0, 3), "100");
    // The right column's number sits at column 37, right-aligned in six characters.
    EXPECT_EQ(lines[7].substr(37, 6), "   152");
    // lines[58] is the 52nd detail line, 7 + 51: 52 accounts per column, 104 per page.
    EXPECT_EQ(lines[58].substr(0, 3), "151");
    EXPECT_EQ(lines[58].substr(37, 6), "   203");
    EXPECT_EQ(lines[59], "");
    // Page 2: the last six, three and three.
    EXPECT_EQ(lines[73].substr(0, 3), "204");
    EXPECT_EQ(lines[73].substr(37, 6), "   207");
    EXPECT_EQ(lines[75].substr(37, 6), "   209");
    EXPECT_EQ(lines[76], "");
}

TEST_F(Listings, WithoutHeadingsAChartIsOneRunWithNothingRepeated) {
    for (int i = 0; i < 110; ++i) account(std::to_string(100 + i), "11", "Account " + std::to_string(i + 1));
    const auto lines = lines_of(chart('n', 'y'));
    ASSERT_EQ(lines.size(), 55u);  // 55 left, 55 right, no page ends
    EXPECT_EQ(lines[0].substr(0, 3), "100");
    // The 110 split evenly: 100 to 154 on the left, 155 to 209 on the right.
    EXPECT_EQ(lines[0].substr(37, 6), "   155");
    EXPECT_EQ(lines[54].substr(37, 6), "   209");
}

TEST_F(Listings, EmptyChartPrintsTheHeadingOnly) {
    const auto lines = lines_of(chart('n'));
    ASSERT_EQ(lines.size(), 66u);
    // The detail area stays empty and the page is still padded to 66 lines.
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
}

TEST_F(Listings, TransactionsWithDescriptionsSeparateEachBalancedEntry) {
    title("100", "10", "ACME TRADING CO.");
    transaction("Rent", "1001", "0601", "520", 100.00);
    transaction("Rent", "1001", "0601", "110", -100.00);
    transaction("Sale", "", "0603", "110", 50.00);
    transaction("Sale", "", "0603", "310", -30.00);
    transaction("Sale", "", "0603", "320", -20.00);
    const auto lines = lines_of(transactions('y'));
    EXPECT_EQ(lines[4], "   DESCRIPTION              REF #    DATE     ACCT #      AMOUNT");
    EXPECT_EQ(lines[7], "   Rent                     1001     06-01     520       100.00 ");
    EXPECT_EQ(lines[8], "   Rent                     1001     06-01     110       100.00-");
    // 100.00 - 100.00 comes to zero, so a dashed line closes the Rent entry; the Sale's 50.00 -
    // 30.00 - 20.00 closes the same way at lines[13].
    EXPECT_EQ(lines[9], "  " + std::string(63, '-'));
    EXPECT_EQ(lines[12].substr(0, 8), "   Sale ");
    EXPECT_EQ(lines[13], lines[9]);
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "   5 TRANSACTIONS          0.00  NET");
    EXPECT_EQ(l.menu_choice, LedgerEntry::general_ledger);  // the general ledger comes next
}

TEST_F(Listings, AnUnbalancedListNeverDrawsTheSeparator) {
    title("100", "10", "ACME TRADING CO.");
    transaction("Rent", "1001", "0601", "520", 100.00);
    // 100.00 - 99.00 leaves 1.00 open, so the list never balances and no entry is closed.
    transaction("Rent", "1001", "0601", "110", -99.00);
    const std::string text = transactions('y');
    EXPECT_EQ(text.find("---"), std::string::npos);
    EXPECT_NE(text.find("   2 TRANSACTIONS          1.00  NET"), std::string::npos);
}

TEST_F(Listings, TransactionsInTwoColumns) {
    title("100", "10", "ACME TRADING CO.");
    transaction("Rent", "1001", "0601", "520", 1234.56);
    transaction("Rent", "1001", "0601", "110", -1234.56);
    transaction("Sale", "", "0603", "110", 50.00);
    const auto lines = lines_of(transactions('n'));
    EXPECT_EQ(lines[4], "REF #   DATE    ACCT #      AMOUNT          REF #   DATE    ACCT #      AMOUNT");
    // Two on the left, the third on the right of the first line.
    EXPECT_EQ(lines[7], "1001    06-01    520      1,234.56 " + std::string(14, ' ') + "   06-03    110         50.00 ");
    EXPECT_EQ(lines[8], "1001    06-01    110      1,234.56-");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "   3 TRANSACTIONS         50.00  NET");
}

TEST_F(Listings, NoTransactionsInTwoColumnsGivesTheHeadingAndAZeroTotal) {
    title("100", "10", "ACME TRADING CO.");
    const auto lines = lines_of(transactions('n'));
    ASSERT_EQ(lines.size(), 66u);
    // No detail lines; the total still prints after its blank line.
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "   0 TRANSACTIONS          0.00  NET");
}

TEST_F(Listings, OneAccountsTransactionsNameItInTheHeading) {
    title("100", "10", "ACME TRADING CO.");
    account("110", "11", "Cash");
    // The heading names the account at found_slot, set here to slot 2 where Cash stands, as a
    // lookup for 110 would leave it.
    l.found_slot = 2;
    const auto lines = lines_of(run_to_file([](Ledger& b) { print_transaction_listing(b, "110"); },
                                            "{Enter}yFout.txt{Enter}n"));
    EXPECT_EQ(lines[6], "  FOR: " + test::padded("Cash", 27));
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "");  // the total's blank line
    EXPECT_EQ(lines[9], "   0 TRANSACTIONS          0.00  NET");
    EXPECT_EQ(lines.size(), 66u);
}

TEST_F(Listings, OnTheScreenEveryPageWaitsAndEscStops) {
    title("100", "10", "ACME TRADING CO.");
    for (int i = 1; i <= 20; ++i) transaction("Entry " + std::to_string(i), "", "0601", "110", i);
    std::vector<std::string> pauses;  // rows 22 and 24 whenever the report waits
    // Runs before every key read and records rows 22 and 24 only while the report is on the
    // screen, so each entry is one pause.
    keys.before_read = [&] {
        if (l.report.on_screen()) pauses.push_back(test::screen_row(con, 22) + "|" + test::screen_row(con, 24));
    };
    l.menu_choice = LedgerEntry::transaction_listing;
    // The same answers as for a file, with S in place of the file name, then Esc at the first
    // pause.
    keys.type("{Enter}yS{Esc}");  // Esc at the first page end
    print_transaction_listing(l, "ALL");
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_EQ(l.menu_choice, LedgerEntry::transaction_listing);  // stopped: the menu stays
    ASSERT_EQ(pauses.size(), 1u);
    // The heading's 7 lines and 16 transactions make 23 lines: more than 22.
    EXPECT_EQ(pauses[0].substr(0, 11), "   Entry 16");
    // Index 81 is past the 80 characters of row 22 and the bar, where row 24 begins.
    EXPECT_EQ(pauses[0].substr(81, 66), "         Pausing..Press <Esc> to quit - any other key to continue.");

    l.report.close();
    pauses.clear();
    keys.type("{Enter}ySxx");  // on to the second page, and past the last page end
    print_transaction_listing(l, "ALL");
    EXPECT_EQ(keys.remaining(), 0u);
    // Two pauses: one at the first page end and one after the last entry.
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(test::screen_row(con, 0), std::string(80, ' '));  // cleared after the last pause
    EXPECT_EQ(l.menu_choice, LedgerEntry::general_ledger);
}

TEST_F(Listings, SortByEachKeyMovesOnlyStrictlyGreaterKeys) {
    transaction("Coffee", "30", "1231", "200", 1.0);
    transaction("Apples", "10", "0105", "300", 2.0);
    transaction("Bread", "20", "0105", "100", 3.0);
    transaction("Apples", "05", "0701", "100", 4.0);
    struct Case {
        const char* keys;
        std::vector<double> order;  // by amount
    };
    // T orders by description, d by date, C by reference and A by account; any other key, such as
    // x, leaves the list as entered. A keeps 3.00 before 4.00 on account 100, while d puts 3.00
    // before 2.00 on their shared date, so equal keys are not sure to keep their order.
    const Case cases[] = {
        {"T", {2.0, 4.0, 3.0, 1.0}},
        {"d", {3.0, 2.0, 4.0, 1.0}},  // equal dates: the gaps' moves decide
        {"C", {4.0, 2.0, 3.0, 1.0}},
        {"A", {3.0, 4.0, 1.0, 2.0}},
        {"x", {1.0, 2.0, 3.0, 4.0}},
    };
    const auto before = l.transactions;
    for (const Case& c : cases) {
        // Each case starts from the list as entered.
        l.transactions = before;
        keys.type(c.keys);
        sort_transactions(l);
        std::vector<double> got;
        for (long i = 1; i <= l.transaction_count(); ++i) got.push_back(l.transactions[static_cast<std::size_t>(i)].amount);
        EXPECT_EQ(got, c.order) << c.keys;
        EXPECT_TRUE(test::rows_are(con, 12, R"(
|                                   Sorting...                                   |
)"));
    }
}

}  // namespace
}  // namespace books::ledger
