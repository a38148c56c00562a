#include "common/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/pdf_writer.h"

namespace books {

namespace {

// Opens a file that stays open for the life of one job and is then gone.
struct TempFile {
    std::FILE* f = std::tmpfile();
    ~TempFile() {
        if (f != nullptr) std::fclose(f);
    }
    int fd() const { return f == nullptr ? -1 : fileno(f); }
};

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

// Runs `command` with the job on its standard input and its output caught
// (so it never writes over the screen); "" when it took the job, and then
// the first line it wrote in `said_first` when asked for.
std::string run_command(const std::vector<std::string>& command, std::string_view job,
                        std::string* said_first = nullptr) {
    TempFile in, out;
    if (in.f == nullptr || out.f == nullptr) return std::string("no temporary file (") + std::strerror(errno) + ")";
    if (const int e = write_all(in.fd(), job)) return std::string("no temporary file (") + std::strerror(e) + ")";
    if (::lseek(in.fd(), 0, SEEK_SET) != 0) return std::string("no temporary file (") + std::strerror(errno) + ")";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd(), 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), 1);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), 2);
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
        if (spawned == ENOENT) return command.front() + " is not installed";
        return command.front() + ": " + std::strerror(spawned);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::string("lost the print command (") + std::strerror(errno) + ")";
    }
    std::string said = first_line(out.fd());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        if (said_first != nullptr) *said_first = std::move(said);
        return {};
    }
    if (!said.empty()) return said;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "print command not found";
    if (WIFEXITED(status)) return "print command failed with status " + std::to_string(WEXITSTATUS(status));
    return "print command stopped by signal " + std::to_string(WTERMSIG(status));
}

std::string append_to_file(const std::string& path, std::string_view job, mode_t mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, mode);
    if (fd < 0) return path + ": " + std::strerror(errno);
    int e = write_all(fd, job);
    if (::close(fd) != 0 && e == 0) e = errno;
    return e == 0 ? std::string() : path + ": " + std::strerror(e);
}

// Writes the job to a new file in the first directory that takes it.
std::string keep_job(Platform& platform, std::string_view job, std::string_view program,
                     const std::string& fallback_directory, mode_t mode) {
    std::string tmp = platform.setting("TMPDIR");
    if (tmp.empty()) tmp = "/tmp";
    if (tmp.back() != '/') tmp += '/';
    for (const std::string& dir : {std::string(), fallback_directory, tmp}) {
        for (int n = 1; n < 10000; ++n) {
            const std::string path = dir + std::string(program) + "-print-" + std::to_string(n) + ".prn";
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                break;  // this directory takes no files: try the next
            }
            int e = write_all(fd, job);
            if (::close(fd) != 0 && e == 0) e = errno;
            if (e == 0) return path;
            ::unlink(path.c_str());
            break;
        }
    }
    return {};
}

}  // namespace

int write_all(int fd, std::string_view bytes) {
    // SIGPIPE is ignored for the write only, so a closed pipe is an error
    // code like any other.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &old);
    int error = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    ::sigaction(SIGPIPE, &old, nullptr);
    return error;
}

PrinterRoute printer_route(std::string_view setting) {
    PrinterRoute r;
    if (setting.starts_with("pdf:")) {
        r.kind = PrinterRoute::Kind::pdf;
        r.file = std::string(setting.substr(4));
        return r;
    }
    if (!setting.empty() && setting.front() == '|') setting.remove_prefix(1);
    else if (!setting.empty()) {
        r.kind = PrinterRoute::Kind::file;
        r.file = std::string(setting);
        return r;
    }
    const auto start = setting.find_first_not_of(' ');
    if (start == std::string_view::npos) r.command = {"lp", "-o", "raw"};
    else r.command = {"/bin/sh", "-c", std::string(setting.substr(start))};
    return r;
}

PrintOutcome submit_print_job(Platform& platform, std::string_view job, std::string_view program,
                              const std::string& fallback_directory, const PrintForm& form, mode_t file_mode) {
    const PrinterRoute route = printer_route(platform.setting(printer_setting));
    PrintOutcome result;
    switch (route.kind) {
    case PrinterRoute::Kind::file: result.problem = append_to_file(route.file, job, file_mode); break;
    case PrinterRoute::Kind::command: result.problem = run_command(route.command, job); break;
    case PrinterRoute::Kind::pdf: {
        const std::string writer = find_pdf_writer();
        if (writer.empty()) {
            result.problem = std::string(pdf_writer_name) + " is not installed";
            break;
        }
        const PdfWriterRequest request{std::string(program), route.file, form};
        result.problem = run_command(pdf_writer_command(writer, request), job, &result.pdf_file);
        break;
    }
    }
    result.printed = result.problem.empty();
    if (!result.printed) result.kept_file = keep_job(platform, job, program, fallback_directory, file_mode);
    return result;
}

}  // namespace books
