#include "console/tty/tty_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iterator>

#include "console/sequences.h"
#include "console/tty/tty_writer.h"

namespace console::tty::signals {
namespace {

// Shared with the handlers, so plain globals of the types a handler may use.
volatile sig_atomic_t g_end_signal = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_stop = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_raw = 0;  // raw mode is in effect
std::atomic_flag g_emergency_done;
int g_wake_read = -1;
int g_wake_write = -1;
int g_emergency_fd = -1;
int g_modes_fd = -1;
termios g_modes{};

constexpr int FLAG_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGTSTP, SIGCONT};
// Every other signal whose default is to end the process (SIGKILL cannot
// be caught; SIGTRAP is left to debuggers).
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGABRT,   SIGBUS,  SIGFPE,  SIGILL,  SIGQUIT, SIGUSR1, SIGUSR2,
                                 SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS,  SIGPIPE};
struct sigaction g_old_flag_actions[std::size(FLAG_SIGNALS)];
struct sigaction g_old_fatal_actions[std::size(FATAL_SIGNALS)];

void wake() {
  int saved = errno;
  if (g_wake_write >= 0) {
    char byte = 0;
    ssize_t ignored = write(g_wake_write, &byte, 1);  // a full pipe is awake already
    (void)ignored;
  }
  errno = saved;
}

extern "C" void on_flag_signal(int signo) {
  switch (signo) {
    case SIGWINCH: g_resized = 1; break;
    case SIGTSTP: g_stop = 1; break;
    case SIGCONT:
      g_stop = 0;  // a stop asked for and not yet made is off
      g_continued = 1;
      break;
    default: g_end_signal = signo; break;
  }
  wake();
}

// Async-signal-safe: fcntl(), write() and tcsetattr() only, once. The
// write never waits: what the terminal does not take at once is dropped.
void emergency_restore() {
  if (g_emergency_fd < 0 || !g_raw || g_emergency_done.test_and_set()) return;
  std::string_view reset = seq::view(seq::EMERGENCY);
  emergency_write(g_emergency_fd, reset.data(), reset.size());
  tcsetattr(g_modes_fd, TCSANOW, &g_modes);
  g_raw = 0;
}

extern "C" void on_fatal_signal(int signo) {
  emergency_restore();
  // SA_RESETHAND put the default action back; it acts when the handler
  // returns (a fault simply happens again).
  raise(signo);
}

// A program that calls exit() from inside still gets the terminal back.
extern "C" void restore_at_exit() { emergency_restore(); }

// Both ends close on exec and never block: the handler must not stall on
// a full pipe, and draining stops when it is empty.
bool make_wake_pipe(int (&fds)[2]) {
  if (pipe(fds) != 0) return false;
  for (int fd : fds) {
    int status_flags = fcntl(fd, F_GETFL);
    int fd_flags = fcntl(fd, F_GETFD);
    if (status_flags < 0 || fd_flags < 0 || fcntl(fd, F_SETFL, status_flags | O_NONBLOCK) != 0 ||
        fcntl(fd, F_SETFD, fd_flags | FD_CLOEXEC) != 0) {
      close(fds[0]);
      close(fds[1]);
      return false;
    }
  }
  return true;
}

}  // namespace

bool install(const char*& error) {
  // A second set would take the handlers and the wake pipe from under the first.
  if (g_wake_read >= 0) {
    error = "another terminal session is already open";
    return false;
  }
  int fds[2];
  if (!make_wake_pipe(fds)) {
    error = "cannot make the wake-up pipe";
    return false;
  }
  g_wake_read = fds[0];
  g_wake_write = fds[1];
  g_end_signal = 0;
  g_resized = 0;
  g_stop = 0;
  g_continued = 0;
  g_emergency_done.clear();
  static bool exit_hook = std::atexit(restore_at_exit) == 0;
  (void)exit_hook;

  struct sigaction flag_action {};
  flag_action.sa_handler = on_flag_signal;
  sigemptyset(&flag_action.sa_mask);
  flag_action.sa_flags = 0;  // no SA_RESTART: a wait gives up when a signal comes
  for (std::size_t i = 0; i < std::size(FLAG_SIGNALS); ++i) {
    sigaction(FLAG_SIGNALS[i], &flag_action, &g_old_flag_actions[i]);
  }
  struct sigaction fatal_action {};
  fatal_action.sa_handler = on_fatal_signal;
  sigemptyset(&fatal_action.sa_mask);
  fatal_action.sa_flags = static_cast<int>(SA_RESETHAND);
  for (std::size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) {
    sigaction(FATAL_SIGNALS[i], &fatal_action, &g_old_fatal_actions[i]);
  }
  return true;
}

void uninstall() {
  if (g_wake_read < 0) return;
  g_raw = 0;
  g_emergency_fd = -1;
  for (std::size_t i = 0; i < std::size(FLAG_SIGNALS); ++i) sigaction(FLAG_SIGNALS[i], &g_old_flag_actions[i], nullptr);
  for (std::size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) {
    sigaction(FATAL_SIGNALS[i], &g_old_fatal_actions[i], nullptr);
  }
  close(g_wake_read);
  close(g_wake_write);
  g_wake_read = -1;
  g_wake_write = -1;
}

int wake_fd() { return g_wake_read; }

void drain_wake() {
  char buffer[64];
  while (read(g_wake_read, buffer, sizeof buffer) > 0) {
  }
}

SignalEvents take_events() {
  SignalEvents events;
  // Each flag is cleared before its cause is looked at, so a signal that
  // comes meanwhile is seen next time.
  if (g_end_signal != 0) {
    events.end_signal = g_end_signal;
    g_end_signal = 0;
  }
  if (g_resized) {
    g_resized = 0;
    events.resized = true;
  }
  if (g_stop) {
    g_stop = 0;
    events.stop_requested = true;
  }
  if (g_continued) {
    g_continued = 0;
    events.continued = true;
  }
  return events;
}

bool events_pending() { return g_end_signal != 0 || g_resized || g_stop || g_continued; }

void stop_process() {
  struct sigaction default_action {};
  struct sigaction ours {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(SIGTSTP, &default_action, &ours);
  sigset_t tstp;
  sigset_t old_mask;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, &old_mask);
  // Stops here until SIGCONT. In an orphaned process group (no shell to
  // continue it) the kernel drops the signal and this returns at once.
  // A SIGCONT that came since the stop was taken cancels it.
  if (g_continued == 0) raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  g_stop = 0;
}

void set_emergency(int out_fd, int modes_fd, const termios& modes) {
  g_modes = modes;
  g_modes_fd = modes_fd;
  g_emergency_fd = out_fd;
}

void set_raw(bool raw) { g_raw = raw ? 1 : 0; }

}  // namespace console::tty::signals
