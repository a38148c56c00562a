// The import of the payables postings: the transfer file merged
// into the transactions, posted, placeholder accounts, flags, the refusals.
#include <gtest/gtest.h>

#include "ledger/ledger_files.h"
#include "ledger/ledger_shell.h"
#include "ledger/transaction_editor.h"
#include "ledger/transfer_import.h"
#include "tests/ledger/editor_books.h"
#include "tests/ledger/ledger_builders.h"

namespace books::ledger {
namespace {

using test::account;
using test::file_of;
using test::records_of;
using test::rows_are;
using test::title_account;
using test::transaction;

const char* announcement = "not found - creating a new account.";

struct Books : test::EditorBooks {
    Books() { chart({account("100", "CASH"), account("500", "SUPPLIES"), title_account("700", "EXPENSES")}); }
    void transfer(const std::vector<TransactionRecord>& records) { dir.write("AP_TO_GL.TRN", file_of(records)); }
    ImportResult import(const std::string& script) {
        keys.type(script);
        const ImportResult r = read_transfer_file(l);
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over";
        return r;
    }
    // The slot of the (last) account with this number.
    const AccountRecord& find(const std::string& number) const {
        const AccountRecord* found = nullptr;
        for (std::size_t i = 1; i < l.accounts.size(); ++i)
            if (l.accounts[i].number == number) found = &l.accounts[i];
        if (found == nullptr) throw std::runtime_error("no account " + number);
        return *found;
    }
};

TEST(TransferImport, MergesInFileOrderPostsAndCreatesTheMissingAccount) {
    Books b;
    b.journal({transaction("0530", "100", 7, "OPENING", "1")});
    const std::vector<TransactionRecord> records = {transaction("0601", "500", 10, "PAPER", "A1"),
                                                    transaction("0602", "500", 5, "INK", "A2"),
                                                    transaction("0603", "999", -12, "VENDOR", "A3")};
    b.transfer(records);
    b.l.transfer_available = true;
    EXPECT_EQ(b.import("y "), ImportResult::read);

    ASSERT_EQ(b.l.transaction_count(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.transaction_at(2 + i).description, records[static_cast<std::size_t>(i)].description);
        EXPECT_EQ(b.transaction_at(2 + i).amount, records[static_cast<std::size_t>(i)].amount);
    }
    EXPECT_DOUBLE_EQ(b.l.transaction_total, 10.0);  // 7 + 10 + 5 - 12
    EXPECT_EQ(b.keys.reads_with_prompt(announcement), 1);
    EXPECT_EQ(b.platform.beeps, 1);

    EXPECT_EQ(b.numbers(), (std::vector<std::string>{"100", "500", "700", "999"}));
    const AccountRecord& p = b.find("999");
    EXPECT_EQ(p.code, "61");
    EXPECT_EQ(p.description, "unidentified account number");
    EXPECT_EQ(static_cast<double>(p.prior_percent), 0.0);
    EXPECT_EQ(static_cast<double>(p.current_balance), -12.0);
    EXPECT_EQ(static_cast<double>(p.ytd_balance), -12.0);
    EXPECT_EQ(static_cast<double>(b.find("500").current_balance), 15.0);
    EXPECT_EQ(static_cast<double>(b.find("500").ytd_balance), 15.0);
    EXPECT_EQ(static_cast<double>(b.find("100").current_balance), 0.0);  // loaded entries are not posted again

    EXPECT_TRUE(b.l.transfer_read);
    EXPECT_EQ(b.l.transfer_taken, 3u);  // what the next save takes out of the file
    EXPECT_FALSE(b.l.transfer_available);
    EXPECT_FALSE(b.l.gl_printed);
    EXPECT_TRUE(b.dir.exists("AP_TO_GL.TRN"));  // deleted only by the next save
}

TEST(TransferImport, QuestionAndAnnouncementScreens) {
    Books b;
    b.transfer({transaction("0603", "999", -12)});
    b.keys.type("");
    EXPECT_THROW(read_transfer_file(b.l), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   Do you want to read BILRA transactions now? (Y/N)                            |
|                                                                                |
)"));
    Books c;
    c.transfer({transaction("0603", "999", -12)});
    c.keys.type("Y");
    EXPECT_THROW(read_transfer_file(c.l), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(c.con, 20, R"(
|   Account number 999 not found - creating a new account.                       |
|   You must enter the correct description and code for the account.             |
|   Press any key to continue.                                                   |
|                                                                                |
)"));
}

TEST(TransferImport, AnnouncesEachMissingAccountOnceInFileOrder) {
    Books b;
    b.transfer({transaction("0601", "998", 1), transaction("0601", "997", 2), transaction("0601", "998", 3),
                transaction("0601", "500", -6)});
    EXPECT_EQ(b.import("y  "), ImportResult::read);
    std::vector<std::string> announced;
    for (const std::string& p : b.keys.prompts_at_reads)
        if (p.find(announcement) != std::string::npos) announced.push_back(p.substr(18, 3));
    EXPECT_EQ(announced, (std::vector<std::string>{"998", "997"}));
    EXPECT_EQ(b.numbers(), (std::vector<std::string>{"100", "500", "700", "997", "998"}));
    EXPECT_EQ(static_cast<double>(b.find("998").ytd_balance), 4.0);
    EXPECT_EQ(static_cast<double>(b.find("997").ytd_balance), 2.0);
}

TEST(TransferImport, OpeningEntriesPostToTheYearToDateOnly) {
    Books b;
    b.transfer({transaction("0680", "500", 10), transaction("0699", "998", 4), transaction("0679", "500", 1)});
    EXPECT_EQ(b.import("y "), ImportResult::read);
    EXPECT_EQ(static_cast<double>(b.find("500").current_balance), 1.0);
    EXPECT_EQ(static_cast<double>(b.find("500").ytd_balance), 11.0);
    EXPECT_EQ(static_cast<double>(b.find("998").current_balance), 0.0);  // also when created for it
    EXPECT_EQ(static_cast<double>(b.find("998").ytd_balance), 4.0);
}

TEST(TransferImport, TitleAccountNumberGetsAPlaceholderThatTakesThePostings) {
    Books b;
    b.transfer({transaction("0601", "700", 8), transaction("0602", "700", 2)});
    EXPECT_EQ(b.import("y "), ImportResult::read);
    EXPECT_EQ(b.keys.reads_with_prompt(announcement), 1);  // one placeholder for both records
    EXPECT_EQ(b.numbers(), (std::vector<std::string>{"100", "500", "700", "700"}));
    EXPECT_TRUE(b.account_at(3).is_title());  // the title first: the sort keeps equal numbers in order
    EXPECT_EQ(b.account_at(4).description, "unidentified account number");
    EXPECT_EQ(static_cast<double>(b.account_at(4).current_balance), 10.0);
    EXPECT_TRUE(is_title_marker(b.account_at(3).ytd_balance));
}

// A blank account, or a missing one numbered below the company's account,
// would make a placeholder that sorts first and takes over the company name:
// such postings go to an account the user names, or the file stays unread.
TEST(TransferImport, PostingsWithoutAnAccountNeverDisplaceTheCompanyAccount) {
    const std::vector<TransactionRecord> records = {transaction("0601", "   ", 30, "RENT"),
                                                    transaction("0602", "500", 5, "PAPER"),
                                                    transaction("0603", "050", 12, "LOW"),
                                                    transaction("0604", "   ", -2, "REFUND")};
    const char* question = "   3 BILRA postings have no account number of the chart (total 40.00).\n"
                           "   Enter the account number to post them to,";
    Books b;
    b.transfer(records);
    // 999 and the title account 700 are not accounts to post to: asked again.
    // (Three digits fill the field: no Enter.)
    EXPECT_EQ(b.import("y999700500"), ImportResult::read);
    EXPECT_EQ(b.keys.reads_with_prompt(question), 9);
    EXPECT_EQ(b.keys.reads_with_prompt("\n   or press <Esc> to leave the file unread."), 9);
    EXPECT_EQ(b.platform.beeps, 3);
    EXPECT_EQ(b.numbers(), (std::vector<std::string>{"100", "500", "700"}));
    EXPECT_EQ(b.account_at(1).description, "CASH");
    EXPECT_EQ(static_cast<double>(b.find("500").current_balance), 45.0);  // 30 + 5 + 12 - 2
    ASSERT_EQ(b.l.transaction_count(), 4);
    for (long i = 1; i <= 4; ++i) EXPECT_EQ(b.transaction_at(i).account, "500") << i;
    EXPECT_EQ(b.keys.reads_with_prompt(announcement), 0);

    Books e;  // Esc leaves everything as it was, the file kept for later
    e.transfer(records);
    e.l.transfer_available = true;
    EXPECT_EQ(e.import("y{Esc}"), ImportResult::declined);
    EXPECT_EQ(e.l.transaction_count(), 0);
    EXPECT_EQ(e.numbers(), (std::vector<std::string>{"100", "500", "700"}));
    EXPECT_FALSE(e.l.transfer_read);
    EXPECT_TRUE(e.l.transfer_available);
    EXPECT_TRUE(e.dir.exists("AP_TO_GL.TRN"));

    Books m;  // numbers above the company's account still get their placeholder
    m.transfer({transaction("0601", "101", 4)});
    EXPECT_EQ(m.import("y "), ImportResult::read);
    EXPECT_EQ(m.numbers(), (std::vector<std::string>{"100", "101", "500", "700"}));
}

TEST(TransferImport, AnswerNoOrNoFileChangesNothing) {
    for (const char* answer : {"n", "{Esc}", "{Enter}"}) {
        Books b;
        b.transfer({transaction("0601", "500", 10)});
        b.l.transfer_available = true;
        EXPECT_EQ(b.import(answer), ImportResult::declined) << answer;
        EXPECT_EQ(b.l.transaction_count(), 0);
        EXPECT_TRUE(b.l.transfer_available);
        EXPECT_FALSE(b.l.transfer_read);
        EXPECT_TRUE(b.l.gl_printed);
    }
    Books c;  // no transfer file: the question is still asked, then nothing happens
    EXPECT_EQ(c.import("y"), ImportResult::no_file);
    EXPECT_EQ(c.keys.reads_with_prompt("Do you want to read BILRA transactions now? (Y/N)"), 1);
    EXPECT_EQ(c.l.transaction_count(), 0);
    EXPECT_FALSE(c.l.transfer_read);
    EXPECT_TRUE(c.l.gl_printed);
}

TEST(TransferImport, ReadingASecondTimeInTheSameRunIsRefused) {
    Books b;
    b.transfer({transaction("0601", "500", 10), transaction("0601", "100", -10)});
    EXPECT_EQ(b.import("y"), ImportResult::read);
    b.keys.type("");
    EXPECT_THROW(read_transfer_file(b.l), test::ScriptExhausted);  // waits on the message
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   The BILRA transactions have already been read in this run; reading them      |
|   again would post them twice. Nothing was changed.                            |
|   Press any key to continue.                                                   |
)"));
    EXPECT_EQ(b.import(" "), ImportResult::already_read);
    EXPECT_EQ(b.l.transaction_count(), 2);
    EXPECT_EQ(static_cast<double>(b.find("500").ytd_balance), 10.0);
    EXPECT_EQ(b.keys.reads_with_prompt("Do you want to read"), 1);  // asked only the first time
}

TEST(TransferImport, RefusedWhenItWouldOverflowTheTransactions) {
    Books b;
    b.journal(std::vector<TransactionRecord>(5999, transaction("0601", "100", 0)));
    const std::vector<TransactionRecord> records = {transaction("0601", "500", 1), transaction("0601", "998", -1)};
    b.transfer(records);
    b.l.transfer_available = true;
    b.keys.type("y");
    EXPECT_THROW(read_transfer_file(b.l), test::ScriptExhausted);  // the message waits for a key
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   The BILRA transactions were NOT read: the file holds 2 transactions          |
|   and the ledger has room for 1 more (at most 6000). Nothing was changed;      |
|   the file is kept.  Press any key to continue.                                |
)"));
    EXPECT_EQ(b.platform.beeps, 1);

