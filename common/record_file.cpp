#include "common/record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_calls.h"

namespace books {

namespace fc = file_calls;

RecordFileRead read_record_file(const std::string& path, std::size_t record_size) {
    RecordFileRead r;
    fc::Descriptor file(fc::open(path.c_str(), O_RDONLY));
    const int fd = file.get();
    if (fd < 0) {
        r.error = errno;
        // A missing file in an existing directory is a first run; a missing
        // directory is a bad data path.
        struct stat dir {};
        const bool dir_ok = ::stat(fc::directory_of(path).c_str(), &dir) == 0 && S_ISDIR(dir.st_mode);
        r.status = r.error == ENOENT && dir_ok ? RecordFileRead::Status::missing : RecordFileRead::Status::open_failed;
        return r;
    }
    struct stat st {};
    if (fc::fstat(fd, &st) != 0) {
        r.error = errno;
        r.status = RecordFileRead::Status::read_failed;
    } else if (S_ISDIR(st.st_mode)) {
        r.error = EISDIR;
        r.status = RecordFileRead::Status::open_failed;
    } else {
        r.count = static_cast<std::size_t>(st.st_size) / record_size;
        r.bytes.resize(r.count * record_size);
    }
    std::size_t got = 0;
    while (r.status == RecordFileRead::Status::ok && got < r.bytes.size()) {
        const ssize_t n = fc::pread(fd, r.bytes.data() + got, r.bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {  // an error, or the file shrank under us
            r.error = n < 0 ? errno : EIO;
            r.status = RecordFileRead::Status::read_failed;
        } else {
            got += static_cast<std::size_t>(n);
        }
    }
    if (const int e = file.close_now(); e != 0 && r.status == RecordFileRead::Status::ok) {
        r.error = e;
        r.status = RecordFileRead::Status::read_failed;
    }
    if (r.status != RecordFileRead::Status::ok) {
        r.bytes.clear();
        r.count = 0;
    }
    return r;
}

long count_records(const std::string& path, std::size_t record_size) {
    struct stat st {};
    if (fc::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    return static_cast<long>(static_cast<std::size_t>(st.st_size) / record_size);
}

int write_file_atomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string tmp = path + ".new";
    struct stat old {};
    const bool existed = fc::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (fc::unlink(tmp.c_str()) != 0 && errno != ENOENT) return errno;
    if (const int error = fc::write_new_file(tmp, bytes, 0666, existed ? &old : nullptr); error != 0) return error;
    if (fc::rename(tmp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        (void)fc::unlink(tmp.c_str());
        return error;
    }
    return fc::sync_directory(fc::directory_of(path));
}

}  // namespace books
