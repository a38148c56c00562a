#include "common/end_signals.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <fcntl.h>
#include <unistd.h>

namespace books {

namespace {

volatile std::sig_atomic_t g_signal = 0;
int g_pipe[2] = {-1, -1};

extern "C" void on_end_signal(int sig) {
    const int saved = errno;
    if (g_signal == 0) g_signal = sig;
    if (g_pipe[1] >= 0) {
        const char c = 1;
        (void)!::write(g_pipe[1], &c, 1);  // a full pipe is already readable
    }
    errno = saved;
}

}  // namespace

void install_end_signal_handlers() {
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = on_end_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a blocked call returns at once
    for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) ::sigaction(sig, &sa, nullptr);
}

int end_signal_pending() { return g_signal; }

int end_signal_fd() { return g_pipe[0]; }

}  // namespace books
