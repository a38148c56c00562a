#include "common/run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/printer.h"

namespace books {

namespace {

// A file that stays open for the life of one run and is then gone.
struct TempFile {
    std::FILE* f = std::tmpfile();
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (f != nullptr) std::fclose(f);
    }
    int fd() const { return f == nullptr ? -1 : fileno(f); }
};

// All of the file from its start; false when it cannot be read.
bool read_back(int fd, std::string& out) {
    out.clear();
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

std::string first_line(int fd) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return {};
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string s(buf, static_cast<std::size_t>(n));
    s = s.substr(0, s.find('\n'));
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

std::string no_temporary_file(int error) { return std::string("no temporary file (") + std::strerror(error) + ")"; }

}  // namespace

ProgramRun run_program(const std::vector<std::string>& command, std::string_view input, std::string_view what,
                       ErrorOutput errors) {
    ProgramRun run;
    TempFile in, out, err;
    if (in.f == nullptr || out.f == nullptr || (errors == ErrorOutput::apart && err.f == nullptr))
        return {no_temporary_file(errno), {}};
    if (const int e = write_all(in.fd(), input)) return {no_temporary_file(e), {}};
    if (::lseek(in.fd(), 0, SEEK_SET) != 0) return {no_temporary_file(errno), {}};
    const int said_fd = errors == ErrorOutput::apart ? err.fd() : out.fd();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd(), 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), 1);
    posix_spawn_file_actions_adddup2(&actions, said_fd, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, sig);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) {
        if (spawned == ENOENT) return {command.front() + " is not installed", {}};
        return {command.front() + ": " + std::strerror(spawned), {}};
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return {"lost the " + std::string(what) + " (" + std::strerror(errno) + ")", {}};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        if (!read_back(out.fd(), run.output)) run.problem = "cannot read what the " + std::string(what) + " wrote";
        return run;
    }
    run.problem = first_line(said_fd);
    if (!run.problem.empty()) return run;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) run.problem = std::string(what) + " not found";
    else if (WIFEXITED(status)) run.problem = std::string(what) + " failed with status " + std::to_string(WEXITSTATUS(status));
    else run.problem = std::string(what) + " stopped by signal " + std::to_string(WTERMSIG(status));
    return run;
}

}  // namespace books
