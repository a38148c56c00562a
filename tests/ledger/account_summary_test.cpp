#include <gtest/gtest.h>

#include "ledger/account_summary.h"
#include "ledger/ledger_files.h"
#include "ledger/ledger_shell.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/ledger/report_books.h"

namespace books::ledger {
namespace {

using test::file_of;
using test::padded;

TransactionRecord entry(const char* description, const char* ref, const char* date, const char* account, double amount) {
    return test::transaction(date, account, amount, padded(description, 21), padded(ref, 5));
}

class AccountSummary : public test::ReportBooks {
protected:
    std::vector<AccountRecord> chart = {
        test::title_account("000", padded("SUMMARY CO", 27), "  "),
        test::account("101", padded("OFFICE SUPPLIES", 27), 0, 0, "41"),
        test::account("200", padded("BANK", 27), 0, 0, "11"),
    };
    // Three periods of two-line entries, oldest first.
    std::vector<std::vector<TransactionRecord>> periods = {
        {entry("PENS", "11", "0105", "101", 10), entry("PENS", "11", "0105", "200", -10)},
        {entry("PAPER", "12", "0210", "101", 20), entry("PAPER", "12", "0210", "200", -20)},
        {entry("INK", "13", "0315", "101", 30.5), entry("INK", "13", "0315", "200", -30.5)},
    };

    int run(const std::string& script) {
        keys.type(script);
        return ledger_main(ui, {dir.path()});
    }

    // Two real new periods at start-up turn the first two periods into
    // GL2.TRN and GL1.TRN; the third is the current one.
    void make_history() {
        for (int p = 0; p < 2; ++p) {
            dir.write("LEDRA.COA", file_of(chart));  // general ledger printed: a new period may start
            dir.write("LEDRA.TRN", file_of(periods[static_cast<std::size_t>(p)]));
            ASSERT_EQ(run("xy{End}{Enter}y"), 0);
        }
        dir.write("LEDRA.COA", file_of(chart));
        dir.write("LEDRA.TRN", file_of(periods[2]));
        ASSERT_EQ(dir.read("GL2.TRN"), file_of(periods[0]));
        ASSERT_EQ(dir.read("GL1.TRN"), file_of(periods[1]));
    }
};

// Keys: title, no new period, menu entry 8 (End, Up, Up), then the summary.
const std::string to_summary = "xn{End}{Up}{Up}{Enter}";
// The transaction listing with descriptions to the file sum.txt.
const std::string listing_to_file = "{Enter}yFsum.txt{Enter}n";

TEST_F(AccountSummary, OneAccountOverTwoPastPeriodsOldestFirst) {
    make_history();
    const std::string summary = "101" "2{Enter}" "U" + listing_to_file + "{Esc}{Esc}";
    ASSERT_EQ(run(to_summary + summary + "{End}{Enter}y"), 0);
    const std::string text = test::read_text_file(dir.file("sum.txt"));
    const std::vector<std::string> lines = test::lines_of(text);
    const std::vector<std::string> expected = {
        std::string(23, ' ') + "SUMMARY CO                 ",  // 27 characters as stored, in 50 columns
        std::string(23, ' ') + "TRANSACTION LISTING",
        std::string(23, ' ') + "AS OF NOVEMBER 30, 2026",
        "",
        "   DESCRIPTION              REF #    DATE     ACCT #      AMOUNT",
        std::string(79, '='),
        "  FOR: OFFICE SUPPLIES            ",
        "",
        "   PENS                     11       01-05     101        10.00 ",
        "   PAPER                    12       02-10     101        20.00 ",
        "   INK                      13       03-15     101        30.50 ",
        "",
        "   3 TRANSACTIONS         60.50  NET",
    };
    ASSERT_GE(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    // Blank lines fill the page to 66 lines.
    EXPECT_EQ(lines.size(), 66u);

    // The current transactions are back in memory and on disk as they were.
    EXPECT_EQ(dir.read("LEDRA.TRN"), file_of(periods[2]));
}

TEST_F(AccountSummary, AllAccountsWithPeriodsOutOfRangeReadsEveryHistoryFile) {
    make_history();
    // "-3" and 99 both mean every period kept; lower-case "all" is ALL.
    const std::string summary = "all" "-3" "U" + listing_to_file + "{Esc}{Esc}";
    ASSERT_EQ(run(to_summary + summary + "{End}{Enter}y"), 0);
    const std::vector<std::string> lines = test::lines_of(test::read_text_file(dir.file("sum.txt")));
    ASSERT_GE(lines.size(), 18u);
    EXPECT_EQ(lines[6], "");  // no "FOR:" line for all accounts
    EXPECT_EQ(lines[7], "   PENS                     11       01-05     101        10.00 ");
    EXPECT_EQ(lines[9], "  " + std::string(63, '-'));  // a balanced entry is complete
    EXPECT_EQ(lines[14], "   INK                      13       03-15     200        30.50-");
    EXPECT_EQ(lines[15], "  " + std::string(63, '-'));
    EXPECT_EQ(lines[17], "   6 TRANSACTIONS          0.00  NET");
}

TEST_F(AccountSummary, NotANumberReadsOnlyTheCurrentPeriodAndTitlesBeep) {
    make_history();
    // "000" is a title account: a beep and the field again.
    const std::string summary = "000" "101" "x{Enter}" "U" + listing_to_file + "{Esc}{Esc}";
    ASSERT_EQ(run(to_summary + summary + "{End}{Enter}y"), 0);
    EXPECT_EQ(platform.beeps, 1);
    const std::vector<std::string> lines = test::lines_of(test::read_text_file(dir.file("sum.txt")));
    EXPECT_EQ(lines[8], "   INK                      13       03-15     101        30.50 ");
    EXPECT_EQ(lines[10], "   1 TRANSACTIONS         30.50  NET");
}

TEST_F(AccountSummary, TooManyTransactionsStopsAndKeepsTheCurrentOnes) {
    dir.write("LEDRA.COA", file_of(chart));
    dir.write("LEDRA.TRN", file_of(periods[2]));
    dir.write("GL1.TRN", file_of(std::vector<TransactionRecord>(5991, periods[0][0])));
    bool told = false;
    keys.before_read = [&] { told = told || con.row_text(12).find("Not Enough Memory Available") == 23; };
    // The 5991 of GL1.TRN plus 10 are above 6000: the
    // message, a key, and back at the menu, which ends at once.
    ASSERT_EQ(run(to_summary + "ALL" "1{Enter}" " " "{End}{Enter}y"), 0);
    EXPECT_TRUE(told);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(dir.read("LEDRA.TRN"), file_of(periods[2]));  // saved from memory at the end
}

}  // namespace
}  // namespace books::ledger
