/*
 * Drives the whole ledger program through ledger_main with keys typed into the test harness,
 * checking the screens it draws and the files it leaves in the data directory. A script that runs
 * out of keys throws ScriptExhausted, which lets a test halt the program at any screen and read
 * it; a script that reaches the end and confirms it returns the exit code. The runs cover the
 * title screen, the new-period question and the marker that skips it, the menu and its highlight,
 * the end question, the transfer file, a long data path, the data lock and a save that has to be
 * retried.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/failure.h"
#include "ledger/ledger_files.h"
#include "ledger/ledger_shell.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/support/harness.h"

namespace books::ledger {
namespace {

using test::account;
using test::file_of;
using test::records_of;
using test::rows_are;
using test::transaction;

struct Session : test::Harness {
    test::TempDir dir;
    // The whole script is typed before the program starts, so every key it reads comes from the
    // script in order; the directory is passed as its one argument.
    int run(const std::string& script) {
        keys.type(script);
        return ledger_main(ui, {dir.path()});
    }
};

TEST(LedgerShell, FirstRunAsksForANewPeriodAndEndsWithTheFilesWritten) {
    Session title;  // no keys: the program waits on its title screen
    // No key is queued, so the first read throws while the title is on screen.
    EXPECT_THROW(ledger_main(title.ui, {title.dir.path()}), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(title.con, 0, R"(
|╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                  LEDRA                                     ╬╬|
|╬╬                               Version 3.4                                  ╬╬|
|╬╬                                                                            ╬╬|
)"));
    EXPECT_TRUE(rows_are(title.con, 23, R"(
|╬╬                         Press any key to continue                          ╬╬|
|╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬|
)"));

    Session question;  // an empty directory: the chart has no marker
    // "x" passes the title; the question then waits for an answer that never comes.
    question.keys.type("x");
    EXPECT_THROW(ledger_main(question.ui, {question.dir.path()}), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(question.con, 3, R"(
|╬╬                                                                            ╬╬|
)"));
    EXPECT_TRUE(rows_are(question.con, 11, R"(
|╬╬             Do you want to start a new accounting period? (Y/N)            ╬╬|
)"));

    Session again;
    // x passes the title, y starts a new period, End and Enter choose End of Processing, and y
    // confirms it; the new period leaves LEDRA.TRN empty.
    EXPECT_EQ(again.run("xy{End}{Enter}y"), 0);
    EXPECT_TRUE(again.dir.exists("LEDRA.TRN"));
    EXPECT_EQ(again.dir.read("LEDRA.TRN").size(), 0u);
    // A new period leaves the general ledger unprinted: the chart ends with the marker.
    const auto chart = records_of<AccountRecord>(again.dir.read("LEDRA.COA"));
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_EQ(chart[0].description, "NO GL PRINTED");
    // The screen is handed back cleared in colours 7 on 0 with the cursor shown.
    EXPECT_EQ(again.con.row_text(0), std::string(80, ' '));
    EXPECT_EQ(again.con.at(0, 0).attr, 0x07);
    EXPECT_TRUE(again.con.cursor_visible());
}

TEST(LedgerShell, MenuScreenWithCompanyAndTransactionsHighlighted) {
    Session r;
    // With this much memory the menu reports room for 5998 transactions; the company name shown is
    // the first chart record's description.
    r.platform.memory = 1000000;
    r.dir.write("LEDRA.COA", file_of(std::vector{account("100", "ACME HARDWARE"), account("200", "CASH")}));
    r.dir.write("LEDRA.TRN", file_of(std::vector{transaction("0601", "200", 5), transaction("0601", "200", -5)}));
    r.keys.type("xn");
    EXPECT_THROW(ledger_main(r.ui, {r.dir.path()}), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(r.con, 1, R"(
|╬╬                                                                            ╬╬|
|╬╬                        LEDRA ACCOUNTING SYSTEM                             ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                MENU                                        ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                      Enter or Change Chart of Accounts                     ╬╬|
|╬╬                      Enter or Change Transactions                          ╬╬|
|╬╬                      Print Chart of Accounts Listing                       ╬╬|
|╬╬                      Print Transaction Listing                             ╬╬|
|╬╬                      Print General Ledger                                  ╬╬|
|╬╬                      Print Income Statement                                ╬╬|
|╬╬                      Print Balance Sheet                                   ╬╬|
|╬╬                      Print Account Summary Report                          ╬╬|
|╬╬                      Year End Update                                       ╬╬|
|╬╬                      End of Processing                                     ╬╬|
|╬╬                                                                            ╬╬|
|╬╬            Use the up and down arrows to choose then press return          ╬╬|
|╬╬                                                                            ╬╬|
|╬╬            Internal memory available for 5998 transactions                 ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                  Processing ACME HARDWARE                                  ╬╬|
)"));
    // at takes column then row: column 23 of row 8 is the blank before Enter or Change
    // Transactions, lit in 112 as the current choice, while column 7 keeps the prompt colour, so
    // the highlight begins at 23.
    EXPECT_EQ(r.con.at(23, 8).attr, 112);
    EXPECT_EQ(r.con.at(23, 7).attr, r.ui.settings.prompt_attr);
}

TEST(LedgerShell, MarkerMeansNoQuestionAndTheTransactionsAreLoaded) {
    Session r;
    // A blank record whose description is NO GL PRINTED, placed last, marks the general ledger
    // unprinted.
    AccountRecord marker = AccountRecord::blank();
    marker.description = "NO GL PRINTED";
    const std::vector<AccountRecord> chart = {account("100", "CASH", 5, 5), marker};
    const std::vector<TransactionRecord> ts = {transaction("0601", "100", 5)};
    r.dir.write("LEDRA.COA", file_of(chart));
    r.dir.write("LEDRA.TRN", file_of(ts));
    // Key, menu (End, Enter), the end question.
    EXPECT_EQ(r.run("x{End}{Enter}y"), 0);
    EXPECT_EQ(r.dir.read("LEDRA.TRN"), file_of(ts));
    EXPECT_EQ(r.dir.read("LEDRA.COA"), file_of(chart));  // still unprinted: marker written again
}

TEST(LedgerShell, AnsweringNoKeepsThePeriodAndLoadsTheTransactions) {
    Session r;
    const std::vector<TransactionRecord> ts = {transaction("0601", "100", 5), transaction("0602", "100", -5)};
    r.dir.write("LEDRA.COA", file_of(std::vector{account("100", "CASH")}));
    r.dir.write("LEDRA.TRN", file_of(ts));
    EXPECT_EQ(r.run("x{Up}n{End}{Enter}Y"), 0);  // an extended key at the question is no
    EXPECT_EQ(r.dir.read("LEDRA.TRN"), file_of(ts));
    // No history file, so the period was not rotated.
    EXPECT_FALSE(r.dir.exists("GL1.TRN"));
    EXPECT_EQ(r.dir.read("LEDRA.COA").size(), AccountRecord::size);  // printed state kept: no marker
}

TEST(LedgerShell, EndAnsweredNoSavesNothingAndHighlightsEnd) {
    Session r;
    // After n at the end question the program goes back to the menu and waits, with nothing saved.
    r.keys.type("xn{End}{Enter}n");
    EXPECT_THROW(ledger_main(r.ui, {r.dir.path()}), test::ScriptExhausted);
    EXPECT_FALSE(r.dir.exists("LEDRA.COA"));
    EXPECT_FALSE(r.dir.exists("LEDRA.TRN"));
    EXPECT_EQ(r.con.at(23, 16).attr, 112);  // " End of Processing " highlighted again
}

TEST(LedgerShell, EndScreens) {
    Session r;
    // The script ends at the end question, so the screen is read while the question is asked.
    r.keys.type("xn{End}{Enter}");
    EXPECT_THROW(ledger_main(r.ui, {r.dir.path()}), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(r.con, 8, R"(
|╬╬                       End Processing                                       ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                       Are you sure? (Y/N)                                  ╬╬|
)"));
}

TEST(LedgerShell, ReadTransferFileIsDeletedAtTheEnd) {
    Session r;
    r.dir.write("AP_TO_GL.TRN", file_of(std::vector{transaction("0601", "500", 1)}));
    Ledger l(r.ui);
    r.keys.type("xn");
    // x and n pass the title and decline a new period; the transfer file is found but not yet
    // read.
    start_up(l, std::vector<std::string>{r.dir.path()});
    EXPECT_TRUE(l.transfer_available);
    EXPECT_FALSE(l.transfer_read);
    EXPECT_EQ(l.transfer_taken, 0u);
    // Marks the file read with its one record taken, so confirming the end deletes it.
    l.transfer_read = true;
    l.transfer_taken = 1;
    r.keys.type("y");
    EXPECT_TRUE(end_of_processing(l));
    EXPECT_FALSE(r.dir.exists("AP_TO_GL.TRN"));
}

// A data path of any length is used whole: the books, the lock and the
// free-space figure all belong to the named directory and nothing is
// written beside it.
TEST(LedgerShell, ALongDataPathKeepsEveryFileInsideIt) {
    test::TempDir parent;
    const std::string dir = parent.path() + "books-of-the-maple-street-bakery-for-the-year-2026";
    ASSERT_GT(dir.size(), 60u);
    std::filesystem::create_directory(dir);
    test::Harness h;
    h.keys.type("xy{End}{Enter}y");
    EXPECT_EQ(ledger_main(h.ui, {dir}), 0);
    // The path is kept whole with a slash added, and the free space is asked of that same
    // directory.
    EXPECT_EQ(h.ui.settings.data_path, dir + "/");
    EXPECT_EQ(h.platform.disk_asked, dir + "/");
    std::vector<std::string> beside, inside;
    for (const auto& f : std::filesystem::directory_iterator(parent.path())) beside.push_back(f.path().string());
    for (const auto& f : std::filesystem::directory_iterator(dir)) inside.push_back(f.path().filename().string());
    // Directory order is not fixed, so the names are sorted before comparing; the lock file's
    // leading dot sorts it first.
    std::sort(inside.begin(), inside.end());
    // The parent holds the books directory and nothing else.
    EXPECT_EQ(beside, std::vector<std::string>{dir});
    EXPECT_EQ(inside, (std::vector<std::string>{".books.lock", "LEDRA.COA", "LEDRA.TRN"}));
}

TEST(LedgerShell, BooksHeldByAnotherProgramAreLeftAlone) {
    Session r;
    DataLock other;
    // other holds the lock on the directory for the whole test, so the program finds it taken.
    ASSERT_EQ(other.acquire(r.dir.path()), DataLock::Result::locked);
    // The run must end in ProgramStop; FAIL catches a run that returns instead.
    try {
        r.run("");
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_NE(stop.exit_code, 0);
        EXPECT_NE(stop.lines.at(0).find("another program"), std::string::npos);
    }
    // Nothing is written when the lock is refused.
    EXPECT_FALSE(r.dir.exists("LEDRA.COA"));
}

TEST(LedgerShell, SaveRetriesUntilTheWriteSucceeds) {
    test::TempDir dir;
    // The temporary file cannot be made while a directory stands in its
    // place; the user clears it and presses a key at the warning.
    const std::string blocker = dir.file("LEDRA.TRN.new");
    ASSERT_EQ(::mkdir(blocker.c_str(), 0700), 0);
    test::Harness h;
    // Runs before each key read: once the save warning stands on row 20, the blocking directory is
    // removed, so the retry after the key can make the temporary file.
    h.keys.before_read = [&] {
        if (h.con.row_text(20).find("There is a problem saving to the disk.") != std::string::npos) ::rmdir(blocker.c_str());
    };
    h.keys.type("xn{End}{Enter}y ");  // title, no new period, End of Processing, yes, the key at the warning
    EXPECT_EQ(ledger_main(h.ui, {dir.path()}), 0);
    // One beep, for the one warning shown.
    EXPECT_EQ(h.platform.beeps, 1);
    EXPECT_TRUE(dir.exists("LEDRA.TRN"));
    EXPECT_TRUE(dir.exists("LEDRA.COA"));
    // No temporary file is left behind once the save succeeds.
    EXPECT_FALSE(dir.exists("LEDRA.TRN.new"));
}

}  // namespace
}  // namespace books::ledger
