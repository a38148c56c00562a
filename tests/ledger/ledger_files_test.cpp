/*
 * Tests the ledger's file layer against a temporary data directory: the byte layout of chart and
 * transaction records, loading and saving the chart and the current transactions, the marker for
 * an unprinted general ledger, trimming of the transfer file, account lookup and sorting, posting
 * by the day rule, and rotation of the history files. The Books fixture points the settings at the
 * directory and then sets the file names, which every load and save uses. Files are built with
 * file_of and read back with records_of, so most checks compare whole bytes.
 */
#include <gtest/gtest.h>

#include "common/failure.h"
#include "ledger/ledger_files.h"
#include "ledger/posting.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/support/harness.h"

namespace books::ledger {
namespace {

using test::account;
using test::file_of;
using test::records_of;
using test::title_account;
using test::transaction;

// set_file_names must follow the data path assignment, because the names are built from it; a
// later change of path needs another call, as the missing-directory test makes.
struct Books : test::Harness {
    test::TempDir dir;
    Ledger l{ui};
    Books() {
        ui.settings.data_path = dir.path();
        set_file_names(l);
    }
};

TEST(LedgerRecords, LayoutAtTheStoredOffsets) {
    AccountRecord a = account("100", "CASH", 12.5, -3);
    std::uint8_t b[AccountRecord::size] = {};
    a.encode(b);
    // Strings are kept as a length byte and then the characters: the number's length at 0, the
    // code's at 4, the description's at 13 with its 27 characters from 14. The current balance
    // therefore starts at 14 + 27 = 41 and the year to date at 47, each a 6-byte real.
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 1), 3), "100");
    EXPECT_EQ(b[4], 2);
    EXPECT_EQ(b[13], 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 14), 4), "CASH");
    EXPECT_EQ(decode_real48({b[41], b[42], b[43], b[44], b[45], b[46]}), 12.5);
    EXPECT_EQ(decode_real48({b[47], b[48], b[49], b[50], b[51], b[52]}), -3.0);

    TransactionRecord t = transaction("0601", "100", -1.25, "RENT", "42");
    std::uint8_t c[TransactionRecord::size] = {};
    t.encode(c);
    // In a transaction the reference starts at 23, the date at 29, the account at 34, and the
    // 6-byte amount fills 37 to 42.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(c + 23), 2), "42");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(c + 29), 4), "0601");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(c + 34), 3), "100");
    EXPECT_EQ(decode_real48({c[37], c[38], c[39], c[40], c[41], c[42]}), -1.25);
}

TEST(LedgerFiles, ChartReadAndWrittenBackIsTheSameByteForByte) {
    Books b;
    std::vector<std::uint8_t> bytes = file_of(std::vector{account("100", "CASH", 5, 7), title_account("200", "ASSETS")});
    // Offset 33 lies inside the description field but past its four characters; the save writes it
    // back unchanged, so bytes beyond a field's length survive a load and save.
    bytes[13 + 20] = 'Z';  // a stale byte beyond the description's length
    b.dir.write("LEDRA.COA", bytes);
    load_chart(b.l);
    ASSERT_EQ(b.l.account_count(), 2);
    // Accounts are held from slot 1, so the title is at slot 2.
    EXPECT_TRUE(b.l.accounts[2].is_title());
    save_books(b.l);
    EXPECT_EQ(b.dir.read("LEDRA.COA"), bytes);
}

TEST(LedgerFiles, MarkerWrittenWhileTheGeneralLedgerIsUnprinted) {
    Books b;
    b.l.accounts.push_back(account("100", "CASH"));
    // While the ledger is unprinted the save appends a NO GL PRINTED record after the accounts;
    // once printed, the file holds the one account only.
    b.l.gl_printed = false;
    save_books(b.l);
    EXPECT_EQ(b.l.account_count(), 1);  // the marker is taken out again
    const auto saved = records_of<AccountRecord>(b.dir.read("LEDRA.COA"));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].description, "NO GL PRINTED");
    b.l.gl_printed = true;
    save_books(b.l);
    EXPECT_EQ(b.dir.read("LEDRA.COA").size(), AccountRecord::size);
}

TEST(LedgerFiles, TransactionsLoadWithTheirTotalAndSaveInOrder) {
    Books b;
    const std::vector<TransactionRecord> ts = {transaction("0601", "100", 10.10), transaction("0602", "200", -4.05)};
    std::vector<std::uint8_t> bytes = file_of(ts);
    bytes.resize(bytes.size() + 20, 0xEE);  // a torn tail is never read
    b.dir.write("LEDRA.TRN", bytes);
    load_transactions(b.l);
    EXPECT_EQ(b.l.transaction_count(), 2);
    // Loading sums the amounts into transaction_total: 10.10 - 4.05 = 6.05.
    EXPECT_NEAR(b.l.transaction_total, 6.05, 1e-9);
    save_books(b.l);
    EXPECT_EQ(b.dir.read("LEDRA.TRN"), file_of(ts));
}

