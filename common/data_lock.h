// One program of the suite at a time per data directory: an advisory lock
// on a lock file in the directory, held until the program ends.
#pragma once

#include <string>

namespace books {

inline constexpr const char* lock_file_name = ".books.lock";

class DataLock {
public:
    enum class Result { locked, busy, no_directory };
    DataLock() = default;
    ~DataLock();
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    // `data_path` is the prefix of the data file names (empty: the current
    // directory). A missing directory is left to the loaders' bad-path stop.
    Result acquire(const std::string& data_path);
    void release();

private:
    int fd_ = -1;
};

// The message shown when another program holds the books.
std::string busy_message(const std::string& data_path);

}  // namespace books
