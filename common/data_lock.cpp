#include "common/data_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/failure.h"
#include "common/file_calls.h"
#include "common/file_step.h"

namespace books {

DataLock::~DataLock() { release(); }

DataLock::Result DataLock::acquire(const std::string& data_path) {
    release();
    error_ = 0;
    const std::string path = data_path + lock_file_name;
    const int fd = file_calls::open(path.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0) {
        error_ = errno;
        return error_ == ENOENT || error_ == ENOTDIR ? Result::no_directory : Result::failed;
    }
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        error_ = errno;
        ::close(fd);
        return error_ == EWOULDBLOCK ? Result::busy : Result::failed;
    }
    fd_ = fd;
    return Result::locked;
}

void DataLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string busy_message(const std::string& data_path) {
    return "The books in " + (data_path.empty() ? std::string("the current directory") : data_path) +
           " are open in another program of the suite. Close it first, then start this one again.";
}

int check_writable(const std::string& data_path) {
    const std::string probe = data_path + ".books.write-test";
    const int fd = file_calls::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
        throw ProgramStop(1, {"The books in " + shown + " cannot be locked (" + std::strerror(lock.error()) + ").",
                              "Without the lock another program could change them at the same time; nothing was changed."});
    }
    if (const int e = check_writable(data); e != 0)
        throw ProgramStop(1, {"The books in " + shown + " cannot be written (" + std::strerror(e) + ").",
                              "Make the directory writable (or free the disk), then start again; nothing was changed."});
    if (const int e = finish_interrupted_step(data); e != 0)
        throw ProgramStop(1, {"A save of an earlier run that was cut short cannot be finished (" +
                                  std::string(std::strerror(e)) + ").",
                              "Nothing was changed; start again once the disk can be written."});
}

}  // namespace books
