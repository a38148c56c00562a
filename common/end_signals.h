// The signals that end a run (SIGHUP when the terminal goes away, SIGTERM,
// SIGINT, SIGQUIT): the handler only notes the signal and wakes the key
// read through a pipe; the key read then unwinds the program, which keeps
// its unsaved work and gives the terminal back (RunInterrupted).
#pragma once

namespace books {

void install_end_signal_handlers();

// The signal that arrived (0: none).
int end_signal_pending();

// Becomes readable when a signal has arrived (-1 before the handlers are
// installed); for poll beside the terminal's input.
int end_signal_fd();

}  // namespace books