TEST(LedgerFiles, TheSaveTakesOutOfTheTransferFileWhatWasRead) {
    Books b;
    const auto t = [](double amount) { return transaction("0601", "500", amount); };
    b.dir.write("AP_TO_GL.TRN", file_of(std::vector{t(1)}));
    save_books(b.l);
    EXPECT_TRUE(b.dir.exists("AP_TO_GL.TRN"));  // not read: kept
    // transfer_taken counts the records read from the transfer file; the save removes that many
    // from its front, deletes the file when none are left, and sets the count back to 0.
    b.l.transfer_taken = 1;
    save_books(b.l);
    EXPECT_FALSE(b.dir.exists("AP_TO_GL.TRN"));
    EXPECT_EQ(b.l.transfer_taken, 0u);
    // Records beyond those read (added while a run's work was kept aside)
    // stay; a partial record at the end is no record.
    std::vector<std::uint8_t> grown = file_of(std::vector{t(1), t(2), t(3)});
    grown.resize(grown.size() + 10, 0xEE);
    b.dir.write("AP_TO_GL.TRN", grown);
    b.l.transfer_taken = 1;
    save_books(b.l);
    // One taken of three, so t(2) and t(3) stay, and the ten-byte tail is dropped.
    EXPECT_EQ(b.dir.read("AP_TO_GL.TRN"), file_of(std::vector{t(2), t(3)}));
}

TEST(LedgerFiles, FileLargerThanTheTableIsLoadedWhole) {
    Books b;
    // 6003 records, more than the table is named for, and every one is still loaded.
    std::vector<TransactionRecord> many(6003, transaction("0601", "100", 1));
    b.dir.write("LEDRA.TRN", file_of(many));
    load_transactions(b.l);
    EXPECT_EQ(b.l.transaction_count(), 6003);
}

TEST(LedgerFiles, MissingDirectoryIsABadPath) {
    Books b;
    b.ui.settings.data_path = b.dir.path() + "nowhere/";
    set_file_names(b.l);
    // A path that does not exist stops the program, with the message on row 12 from column 11.
    EXPECT_THROW(load_chart(b.l), ProgramStop);
    EXPECT_EQ(b.con.row_text(12).substr(11, 23), "I cannot find the path ");
}

TEST(LedgerFiles, FindAccount) {
    Books b;
    EXPECT_FALSE(find_account(b.l, "100"));  // empty chart
    for (const auto& a : {account("1  ", "ONE"), account("10 ", "TEN"), title_account("100", "TITLE"),
                          account("200", "TWO"), account("300", "THREE")})
        b.l.accounts.push_back(a);
    // 99 is no slot of this chart, so an unchanged value shows the failed search left found_slot
    // alone.
    b.l.found_slot = 99;
    EXPECT_FALSE(find_account(b.l, "100"));  // a title account counts as missing
    EXPECT_EQ(b.l.found_slot, 99);           // and leaves the last result
    EXPECT_FALSE(find_account(b.l, "150"));
    EXPECT_FALSE(find_account(b.l, "999"));
    struct Case {
        const char* number;
        long slot;
    } cases[] = {{"1  ", 1}, {"10 ", 2}, {"200", 4}, {"300", 5}, {"3000", 5}};  // cut to three characters
    // Numbers are compared by their three-character field, so "3000" is cut to "300" and found at
    // slot 5; blanks count, so "1  " and "10 " are separate accounts.
    for (const Case& c : cases) {
        EXPECT_TRUE(find_account(b.l, c.number)) << c.number;
        EXPECT_EQ(b.l.found_slot, c.slot) << c.number;
    }
}

TEST(LedgerFiles, SortChartKeepsEqualNumbersInOrder) {
    Books b;
    for (const auto& a : {account("300", "C"), account("10 ", "B1"), account("1  ", "A"), account("10 ", "B2")})
        b.l.accounts.push_back(a);
    // The sort goes by number and keeps equal numbers in order, so B1 stays before B2; "1  " comes
    // before "10 " because a blank sorts before the digit 0.
    sort_chart(b.l);
    std::string order;
    for (long i = 1; i <= b.l.account_count(); ++i) order += b.l.accounts[static_cast<std::size_t>(i)].description.str() + " ";
    EXPECT_EQ(order, "A B1 B2 C ");
}

