#include <gtest/gtest.h>

#include <algorithm>

#include "ledger/ledger_command.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/ledger/report_books.h"
#include "tests/support/command_run.h"

namespace books::ledger {
namespace {

using test::padded;

// Small books for the exports, saved as files: a title, four accounts (one
// with a comma, one with a colon and two blanks in its description), an
// opening-balance entry, two balanced entries and an unbalanced end, with
// transactions on accounts the chart does not have.
struct LedgerExports : ::testing::Test {
    LedgerExports() {
        platform.date = {2027, 1, 5};
        auto account = [](std::string number, std::string code, std::string description, double current, double ytd,
                          double prior = 0) {
            AccountRecord a = test::account(number, padded(description, 27), current, ytd, code);
            a.prior_percent = prior;
            return a;
        };
        AccountRecord company = test::title_account("001", padded("TEST CO", 27));
        dir.write("LEDRA.COA", test::file_of(std::vector<AccountRecord>{
                                   company, account("110", "11", "Cash", 270.00, 1500.00),
                                   account("210", "21", "Payables, trade", 0, -400.00),
                                   account("310", "31", "Sales", -500.00, -1100.00, 12.5),
                                   account("520", "61", "Rent:  office", 200.00, 0)}));
        auto line = [](std::string description, std::string ref, std::string date, std::string acct, double amount) {
            return test::transaction(date, acct, amount, padded(description, 21), padded(ref, 5));
        };
        dir.write("LEDRA.TRN", test::file_of(std::vector<TransactionRecord>{
                                   line("Opening balance", "OPEN", "1180", "110", 1000.00),
                                   line("Opening balance", "OPEN", "1180", "210", -1000.00),
                                   line("Old", "", "1185", "888", 75.00),
                                   line("Sale", "17", "1105", "110", 500.00),
                                   line("Sale", "17", "1105", "310", -500.00),
                                   line("Rent", "18", "1207", "520", 200.00),
                                   line("Paid rent", "18", "1208", "110", -200.00),
                                   line("Unknown", "", "0103", "999", 50.00),
                                   line("Cash", "", "0103", "110", -30.00)}));
    }
    std::string run(std::vector<std::string> args) {
        args.push_back(dir.path());
        const test::CommandOutcome o = test::run_command_line(command_program, args, platform);
        EXPECT_EQ(o.code, 0) << o.error;
        return o.out;
    }
    test::TempDir dir;
    test::TestPlatform platform;
};

TEST_F(LedgerExports, ChartAndTransactionsAsCsv) {
    EXPECT_EQ(run({"--export", "csv"}),
              "number,code,description,title,prior_year_percent,current_balance,year_to_date_balance\r\n"
              "001,10,TEST CO,yes,0.00,,\r\n"
              "110,11,Cash,no,0.00,270.00,1500.00\r\n"
              "210,21,\"Payables, trade\",no,0.00,0.00,-400.00\r\n"
              "310,31,Sales,no,12.50,-500.00,-1100.00\r\n"
              "520,61,Rent:  office,no,0.00,200.00,0.00\r\n");
    EXPECT_EQ(run({"--export", "csv", "--table", "transactions"}),
              "description,reference,date,account,amount,opening\r\n"
              "Opening balance,OPEN,11-80,110,1000.00,yes\r\n"
              "Opening balance,OPEN,11-80,210,-1000.00,yes\r\n"
              "Old,,11-85,888,75.00,yes\r\n"
              "Sale,17,11-05,110,500.00,no\r\n"
              "Sale,17,11-05,310,-500.00,no\r\n"
              "Rent,18,12-07,520,200.00,no\r\n"
              "Paid rent,18,12-08,110,-200.00,no\r\n"
              "Unknown,,01-03,999,50.00,no\r\n"
              "Cash,,01-03,110,-30.00,no\r\n");
}

TEST_F(LedgerExports, JournalOfBalancedEntries) {
    // Brought forward: year to date less the current lines (110: 1500 - 270;
    // 310: -1100 + 500; 520: 0 - 200), with the opening line of account 888;
    // they sum to 105.00. December is last year's, January this year's.
    EXPECT_EQ(run({"--export", "journal"}),
              "; TEST CO: the general ledger as a journal, written 2027/01/05.\n"
              "; The dates carry the year of the last twelve months up to that day.\n"
              "\n"
              "2026/11/01 Opening balances\n"
              "    110 Cash  1230.00\n"
              "    210 Payables, trade  -400.00\n"
              "    310 Sales  -600.00\n"
              "    520 Rent- office  -200.00\n"
              "    888 (not in the chart)  75.00\n"
              "    Out of balance  -105.00\n"
              "\n"
              "2026/11/05 (17) Sale\n"
              "    110 Cash  500.00\n"
              "    310 Sales  -500.00\n"
              "\n"
              "2026/12/07 (18) Rent\n"
              "    520 Rent- office  200.00\n"
              "    110 Cash  -200.00  ; Paid rent [2026/12/08]\n"
              "\n"
              "2027/01/03 Unknown\n"
              "    999 (not in the chart)  50.00\n"
              "    110 Cash  -30.00  ; Cash\n"
              "    Out of balance  -20.00\n"
              "\n");
}

// An amount no journal can hold (all six bytes FF: the largest magnitude,
// negative) is a damaged record: the journal names it and is not written.
// Its text has the 12 significant digits of 2^127 - 2^87, then zeros.
TEST_F(LedgerExports, JournalRefusesAnAmountOutOfRange) {
    std::vector<std::uint8_t> bytes = dir.read("LEDRA.TRN");
    const std::size_t amount_at = bytes.size();  // found below: the 6 bytes of 500.00 in record 4
    const Real48Bytes five_hundred = encode_real48(500.00);
    std::size_t at = amount_at;
    for (std::size_t i = 3 * TransactionRecord::size; i + 6 <= 4 * TransactionRecord::size; ++i)
        if (std::equal(five_hundred.begin(), five_hundred.end(), bytes.begin() + static_cast<long>(i))) at = i;
    ASSERT_NE(at, amount_at);
    std::fill_n(bytes.begin() + static_cast<long>(at), 6, 0xFF);
    dir.write("LEDRA.TRN", bytes);
    const test::CommandOutcome o = test::run_command_line(command_program, {"--export", "journal", dir.path()}, platform);
    EXPECT_EQ(o.code, exit_failed);
    EXPECT_EQ(o.error, "LEDRA.TRN, transaction 4 holds an amount too large for a journal "
                       "(-170141183460000000000000000000000000000.00): nothing was written");
    EXPECT_EQ(o.out, "");
}

TEST_F(LedgerExports, AccountSummaryChoicesThatCannotBeMet) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string error;
    };
    const std::string listings = "--report account-summary, account-summary-two-columns";
    const std::vector<Case> cases = {
        {{"--account", "999"}, exit_usage, "--account 999 is not an account of the chart"},
        {{"--account", "001"}, exit_usage, "--account 001 is a title account, which takes no postings"},
        {{"--account", "1100"}, exit_usage, "--account 1100 is not an account of the chart"},
        {{"--account", ""}, exit_usage, "--account  is not an account of the chart"},
        {{"--periods", "13"}, exit_usage, "--periods takes a number from 0 to 12, not 13"},
        {{"--periods", "-1"}, exit_usage, "--periods takes a number from 0 to 12, not -1"},
        {{"--sort", "amount"}, exit_usage, "--sort takes description, date, check or account, not amount"},
        {{"--report", "account-summary-general-ledger", "--sort", "date"}, exit_usage, "--sort goes with " + listings},
        {{"--report", "account-summary-general-ledger", "--account", "110"}, exit_usage,
         "--account goes with " + listings + ", monthly-summary; --export csv --table monthly-summary"},
        {{"--report", "transactions", "--periods", "1"}, exit_usage,
         "--periods goes with " + listings + ", account-summary-general-ledger"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (args.front() != "--report") args.insert(args.begin(), {"--report", "account-summary"});
        args.push_back(dir.path());
        const test::CommandOutcome o = test::run_command_line(command_program, args, platform);
        EXPECT_EQ(o.code, c.code) << c.error;
        EXPECT_EQ(o.error, c.error);
        EXPECT_EQ(o.out, "");
    }
}

TEST_F(LedgerExports, AccountSummaryHistoryThatCannotBeRead) {
    // A history file that is not whole records is an error for every
    // report, as the books' other files are.
    dir.write("GL2.TRN", std::vector<std::uint8_t>(50, ' '));
    test::CommandOutcome o = test::run_command_line(command_program, {"--report", "chart", dir.path()}, platform);
    EXPECT_EQ(o.code, exit_failed);
    EXPECT_EQ(o.error, dir.file("GL2.TRN") + " is damaged: 50 bytes are not whole 43-byte records");

    // 5991 transactions of the last period and 10 to spare are more than the
    // table holds: only the current period fits.
    TransactionRecord t = test::transaction("0105", "110", 1.00, padded("Old", 21), padded("", 5));
    dir.write("GL2.TRN", test::file_of(std::vector<TransactionRecord>(5991, t)));
    o = test::run_command_line(command_program, {"--report", "account-summary", "--account", "520", dir.path()}, platform);
    EXPECT_EQ(o.code, exit_failed);
    EXPECT_EQ(o.error, "Not Enough Memory Available: the periods asked for hold more transactions than the account "
                       "summary takes at once (6000); ask for fewer periods");
    EXPECT_EQ(o.out, "");
    o = test::run_command_line(command_program, {"--report", "account-summary", "--periods", "1", dir.path()}, platform);
    EXPECT_EQ(o.code, 0) << o.error;
    EXPECT_NE(o.out.find("\n   9 TRANSACTIONS"), std::string::npos);
}

}  // namespace
}  // namespace books::ledger
