#include "console/tty_terminal.h"

#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>

namespace console {
namespace {

// Terminals merge bells that come closer together than about a fifth of a
// second, so two beeps in a row are spaced that far apart. A burst of
// refused keys (a long paste past the answer limit) rings once per gap.
constexpr std::int64_t BELL_GAP_MS = 220;

// The terminal is read only when no decoded key is waiting, at most this
// many bytes at a time; each byte makes at most two keys, so the decoder
// never holds more than about twice this many. The rest of a paste waits
// in the kernel's buffer, which holds back the writer.
constexpr std::size_t READ_CHUNK = 64;

constexpr char INTERRUPT_BYTE = 0x03;  // Ctrl+C

int erase_byte_of(const termios& modes) {
  cc_t erase = modes.c_cc[VERASE];
  if (erase == _POSIX_VDISABLE) return -1;
  return erase;
}

std::string size_text(int columns, int rows) { return std::to_string(columns) + " x " + std::to_string(rows); }

}  // namespace

std::vector<std::string> small_window_notice(WindowSize now) {
  return {
      std::string(ENLARGE_NOTICE),
      "It is " + size_text(now.columns, now.rows) + " now.",
      "The program goes on once it fits.",
      "Ctrl+C quits.",
  };
}

// A window too small at start gets the notice at once; the program runs
// on behind it, and the first resize that makes room shows its screen.
TtyTerminal::TtyTerminal(TtySession& session) : session_(session), decoder_(erase_byte_of(session.original_modes())) {
  check_size();
  if (too_small_) show_notice();
}

void TtyTerminal::check_size() {
  WindowSize size = window_size(session_.out_fd());
  // A terminal that does not tell its size is taken to be big enough.
  bool known = size.rows > 0 && size.columns > 0;
  too_small_ = known && (size.rows < ROWS || size.columns < COLUMNS);
  window_ = known ? size : WindowSize{ROWS, COLUMNS};
}

void TtyTerminal::show_notice() {
  session_.write_all(renderer_.notice(small_window_notice(window_), window_.rows, window_.columns));
}

// Typing blind while the window is too small goes nowhere; Ctrl+C still
// ends the program, and its "*Break*" is shown below the notice.
bool TtyTerminal::dropped_while_small(const Key& key) {
  if (!too_small_) return false;
  if (key.kind != KeyKind::Interrupt) return true;
  break_below_notice_ = true;
  return false;
}

void TtyTerminal::repaint() {
  check_size();
  renderer_.invalidate();
  if (!session_.alive()) return;
  if (too_small_) {
    show_notice();
  } else {
    session_.write_all(renderer_.frame(last_));
  }
}

void TtyTerminal::close(int status) {
  if (!closed_status_) closed_status_ = status;
}

// Hands the terminal back to the shell and stops; returns once continued.
void TtyTerminal::suspend() {
  if (session_.alive() && !too_small_) session_.write_all(renderer_.leave(last_));
  session_.restore_modes();
  session_.stop_process();
  renderer_.invalidate();
}

void TtyTerminal::handle_events() { handle(session_.take_events()); }

void TtyTerminal::handle(SignalEvents events) {
  if (events.stop_requested && !closed_status_) {
    suspend();
    SignalEvents later = session_.take_events();
    if (events.end_signal == 0) events.end_signal = later.end_signal;
    events.resized = events.resized || later.resized;
    events.continued = true;
  }
  if (events.end_signal != 0) {
    session_.begin_ending();
    if (events.end_signal == SIGHUP) session_.stop_drawing();
    close(128 + events.end_signal);
  }
  if (events.continued) session_.enter_raw();  // the shell may have changed the modes
  if (events.continued || events.resized) repaint();
}

void TtyTerminal::present(const Screen& screen) {
  last_ = screen;
  handle_events();
  if (!session_.alive() || too_small_) return;
  // Keys typed ahead (a paste) are taken first; the screen is brought up to
  // date once the program has caught up with them.
  if (held_ || decoder_.has_key()) return;
  std::string bytes = renderer_.frame(screen);
  if (!bytes.empty()) session_.write_all(bytes);
}

void TtyTerminal::wait_for_input(int timeout_ms) {
  if (session_.events_pending()) return;  // noted while the screen was written
  // select, not poll: poll does not work on terminals everywhere.
  int in_fd = session_.in_fd();
  int wake_fd = session_.wake_fd();
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(in_fd, &readable);
  FD_SET(wake_fd, &readable);
  timeval limit{timeout_ms / 1000, static_cast<suseconds_t>((timeout_ms % 1000) * 1000)};
  if (select(std::max(in_fd, wake_fd) + 1, &readable, nullptr, nullptr, timeout_ms < 0 ? nullptr : &limit) <= 0) {
    return;  // time up, or a signal: its flag is looked at next
  }
  if (FD_ISSET(wake_fd, &readable)) session_.drain_wake();
  if (!FD_ISSET(in_fd, &readable)) return;
  char buffer[READ_CHUNK];
  ssize_t got = read(in_fd, buffer, sizeof buffer);
  if (got > 0) {
    std::string_view bytes(buffer, static_cast<std::size_t>(got));
    // Ctrl+C acts ahead of everything typed before it, which it discards.
    if (std::size_t at = bytes.rfind(INTERRUPT_BYTE); at != std::string_view::npos) {
      decoder_.discard();
      bytes.remove_prefix(at);
    }
    decoder_.push(bytes, monotonic_ms());
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    session_.mark_gone();
    close(HANGUP_STATUS);
  }
}

std::optional<Key> TtyTerminal::next_ready() {
  handle_events();
  if (closed_status_) return Key::closed(*closed_status_);
  decoder_.tick(monotonic_ms());
  while (auto decoded = decoder_.pop()) {
    if (decoded->suspend) {
      SignalEvents stop;
      stop.stop_requested = true;
      handle(stop);
      if (closed_status_) return Key::closed(*closed_status_);
      continue;
    }
    if (dropped_while_small(decoded->key)) continue;
    return decoded->key;
  }
  return std::nullopt;
}

Key TtyTerminal::read_key() {
  if (held_) {
    Key key = *held_;
    held_.reset();
    return key;
  }
  for (;;) {
    if (auto key = next_ready()) return *key;
    int timeout = -1;  // no deadline: sleep until a byte or a signal comes
    if (auto deadline = decoder_.deadline()) {
      timeout = static_cast<int>(std::clamp<std::int64_t>(*deadline - monotonic_ms(), 0, ESCAPE_TIMEOUT_MS));
    }
    wait_for_input(timeout);
  }
}

bool TtyTerminal::key_waiting() {
  if (held_) return true;
  held_ = next_ready();
  if (!held_) {
    wait_for_input(0);  // only now: the decoder has nothing left
    held_ = next_ready();
  }
  return held_.has_value();
}

void TtyTerminal::bell() {
  if (!session_.alive()) return;
  std::int64_t since = monotonic_ms() - last_bell_ms_;
  if (since < BELL_GAP_MS) {
    // A burst of refused keys: its first bell stands for it, also when the
    // next keys come while the gap runs (a signal cuts the wait short).
    if (key_waiting()) return;
    wait_for_input(static_cast<int>(BELL_GAP_MS - since));
    if (key_waiting()) return;
  }
  session_.write_all("\a");
  last_bell_ms_ = monotonic_ms();
}

double TtyTerminal::time_of_day() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::time_t seconds = now.tv_sec;
  std::tm local{};
  localtime_r(&seconds, &local);
  long hundredths = now.tv_nsec / 10000000;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(hundredths) / 100.0;
}

void TtyTerminal::finish(const Screen& screen) {
  last_ = screen;
  if (session_.alive()) {
    if (too_small_) {
      session_.write_all(break_below_notice_ ? "\r\n*Break*\r\n" : "\r\n");
    } else {
      session_.write_all(renderer_.leave(screen));
    }
  }
  session_.end();
}

}  // namespace console
