#include "tests/support/cups_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace books::test {

namespace {

using Clock = std::chrono::steady_clock;

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string tail_of_file(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

bool accepts_connections(const std::string& socket_path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

CupsServer::CupsServer() {
    char scratch[] = "/tmp/books-cups-XXXXXX";
    if (::mkdtemp(scratch) == nullptr) {
        why_not_ = std::string("no scratch folder: ") + std::strerror(errno);
        return;
    }
    folder_ = scratch;
    socket_path_ = folder_ + "/cups.sock";
    // Everything this process runs asks this server, as the default user
    // with no printer of their own chosen.
    for (const char* name : {"CUPS_SERVER", "HOME", "LPDEST", "PRINTER"}) {
        const char* value = std::getenv(name);
        saved_environment_.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
        ::unsetenv(name);
    }
    ::setenv("CUPS_SERVER", socket_path_.c_str(), 1);
    ::setenv("HOME", folder_.c_str(), 1);
    if (!start()) return;
    device_ = std::thread([this] { serve_device(); });
    std::string said;
    if (!command({"lpadmin", "-p", queue, "-E", "-v", "socket://127.0.0.1:" + std::to_string(port_)}, &said) ||
        !command({"lpadmin", "-d", queue}, &said))
        why_not_ = "the raw queue could not be added: " + said;
}

bool CupsServer::start() {
    for (const char* dir : {"spool", "cache", "state", "log", "tmp"}) std::filesystem::create_directory(folder_ + "/" + dir);
    std::ofstream(folder_ + "/cups-files.conf") << "ServerRoot " << folder_ << "\nRequestRoot " << folder_
                                                 << "/spool\nCacheDir " << folder_ << "/cache\nStateDir " << folder_
                                                 << "/state\nTempDir " << folder_ << "/tmp\nErrorLog " << folder_
                                                 << "/log/error_log\nAccessLog " << folder_
                                                 << "/log/access_log\nPageLog " << folder_
                                                 << "/log/page_log\nPrintcap " << folder_
                                                 << "/printcap\nSandboxing Relaxed\n";
    std::ofstream(folder_ + "/cupsd.conf") << "Listen " << socket_path_
                                            << "\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                               "DefaultAuthType None\n<Location />\n  Order allow,deny\n"
                                               "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n"
                                               "    Order deny,allow\n  </Limit>\n</Policy>\n";

    // The device: a printer's raw port on the loopback address.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        why_not_ = std::string("no loopback socket for the printer: ") + std::strerror(errno);
        return false;
    }
    port_ = ntohs(address.sin_port);

    const std::string conf = folder_ + "/cupsd.conf", files = folder_ + "/cups-files.conf";
    const std::string log = folder_ + "/log/cupsd.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> args = {"cupsd", "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = ::posix_spawnp(&cupsd_, "cupsd", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        cupsd_ = -1;
        why_not_ = spawned == ENOENT ? "cupsd is not installed (the package cups)"
                                     : std::string("cupsd: ") + std::strerror(spawned);
        return false;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!accepts_connections(socket_path_)) {
        int status = 0;
        if (::waitpid(cupsd_, &status, WNOHANG) == cupsd_) {
            cupsd_ = -1;
            std::string said = tail_of_file(folder_ + "/log/error_log");
            if (said.empty()) said = tail_of_file(log);
            why_not_ = "cupsd stopped at once: " + said;
            return false;
        }
        if (Clock::now() > deadline) {
            why_not_ = "cupsd did not open its socket within 20 seconds";
            return false;
        }
        ::usleep(20000);
    }
    return true;
}

// Takes each connection of the printer port as one job, read to its end.
void CupsServer::serve_device() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::string job;
        char buf[4096];
        for (;;) {
            pollfd data{connection, POLLIN, 0};
            if (::poll(&data, 1, 50) == 0) {
                if (stopping_) break;
                continue;
            }
            const ssize_t n = ::read(connection, buf, sizeof buf);
            if (n <= 0) break;
            job.append(buf, static_cast<std::size_t>(n));
        }
        ::close(connection);
        std::lock_guard lock(jobs_mutex_);
        jobs_.push_back(std::move(job));
    }
}

std::vector<std::string> CupsServer::device_jobs(std::size_t count) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    for (;;) {
        {
            std::lock_guard lock(jobs_mutex_);
            if (jobs_.size() >= count || Clock::now() > deadline) return jobs_;
        }
        ::usleep(20000);
    }
}

bool CupsServer::wait_until_idle() {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    std::string said;
    while (command({"lpstat", "-o", queue}, &said) && !said.empty()) {
        if (Clock::now() > deadline) return false;
        ::usleep(50000);
    }
    return said.empty();
}

bool CupsServer::command(const std::vector<std::string>& args, std::string* output) {
    std::string line;
    for (const std::string& a : args) line += quoted(a) + " ";
    std::FILE* pipe = ::popen((line + "2>&1").c_str(), "r");
    if (pipe == nullptr) return false;
    std::string out;
    char buf[1024];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    const int status = ::pclose(pipe);
    if (output != nullptr) *output = out;
    return status == 0;
}

CupsServer::~CupsServer() {
    if (cupsd_ > 0) {
        ::kill(cupsd_, SIGTERM);
        int status = 0;
        ::waitpid(cupsd_, &status, 0);
    }
    stopping_ = true;
    if (device_.joinable()) device_.join();
    if (listener_ >= 0) ::close(listener_);
    for (const auto& [name, value] : saved_environment_) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

}  // namespace books::test
