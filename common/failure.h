// The failure paths every data file uses: the stop on a read error, the stop
// on a bad data directory, and the retry prompt when a save fails.
#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/file_step.h"
#include "common/record_file.h"
#include "common/ui.h"

namespace books {

// Unwinds a program to its runner, which restores the terminal, prints
// `lines` (the message that was on the screen) and exits with `exit_code`.
class ProgramStop : public std::runtime_error {
public:
    ProgramStop(int code, std::vector<std::string> message)
        : std::runtime_error(message.empty() ? std::string("stop") : message.front()),
          exit_code(code), lines(std::move(message)) {}
    int exit_code;
    std::vector<std::string> lines;
};

// Exit codes of the stops: a read error or a bad path is a failure.
inline constexpr int exit_read_error = 1;
inline constexpr int exit_bad_path = 1;
// The books could not be written and the user ended the program (the
// work of the run kept in a recovery folder).
inline constexpr int exit_not_saved = 1;

// The run must end at once: its terminal went away, or it was told to end
// (`signal`, e.g. SIGHUP or SIGTERM). Thrown by the key source; the
// program's shell keeps the unsaved work on the way out (common/kept_work.h).
// Deliberately no std::exception, so that nothing catches it by mistake.
struct RunInterrupted {
    int signal;
};

// Runs `undo` when its scope is left by an exception (an interrupted run, a
// stop), so that a table taken apart for an edit (a record off its totals
// while it changes, say) is whole again before the unsaved work is kept.
template <typename Undo>
class UndoOnUnwind {
public:
    explicit UndoOnUnwind(Undo undo) : undo_(std::move(undo)) {}
    ~UndoOnUnwind() {
        if (std::uncaught_exceptions() > exceptions_) undo_();
    }
    UndoOnUnwind(const UndoOnUnwind&) = delete;
    UndoOnUnwind& operator=(const UndoOnUnwind&) = delete;

private:
    Undo undo_;
    int exceptions_ = std::uncaught_exceptions();
};

// After a read or close of a data file: a non-zero `error` shows
// "IO Error # n while reading from disk" on a cleared screen and stops.
void check_read(Ui& ui, int error);

// A data file that cannot be opened for a reason other than its absence.
[[noreturn]] void stop_bad_path(Ui& ui, const std::string& path);

// A book file that is there and cannot be read (no permission, a
// directory, a named pipe, a link to nothing): "The file <path> cannot be
// read: <problem>" on a cleared screen, and the program stops; nothing is
// written, so the file is never taken for an empty one.
[[noreturn]] void stop_unreadable(Ui& ui, const std::string& path, const std::string& problem);

// After reading the book file `path`: true when it was read, false when it
// is missing (a first run); every other outcome stops the program: a bad
// data path, a file that cannot be read, a read error (its "IO Error #",
// then the file's name).
bool check_loaded(Ui& ui, const std::string& path, const RecordFileRead& r);

// At start, before anything is loaded or written: stops the program at the
// first of `paths` that is there and cannot be read. Only looks, never
// waits.
void check_books_readable(Ui& ui, const std::vector<std::string>& paths);

// After a data file has been written: true when `error` is 0; otherwise
// warns "There is a problem saving to the disk.", waits for a key and
// returns false so the writer tries again. Esc there gives up instead: the
// run's unsaved work (Ui::unsaved_work) goes to a recovery folder, the user
// is told where, and the program stops; when even that cannot be written
// the user is told why and the writer tries again.
bool save_ok(Ui& ui, int error);
// The same for a step: once `step_committed`, Esc keeps no work (the step
// holds it) and says the next start finishes the step.
bool save_ok(Ui& ui, int error, bool step_committed);

// Carries out a step that changes the books' files, warning and trying
// again after a key until it is done (or the user gives up with Esc). The
// step must hold all of the run's work that its commit makes the books
// (or come before any work is typed): Esc after its commit keeps nothing.
void commit_step(Ui& ui, FileStep& step);

// A program's save: its files written and what it took out of another file
// removed from it, as one step with commit_step. The same `work` is what a
// recovery folder keeps, so the two can never differ.
void save_work(Ui& ui, const UnsavedWork& work);

// The end of every program: colours 7 on 0, cursor shown, screen cleared.
void restore_console(Ui& ui);

}  // namespace books
