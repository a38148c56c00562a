// Bringing data in from the command line:
//   ledra --import csv FILE --rules RULES [--dry-run] [DATA-DIRECTORY]
//   ledra --import ofx FILE --rules RULES [--dry-run] [DATA-DIRECTORY]
//   ledra --import journal FILE DATA-DIRECTORY
// Exit codes as the other command-line runs: 0 done, 1 books or files that
// cannot be used (nothing is changed), 2 a wrong command line.
#pragma once

#include <string>
#include <vector>

#include "common/command_mode.h"

namespace books::ledger {

// True when the parameters ask for an import (and not --help or --version).
bool is_import_request(const std::vector<std::string>& args);

// Runs the import; what it tells goes to `out_fd`, a failure to the result.
CommandResult run_import(const std::vector<std::string>& args, Platform& platform, int out_fd);

// The lines --help adds for the imports.
extern const char* const import_help;

}  // namespace books::ledger
