// The names of the files that hold the books, so that nothing else (a
// report file typed by name, say) is ever written over one of them.
#pragma once

#include <string>
#include <string_view>

namespace books {

// Every file of the three programs (common/suite_files.h), any numbered
// name of their history series ("GL<digits>.TRN" and the like, past the
// number kept too), the lock file and the step record.
bool is_books_file_name(std::string_view name);

// The stage name of one of those: the name and ".new".
bool is_books_stage_name(std::string_view name);

// Whether `path` names one of those files, or a stage of one, in the data
// directory.
bool names_a_books_file(const std::string& path, const std::string& data_path);

}  // namespace books
