#include "common/file_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace books::file_calls {

namespace {

Hook* g_hook = nullptr;

// False to go on; otherwise the call is not run, and fails with errno set
// unless the hook skips it.
bool refused(Call call, const char* path, int& result) {
    if (g_hook == nullptr) return false;
    const int error = g_hook->before(call, path);
    if (error == 0) return false;
    result = 0;
    if (error == skip_call) return true;
    result = -1;
    errno = error;
    return true;
}

}  // namespace

void set_hook(Hook* hook) { g_hook = hook; }

int open(const char* path, int flags, mode_t mode) {
    if (int r = 0; refused(Call::open, path, r)) return r;
    return ::open(path, flags | O_CLOEXEC, mode);
}

ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) {
    if (int r = 0; refused(Call::read, nullptr, r)) return r;
    return ::pread(fd, buffer, size, offset);
}

ssize_t pwrite(int fd, const void* buffer, std::size_t size, off_t offset) {
    if (int r = 0; refused(Call::write, nullptr, r)) return r;
    return ::pwrite(fd, buffer, size, offset);
}

int fsync(int fd) {
    if (int r = 0; refused(Call::fsync, nullptr, r)) return r;
    return ::fsync(fd);
}

int close(int fd) {
    // A stopped program's descriptors are closed all the same, as the
    // system does when a process dies.
    const int error = g_hook == nullptr ? 0 : g_hook->before(Call::close, nullptr);
    const int r = ::close(fd);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return r;
}

int rename(const char* from, const char* to) {
    if (int r = 0; refused(Call::rename, to, r)) return r;
    return ::rename(from, to);
}

int link(const char* existing, const char* new_name) {
    if (int r = 0; refused(Call::link, new_name, r)) return r;
    return ::link(existing, new_name);
}

int unlink(const char* path) {
    if (int r = 0; refused(Call::unlink, path, r)) return r;
    return ::unlink(path);
}

int mkdir(const char* path, mode_t mode) {
    if (int r = 0; refused(Call::mkdir, path, r)) return r;
    return ::mkdir(path, mode);
}

int rmdir(const char* path) {
    if (int r = 0; refused(Call::rmdir, path, r)) return r;
    return ::rmdir(path);
}

int fchmod(int fd, mode_t mode) {
    if (int r = 0; refused(Call::fchmod, nullptr, r)) return r;
    return ::fchmod(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
    if (int r = 0; refused(Call::fchown, nullptr, r)) return r;
    return ::fchown(fd, owner, group);
}

int stat(const char* path, struct ::stat* st) {
    if (int r = 0; refused(Call::stat, path, r)) return r;
    return ::stat(path, st);
}

int fstat(int fd, struct ::stat* st) { return ::fstat(fd, st); }

int make_own_folder(const std::string& path, mode_t mode) {
    std::string p = path;  // a trailing "/" would follow a link
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (mkdir(p.c_str(), mode) == 0) return 0;
    if (errno != EEXIST) return errno;
    struct ::stat st {};
    if (::lstat(p.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

std::uint64_t fingerprint(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

int Descriptor::close_now() {
    if (fd_ < 0) return 0;
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0 ? 0 : errno;
}

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int write_new_file(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode, const struct ::stat* like) {
    Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, like != nullptr ? 0600 : mode));
    if (!file.ok()) return errno;
    const int fd = file.get();
    int error = 0;
    if (like != nullptr) {
        // The owner first: changing it can clear the set-id bits.
        if ((like->st_uid != ::geteuid() || like->st_gid != ::getegid()) && fchown(fd, like->st_uid, like->st_gid) != 0 &&
            errno != EPERM)
            error = errno;
        if (error == 0 && fchmod(fd, like->st_mode & 07777) != 0) error = errno;
    }
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        else if (n == 0) error = EIO;
        else done += static_cast<std::size_t>(n);
    }
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (const int e = file.close_now(); e != 0 && error == 0) error = e;
    if (error != 0) (void)unlink(path.c_str());
    return error;
}

int sync_directory(const std::string& directory) {
    Descriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY));
    if (!dir.ok()) return errno;
    const int error = fsync(dir.get()) == 0 ? 0 : errno;
    const int closed = dir.close_now();
    return error != 0 ? error : closed;
}

int read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // Never waits on a named pipe, and reads only a regular file.
    Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.ok()) return errno;
    const int fd = file.get();
    struct ::stat st {};
    int error = file_calls::fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0 && S_ISDIR(st.st_mode)) error = EISDIR;
    if (error == 0 && !S_ISREG(st.st_mode)) error = EINVAL;
    if (error == 0) bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (error == 0 && got < bytes.size()) {
        const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        else if (n == 0) bytes.resize(got);  // the file shrank: what is there
        else got += static_cast<std::size_t>(n);
    }
    if (const int e = file.close_now(); e != 0 && error == 0) error = e;
    if (error != 0) bytes.clear();
    return error;
}

}  // namespace books::file_calls
