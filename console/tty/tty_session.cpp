#include "console/tty/tty_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace console::tty {
namespace {

// The terminal of out_fd opened anew by its name, when it is the one both
// descriptors are on; -1 when it cannot be.
int open_own_line(int in_fd, int out_fd) {
  const char* name = ttyname(out_fd);
  if (name == nullptr) return -1;
  int fd = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat own {};
  struct stat out {};
  struct stat in {};
  if (!isatty(fd) || fstat(fd, &own) != 0 || fstat(out_fd, &out) != 0 || fstat(in_fd, &in) != 0 ||
      own.st_rdev != out.st_rdev || own.st_rdev != in.st_rdev) {
    close(fd);
    return -1;
  }
  return fd;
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

}  // namespace

WindowSize window_size(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_row, ws.ws_col};
}

// The way in. Each step's undoing is named beside it; they run in reverse
// order, in leave_raw(), end() and the destructor.
TtySession::TtySession(int in_fd, int out_fd, LineChoice choice) : in_fd_(in_fd), out_fd_(out_fd) {
  if (tcgetattr(in_fd_, &original_) != 0) {  // the modes to put back
    error_ = "standard input is not a terminal";
    return;
  }
  if (!signals::install(error_)) return;  // undone by signals::uninstall
  signals_ = true;
  if (choice == LineChoice::Own) own_fd_ = open_own_line(in_fd, out_fd);  // undone by close
  if (own_fd_ >= 0) in_fd_ = out_fd_ = own_fd_;
  writer_ = std::make_unique<TtyWriter>(out_fd_, !own_line());  // undone by put_back_flags
  signals::set_emergency(out_fd_, in_fd_, original_);
  ok_ = enter_raw();  // undone by leave_raw
  if (!ok_) error_ = "cannot set the terminal to raw mode";
}

TtySession::~TtySession() {
  if (!signals_) return;
  end();
  writer_.reset();
  signals::uninstall();
  if (own_fd_ >= 0) close(own_fd_);
}

bool TtySession::enter_raw() {
  writer_->take_flags();
  signals::set_raw(true);
  if (!set_modes(in_fd_, raw_modes(original_))) return false;
  writer_->send(TTY_ENTER);
  return true;
}

void TtySession::leave_raw() {
  writer_->send(TTY_LEAVE);
  drain_until(monotonic_ms() + ENDING_WAIT_MS);
  restore_modes();
}

void TtySession::restore_modes() {
  set_modes(in_fd_, original_);
  signals::set_raw(false);
  writer_->put_back_flags();
}

void TtySession::end(std::string_view last) {
  if (ended_ || !signals_) return;
  ended_ = true;
  TtyWriter& out = *writer_;
  if (out.state() != WriterState::Gone) {
    tcflush(in_fd_, TCIFLUSH);
    if (out.state() == WriterState::Cut) out.send(seq::view(seq::CANCEL_BELOW_GRID));
    out.send(last);
    out.send(TTY_LEAVE);
    if (!drain_until(monotonic_ms() + ENDING_WAIT_MS) && out.state() != WriterState::Cut) {
      // The last frame did not go out in time: it is dropped halfway, and
      // the way out starts on a fresh row below the grid.
      out.cut();
      out.send(seq::view(seq::CANCEL_BELOW_GRID));
      out.send(TTY_LEAVE);
      drain_until(monotonic_ms() + ENDING_WAIT_MS);
    }
  }
  restore_modes();
}

bool TtySession::select_once(bool keys, int timeout_ms) {
  TtyWriter& out = *writer_;
  bool output = out.pending() && out.state() != WriterState::Gone;
  // select, not poll: poll does not work on terminals everywhere.
  fd_set readable;
  fd_set writable;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  if (keys) FD_SET(in_fd_, &readable);
  FD_SET(wake_fd(), &readable);
  if (output) FD_SET(out_fd_, &writable);
  timeval limit{timeout_ms / 1000, static_cast<suseconds_t>((timeout_ms % 1000) * 1000)};
  int highest = std::max({in_fd_, out_fd_, wake_fd()});
  int got = select(highest + 1, &readable, output ? &writable : nullptr, nullptr, timeout_ms < 0 ? nullptr : &limit);
  if (got <= 0) return false;  // time up, or a signal: its flag is looked at next
  if (FD_ISSET(wake_fd(), &readable)) signals::drain_wake();
  if (output && FD_ISSET(out_fd_, &writable)) out.write_some();
  return keys && FD_ISSET(in_fd_, &readable);
}

bool TtySession::wait(int timeout_ms, bool stop_at_signals) {
  if (stop_at_signals && events_pending()) return false;  // noted while the program ran
  return select_once(true, timeout_ms);
}

bool TtySession::drain_until(std::int64_t deadline_ms) {
  TtyWriter& out = *writer_;
  for (;;) {
    out.write_some();
    if (!out.pending()) return true;
    std::int64_t left = deadline_ms - monotonic_ms();
    if (left <= 0 || out.state() == WriterState::Gone) return false;
    select_once(false, static_cast<int>(left));
  }
}

}  // namespace console::tty
