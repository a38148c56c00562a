// The payables' steps that change several files, stopped at each file call
// and with a full disk at each write; the work of a run that cannot save,
// kept in the data directory or the state directory and taken back.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

#include "common/failure.h"
#include "payables/payables_files.h"
#include "payables/payables_shell.h"
#include "tests/payables/payables_builders.h"
#include "tests/support/crash_steps.h"
#include "tests/support/harness.h"

namespace books::payables {
namespace {

using test::account;
using test::file_of;
using test::records_of;
using test::transaction;

InvoiceRecord paid(const std::string& vendor, const std::string& number, double amount, const std::string& acct,
                   const std::string& check) {
    InvoiceRecord r = test::invoice(vendor, number, amount, check);
    r.account = acct;
    r.check_date = "0315";
    return r;
}

const std::vector<InvoiceRecord> invoices = {
    paid("ACME", "A-1", 120.00, "510", "1234 "),
    paid("BAKER", "B-7", 40.00, "520", " pay "),
    paid("BAKER", "B-8", -15.50, "520", "1233 "),
};
const TransactionRecord earlier = transaction("0228", "500", 1, "EARLIER", "77");

std::vector<std::uint8_t> history(int n) {
    return file_of(std::vector{paid("ACME", "H" + std::to_string(n), n, "510", "8" + std::to_string(n) + "   ")});
}

// AP_TO_GL.TRN holds an earlier posting and the start of a record a stop cut
// off; six history files kept, the third missing.
void books(const test::TempDir& dir) {
    dir.write("LEDRA.COA", file_of(std::vector{account("500", "SUPPLIES"), account("510", "RENT"), account("520", "FUEL")}));
    dir.write("BILRA.VND", file_of(std::vector{test::vendor("ACME", "ACME SUPPLY COMPANY"), test::vendor("BAKER", "BAKER & SONS")}));
    dir.write("BILRA.INV", file_of(invoices));
    std::vector<std::uint8_t> transfer = file_of(std::vector{earlier});
    transfer.insert(transfer.end(), 10, 0xEE);
    dir.write("AP_TO_GL.TRN", transfer);
    for (int n : {1, 2, 4, 5, 6}) dir.write("AP" + std::to_string(n) + ".INV", history(n));
}

void run_payables(const std::string& data, test::FileFaults& faults, const std::string& script, std::size_t arm_when_left) {
    test::UserRun r(ProgramKind::payables, faults, script, arm_when_left);
    try {
        (void)payables_main(r.ui, {data});
    } catch (const test::ScriptExhausted&) {
    }
}

const test::CrashStep new_period{
    "payables new accounting period (backup, AP_TO_GL.TRN, AP1-AP6, vendors, invoices)",
    books,
    [](const std::string& data, test::FileFaults& faults) {
        run_payables(data, faults, "x{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}y", 1);
    },
    false,
    false,
    ProgramKind::payables,
};

// A vendor added, then Save Data and End.
const test::CrashStep end_of_run_save{
    "payables end-of-run save",
    books,
    [](const std::string& data, test::FileFaults& faults) {
        run_payables(data, faults, "x{Up}{Enter}NEW CO{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}{Esc}{End}{Enter}y", 2);
    },
    false,
    false,
    ProgramKind::payables,
    true,
};

TEST(PayablesCrash, NewPeriodIsAllOrNothingAndPostsOnce) {
    const test::CrashFigures kills = test::kill_at_every_call(new_period);
    EXPECT_GT(kills.found_before, 0);
    EXPECT_GT(kills.found_after, 0);
    test::fill_the_disk_at_every_write(new_period);

    // After, by hand: the earlier posting, then one per paid line in check
    // number order (the cut-off record gone); the history one up, AP1 the
    // paid lines, the invoice file only the line selected for payment.
    test::TempDir dir;
    books(dir);
    test::FileFaults none;
    new_period.run(dir.path(), none);
    const auto posted = records_of<TransactionRecord>(dir.read("AP_TO_GL.TRN"));
    EXPECT_EQ(dir.read("AP_TO_GL.TRN").size(), 3 * TransactionRecord::size);
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].description, "EARLIER");
    EXPECT_EQ(posted[1].reference, "1233 ");
    EXPECT_EQ(static_cast<double>(posted[1].amount), -15.50);
    EXPECT_EQ(posted[2].reference, "1234 ");
    EXPECT_EQ(dir.read("AP1.INV"), file_of(std::vector{invoices[2], invoices[0]}));
    for (int n : {2, 3, 5, 6}) EXPECT_EQ(dir.read("AP" + std::to_string(n) + ".INV"), history(n - 1)) << n;
    EXPECT_FALSE(dir.exists("AP4.INV"));  // the gap moves up with the files
    InvoiceRecord kept = invoices[1];
    kept.this_period = 0;
    EXPECT_EQ(dir.read("BILRA.INV"), file_of(std::vector{kept}));
}

