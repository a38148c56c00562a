// The ledger's steps that change several files, stopped at each file call
// and with a full disk at each write; the work of a run that cannot save,
// kept and taken back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "common/failure.h"
#include "common/file_step.h"
#include "ledger/ledger_files.h"
#include "ledger/ledger_shell.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/support/crash_steps.h"
#include "tests/support/harness.h"
#include "tests/support/kept_notes.h"

namespace books::ledger {
namespace {

using test::account;
using test::file_of;
using test::records_of;
using test::transaction;

AccountRecord marker() {
    AccountRecord m = AccountRecord::blank();
    m.description = "NO GL PRINTED";
    return m;
}

const std::vector<AccountRecord> chart = {account("100", "CASH", 40, 90), account("400", "SALES", -40, -90),
                                          account("500", "SUPPLIES")};
const std::vector<TransactionRecord> period = {transaction("0601", "100", 40), transaction("0601", "400", -40)};
// Postings from the payables: one for an account the chart lacks.
const std::vector<TransactionRecord> postings = {transaction("0603", "500", 12, "PAPER", "A1"),
                                                 transaction("0603", "999", -12, "VENDOR", "A1")};

// A sale of 150.00 typed in the transaction editor, the payables' postings
// read with R (a key at the announcement of 999), End of Processing.
const std::string session = "x{Enter}SALE{Enter}1001{Enter}0601100" "15000{Enter}" "{Enter}{Enter}{Enter}400{Enter}"
                            "{Esc}Ry {Esc}{End}{Enter}y";

void unprinted_books(const test::TempDir& dir) {
    std::vector<AccountRecord> c = chart;
    c.push_back(marker());
    dir.write("LEDRA.COA", file_of(c));
    dir.write("LEDRA.TRN", file_of(period));
    dir.write("AP_TO_GL.TRN", file_of(postings));
}

// The general ledger printed: the start offers a new period. Twelve
// history files kept; a gap at 6 and the oldest present.
void closed_books(const test::TempDir& dir) {
    dir.write("LEDRA.COA", file_of(chart));
    dir.write("LEDRA.TRN", file_of(period));
    for (int n : {1, 2, 3, 4, 5, 7, 11, 12})
        dir.write("GL" + std::to_string(n) + ".TRN", file_of(std::vector{transaction("0501", "100", n)}));
}

void run_ledger(const std::string& data, test::FileFaults& faults, const std::string& script, std::size_t arm_when_left) {
    test::UserRun r(ProgramKind::ledger, faults, script, arm_when_left);
    try {
        (void)ledger_main(r.ui, {data});
    } catch (const test::ScriptExhausted&) {
        // The run ends where the script does.
    }
}

// The payables add a posting to AP_TO_GL.TRN while the ledger is not
// running, as they do: their start settles what a step left, then the
// posting goes in as a step of its own.
void payables_post(const test::TempDir& dir) {
    EXPECT_EQ(finish_interrupted_step(dir.path()), 0);
    FileStep step(dir.path());
    step.append(dir.file("AP_TO_GL.TRN"), file_of(std::vector{transaction("0610", "500", 3, "LATER", "A2")}),
                TransactionRecord::size, NewFileAccess::owner_only);
    EXPECT_EQ(step.commit(), 0);
}

const test::CrashStep end_of_run_save{
    "ledger end-of-run save with the payables' postings read",
    unprinted_books,
    [](const std::string& data, test::FileFaults& faults) { run_ledger(data, faults, session, 1); },
    false,
    false,
    ProgramKind::ledger,
    true,
    payables_post,
};

const test::CrashStep new_period{
    "ledger new accounting period (backup, chart, GL1-GL12, LEDRA.TRN)",
    closed_books,
    [](const std::string& data, test::FileFaults& faults) { run_ledger(data, faults, "xy", 1); },
};

// Work kept by a run that could not save, written by hand: a sale added,
// and the first posting of the transfer file read.
void books_with_kept_work(const test::TempDir& dir) {
    unprinted_books(dir);
    std::filesystem::create_directories(dir.file("recovery/2026-12-11-ledra"));
    std::vector<TransactionRecord> trn = period;
    trn.push_back(postings[0]);
    std::vector<AccountRecord> c = {account("100", "CASH", 40, 90), account("400", "SALES", -40, -90),
                                    account("500", "SUPPLIES", 12, 12), marker()};
    dir.write("recovery/2026-12-11-ledra/LEDRA.TRN", file_of(trn));
    dir.write("recovery/2026-12-11-ledra/LEDRA.COA", file_of(c));
    const std::string about = "Work of ledra that could not be saved, kept on 2026-12-11.\n"
                              "program ledra\nbooks /elsewhere\n" +
                              test::kept_file_line("LEDRA.TRN", file_of(trn)) +
                              test::kept_file_line("LEDRA.COA", file_of(c)) + "taken AP_TO_GL.TRN 1 43\n";
    dir.write("recovery/2026-12-11-ledra/recovery.txt", std::vector<std::uint8_t>(about.begin(), about.end()));
}

const test::CrashStep take_back{
    "ledger taking back kept work (chart, transactions, transfer file, the folder)",
    books_with_kept_work,
    [](const std::string& data, test::FileFaults& faults) { run_ledger(data, faults, "y", 1); },
    true,
};

TEST(LedgerCrash, TakingBackKeptWorkIsAllOrNothing) {
    const test::CrashFigures kills = test::kill_at_every_call(take_back);
    EXPECT_GT(kills.found_before, 0);
    EXPECT_GT(kills.found_after, 0);
    test::fill_the_disk_at_every_write(take_back);
    // After: the books are the kept ones, the read posting is out of the
    // transfer file, the folder among those taken back.
    test::TempDir dir;
    books_with_kept_work(dir);
    test::FileFaults none;
    take_back.run(dir.path(), none);
    EXPECT_EQ(dir.read("LEDRA.TRN"), dir.read("recovery/taken-back/2026-12-11-ledra/LEDRA.TRN"));
    EXPECT_EQ(dir.read("AP_TO_GL.TRN"), file_of(std::vector{postings[1]}));
}

// A failure that is not a stop, given up with Esc at the save warning, the
// payables posting meanwhile, then the next start: a save whose commit was
// reached is finished and its read postings never taken out again (the
// later posting stays); one given up before is kept and taken back whole.
TEST(LedgerCrash, AFailureGivenUpNeitherLosesNorRepeatsAStep) {
    for (const int error : {EIO, ENOSPC}) {
        for (const test::CrashStep* step : {&end_of_run_save, &new_period, &take_back}) {
            SCOPED_TRACE(step->name);
            const test::GiveUpFigures f = test::give_up_at_every_call(*step, error);
            EXPECT_GT(f.after_commit, 0);
            EXPECT_GT(f.found_after, 0);
        }
    }
}

TEST(LedgerCrash, EndOfRunSaveIsAllOrNothing) {
    const test::CrashFigures kills = test::kill_at_every_call(end_of_run_save);
    EXPECT_GT(kills.found_before, 0);
    EXPECT_GT(kills.found_after, 0);
    test::fill_the_disk_at_every_write(end_of_run_save);
}

TEST(LedgerCrash, NewPeriodIsAllOrNothing) {
    const test::CrashFigures kills = test::kill_at_every_call(new_period);
    EXPECT_GT(kills.found_before, 0);
    EXPECT_GT(kills.found_after, 0);
    test::fill_the_disk_at_every_write(new_period);
}

TEST(LedgerCrash, NewPeriodMovesEachHistoryFileOnce) {
    // What "after" is, worked out by hand: GL1 the period, each file up one,
    // GL6 gone with the gap, GL12 the old GL11, the old GL12 dropped.
    test::TempDir dir;
    closed_books(dir);
    test::FileFaults none;
    new_period.run(dir.path(), none);
    EXPECT_EQ(dir.read("GL1.TRN"), file_of(period));
    const auto history = [](int n) { return file_of(std::vector{transaction("0501", "100", n)}); };
    for (int n : {2, 3, 4, 5, 6, 8, 12}) EXPECT_EQ(dir.read("GL" + std::to_string(n) + ".TRN"), history(n - 1)) << n;
    for (const char* gone : {"GL7.TRN", "GL9.TRN", "GL10.TRN", "GL11.TRN", "GL13.TRN", "LEDRA.TRN"})
        EXPECT_FALSE(dir.exists(gone)) << gone;
    const auto saved = records_of<AccountRecord>(dir.read("LEDRA.COA"));
    ASSERT_EQ(saved.size(), 3u);  // printed: no marker
    EXPECT_EQ(static_cast<double>(saved[0].current_balance), 0.0);
    EXPECT_EQ(static_cast<double>(saved[0].ytd_balance), 90.0);
}

// The files End of Processing writes after `session`, for comparing what a
// recovery folder holds.
test::Snapshot saved_after_session() {
    test::TempDir dir;
    unprinted_books(dir);
    test::FileFaults none;
    end_of_run_save.run(dir.path(), none);
    return test::books_only(test::snapshot(dir.path()));
}

struct Session : test::Harness {
    int run(const std::string& data, const std::string& script) {
        keys.type(script);
        return ledger_main(ui, {data});
    }
};

TEST(LedgerKeptWork, ATerminalThatGoesAwayKeepsTheWorkAndTheNextStartTakesItBack) {
    test::TempDir dir;
    unprinted_books(dir);
    const test::Snapshot before = test::books_only(test::snapshot(dir.path()));

    // The terminal goes away at the question of End of Processing.
    Session gone;
    gone.keys.before_read = [&] {
        if (gone.con.row_text(11).find("Are you sure? (Y/N)") != std::string::npos) throw RunInterrupted{SIGHUP};
    };
    try {
        gone.run(dir.path(), session);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.exit_code, 128 + SIGHUP);
        ASSERT_EQ(stop.lines.size(), 3u);
        EXPECT_EQ(stop.lines[1], "recovery/2026-12-12-ledra/ in the data directory.");
    }
    EXPECT_EQ(test::books_only(test::snapshot(dir.path())), before);  // the books untouched
    const test::Snapshot saved = saved_after_session();
    EXPECT_EQ(dir.read("recovery/2026-12-12-ledra/LEDRA.TRN"), saved.at("LEDRA.TRN"));
    EXPECT_EQ(dir.read("recovery/2026-12-12-ledra/LEDRA.COA"), saved.at("LEDRA.COA"));
    const std::vector<std::uint8_t> about = dir.read("recovery/2026-12-12-ledra/recovery.txt");
    EXPECT_NE(std::string(about.begin(), about.end()).find("\ntaken AP_TO_GL.TRN 2 43\n"), std::string::npos);

