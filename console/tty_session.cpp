#include "console/tty_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace console {
namespace {

// Shared with the signal handlers; only one session exists at a time, and
// the handlers read its descriptors and saved modes through g_session.
const TtySession* g_session = nullptr;
volatile sig_atomic_t g_end_signal = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_stop = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_raw = 0;  // raw mode is in effect
std::atomic_flag g_emergency_done;
int g_wake_read = -1;
int g_wake_write = -1;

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
  const TtySession* session = g_session;
  if (session == nullptr || !g_raw || g_emergency_done.test_and_set()) return;
  std::string_view reset = seq::view(seq::EMERGENCY);
  emergency_write(session->out_fd(), reset.data(), reset.size());
  tcsetattr(session->in_fd(), TCSANOW, &session->original_modes());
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

void install_handlers() {
  struct sigaction flag_action {};
  flag_action.sa_handler = on_flag_signal;
  sigemptyset(&flag_action.sa_mask);
  flag_action.sa_flags = 0;  // no SA_RESTART: a write blocked on a stuck terminal gives up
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
}

void uninstall_handlers() {
  for (std::size_t i = 0; i < std::size(FLAG_SIGNALS); ++i) sigaction(FLAG_SIGNALS[i], &g_old_flag_actions[i], nullptr);
  for (std::size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) {
    sigaction(FATAL_SIGNALS[i], &g_old_fatal_actions[i], nullptr);
  }
}

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b);
}

termios raw_modes(const termios& original) {
  termios raw = original;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool set_modes(int fd, const termios& wanted) {
  // tcsetattr succeeds when any one change took effect, so read them back.
  for (int attempt = 0; attempt < 2; ++attempt) {
    while (tcsetattr(fd, TCSANOW, &wanted) != 0) {
      if (errno != EINTR) return false;
    }
    termios now{};
    if (tcgetattr(fd, &now) == 0 && same_modes(now, wanted)) return true;
  }
  return false;
}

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

WindowSize window_size(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_row, ws.ws_col};
}

TtySession::TtySession(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {
  // The state above is the one session's; a second one would take the
  // handlers and the wake pipe from under the first.
  if (g_wake_read >= 0) {
    error_ = "another terminal session is already open";
    return;
  }
  if (tcgetattr(in_fd_, &original_) != 0) {
    error_ = "standard input is not a terminal";
    return;
  }
  int pipe_fds[2];
  if (!make_wake_pipe(pipe_fds)) {
    error_ = "cannot make the wake-up pipe";
    return;
  }
  owner_ = true;
  g_wake_read = pipe_fds[0];
  g_wake_write = pipe_fds[1];
  g_session = this;
  g_end_signal = 0;
  g_resized = 0;
  g_stop = 0;
  g_continued = 0;
  g_emergency_done.clear();
  static bool exit_hook = std::atexit(restore_at_exit) == 0;
  (void)exit_hook;
  install_handlers();
  writer_ = std::make_unique<TtyWriter>(out_fd_);
  ok_ = enter_raw();
  if (!ok_) error_ = "cannot set the terminal to raw mode";
}

TtySession::~TtySession() {
  if (!owner_) return;
  end();
  uninstall_handlers();
  close(g_wake_read);
  close(g_wake_write);
  g_wake_read = -1;
  g_wake_write = -1;
  g_session = nullptr;
}

int TtySession::wake_fd() const { return g_wake_read; }

void TtySession::drain_wake() {
  char buffer[64];
  while (read(g_wake_read, buffer, sizeof buffer) > 0) {
  }
}

SignalEvents TtySession::take_events() {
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

bool TtySession::events_pending() const { return g_end_signal != 0 || g_resized || g_stop || g_continued; }

bool TtySession::wait(int timeout_ms) {
  if (events_pending()) return false;  // noted while the program ran
  TtyWriter& out = *writer_;
  bool output = out.pending() && out.state() != WriterState::Gone;
  // select, not poll: poll does not work on terminals everywhere.
  fd_set readable;
  fd_set writable;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  FD_SET(in_fd_, &readable);
  FD_SET(g_wake_read, &readable);
  if (output) FD_SET(out_fd_, &writable);
  timeval limit{timeout_ms / 1000, static_cast<suseconds_t>((timeout_ms % 1000) * 1000)};
  int highest = std::max({in_fd_, out_fd_, g_wake_read});
  int got = select(highest + 1, &readable, output ? &writable : nullptr, nullptr, timeout_ms < 0 ? nullptr : &limit);
  if (got <= 0) return false;  // time up, or a signal: its flag is looked at next
  if (FD_ISSET(g_wake_read, &readable)) drain_wake();
  if (output && FD_ISSET(out_fd_, &writable)) out.write_some();
  return FD_ISSET(in_fd_, &readable);
}

bool TtySession::enter_raw() {
  g_raw = 1;
  writer_->take_flags();
  if (!set_modes(in_fd_, raw_modes(original_))) return false;
  writer_->send(TTY_ENTER);
  return true;
}

void TtySession::restore_modes() {
  writer_->send(TTY_LEAVE);
  writer_->drain_until(monotonic_ms() + ENDING_WAIT_MS);
  set_modes(in_fd_, original_);
  g_raw = 0;
  writer_->put_back_flags();
}

void TtySession::end(std::string_view last) {
  if (ended_ || !owner_) return;
  ended_ = true;
  TtyWriter& out = *writer_;
  if (out.state() != WriterState::Gone) {
    tcflush(in_fd_, TCIFLUSH);
    if (out.state() == WriterState::Cut) out.send(seq::view(seq::CANCEL_BELOW_GRID));
    out.send(last);
    out.send(TTY_LEAVE);
    if (!out.drain_until(monotonic_ms() + ENDING_WAIT_MS) && out.state() != WriterState::Cut) {
      // The last frame did not go out in time: it is dropped halfway, and
      // the way out starts on a fresh row below the grid.
      out.cut();
      out.send(seq::view(seq::CANCEL_BELOW_GRID));
      out.send(TTY_LEAVE);
      out.drain_until(monotonic_ms() + ENDING_WAIT_MS);
    }
  }
  set_modes(in_fd_, original_);
  g_raw = 0;
  out.put_back_flags();
}

void TtySession::stop_process() {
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

}  // namespace console
