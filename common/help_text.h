// What `--help` and `--version` print: the program's own usage, then the keys
// it answers to and where its printing goes, the same way in all three.
#pragma once

#include <string>

#include "common/ui.h"

namespace books {

// The usage text followed by the keys of the program and the printer
// setting.
std::string help_text(ProgramKind kind, const char* usage);

// "ledra (booksuite) 1.2.3".
std::string version_text(const char* program, const char* version);

}  // namespace books
