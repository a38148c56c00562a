// One program of the suite at a time per data directory: an advisory lock
// on a lock file in the directory and on the directory itself, held until
// the program ends.
#pragma once

#include <string>

namespace books {

class Ui;

inline constexpr const char* lock_file_name = ".books.lock";

class DataLock {
public:
    enum class Result { locked, busy, no_directory, failed };
    DataLock() = default;
    ~DataLock();
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    // `data_path` is the prefix of the data file names (empty: the current
    // directory). On `failed`, error() tells why the lock file could not be
    // opened or locked (EMLINK: it is a symbolic link). The lock file is
    // never opened through a link, and the lock is taken again when the
    // file at its name is no longer the one locked (removed meanwhile);
    // the directory's lock keeps out a second program even when the lock
    // file is removed while this one runs.
    Result acquire(const std::string& data_path);
    void release();
    int error() const { return error_; }

private:
    Result lock_directory(const std::string& data_path);
    int fd_ = -1;
    int directory_fd_ = -1;
    int error_ = 0;
};

// The message shown when another program holds the books.
std::string busy_message(const std::string& data_path);

// The start of every program on its books, before anything is typed: the
// lock (another program of the suite holding it, or a lock that cannot be
// taken, stops the program with a plain message), a directory that does not
// exist (the bad-path stop), a directory that cannot be written (a stop
// saying why), and a step of an earlier run that a stop cut short, which is
// finished or undone.
void take_books(Ui& ui, DataLock& lock);

// Whether files can be made in the data directory: 0, or the errno of a
// test file that could not be made.
int check_writable(const std::string& data_path);

}  // namespace books
