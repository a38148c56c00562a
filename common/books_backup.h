// Copies of the books taken just before a step that cannot be undone (a new
// period, a year-end closing), each in a folder of its own inside the data
// directory, never overwritten.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/platform.h"

namespace books {

inline constexpr const char* backups_folder = "backups/";

struct BackupResult {
    std::string folder;  // where the copy went ("" when none was made)
    int error = 0;       // 0, or the errno of the step that failed
};

struct BackupFile {
    std::string name;                // file name inside the backup folder
    std::vector<std::uint8_t> bytes; // its content
};

// Makes <data_path>backups/<yyyy-mm-dd>-<kind>/ (with "-2", "-3" ... when one
// of that name exists) and writes `files` into it.
BackupResult write_backup(const std::string& data_path, Date date, std::string_view kind,
                          const std::vector<BackupFile>& files);

// Adds the files among `names` (in the data directory) that exist, as they
// are, to `out`; 0 or the errno of a file that could not be read.
int collect_files(const std::string& data_path, const std::vector<std::string>& names, std::vector<BackupFile>& out);

}  // namespace books
