// A step that changes several of the books' files, tried the hard way: the
// run stopped at each of the step's file calls in turn, the next start's
// recovery run, and the step done again as a user would when it was found
// not begun; and a full disk at each of its writes, answered as a user
// would. Every time the books must be either exactly as before the step or
// exactly as after it, with nothing left over.
#pragma once

#include <functional>
#include <string>

#include "common/ui.h"
#include "tests/support/file_faults.h"
#include "tests/support/scripted_keys.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace books::test {

// Keys a user types from a script, and the answers a user gives to the
// save warning (any key: try again; Esc when the faults say so, and a key
// at the message that follows) and to a backup that could not be made (go
// on), which are not in the script. Arms the faults when `arm_when_left`
// keys of the script are left (the next key starts the step).
class UserKeys : public ScriptedKeys {
public:
    const Console* con = nullptr;
    FileFaults* faults = nullptr;
    std::size_t arm_when_left = 0;
    long warnings = 0;

protected:
    std::uint8_t next_char() override;
};

// One program run over the books in `data_path`: a console, the user's keys
// and a fixed platform.
struct UserRun {
    explicit UserRun(ProgramKind kind, FileFaults& faults, const std::string& script, std::size_t arm_when_left);
    Console con;
    UserKeys keys;
    TestPlatform platform;
    Ui ui;
};

struct CrashStep {
    const char* name;
    std::function<void(const TempDir&)> make_books;
    // One run that does the step; a run that ends by running out of keys
    // after the step is a run ended there.
    std::function<void(const std::string& data_path, FileFaults& faults)> run;
    // Whether the folders of copies and kept work count too (a step that
    // makes or moves one); otherwise only the books' own files.
    bool whole_directory = false;
    // Whether a full disk may leave the step not begun (a copy of the books
    // that cannot be made is told, and the user goes on without it) rather
    // than tried again until done.
    bool full_disk_may_refuse = false;
    // The program that does the step (for its next start).
    ProgramKind kind = ProgramKind::ledger;
    // Whether the step saves work typed in the run: given up before its
    // commit, the work is kept and taken back, so the books must end as
    // after the step.
    bool saves_typed_work = false;
    // What another program does to the books between the run that gave up
    // and the next start (the payables adding postings, say); none if empty.
    std::function<void(const TempDir&)> meanwhile = nullptr;
};

struct CrashFigures {
    long points = 0;         // kill points, or writes failed
    long found_before = 0;   // the next start found the step not begun (and it was done again)
    long found_after = 0;    // the next start found it wholly done
};
// (For a full disk: found_before counts steps refused whole, found_after
// steps done whole after the user's retry.)

struct GiveUpFigures {
    long points = 0;          // calls failed
    long after_commit = 0;    // of those, past the step's commit
    long found_before = 0;    // the books ended as before the step
    long found_after = 0;     // as after it
    long taken_back = 0;      // the next start took kept work back
};

// Stops the run at each call of the step; returns the figures. Failures of
// the checks are reported through GoogleTest.
CrashFigures kill_at_every_call(const CrashStep& step);
// Fails each write of the step with ENOSPC once; the user presses a key at
// the warning and the step must end wholly done.
CrashFigures fill_the_disk_at_every_write(const CrashStep& step);
// Fails each call of the step once with `error` (EIO, ENOSPC) and the user
// gives up with Esc at the save warning; then what `meanwhile` does, then
// the next start (the lock, the step settled, "Y" to any kept work). The
// books must end as before the step or as after it (after, when the step
// saves typed work or its commit was reached), with nothing left over and
// no kept work left unoffered.
GiveUpFigures give_up_at_every_call(const CrashStep& step, int error);

}  // namespace books::test
