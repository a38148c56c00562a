#include <gtest/gtest.h>

#include <filesystem>


#include "ledger/account_summary.h"
#include "ledger/ledger_command.h"
#include "ledger/ledger_files.h"
#include "ledger/ledger_shell.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/ledger/report_books.h"
#include "tests/support/command_run.h"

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
            ASSERT_EQ(run("xy {End}{Enter}y"), 0);  // a key after the copy's folder is shown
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

// From the command line each report is the file the menu entry writes with
// headings for the same choices, and it saves nothing first.
TEST_F(AccountSummary, CommandLineWritesWhatTheMenuEntryWrites) {
    make_history();
    struct Case {
        std::string summary;  // keys from the account field to the report's file
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"101" "2{Enter}" "U" "{Enter}y" "Fsum.txt{Enter}n",
         {"--report", "account-summary", "--account", "101", "--periods", "2"}},
        {"all" "{Enter}" "U" "{Enter}n" "Fsum.txt{Enter}n", {"--report", "account-summary-two-columns", "--periods", "0"}},
        {"ALL" "99" "S" "T" "{Enter}y" "Fsum.txt{Enter}n", {"--report", "account-summary", "--sort", "description"}},
        {"200" "1{Enter}" "S" "C" "{Enter}n" "Fsum.txt{Enter}n",
         {"--report=account-summary-two-columns", "--account=200", "--periods=1", "--sort=check"}},
        {"ALL" "1{Enter}" "G" "{Enter}" "Fsum.txt{Enter}n", {"--report", "account-summary-general-ledger", "--periods", "1"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.file("sum.txt"));
        ASSERT_EQ(run(to_summary + c.summary + "{Esc}{Esc}" "{End}{Enter}y"), 0);
        const std::string menu = test::read_text_file(dir.file("sum.txt"));
        const std::vector<std::uint8_t> saved_chart = dir.read("LEDRA.COA"), current = dir.read("LEDRA.TRN");
        std::vector<std::string> args = c.args;
        args.push_back(dir.path());
        const test::CommandOutcome o = test::run_command_line(command_program, args, platform);
        EXPECT_EQ(o.code, 0) << o.error;
        EXPECT_GT(menu.size(), 300u) << c.args[1];
        EXPECT_EQ(o.out, menu) << c.args[1];
        EXPECT_EQ(dir.read("LEDRA.COA"), saved_chart);
        EXPECT_EQ(dir.read("LEDRA.TRN"), current);
    }
}

TEST_F(AccountSummary, CommandLineSortsOneAccountOverEveryPeriodKept) {
    make_history();
    // Oldest first PENS, PAPER, INK; by description the other way round.
    // No heading, no total, no separator: account 101 alone never balances.
    const test::CommandOutcome o = test::run_command_line(
        command_program,
        {"--report", "account-summary", "--account", "101", "--sort", "description", "--without-headings", dir.path()},
        platform);
    EXPECT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(o.out,
              "   INK                      13       03-15     101        30.50 \n"
              "   PAPER                    12       02-10     101        20.00 \n"
              "   PENS                     11       01-05     101        10.00 \n");
}

// The history files are read with the rest of the books as one set: when a
// new period renames them while the summary reads, it reads them again.
TEST_F(AccountSummary, CommandLineReadsTheHistoryAgainWhenItChanged) {
    make_history();
    const std::vector<std::uint8_t> new_gl1 = file_of(std::vector<TransactionRecord>{entry("STAMPS", "14", "0220", "101", 5)});
    const std::size_t waits = platform.delays.size();
    test::CommandOutcome o;
    {
        // GL1.TRN has been read; before the current file is, it is replaced.
        test::BeforeFirstOpen new_period("LEDRA.TRN", [&] {
            dir.write("GL1.NEW", new_gl1);
            std::filesystem::rename(dir.file("GL1.NEW"), dir.file("GL1.TRN"));
        });
        o = test::run_command_line(
            command_program, {"--report", "account-summary", "--account", "101", "--without-headings", dir.path()}, platform);
        EXPECT_TRUE(new_period.done);
    }
    EXPECT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(platform.delays.size(), waits + 1);  // one wait, one more read
    EXPECT_EQ(o.out,
              "   PENS                     11       01-05     101        10.00 \n"
              "   STAMPS                   14       02-20     101         5.00 \n"
              "   INK                      13       03-15     101        30.50 \n");
}

}  // namespace
}  // namespace books::ledger