    // Meanwhile the payables add a posting; the next start offers the work.
    std::vector<TransactionRecord> grown = postings;
    grown.push_back(transaction("0610", "500", 3, "LATER", "A2"));
    dir.write("AP_TO_GL.TRN", file_of(grown));
    Session next;
    EXPECT_THROW(next.run(dir.path(), ""), test::ScriptExhausted);
    EXPECT_TRUE(test::rows_are(next.con, 6, R"(
|╬╬   An earlier run of ledra ended on 2026-12-12 before its work was saved.   ╬╬|
|╬╬   The work was kept in recovery/2026-12-12-ledra/                          ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬   Take that work back into the books now? (Y/N)                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬   Y makes the books what that run held when it ended.                      ╬╬|
|╬╬   Any other key sets the work aside, unused, in                            ╬╬|
|╬╬   recovery/set-aside/2026-12-12-ledra/ and the books stay as they are.     ╬╬|
)"));

    Session back;
    EXPECT_THROW(back.run(dir.path(), "y"), test::ScriptExhausted);
    EXPECT_EQ(dir.read("LEDRA.TRN"), saved.at("LEDRA.TRN"));
    EXPECT_EQ(dir.read("LEDRA.COA"), saved.at("LEDRA.COA"));
    // The two postings read in that run are out of the file; the later one stays.
    EXPECT_EQ(dir.read("AP_TO_GL.TRN"), file_of(std::vector{grown[2]}));
    EXPECT_TRUE(dir.exists("recovery/taken-back/2026-12-12-ledra/LEDRA.TRN"));
    EXPECT_FALSE(dir.exists("recovery/2026-12-12-ledra"));

    Session after;  // offered once only
    EXPECT_THROW(after.run(dir.path(), ""), test::ScriptExhausted);
    EXPECT_TRUE(test::rows_are(after.con, 23, R"(
|╬╬                         Press any key to continue                          ╬╬|
)"));
}

TEST(LedgerKeptWork, AnotherKeySetsTheWorkAsideAndTheBooksStay) {
    test::TempDir dir;
    unprinted_books(dir);
    const test::Snapshot before = test::books_only(test::snapshot(dir.path()));
    Session told;
    told.keys.before_read = [&] {
        if (told.con.row_text(11).find("Are you sure? (Y/N)") != std::string::npos) throw RunInterrupted{SIGTERM};
    };
    EXPECT_THROW(told.run(dir.path(), session), ProgramStop);
    Session next;
    EXPECT_THROW(next.run(dir.path(), "n"), test::ScriptExhausted);
    EXPECT_EQ(test::books_only(test::snapshot(dir.path())), before);
    EXPECT_TRUE(dir.exists("recovery/set-aside/2026-12-12-ledra/LEDRA.COA"));
    EXPECT_FALSE(dir.exists("recovery/2026-12-12-ledra"));
}

TEST(LedgerKeptWork, NothingUnsavedKeepsNothing) {
    test::TempDir dir;
    unprinted_books(dir);
    Session r;
    r.keys.before_read = [&] {
        if (r.keys.remaining() == 0) throw RunInterrupted{SIGTERM};
    };
    try {
        r.run(dir.path(), "x");  // the menu, nothing typed
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.exit_code, 128 + SIGTERM);
        EXPECT_EQ(stop.lines, std::vector<std::string>{"Nothing was left unsaved."});
    }
    EXPECT_FALSE(dir.exists("recovery"));
}

// Cut off in the middle of an edit, the kept tables still agree: the
// balances are the sums of the transactions they hold.
TEST(LedgerKeptWork, AnEditCutOffLeavesTablesThatAgree) {
    struct Case {
        const char* name;
        std::string script;  // after a whole sale; the run is cut off at its last key
        double cash;         // the current balance of 100 kept
    } cases[] = {
        {"a new line half typed goes", "SALE{Enter}1002{Enter}0601100", 190},
        {"a change half typed stays as it was", "{Esc}{Home}C{Enter}{Enter}{Enter}{Enter}9", 190},
        {"an inserted line half typed goes", "{Esc}{Home}{Ins}RENT{Enter}", 190},
        {"the postings read, cut off at an announcement", "{Esc}Ry", 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        unprinted_books(dir);
        Session r;
        // The sale of 150.00 typed whole first, so there is work to keep.
        const std::string script = "x{Enter}SALE{Enter}1001{Enter}0601100" "15000{Enter}"
                                   "{Enter}{Enter}{Enter}400{Enter}" + c.script;
        r.keys.before_read = [&] {
            if (r.keys.remaining() == 0) throw RunInterrupted{SIGHUP};
        };
        EXPECT_THROW(r.run(dir.path(), script), ProgramStop);
        const auto kept_chart = records_of<AccountRecord>(dir.read("recovery/2026-12-12-ledra/LEDRA.COA"));
        const auto kept = records_of<TransactionRecord>(dir.read("recovery/2026-12-12-ledra/LEDRA.TRN"));
        // Each regular account's current balance is the sum of its
        // transactions of the period (the books start that way).
        for (const AccountRecord& a : kept_chart) {
            if (a.description == "NO GL PRINTED") continue;
            double sum = 0;
            for (const TransactionRecord& t : kept)
                if (t.account == a.number) sum += t.amount;
            EXPECT_NEAR(static_cast<double>(a.current_balance), sum, 1e-9) << a.number.str();
        }
        EXPECT_NEAR(static_cast<double>(kept_chart[0].current_balance), c.cash, 1e-9);
    }
}

}  // namespace
}  // namespace books::ledger
