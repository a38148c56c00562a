// The suite's helper programs, which load a library the programs
// themselves do without, so that they start fast and stay small: books-pdf
// draws print jobs as PDF files (cairo), books-ofx reads bank statements
// in OFX (libofx).
#pragma once

#include <string>
#include <string_view>

namespace books {

// The helper program `name` beside the running program (the build folder),
// else where the package installs it (../libexec/booksuite from the
// programs' folder); "" when neither has it.
std::string find_helper_program(std::string_view name);

}  // namespace books