TEST(LedgerFiles, PostingByTheDayRule) {
    Books b;
    b.l.accounts.push_back(account("100", "CASH"));
    struct Case {
        const char* date;
        double current, ytd;
    } cases[] = {{"0579", 5, 5}, {"0580", 0, 5}, {"0599", 0, 5}, {"0501", 5, 5}};
    for (const Case& c : cases) {
        AccountRecord& a = b.l.accounts[1];
        a.current_balance = 0.0;
        a.ytd_balance = 0.0;
        EXPECT_TRUE(post(b.l, transaction(c.date, "100", 5)));
        EXPECT_EQ(a.current_balance, c.current) << c.date;
        EXPECT_EQ(a.ytd_balance, c.ytd) << c.date;
        EXPECT_TRUE(unpost(b.l, transaction(c.date, "100", 5)));
        EXPECT_EQ(a.current_balance, 0.0) << c.date;
        EXPECT_EQ(a.ytd_balance, 0.0) << c.date;
    }
}

TEST(RotateHistory, ShiftsTheFilesAndDropsTheOldest) {
    Books b;
    for (int i = 1; i <= 12; ++i) b.dir.write("GL" + std::to_string(i) + ".TRN", std::vector<std::uint8_t>(43, static_cast<std::uint8_t>(i)));
    b.dir.write("LEDRA.TRN", std::vector<std::uint8_t>(43, 0xAA));
    b.l.accounts.push_back(account("100", "CASH", 50, 80));
    b.l.accounts.push_back(title_account("200", "ASSETS"));
    // LEDRA.TRN becomes GL1 and each GLn moves to GLn+1, with GL12 dropped rather than becoming
    // GL13. Current balances are zeroed and year-to-date ones kept, titles stay titles, and the
    // ledger is marked unprinted.
    rotate_history(b.l);
    EXPECT_EQ(b.dir.read("GL1.TRN"), std::vector<std::uint8_t>(43, 0xAA));
    for (int i = 2; i <= 12; ++i)
        EXPECT_EQ(b.dir.read("GL" + std::to_string(i) + ".TRN"), std::vector<std::uint8_t>(43, static_cast<std::uint8_t>(i - 1)));
    EXPECT_FALSE(b.dir.exists("LEDRA.TRN"));
    EXPECT_FALSE(b.dir.exists("GL13.TRN"));
    EXPECT_EQ(b.l.accounts[1].current_balance, 0.0);
    EXPECT_EQ(b.l.accounts[1].ytd_balance, 80.0);
    EXPECT_TRUE(b.l.accounts[2].is_title());
    EXPECT_FALSE(b.l.gl_printed);
    EXPECT_EQ(b.con.row_text(13).substr(32, 15), "Month number 1 ");  // the last one shown
    const auto chart = records_of<AccountRecord>(b.dir.read("LEDRA.COA"));
    ASSERT_EQ(chart.size(), 2u);  // saved without the marker
    EXPECT_EQ(chart[0].current_balance, 0.0);
}

TEST(RotateHistory, EmptyPeriodZeroesAndSavesButRenamesNothing) {
    Books b;
    b.dir.write("GL1.TRN", std::vector<std::uint8_t>(43, 1));
    b.dir.write("LEDRA.TRN", {});
    b.l.accounts.push_back(account("100", "CASH", 50, 80));
    // With an empty period file nothing is renamed and LEDRA.TRN stays, but the balances are still
    // zeroed and the chart saved.
    rotate_history(b.l);
    EXPECT_EQ(b.dir.read("GL1.TRN"), std::vector<std::uint8_t>(43, 1));
    EXPECT_FALSE(b.dir.exists("GL2.TRN"));
    EXPECT_TRUE(b.dir.exists("LEDRA.TRN"));
    EXPECT_EQ(records_of<AccountRecord>(b.dir.read("LEDRA.COA")).at(0).current_balance, 0.0);
}

TEST(RotateHistory, GapsInTheHistoryAreSkipped) {
    Books b;
    b.dir.write("GL1.TRN", std::vector<std::uint8_t>(43, 1));
    b.dir.write("GL3.TRN", std::vector<std::uint8_t>(43, 3));
    b.dir.write("LEDRA.TRN", std::vector<std::uint8_t>(43, 0xAA));
    // Only existing files move: GL1 goes to GL2 and GL3 to GL4, and because there was no GL2,
    // nothing takes the place of GL3.
    rotate_history(b.l);
    EXPECT_EQ(b.dir.read("GL2.TRN"), std::vector<std::uint8_t>(43, 1));
    EXPECT_EQ(b.dir.read("GL4.TRN"), std::vector<std::uint8_t>(43, 3));
    EXPECT_FALSE(b.dir.exists("GL3.TRN"));
}

}  // namespace
}  // namespace books::ledger
