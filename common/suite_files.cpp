#include "common/suite_files.h"

#include "common/ui.h"

namespace books {

const ProgramFiles& files_of(ProgramKind kind) { return *suite_files[static_cast<std::size_t>(kind)]; }

}  // namespace books
