// main() of each program: a report or an export asked for on the command
// line runs without the terminal (nothing of it is set up); anything else
// starts the program on the terminal, with the command line's names in its
// --help.
#pragma once

#include <string>
#include <vector>

#include "common/command_mode.h"
#include "common/program_runner.h"

namespace books {

template <typename Books, typename Body>
int program_main(int argc, char** argv, const CommandProgram<Books>& program, const char* usage, Body body) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (is_command_request(args, program.options))
        return command_line_main(program.name, [&](Platform& platform) { return run_command(program, args, platform, 1); });
    const std::string help = command_help(output_names(program), program.options);
    const ProgramInfo info{program.name, usage, program.kind, help.c_str()};
    return run_program(argc, argv, info, body);
}

}  // namespace books
