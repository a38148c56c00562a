#include "tests/support/crash_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "common/data_lock.h"
#include "common/failure.h"
#include "common/file_step.h"
#include "common/kept_work.h"

namespace books::test {

std::uint8_t UserKeys::next_char() {
    if (con != nullptr) {
        if (con->row_text(20).find("There is a problem saving to the disk.") != std::string::npos) {
            ++warnings;
            return faults != nullptr && faults->esc_at_warning ? key_esc : ' ';
        }
        for (int row = 9; row <= 16; ++row)
            if (con->row_text(row).find("Press any key to end.") != std::string::npos) return ' ';
        for (int row = 9; row <= 12; ++row)
            if (con->row_text(row).find("Go on without a backup? (Y/N)") != std::string::npos) return 'y';
    }
    if (faults != nullptr && remaining() == arm_when_left) faults->arm();
    return ScriptedKeys::next_char();
}

UserRun::UserRun(ProgramKind kind, FileFaults& faults, const std::string& script, std::size_t arm_when_left)
    : ui(con, keys, platform, kind) {
    ui.settings.compute_attributes();
    ui.use_text_colours();
    keys.con = &con;
    keys.faults = &faults;
    keys.arm_when_left = arm_when_left;
    keys.type(script);
}

namespace {

struct Expected {
    Snapshot before, after;
    long calls = 0, writes = 0;
};

// The files compared: folders themselves do not count (the place for
// copies may be made before a step), what is in them does.
Snapshot compared(const CrashStep& step, const Snapshot& s) {
    Snapshot out;
    for (const auto& [name, bytes] : step.whole_directory ? s : books_only(s))
        if (!name.ends_with("/")) out[name] = bytes;
    return out;
}

Expected expected(const CrashStep& step, bool with_meanwhile = false) {
    Expected e;
    TempDir dir, ref;
    step.make_books(dir);
    step.make_books(ref);
    if (with_meanwhile && step.meanwhile) step.meanwhile(ref);
    e.before = compared(step, snapshot(ref.path()));
    {
        FileFaults counting;
        step.run(dir.path(), counting);
        e.calls = counting.calls();
        e.writes = counting.writes();
    }
    if (with_meanwhile && step.meanwhile) step.meanwhile(dir);
    e.after = compared(step, snapshot(dir.path()));
    EXPECT_NE(e.before, e.after) << step.name << ": the step changed nothing";
    EXPECT_GT(e.calls, 0) << step.name << ": the faults were never armed";
    return e;
}

// After a stop and the next start's recovery: the books as before or as
// after, nothing left over. 1 before, 2 after, 0 neither.
int judge(const CrashStep& step, const Expected& e, const TempDir& dir, const std::string& at) {
    const Snapshot all = snapshot(dir.path());
    for (const std::string& name : leftovers(all)) ADD_FAILURE() << step.name << " " << at << ": left over " << name;
    const Snapshot books = compared(step, all);
    if (books == e.before) return 1;
    if (books == e.after) return 2;
    ADD_FAILURE() << step.name << " " << at << ": a mixed set; against before:" << differences(e.before, books)
                  << "; against after:" << differences(e.after, books);
    return 0;
}

}  // namespace

CrashFigures kill_at_every_call(const CrashStep& step) {
    const Expected e = expected(step);
    CrashFigures f;
    for (long n = 1; n <= e.calls; ++n) {
        const std::string at = "killed at call " + std::to_string(n);
        TempDir dir;
        step.make_books(dir);
        {
            FileFaults faults;
            faults.kill_at(n);
            try {
                step.run(dir.path(), faults);
                ADD_FAILURE() << step.name << " " << at << ": the run was not stopped";
            } catch (const Killed&) {
            }
        }
        ++f.points;
        // The next start, under the lock, settles the step first.
        EXPECT_EQ(finish_interrupted_step(dir.path()), 0) << step.name << " " << at;
        const int found = judge(step, e, dir, at);
        if (found == 1) {
            ++f.found_before;
            FileFaults none;
            step.run(dir.path(), none);  // done again, as the user would
            EXPECT_EQ(compared(step, snapshot(dir.path())), e.after) << step.name << " " << at << ": done again";
        } else if (found == 2) {
            ++f.found_after;
        }
    }
    std::printf("[ figures  ] %s: %ld kill points; the next start found the step not begun %ld times "
                "(done again: all whole), wholly done %ld times\n",
                step.name, f.points, f.found_before, f.found_after);
    // Kills on both sides of the commit, or the step was not the one aimed at.
    EXPECT_GT(f.found_before, 0) << step.name << ": no kill left the step not begun";
    EXPECT_GT(f.found_after, 0) << step.name << ": no kill fell after the commit";
    return f;
}

CrashFigures fill_the_disk_at_every_write(const CrashStep& step) {
    const Expected e = expected(step);
    EXPECT_GT(e.writes, 0) << step.name << ": the step wrote nothing";
    CrashFigures f;
    for (long n = 1; n <= e.writes; ++n) {
        const std::string at = "no space at write " + std::to_string(n);
        TempDir dir;
        step.make_books(dir);
        {
            FileFaults faults;
            faults.fail_write_at(n);
            step.run(dir.path(), faults);
            EXPECT_TRUE(faults.write_failed()) << step.name << " " << at << ": the write was never reached";
        }
        ++f.points;
        // A step tried again until done leaves nothing for the next start;
        // a copy refused after its commit is finished by the next start.
        if (!step.full_disk_may_refuse)
            for (const std::string& name : leftovers(snapshot(dir.path())))
                ADD_FAILURE() << step.name << " " << at << ": left over " << name;
        EXPECT_EQ(finish_interrupted_step(dir.path()), 0) << step.name << " " << at;
        const int found = judge(step, e, dir, at);
        if (found == 2) ++f.found_after;
        else if (found == 1 && step.full_disk_may_refuse) ++f.found_before;
        else if (found == 1) ADD_FAILURE() << step.name << " " << at << ": the step did not end done";
    }
    std::printf("[ figures  ] %s: %ld writes failed with no space; the step ended wholly done %ld times, "
                "wholly refused %ld times\n",
                step.name, f.points, f.found_after, f.found_before);
    return f;
}

GiveUpFigures give_up_at_every_call(const CrashStep& step, int error) {
    const Expected e = expected(step, true);
    GiveUpFigures f;
    const std::string error_name = error == EIO ? "EIO" : error == ENOSPC ? "ENOSPC" : std::to_string(error);
    for (long n = 1; n <= e.calls; ++n) {
        const std::string at = error_name + " at call " + std::to_string(n) + ", then Esc";
        TempDir dir;
        step.make_books(dir);
        {
            FileFaults faults;
            faults.fail_call_at(n, error);
            faults.esc_at_warning = true;
            try {
                step.run(dir.path(), faults);
            } catch (const ProgramStop& stop) {
                // Given up: the run ends, as the program does. Past the
                // commit it says the next start finishes the step.
                if (stop.lines.at(0).starts_with("The change could not be finished on the disk")) ++f.after_commit;
            }
        }
        ++f.points;
        if (step.meanwhile) step.meanwhile(dir);
        {
            // The next start: the lock, the step settled, "Y" to kept work.
            FileFaults none;
            UserRun next(step.kind, none, "y", 0);
            next.ui.settings.data_path = dir.path();
            DataLock lock;
            try {
                take_books(next.ui, lock);
                offer_kept_work(next.ui);
            } catch (const std::exception& x) {
                ADD_FAILURE() << step.name << " " << at << ": the next start stopped: " << x.what();
            }
            // "Y" was taken: work was offered, and it was taken back unless
            // told damaged (which the check below would show waiting).
            if (next.keys.remaining() == 0) ++f.taken_back;
        }
        const Snapshot all = snapshot(dir.path());
        for (const std::string& name : leftovers(all)) ADD_FAILURE() << step.name << " " << at << ": left over " << name;
        for (const auto& [name, bytes] : all)
            if (name.starts_with("recovery/") && name.ends_with("/recovery.txt") && !name.starts_with("recovery/taken-back/") &&
                !name.starts_with("recovery/set-aside/"))
                ADD_FAILURE() << step.name << " " << at << ": kept work still waiting: " << name;
        const Snapshot books = compared(step, all);
        if (books == e.after) {
            ++f.found_after;
        } else if (books == e.before) {
            ++f.found_before;
            if (step.saves_typed_work) ADD_FAILURE() << step.name << " " << at << ": the typed work was lost";
        } else {
            ADD_FAILURE() << step.name << " " << at << ": a mixed set; against before:" << differences(e.before, books)
                          << "; against after:" << differences(e.after, books);
        }
    }
    std::printf("[ figures  ] %s: %ld calls failed with %s, then Esc (%ld past the commit); the next start took "
                "kept work back %ld times; the books ended as before the step %ld times, as after it %ld times\n",
                step.name, f.points, error_name.c_str(), f.after_commit, f.taken_back, f.found_before, f.found_after);
    return f;
}

}  // namespace books::test
