// The process around a program: options such as --help, the terminal, the
// signal handlers, and the way out on every path with the terminal restored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/ui.h"

namespace books {

struct ProgramInfo {
    const char* name;   // "ledra"
    const char* usage;  // text printed by --help
    ProgramKind kind;
    const char* help_end = "";  // printed by --help after the keys and the printing
};

// Runs `body` with a real terminal; returns the process exit code.
int run_program(int argc, char** argv, const ProgramInfo& info,
                const std::function<int(Ui&, const std::vector<std::string>&)>& body);

}  // namespace books
