#include <gtest/gtest.h>

#include "ledger/income_statement.h"
#include "tests/ledger/report_books.h"

namespace books::ledger {
namespace {

using test::lines_of;

// Keys that take the proposed report date and write the report to out.txt
// with headings.
constexpr const char* to_file = "{Enter}Fout.txt{Enter}n";

class IncomeStatement : public test::ReportBooks {
protected:
    IncomeStatement() { title("100", "10", "ACME TRADING CO."); }

    // The worked example: sales, a level-0 cost carried into the next line,
    // subtotals of levels 2 and 3.
    void worked_example() {
        title("300", "31", "SALES");
        account("310", "31", "Sales", -1000.00);
        title("320", "32", "TOTAL SALES");
        title("400", "41", "COST");
        account("410", "40", "Material", 300.00);
        account("420", "41", "Labour", 200.00);
        title("430", "42", "TOTAL COST");
        title("500", "53", "GROSS PROFIT");
    }
    std::string print() { return run_to_file(print_income_statement, to_file); }

    // The lines after the 7 heading lines, without the page end's blank lines.
    std::vector<std::string> body() {
        std::vector<std::string> lines = lines_of(print());
        lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(7, lines.size()));
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
};

TEST_F(IncomeStatement, WorkedExamplePrintedToAFile) {
    worked_example();
    EXPECT_EQ(test::marked_lines(print()), test::golden("income_statement_worked_example.txt"));
    EXPECT_EQ(l.menu_choice, LedgerEntry::balance_sheet);  // the balance sheet comes next
}

TEST_F(IncomeStatement, EscAnsweringWithoutHeadingsMeansNoAndStopsNothing) {
    worked_example();
    const std::string text = run_to_file(print_income_statement, "{Enter}Fout.txt{Enter}{Esc}");
    EXPECT_EQ(test::marked_lines(text), test::golden("income_statement_worked_example.txt"));
    EXPECT_EQ(l.menu_choice, LedgerEntry::balance_sheet);
}

TEST_F(IncomeStatement, SalesBaseAndFirstProfitAndLossAccount) {
    worked_example();
    const SalesBase b = find_sales_base(l);
    EXPECT_EQ(b.first_profit_and_loss, 2);
    EXPECT_DOUBLE_EQ(b.current, 10.0);
    EXPECT_NEAR(b.year_to_date, 0.0, 1e-20);

    l.accounts.resize(2);  // the company's title account only
    EXPECT_EQ(find_sales_base(l).first_profit_and_loss, 2);  // none: one past the last
}

TEST_F(IncomeStatement, UnderlinesPercentsAndPriorYear) {
    account("300", "31", "Sales", -100.00, -200.00, 12.5);  // bases 1.00 and 2.00
    title("310", "3-", "UNDERLINE");
    account("400", "41", "Big expense", 150000.00);
    const auto lines = body();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "  Sales" + std::string(22, ' ') + "       100.00 100.00 " + "       200.00 100.00 " +
                            "  12.50 ");
    // Ten of the code's character under the last ten places of both amounts.
    EXPECT_EQ(lines[1], std::string(32, ' ') + "----------" + std::string(11, ' ') + "----------");
    // 150000% does not fit the percent column.
    EXPECT_EQ(lines[2], "  Big expense" + std::string(16, ' ') + "   150,000.00  >>>>> " + std::string(21, ' '));
}

TEST_F(IncomeStatement, ZeroAccountsAreLeftOutOnRequestButASubtotalsBlankLineStays) {
    l.params.print_zero_accounts = false;
    account("300", "31", "Sales", -100.00);
    account("310", "31", "Refunds", 100.00);
    account("320", "31", "Nothing sold", 0.0005);
    title("330", "31", "A TITLE");
    account("340", "32", "Net sales");  // collects 0.0005: left out
    account("400", "41", "Rent", 50.00);
    const auto lines = body();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 29), "  Sales" + std::string(22, ' '));
    EXPECT_EQ(lines[1].substr(0, 29), "  Refunds" + std::string(20, ' '));
    EXPECT_EQ(lines[2], "  A TITLE" + std::string(20, ' ') + std::string(42, ' '));
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4].substr(0, 29), "  Rent" + std::string(23, ' '));
}

TEST_F(IncomeStatement, LevelNineStartsANewPageWithAFreshHeading) {
    account("300", "31", "Sales", -100.00);
    account("600", "69", "Rent", 40.00);
    const auto lines = lines_of(print());
    // Heading, Sales, the blank line of level 9, blank lines to 66; then the
    // heading again, Rent as an account line, and the last page end.
    ASSERT_EQ(lines.size(), 132u);
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[66], std::string(21, ' ') + "ACME TRADING CO." + std::string(11, ' '));
    EXPECT_EQ(lines[73], "  Rent" + std::string(23, ' ') + "        40.00  40.00 " + std::string(21, ' '));
}

TEST_F(IncomeStatement, ChartWithoutProfitAndLossPrintsOnlyTheHeadingAndPageEnd) {
    account("110", "11", "Cash", 100.00, 100.00);
    account("210", "21", "Payables", -100.00, -100.00);
    const auto lines = lines_of(print());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[5], std::string(34, ' ') + "AMOUNT    PERCENT    AMOUNT    PERCENT   YR %");
    for (std::size_t i = 6; i < lines.size(); ++i) EXPECT_EQ(lines[i], "") << i;
}

// Pages on paper break only at level-9 accounts and at the end.
TEST_F(IncomeStatement, PaperHasNoAutomaticPageBreaks) {
    for (int i = 0; i < 70; ++i) account(std::to_string(300 + i), "41", "Expense", 1.00);
    const auto lines = lines_of(print());
    ASSERT_EQ(lines.size(), 77u);  // the heading and 70 lines; the page end adds nothing past line 66
    // No sales base: the percent columns stay blank.
    EXPECT_EQ(lines[7], "  Expense" + std::string(20, ' ') + "         1.00 " + std::string(7 + 21, ' '));
    EXPECT_EQ(lines[76], lines[7]);
}

TEST_F(IncomeStatement, FooterStandsOnLineSixtyOneOfThePrintedPage) {
    l.params.income_footer = "Unaudited";
    account("300", "31", "Sales", -100.00);
    const auto lines = lines_of(print());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[59], "");
    EXPECT_EQ(lines[60], "Unaudited");
}

TEST_F(IncomeStatement, EscInThePauseStopsWithoutMovingTheMenu) {
    worked_example();
    l.menu_choice = LedgerEntry::income_statement;
    keys.type(to_file);
    keys.press("x");  // pressed while printing: the pause
    keys.type("{Esc}");  // the deciding key
    print_income_statement(l);
    l.report.close();
    const auto lines = lines_of(test::read_text_file(dir.file("out.txt")));
    ASSERT_EQ(lines.size(), 8u);  // the heading and the first line
    EXPECT_EQ(lines[7].substr(0, 7), "  SALES");
    EXPECT_EQ(l.menu_choice, LedgerEntry::income_statement);
}

}  // namespace
}  // namespace books::ledger