    Books c;
    c.journal(std::vector<TransactionRecord>(5999, transaction("0601", "100", 0)));
    c.transfer(records);
    c.l.transfer_available = true;
    EXPECT_EQ(c.import("y "), ImportResult::too_many);
    EXPECT_EQ(c.l.transaction_count(), 5999);
    EXPECT_EQ(c.l.account_count(), 3);
    EXPECT_EQ(static_cast<double>(c.find("500").ytd_balance), 0.0);
    EXPECT_TRUE(c.l.transfer_available);
    EXPECT_FALSE(c.l.transfer_read);
    EXPECT_TRUE(c.l.gl_printed);
    EXPECT_EQ(c.dir.read("AP_TO_GL.TRN"), file_of(records));

    Books d;  // exactly up to the limit is fine
    d.journal(std::vector<TransactionRecord>(5998, transaction("0601", "100", 0)));
    d.transfer(records);
    EXPECT_EQ(d.import("y "), ImportResult::read);
    EXPECT_EQ(d.l.transaction_count(), 6000);
}

TEST(TransferImport, RefusedWhenThePlaceholdersWouldOverflowTheChart) {
    auto books = [](int accounts) {
        auto b = std::make_unique<Books>();
        for (int i = 0; i < accounts - 3; ++i) {  // numbers B00, B01, ... apart from the ones used here
            const int tens = i % 100;
            const std::string number = {static_cast<char>('B' + i / 100), static_cast<char>('0' + tens / 10),
                                        static_cast<char>('0' + tens % 10)};
            b->l.accounts.push_back(account(number, "A"));
        }
        sort_chart(b->l);
        return b;
    };
    // Two missing numbers (one of them twice) and one title account's number.
    const std::vector<TransactionRecord> records = {transaction("0601", "997", 1), transaction("0601", "998", 1),
                                                    transaction("0601", "997", 1), transaction("0601", "500", -3)};
    auto b = books(799);
    b->transfer(records);
    b->keys.type("y");
    EXPECT_THROW(read_transfer_file(b->l), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(b->con, 20, R"(
|   The BILRA transactions were NOT read: they need 2 new accounts               |
|   and the chart has room for 1 more (at most 800). Nothing was changed;        |
|   the file is kept.  Press any key to continue.                                |
)"));
    auto c = books(799);
    c->transfer(records);
    EXPECT_EQ(c->import("y "), ImportResult::too_many);
    EXPECT_EQ(c->l.account_count(), 799);
    EXPECT_EQ(c->l.transaction_count(), 0);
    EXPECT_FALSE(c->l.transfer_read);

    auto d = books(798);
    d->transfer(records);
    EXPECT_EQ(d->import("y  "), ImportResult::read);
    EXPECT_EQ(d->l.account_count(), 800);
}

TEST(TransferImport, FromTheTransactionEditorWithItsHelpLine) {
    Books b;
    b.transfer({transaction("0601", "500", 10, "PAPER", "A1"), transaction("0601", "100", -10, "PAPER", "A1")});
    b.l.transfer_available = true;
    b.run_until_waiting(transaction_editor, "{Esc}");
    EXPECT_TRUE(rows_are(b.con, 22, R"(
|   <T> Total Acct   <S> Save Data    <F> Find           <Esc> To Menu           |
|   <R> Read BILRA transactions                                                  |
)"));
    Books c;
    c.transfer({transaction("0601", "500", 10, "PAPER", "A1"), transaction("0601", "100", -10, "PAPER", "A1")});
    c.l.transfer_available = true;
    c.run_until_waiting(transaction_editor, "{Esc}Ry");
    // The end of the list with the postings, the help without the R line.
    EXPECT_TRUE(rows_are(c.con, 11, R"(
|   PAPER                   A1       0601     500          10.00                 |
|   PAPER                   A1       0601     100          10.00-                |
|=►                                                               ◄=             |
)"));
    EXPECT_TRUE(rows_are(c.con, 22, R"(
|   <T> Total Acct   <S> Save Data    <F> Find           <Esc> To Menu           |
|                                                                                |
)"));
    // "R" still works after the read, and says the file was read already.
    Books d;
    d.transfer({transaction("0601", "500", 10, "PAPER", "A1")});
    d.run_until_waiting(transaction_editor, "{Esc}Ry{Home}r");
    EXPECT_EQ(d.con.row_text(20).substr(3, 50), "The BILRA transactions have already been read in t");
    EXPECT_EQ(d.l.transaction_count(), 1);
    EXPECT_EQ(d.con.row_text(13).substr(3, 5), "PAPER");  // the list stays where it was
}

TEST(TransferImport, TransferFileDeletedAtTheSaveNowKey) {
    Books b;
    const std::vector<TransactionRecord> records = {transaction("0601", "500", 10), transaction("0601", "100", -10)};
    b.transfer(records);
    b.run(transaction_editor, "{Esc}RyS{Esc}");
    EXPECT_FALSE(b.dir.exists("AP_TO_GL.TRN"));
    EXPECT_EQ(b.dir.read("LEDRA.TRN"), file_of(records));
}

// A whole run: the transfer file found at start-up, read in the editor, and
// the files written at End of Processing.
TEST(TransferImport, FilesWrittenAtEndOfProcessingAfterTheImport) {
    test::Harness h;
    test::TempDir dir;
    dir.write("LEDRA.COA", file_of(std::vector{account("100", "CASH"), account("500", "SUPPLIES")}));
    const std::vector<TransactionRecord> records = {transaction("0601", "500", 10, "PAPER", "A1"),
                                                    transaction("0601", "999", -10, "VENDOR", "A1")};
    dir.write("AP_TO_GL.TRN", file_of(records));
    // Title, no new period, the transactions, Esc to the command mode, R, yes,
    // a key at the announcement of 999, leave, End of Processing, yes.
    h.keys.type("xn{Enter}{Esc}Ry {Esc}{End}{Enter}y");
    EXPECT_EQ(ledger_main(h.ui, {dir.path()}), 0);

    EXPECT_FALSE(dir.exists("AP_TO_GL.TRN"));
    EXPECT_EQ(dir.read("LEDRA.TRN"), file_of(records));
    AccountRecord placeholder = AccountRecord::blank();
    placeholder.number = "999";
    placeholder.code = "61";
    placeholder.description = "unidentified account number";
    placeholder.current_balance = -10.0;
    placeholder.ytd_balance = -10.0;
    AccountRecord marker = AccountRecord::blank();
    marker.description = "NO GL PRINTED";
    EXPECT_EQ(dir.read("LEDRA.COA"),
              file_of(std::vector{account("100", "CASH"), account("500", "SUPPLIES", 10, 10), placeholder, marker}));
}

}  // namespace
}  // namespace books::ledger
