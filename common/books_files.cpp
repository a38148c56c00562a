#include "common/books_files.h"

#include <sys/stat.h>

#include "common/data_lock.h"
#include "common/file_step.h"
#include "common/suite_files.h"

namespace books {

namespace {

// "<prefix><digits><suffix>" with at least one digit.
bool numbered(std::string_view name, std::string_view prefix, std::string_view suffix) {
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return false;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

bool same_directory(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

bool is_books_file_name(std::string_view name) {
    if (name == lock_file_name || name == step_record_name) return true;
    for (const ProgramFiles* program : suite_files) {
        for (const DataFile& f : program->files)
            if (name == f.name) return true;
        if (numbered(name, program->history.prefix, program->history.suffix)) return true;
    }
    return false;
}

bool is_books_stage_name(std::string_view name) {
    return name.ends_with(".new") && is_books_file_name(name.substr(0, name.size() - 4));
}

bool names_a_books_file(const std::string& path, const std::string& data_path) {
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!is_books_file_name(name) && !is_books_stage_name(name)) return false;
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return same_directory(dir, data_path.empty() ? "." : data_path);
}

}  // namespace books
