#include "common/data_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace books {

DataLock::~DataLock() { release(); }

DataLock::Result DataLock::acquire(const std::string& data_path) {
    release();
    const std::string path = data_path + lock_file_name;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Result::no_directory : Result::locked;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Result::busy;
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

}  // namespace books
