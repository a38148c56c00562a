// No typed work is lost when a run cannot save: when the terminal goes
// away, the program is told to end, or the books cannot be written and the
// user gives up, the program's tables go as a complete set of its book
// files into a recovery folder, and the next start offers to take them
// back into the books or to set them aside.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/ui.h"

namespace books {

// The folder in the data directory that holds kept work; in it, "set-aside/"
// and "taken-back/" hold the folders the user has dealt with.
inline constexpr const char* recovery_folder_name = "recovery";

// Files the payables and the payroll make anew are their owner's alone.
NewFileAccess new_file_access(ProgramKind kind);

struct KeptWork {
    std::string folder;  // where the work went; "" when nothing needed keeping
    int error = 0;       // why it could be kept nowhere
};

// Writes `work` into a new folder "recovery/<yyyy-mm-dd>-<program>" (with
// "-2", "-3" ... when taken) in the data directory, or when that cannot be
// written, under the user's state directory ($XDG_STATE_HOME, else
// ~/.local/state) in "books/recovery/<directory name>-<tag>/". Nothing is
// written when the books on disk already hold the work.
KeptWork keep_unsaved_work(Ui& ui, const UnsavedWork& work);

// What to tell the user about `kept`, a line each; for the screen a long
// folder path is cut to its end so every line fits.
std::vector<std::string> kept_work_lines(Ui& ui, const KeptWork& kept, bool for_screen);

// At start-up, under the lock and before the title screen: the newest
// folder of work this program kept for these books is offered on a screen
// of its own (saying that older ones exist; they are set aside either way);
// "Y" takes it back into the books as one step, any other key sets it
// aside. A folder that is damaged (a file short, empty or changed since,
// its note missing or garbled) is told and set aside.
void offer_kept_work(Ui& ui);

// Whether work of this program kept for these books waits for its next
// start, so that a step from the command line does not change the books
// under it (taking it back would undo the step).
bool kept_work_waiting(Ui& ui);

// The folder under the user's state directory that holds the kept work of
// these books (with a trailing "/"), or "" when there is none.
std::string kept_work_state_folder(Ui& ui);

// Runs the program's menu loop `body` with `work` as the run's unsaved
// work. When the run is interrupted (RunInterrupted) the work is kept and
// the program stops, saying where it went; the exit code is 128 and the
// signal's number.
int run_keeping_work(Ui& ui, std::function<UnsavedWork()> work, const std::function<int()>& body);

}  // namespace books