// A failure that is not a stop (a call refused with an I/O error or a full
// disk), given up with Esc: a new period whose commit was reached is
// finished by the next start and never undone by kept work, so no paid line
// is posted twice; a save's work is kept and taken back.
TEST(PayablesCrash, AFailureGivenUpNeitherLosesNorRepeatsAStep) {
    for (const int error : {EIO, ENOSPC}) {
        for (const test::CrashStep* step : {&new_period, &end_of_run_save}) {
            SCOPED_TRACE(step->name);
            const test::GiveUpFigures f = test::give_up_at_every_call(*step, error);
            EXPECT_GT(f.after_commit, 0);
            EXPECT_GT(f.found_after, 0);
        }
    }
}

TEST(PayablesCrash, EndOfRunSaveIsAllOrNothing) {
    test::kill_at_every_call(end_of_run_save);
    test::fill_the_disk_at_every_write(end_of_run_save);
}

TEST(PayablesFiles, NewFilesAreTheOwnersAloneAndSavedFilesKeepTheirBits) {
    test::TempDir dir;
    books(dir);
    ASSERT_EQ(::chmod(dir.file("BILRA.VND").c_str(), 0640), 0);
    ::unlink(dir.file("BILRA.INV").c_str());
    test::FileFaults none;
    end_of_run_save.run(dir.path(), none);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("BILRA.VND").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(dir.file("BILRA.INV").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

struct Session : test::Harness {
    Session() : Harness(ProgramKind::payables) {}
    int run(const std::string& data, const std::string& script) {
        keys.type(script);
        return payables_main(ui, {data});
    }
};

TEST(PayablesKeptWork, EscAtTheSaveWarningKeepsTheWorkInTheStateDirectoryWhenTheBooksRefuseIt) {
    test::TempDir dir, state;
    books(dir);
    const test::Snapshot before = test::books_only(test::snapshot(dir.path()));
    const std::string data = dir.path();
    const std::string state_home = state.path() + "state";
    test::FileFaults faults;
    Session s;
    s.platform.settings["XDG_STATE_HOME"] = state_home;
    int warnings = 0;
    s.keys.before_read = [&] {
        // Once the books are loaded the data directory takes nothing more
        // (a full disk, say).
        faults.refuse_paths([&](const std::string& p) { return p.compare(0, data.size(), data) == 0; }, ENOSPC);
        if (s.con.row_text(20).find("There is a problem saving to the disk.") == std::string::npos) return;
        ++warnings;
        EXPECT_EQ(s.con.row_text(23).substr(20, 39), "Esc: keep this run's work aside and end");
    };
    std::string folder;
    try {
        s.run(data, "x{Up}{Enter}NEW CO{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}{Esc}{End}{Enter}x{Esc}x");
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.exit_code, 1);
        ASSERT_EQ(stop.lines.size(), 3u);
        folder = stop.lines[1];
        EXPECT_EQ(stop.lines[2], "The next start of bilra offers to take it back.");
    }
    EXPECT_EQ(warnings, 2);  // a key tried again, Esc gave up
    faults.refuse_paths(nullptr, 0);
    EXPECT_EQ(test::books_only(test::snapshot(dir.path())), before);
    EXPECT_FALSE(dir.exists("recovery"));
    EXPECT_TRUE(folder.starts_with(state_home + "/books/recovery/")) << folder;
    EXPECT_TRUE(folder.ends_with("/2026-12-12-bilra/")) << folder;
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);  // names and amounts: the owner's alone

    // The next start, with room again, offers it and takes it back.
    Session next;
    next.platform.settings["XDG_STATE_HOME"] = state_home;
    EXPECT_THROW(next.run(data, "y"), test::ScriptExhausted);
    const auto vendors = records_of<VendorRecord>(dir.read("BILRA.VND"));
    ASSERT_EQ(vendors.size(), 3u);
    EXPECT_EQ(vendors[2].name_1.str().substr(0, 6), "NEW CO");
    EXPECT_EQ(dir.read("BILRA.INV"), file_of(invoices));
    EXPECT_NE(::stat(folder.c_str(), &st), 0);  // gone from the offer
}

// Cut off in the middle of an edit or a check run, the tables are put back
// as they stood before it: as on disk, so there is nothing to keep.
TEST(PayablesKeptWork, AnEditOrACheckRunCutOffLeavesTheTablesAsBefore) {
    struct Case {
        const char* name;
        std::string script;  // the run is cut off at its last key
    } cases[] = {
        {"a line half typed", "x{Enter}acme{Enter}0601{Enter}"},
        {"a line half changed", "x{Enter}{Esc}{Home}C{Enter}{Enter}{Enter}{Enter}{Enter}5000"},
        {"a check run at a vendor no longer on file", "x{Down}{Enter}{Enter}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        books(dir);
        // Selected lines: BAKER's, then one whose vendor was deleted.
        std::vector<InvoiceRecord> lines = invoices;
        lines.push_back(paid("GONE", "G-1", 9.99, "510", " pay "));
        dir.write("BILRA.INV", file_of(lines));
        Session s;
        s.keys.before_read = [&] {
            if (s.keys.remaining() == 0) throw RunInterrupted{SIGHUP};
        };
        try {
            s.run(dir.path(), c.script);
            FAIL() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.lines, std::vector<std::string>{"Nothing was left unsaved."});
        }
        EXPECT_FALSE(dir.exists("recovery"));
    }
}

}  // namespace
}  // namespace books::payables
