// A CUPS server of a test's own: cupsd started with its configuration,
// spool, logs and socket in a scratch folder (no system printer or setting
// touched), with one raw queue, the server's default, whose device is a
// socket on the loopback address (a network printer, as JetDirect port 9100
// is) that this object reads. While it runs, `lp` in this process talks to
// it, so the programs' default print path reaches it.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace books::test {

class CupsServer {
public:
    static constexpr const char* queue = "books";

    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Empty when the server runs; else why cupsd could not start.
    const std::string& why_not_running() const { return why_not_; }

    // Runs a CUPS command (cupsdisable, cupsenable, cupsreject, lpstat, ...)
    // against this server; its output, and false when it failed.
    bool command(const std::vector<std::string>& args, std::string* output = nullptr);

    // The bytes of the jobs the device has received, waiting up to 30
    // seconds until there are `count` of them.
    std::vector<std::string> device_jobs(std::size_t count);

    // Waits up to 30 seconds until the queue holds no job that is not yet
    // completed; false when one is still there. The device has the bytes a
    // little before the server calls the job done: stopping the queue in
    // between would stop that job and print it again on restart.
    bool wait_until_idle();

private:
    bool start();
    void serve_device();

    std::string folder_;
    std::string socket_path_;
    std::string why_not_;
    pid_t cupsd_ = -1;
    int listener_ = -1;
    int port_ = 0;
    std::thread device_;
    std::atomic<bool> stopping_{false};
    std::mutex jobs_mutex_;
    std::vector<std::string> jobs_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_environment_;
};

}  // namespace books::test
