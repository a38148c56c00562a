// main() of each program: a report or an export asked for on the command
// line runs without the terminal (nothing of it is set up); anything else
// starts the program on the terminal, with the command line's names in its
// --help. A program may add commands of its own that change the books (the
// ledger's imports): they come first and add their lines to --help.
#pragma once

#include <string>
#include <vector>

#include "common/command_mode.h"
#include "common/program_runner.h"

namespace books {

// Commands beyond the reports and exports: whether the command line asks for
// one, how it runs (to standard output) and its lines in --help.
struct ExtraCommands {
    bool (*requested)(const std::vector<std::string>& args);
    CommandResult (*run)(const std::vector<std::string>& args, Platform& platform, int out_fd);
    const char* help;
};

template <typename Books, typename Body>
int program_main(int argc, char** argv, const CommandProgram<Books>& program, const char* usage, Body body,
                 const ExtraCommands* extra = nullptr) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (extra && extra->requested(args))
        return command_line_main(program.name, [&](Platform& platform) { return extra->run(args, platform, 1); });
    if (is_command_request(args, program.options))
        return command_line_main(program.name, [&](Platform& platform) { return run_command(program, args, platform, 1); });
    std::string help = command_help(output_names(program), program.options);
    if (extra) help += extra->help;
    const ProgramInfo info{program.name, usage, program.kind, help.c_str()};
    return run_program(argc, argv, info, body);
}

}  // namespace books
