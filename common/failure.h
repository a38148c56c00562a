// The failure paths every data file uses: the stop on a read error, the stop
// on a bad data directory, and the retry prompt when a save fails.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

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

// After a read or close of a data file: a non-zero `error` shows
// "IO Error # n while reading from disk" on a cleared screen and stops.
void check_read(Ui& ui, int error);

// A data file that cannot be opened for a reason other than its absence.
[[noreturn]] void stop_bad_path(Ui& ui, const std::string& path);

// After a data file has been written: true when `error` is 0; otherwise
// warns "There is a problem saving to the disk.", waits for a key and
// returns false so the writer tries again.
bool save_ok(Ui& ui, int error);

// Writes a data file whole (write_file_atomic), warning and trying again
// after a key until the write succeeds.
void save_file(Ui& ui, const std::string& path, std::span<const std::uint8_t> bytes);

// The end of every program: colours 7 on 0, cursor shown, screen cleared.
void restore_console(Ui& ui);

}  // namespace books
