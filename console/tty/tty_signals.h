// The signals of a terminal session: handlers that only note what came and
// wake the session's wait through a self-pipe, the stop the suspend key
// asks for, and the emergency restore of the terminal when a fatal signal
// (or exit() from inside) ends the process. One set at a time per process.
#pragma once

#include <termios.h>

namespace console::tty {

// What the signal handlers noted since the last look.
struct SignalEvents {
  int end_signal = 0;  // SIGTERM, SIGHUP or SIGINT from outside
  bool resized = false;
  bool stop_requested = false;  // SIGTSTP, unless a SIGCONT came after it
  bool continued = false;       // SIGCONT
};

namespace signals {

// Makes the self-pipe and installs the handlers; false when another
// session holds them or the pipe cannot be made (`error` says which).
bool install(const char*& error);
// The old handlers back and the pipe closed.
void uninstall();

int wake_fd();  // readable when a signal came
void drain_wake();
SignalEvents take_events();
bool events_pending();  // noted and not taken yet

// Stops the process as the shell's suspend key would; returns once it is
// continued (at once in an orphaned process group, which cannot stop).
void stop_process();

// What the fatal-signal handler restores: the modes of modes_fd and the
// way out on out_fd, written without waiting. Only while raw is set.
void set_emergency(int out_fd, int modes_fd, const termios& modes);
void set_raw(bool raw);

}  // namespace signals
}  // namespace console::tty
