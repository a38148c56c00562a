#include "common/data_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/failure.h"
#include "common/file_calls.h"
#include "common/file_step.h"
#include "common/kept_work.h"

namespace books {

namespace {

// An exclusive lock on `fd` without waiting: 0 or errno.
int lock_now(int fd) {
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
}

}  // namespace

DataLock::~DataLock() { release(); }

// The directory is locked too: its lock holds while the program runs even
// when the lock file is removed (a file system without locks on folders
// leaves the lock file alone to do it).
DataLock::Result DataLock::lock_directory(const std::string& data_path) {
    const int dir = file_calls::open(data_path.empty() ? "." : data_path.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0) return Result::locked;
    if (const int e = lock_now(dir); e != 0) {
        ::close(dir);
        if (e != EWOULDBLOCK) return Result::locked;
        release();
        error_ = e;
        return Result::busy;
    }
    directory_fd_ = dir;
    return Result::locked;
}

DataLock::Result DataLock::acquire(const std::string& data_path) {
    release();
    error_ = 0;
    const std::string path = data_path + lock_file_name;
    // The lock is on the file at that name: one removed or replaced while
    // it was being taken would lock nothing another program sees, so the
    // name is checked against the locked file and the lock taken again.
    for (int tries = 0; tries < 8; ++tries) {
        const int fd = file_calls::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) {
            error_ = errno;
            if (error_ == ELOOP) error_ = EMLINK;  // a symbolic link where the lock file goes
            return error_ == ENOENT || error_ == ENOTDIR ? Result::no_directory : Result::failed;
        }
        if (const int e = lock_now(fd); e != 0) {
            error_ = e;
            ::close(fd);
            return error_ == EWOULDBLOCK ? Result::busy : Result::failed;
        }
        struct stat held {}, named {};
        if (file_calls::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            error_ = EINVAL;
            ::close(fd);
            return Result::failed;
        }
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            fd_ = fd;
            return lock_directory(data_path);
        }
        ::close(fd);
    }
    error_ = EAGAIN;
    return Result::failed;
}

void DataLock::release() {
    if (fd_ >= 0) ::close(fd_);
    if (directory_fd_ >= 0) ::close(directory_fd_);
    fd_ = directory_fd_ = -1;
}


std::string busy_message(const std::string& data_path) {
    return "The books in " + (data_path.empty() ? std::string("the current directory") : data_path) +
           " are open in another program of the suite. Close it first, then start this one again.";
}

int check_writable(const std::string& data_path) {
    // Made anew (never through a link someone left at that name) and
    // removed again; a test file a stop left behind is removed first.
    const std::string probe = data_path + ".books.write-test";
    int fd = file_calls::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST && file_calls::unlink(probe.c_str()) == 0)
        fd = file_calls::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    (void)file_calls::close(fd);
    return file_calls::unlink(probe.c_str()) == 0 ? 0 : errno;
}

void take_books(Ui& ui, DataLock& lock) {
    const std::string& data = ui.settings.data_path;
    const std::string shown = data.empty() ? std::string("the current directory") : data;
    switch (lock.acquire(data)) {
    case DataLock::Result::locked: break;
    case DataLock::Result::busy: throw ProgramStop(1, {busy_message(data)});
    case DataLock::Result::no_directory: stop_bad_path(ui, data);
    case DataLock::Result::failed:
        if (lock.error() == EMLINK)
            throw ProgramStop(1, {"The lock file " + data + lock_file_name + " is a symbolic link; the books are not locked through it.",
                                  "Remove the link, then start again; nothing was changed."});
        throw ProgramStop(1, {"The books in " + shown + " cannot be locked (" + std::strerror(lock.error()) + ").",
                              "Without the lock another program could change them at the same time; nothing was changed."});
    }
    if (const int e = check_writable(data); e != 0)
        throw ProgramStop(1, {"The books in " + shown + " cannot be written (" + std::strerror(e) + ").",
                              "Make the directory writable (or free the disk), then start again; nothing was changed."});
    const int e = finish_interrupted_step(data, kept_work_state_folder(ui));
    if (e == foreign_step_record)
        throw ProgramStop(1, {"The step record " + data + step_record_name + " names files that are not the books' own;",
                              "it was left as it is and nothing was changed. Look at it, remove it, then start again."});
    if (e != 0)
        throw ProgramStop(1, {"A save of an earlier run that was cut short cannot be finished (" +
                                  std::string(std::strerror(e)) + ").",
                              "Nothing was changed; start again once the disk can be written."});
}

}  // namespace books
