#include "common/record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace books {

namespace {

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

int write_all(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (w == 0) return EIO;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return 0;
}

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

RecordFileRead read_record_file(const std::string& path, std::size_t record_size) {
    RecordFileRead r;
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) {
        r.error = errno;
        // A missing file in an existing directory is a first run; a missing
        // directory is a bad data path.
        struct stat dir {};
        const bool dir_ok = ::stat(directory_of(path).c_str(), &dir) == 0 && S_ISDIR(dir.st_mode);
        r.status = r.error == ENOENT && dir_ok ? RecordFileRead::Status::missing : RecordFileRead::Status::open_failed;
        return r;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        r.error = errno;
        r.status = RecordFileRead::Status::read_failed;
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        r.error = EISDIR;
        r.status = RecordFileRead::Status::open_failed;
        return r;
    }
    r.count = static_cast<std::size_t>(st.st_size) / record_size;
    r.bytes.resize(r.count * record_size);
    std::size_t got = 0;
    while (got < r.bytes.size()) {
        const ssize_t n = ::read(f.fd, r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = errno;
            r.status = RecordFileRead::Status::read_failed;
            return r;
        }
        if (n == 0) {  // the file shrank under us
            r.error = EIO;
            r.status = RecordFileRead::Status::read_failed;
            return r;
        }
        got += static_cast<std::size_t>(n);
    }
    return r;
}

long count_records(const std::string& path, std::size_t record_size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    return static_cast<long>(static_cast<std::size_t>(st.st_size) / record_size);
}

int write_file_atomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string tmp = path + ".new";
    Fd f(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (f.fd < 0) return errno;
    int err = write_all(f.fd, bytes.data(), bytes.size());
    if (err == 0 && ::fsync(f.fd) != 0) err = errno;
    if (::close(f.release()) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        return err;
    }
    Fd dir(::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
    return 0;
}

int append_records(const std::string& path, std::span<const std::uint8_t> bytes) {
    Fd f(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (f.fd < 0) return errno;
    const off_t start = ::lseek(f.fd, 0, SEEK_END);
    int err = write_all(f.fd, bytes.data(), bytes.size());
    if (err == 0 && ::fsync(f.fd) != 0) err = errno;
    if (err != 0 && start >= 0) (void)::ftruncate(f.fd, start);
    return err;
}

}  // namespace books
