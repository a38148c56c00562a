// The system calls that touch the books' files, in one place, so that tests
// can fail any one of them or stop the program at it (as a kill or a power
// cut would) and then check what the next start finds. Each returns what
// the system call returns (-1 with errno on failure).
//
// Writes go through pwrite and reads through pread: only the books' files
// use them, so a test that injects faults into the running program with
// strace can aim at them without hitting the terminal's output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace books::file_calls {

enum class Call { open, read, write, fsync, close, rename, link, unlink, mkdir, rmdir, fchmod, fchown, stat };

int open(const char* path, int flags, mode_t mode = 0);
ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset);
ssize_t pwrite(int fd, const void* buffer, std::size_t size, off_t offset);
int fsync(int fd);
int close(int fd);
int rename(const char* from, const char* to);
int link(const char* existing, const char* new_name);
int unlink(const char* path);
int mkdir(const char* path, mode_t mode);
int rmdir(const char* path);
int fchmod(int fd, mode_t mode);
int fchown(int fd, uid_t owner, gid_t group);
int stat(const char* path, struct ::stat* st);
int fstat(int fd, struct ::stat* st);

// Helpers built on the calls above.

// Owns a descriptor and closes it when it goes, also when a stop unwinds.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { (void)close_now(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes it; 0 or errno.
    int close_now();

private:
    int fd_;
};

// The directory part of a path ("." when it has none).
std::string directory_of(const std::string& path);

// Creates `path` (which must not exist) holding `bytes`, flushed to disk.
// Its permission bits are those of `like` (and its owner and group where
// the system allows) when given, else `mode` as narrowed by the umask.
// On failure the file is removed again; returns 0 or errno.
int write_new_file(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode,
                   const struct ::stat* like = nullptr);

// Flushes a directory's entries (names made, renamed or removed) to disk.
int sync_directory(const std::string& directory);

// The whole content of a regular file; 0, or errno (ENOENT when it is
// missing, EISDIR for a directory, EINVAL for a named pipe, a device or a
// socket, which are never waited on).
int read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes);

// Makes the folder `path` (with `mode`), or accepts one that is there: a
// folder of its own, not a symbolic link or another file. 0, or errno
// (ENOTDIR for something else at that name).
int make_own_folder(const std::string& path, mode_t mode);

// A 64-bit fingerprint of bytes (FNV-1a), for checksums and short names.
std::uint64_t fingerprint(std::string_view bytes);

// Test seam: called before each call above (fstat aside). It returns 0 to
// let the call run, an errno to make the call fail with it unrun, or
// `skip_call` to report success without running it (a flush, where a test
// has no use for the disk's wait); it may also throw to stop the program.
inline constexpr int skip_call = -1;
class Hook {
public:
    virtual ~Hook() = default;
    virtual int before(Call call, const char* path) = 0;
};
// nullptr: no hook (the default). Not for use outside tests.
void set_hook(Hook* hook);

}  // namespace books::file_calls
