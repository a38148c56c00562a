#include "common/record_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_calls.h"
#include "common/printer.h"

namespace books {

namespace fc = file_calls;

namespace {

using Status = RecordFileRead::Status;

// What stands where a file should be, when it is no file.
std::string not_a_file(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a file";
}

// Opens an existing file for reading without ever waiting (a named pipe
// opened for reading would wait for a writer) and checks that it is a
// file. -1 with the status, error and problem of `r` set otherwise.
int open_for_reading(const std::string& path, RecordFileRead& r) {
    const int fd = fc::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        r.error = errno;
        r.problem = std::strerror(r.error);
        // A missing file in an existing directory is a first run; a missing
        // directory is a bad data path.
        struct stat dir {};
        const bool dir_ok = ::stat(fc::directory_of(path).c_str(), &dir) == 0 && S_ISDIR(dir.st_mode);
        r.status = (r.error == ENOENT || r.error == ENOTDIR) && !dir_ok ? Status::no_directory
                   : r.error == ENOENT                                  ? Status::missing
                                                                        : Status::unreadable;
        return -1;
    }
    struct stat st {};
    if (fc::fstat(fd, &st) != 0) {
        r.error = errno;
        r.problem = std::strerror(r.error);
        r.status = Status::read_failed;
    } else if (!S_ISREG(st.st_mode)) {
        r.problem = not_a_file(st.st_mode);
        r.status = Status::unreadable;
    } else {
        r.size = static_cast<std::uint64_t>(st.st_size);
        return fd;
    }
    (void)fc::close(fd);
    return -1;
}

RecordFileRead read_records(const std::string& path, std::size_t record_size, bool read_bytes) {
    RecordFileRead r;
    fc::Descriptor file(open_for_reading(path, r));
    if (!file.ok()) return r;
    r.count = static_cast<std::size_t>(r.size / record_size);
    if (read_bytes) r.bytes.resize(r.count * record_size);
    std::size_t got = 0;
    while (r.status == Status::ok && got < r.bytes.size()) {
        const ssize_t n = fc::pread(file.get(), r.bytes.data() + got, r.bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {  // an error, or the file shrank under us
            r.error = n < 0 ? errno : EIO;
            r.status = Status::read_failed;
        } else {
            got += static_cast<std::size_t>(n);
        }
    }
    if (const int e = file.close_now(); e != 0 && r.status == Status::ok) {
        r.error = e;
        r.status = Status::read_failed;
    }
    if (r.status != Status::ok) {
        r.problem = std::strerror(r.error);
        r.bytes.clear();
        r.count = 0;
    }
    return r;
}

// Writes `bytes` to something that is no file (a device, a pipe), which is
// written to as it is: never replaced, never waited on when nobody reads.
// `fallback` when it turns out to be a file after all.
int write_in_place(const std::string& path, std::span<const std::uint8_t> bytes, bool& fallback) {
    fc::Descriptor out(fc::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY));
    if (!out.ok()) return errno;
    struct stat st {};
    if (fc::fstat(out.get(), &st) != 0) return errno;
    if (S_ISREG(st.st_mode)) {
        fallback = true;
        return 0;
    }
    if (S_ISDIR(st.st_mode)) return EISDIR;
    const int flags = ::fcntl(out.get(), F_GETFL);
    if (flags < 0 || ::fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
    const int error = write_all(out.get(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const int closed = out.close_now();
    return error != 0 ? error : closed;
}

}  // namespace

RecordFileRead read_record_file(const std::string& path, std::size_t record_size) {
    return read_records(path, record_size, true);
}

RecordFileRead look_at_record_file(const std::string& path, std::size_t record_size) {
    return read_records(path, record_size, false);
}

long count_records(const std::string& path, std::size_t record_size) {
    struct stat st {};
    if (fc::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    return static_cast<long>(static_cast<std::size_t>(st.st_size) / record_size);
}

int write_file_atomic(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode) {
    struct stat old {};
    const bool there = fc::stat(path.c_str(), &old) == 0;
    if (there && S_ISDIR(old.st_mode)) return EISDIR;
    if (there && !S_ISREG(old.st_mode)) {
        bool fallback = false;
        const int error = write_in_place(path, bytes, fallback);
        if (!fallback) return error;
    }
    const std::string tmp = path + ".new";
    const bool existed = there && S_ISREG(old.st_mode);
    if (fc::unlink(tmp.c_str()) != 0 && errno != ENOENT) return errno;
    if (const int error = fc::write_new_file(tmp, bytes, mode, existed ? &old : nullptr); error != 0) return error;
    if (fc::rename(tmp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        (void)fc::unlink(tmp.c_str());
        return error;
    }
    return fc::sync_directory(fc::directory_of(path));
}

}  // namespace books
