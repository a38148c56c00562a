// Copies of the books taken just before a step that cannot be undone (a new
// period, a year-end closing), each in a folder of its own inside the data
// directory, never overwritten.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_step.h"
#include "common/platform.h"
#include "common/ui.h"

namespace books {

inline constexpr const char* backups_folder = "backups/";

struct BackupResult {
    std::string folder;  // where the copy went ("" when none was made)
    int error = 0;       // 0, or the errno of the step that failed
};

using BackupFile = FolderFile;  // a file name inside the folder and its content

// Makes <data_path>backups/<yyyy-mm-dd>-<kind>/ (with "-2", "-3" ... when one
// of that name exists; `kind` begins with the program's name, "bilra-new-period",
// so the copies two programs take on one day are told apart) holding `files`, readable by the owner only. The
// folder is made whole or not at all: a failure or a stop leaves none.
BackupResult write_backup(const std::string& data_path, Date date, std::string_view kind,
                          const std::vector<BackupFile>& files);

// Adds the files among `names` (in the data directory) that exist, as they
// are, to `out`; 0 or the errno of a file that could not be read.
int collect_files(const std::string& data_path, const std::vector<std::string>& names, std::vector<BackupFile>& out);

// True when the copy was made, or it failed and the user, told why, chose
// to go on without it ("Go on without a backup? (Y/N)").
bool backup_made_or_waived(Ui& ui, const BackupResult& result);

// "A copy of the books is in <folder>" (relative to the data directory) at
// zero-based column 5 of `row`; nothing when no copy was made.
void show_backup_folder(Ui& ui, const std::string& folder, int row);

// show_backup_folder, then "Press any key to continue." two rows below, and
// waits for the key so the user can note where the copy is; nothing when no
// copy was made.
void tell_backup_folder(Ui& ui, const std::string& folder, int row);

}  // namespace books
