/*
 * Turns the suite's file tables into what one program uses: its table found by its kind, and the
 * list of paths it checks for being readable at start.
 */
#include "common/suite_files.h"

#include "common/ui.h"

namespace books {

const ProgramFiles& files_of(ProgramKind kind) { return *suite_files[static_cast<std::size_t>(kind)]; }

std::vector<std::string> start_check_paths(const ProgramFiles& program, const std::string& data_path,
                                           int history_count) {
    std::vector<std::string> paths;
    for (const DataFile& f : program.files)
        if (checked_at_start(f)) paths.push_back(data_path + f.name);
    // History files 1 to `history_count` follow the data files, so none are added when the count
    // is zero or below.
    for (int n = 1; n <= history_count; ++n) paths.push_back(history_path(data_path, program.history, n));
    return paths;
}

}  // namespace books
