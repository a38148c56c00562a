#include <gtest/gtest.h>

#include "ledger/ledger_files.h"
#include "ledger/year_end.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/support/harness.h"

namespace books::ledger {
namespace {

using test::account;
using test::title_account;
using test::transaction;

struct Books : test::Harness {
    test::TempDir dir;
    Ledger l{ui};
    Books() {
        ui.settings.data_path = dir.path();
        set_file_names(l);
    }
    void add(const AccountRecord& a) { l.accounts.push_back(a); }
    AccountRecord& acct(long slot) { return l.accounts[static_cast<std::size_t>(slot)]; }
    void close(const std::string& script) {
        keys.type(script);
        close_year(l);
        EXPECT_EQ(keys.remaining(), 0u);
    }
};

// Sales -1000.00, cost 400.00, capital -5000.00.
void small_books(Books& b) {
    b.add(account("100", "CASH", 0, 5600, "11"));
    b.add(account("300", "CAPITAL", 0, -5000, "21"));
    b.add(account("400", "SALES", -300, -1000, "31"));
    b.add(account("500", "COST", 120, 400, "41"));
}

TEST(YearEnd, ClosesProfitAndLossIntoCapital) {
    Books b;
    small_books(b);
    b.close("300 ");
    EXPECT_EQ(b.acct(3).ytd_balance, 0.0);
    EXPECT_EQ(b.acct(3).current_balance, 0.0);
    EXPECT_EQ(b.acct(4).ytd_balance, 0.0);
    EXPECT_DOUBLE_EQ(b.acct(3).prior_percent, 100.0);
    EXPECT_DOUBLE_EQ(b.acct(4).prior_percent, 40.0);
    EXPECT_DOUBLE_EQ(b.acct(2).ytd_balance, -5600.0);
    EXPECT_EQ(b.acct(2).current_balance, 0.0);
    EXPECT_EQ(b.acct(1).ytd_balance, 5600.0);  // balance-sheet accounts stay
    EXPECT_EQ(b.con.row_text(11).substr(28, 25), "All done!  Press any key.");
    EXPECT_TRUE(b.dir.exists("backups/2026-12-12-ledra-year-end/LEDRA.COA"));
    EXPECT_EQ(b.con.row_text(13).substr(5, 60), "A copy of the books is in backups/2026-12-12-ledra-year-end/");
}

TEST(YearEnd, ScreenAndCancels) {
    Books b;
    small_books(b);
    b.l.company_name = "ACME";
    b.keys.type("");
    EXPECT_THROW(close_year(b.l), test::ScriptExhausted);
    EXPECT_TRUE(test::rows_are(b.con, 5, R"(
|                        Year End Closeout                                       |
|                                                                                |
|         This selection will set all P & L account balances to zero,            |
|         update the prior year percent to reflect the year just ended           |
|         and post the profit to the capital account.                            |
|         For ACME                                                               |
|                                                                                |
|         Enter the account number for the capital account,                      |
|         999 to search accounts or <Esc> to cancel.                             |
)"));
    // Esc at the field, an unknown account asked again, Esc in the browse: nothing changes.
    for (const char* script : {"{Esc}", "777{Esc}", "999{Esc}"}) {
        Books c;
        small_books(c);
        c.close(script);
        EXPECT_EQ(c.acct(3).ytd_balance, -1000.0) << script;
        EXPECT_FALSE(c.dir.exists("backups")) << script;
    }
}

TEST(YearEnd, BrowseChoosesTheCapitalAccount) {
    Books b;
    b.add(title_account("200", "EQUITY", "20"));
    b.add(account("300", "CAPITAL", 0, -5000, "21"));
    b.add(account("310", "DRAWINGS", 0, 0, "21"));
    b.add(account("400", "SALES", 0, -1000, "31"));
    // Starts at account 1, a title: passed over downwards to CAPITAL.
    b.close("999{Down}{Up}{Enter} ");
    EXPECT_DOUBLE_EQ(b.acct(2).ytd_balance, -6000.0);
}

TEST(YearEnd, BrowseOverOnlyTitleAccountsIsLikeEsc) {
    Books b;
    b.add(title_account("200", "EQUITY", "20"));
    b.close("999");
    EXPECT_FALSE(b.dir.exists("backups"));
}

TEST(YearEnd, TransactionsInMemoryAreTakenOutAndPutBack) {
    Books b;
    small_books(b);
    // New-year transactions already posted: day 15 to both balances, day 85 to year-to-date only.
    b.l.transactions.push_back(transaction("0115", "400", 50));
    b.l.transactions.push_back(transaction("0185", "500", 30));
    b.acct(3).current_balance += 50;
    b.acct(3).ytd_balance += 50;
    b.acct(4).ytd_balance += 30;
    b.keys.type("300x");
    close_year(b.l);  // any key but C: nothing changes
    EXPECT_EQ(b.acct(3).ytd_balance, -950.0);
    EXPECT_EQ(b.con.row_text(7).substr(9, 38), "There are some transactions in memory.");
    EXPECT_EQ(b.platform.beeps, 1);

    b.close("300c ");
    EXPECT_EQ(b.acct(3).current_balance, 50.0);
    EXPECT_EQ(b.acct(3).ytd_balance, 50.0);
    EXPECT_EQ(b.acct(4).current_balance, 0.0);
    EXPECT_EQ(b.acct(4).ytd_balance, 30.0);
    EXPECT_DOUBLE_EQ(b.acct(2).ytd_balance, -5600.0);
}

TEST(YearEnd, PercentRules) {
    Books b;
    b.add(account("300", "CAPITAL", 0, 0, "21"));
    b.add(account("400", "SALES", 0, -1000, "31"));
    b.add(title_account("410", "NET SALES", "32"));
    b.add(account("500", "RENT", 0, 100, "41"));
    b.add(account("510", "WAGES", 0, 200, "41"));
    b.add(title_account("520", "TOTAL EXPENSES", "42"));
    b.add(account("530", "ODD LEVEL", 0, 70, "48"));      // level 8 counts as 1
    b.add(account("540", "TINY", 0, 0.04, "41"));  // 0.004 percent is stored as 0
    b.acct(8).prior_percent = 12.0;
    b.close("300 ");
    EXPECT_DOUBLE_EQ(b.acct(2).prior_percent, 100.0);
    EXPECT_DOUBLE_EQ(b.acct(3).prior_percent, 100.0);  // the level-2 subtotal of the sales
    EXPECT_DOUBLE_EQ(b.acct(4).prior_percent, 10.0);
    EXPECT_DOUBLE_EQ(b.acct(5).prior_percent, 20.0);
    EXPECT_DOUBLE_EQ(b.acct(6).prior_percent, 30.0);    // the title account carries the subtotal's percent
    EXPECT_TRUE(b.acct(6).is_title());
    EXPECT_DOUBLE_EQ(b.acct(7).prior_percent, 7.0);
    EXPECT_EQ(b.acct(8).prior_percent, 0.0);
    EXPECT_NEAR(b.acct(1).ytd_balance, -1000.0 + 100 + 200 + 70 + 0.04, 1e-9);
}

TEST(YearEnd, NoSalesBaseGivesZeroPercents) {
    Books b;
    b.add(account("300", "CAPITAL", 0, 0, "21"));
    b.add(account("500", "RENT", 0, 100, "41"));
    b.acct(2).prior_percent = 5.0;
    b.close("300 ");
    EXPECT_EQ(b.acct(2).prior_percent, 0.0);
    EXPECT_DOUBLE_EQ(b.acct(1).ytd_balance, 100.0);
}

TEST(YearEnd, RunningTwiceAddsNothingMore) {
    Books b;
    small_books(b);
    b.close("300 ");
    b.close("300 ");
    EXPECT_DOUBLE_EQ(b.acct(2).ytd_balance, -5600.0);
    EXPECT_EQ(b.acct(3).prior_percent, 0.0);
    EXPECT_TRUE(b.dir.exists("backups/2026-12-12-ledra-year-end-2/LEDRA.COA"));
}

}  // namespace
}  // namespace books::ledger
