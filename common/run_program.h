// Runs another program to its end: the printer's command, books-pdf with a
// print job, books-ofx with a bank statement. Its standard input comes from
// a byte string and its output is caught in files, so it never writes over
// the screen and never stops on a pipe nobody reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace books {

// Where the program's standard error goes: into its output, or apart from
// it, when the output is data that its messages must not mix with.
enum class ErrorOutput { with_output, apart };

struct ProgramRun {
    std::string problem;  // "" when it ran and ended with exit code 0; else why not, in a few words
    std::string output;   // all it wrote to its standard output
};

// Runs `command` (a program, found on the search path unless it names a
// folder, and its arguments) with `input` on its standard input. A program
// that fails is told by the first line it wrote to its standard error (or
// to its output, when they go together), else by `what` and how it ended:
// "<what> failed with status N", "<what> stopped by signal N".
ProgramRun run_program(const std::vector<std::string>& command, std::string_view input, std::string_view what,
                       ErrorOutput errors = ErrorOutput::with_output);

}  // namespace books
