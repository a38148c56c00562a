// What a running program holds that its books on disk may not: its files as
// its end of processing writes them (save_work, common/failure.h). Kept in a
// recovery folder when the run ends without a save (common/kept_work.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/file_step.h"

namespace books {

struct UnsavedWork {
    // The program's book files (names in the data directory) and contents.
    std::vector<FolderFile> files;
    // Records the run has taken from a file that its save would remove (the
    // ledger's transfer file once read): the first `records` of `name`.
    struct Taken {
        std::string name;
        std::size_t records = 0, record_size = 0;
    };
    std::vector<Taken> taken;
    NewFileAccess access = NewFileAccess::shared;
};

}  // namespace books
