#include "console/tty_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace console {
namespace {

std::int64_t monotonic_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Terminals merge bells that come closer together than about a fifth of a
// second, so two beeps in a row are spaced that far apart. Bells for keys
// still waiting (a long paste past the answer limit) are not spaced.
constexpr std::int64_t BELL_GAP_MS = 220;

int erase_byte_of(const termios& modes) {
  cc_t erase = modes.c_cc[VERASE];
  if (erase == _POSIX_VDISABLE) return -1;
  return erase;
}

}  // namespace

TtyTerminal::TtyTerminal(TtySession& session)
    : session_(session), decoder_(erase_byte_of(session.original_modes())) {
  check_size();
}

void TtyTerminal::check_size() {
  WindowSize size = window_size(session_.out_fd());
  // A terminal that does not tell its size is taken to be big enough.
  bool known = size.rows > 0 && size.columns > 0;
  too_small_ = known && (size.rows < ROWS || size.columns < COLUMNS);
  terminal_columns_ = known ? size.columns : COLUMNS;
}

void TtyTerminal::repaint() {
  check_size();
  renderer_.invalidate();
  if (!session_.alive()) return;
  if (too_small_) {
    session_.write_all(renderer_.notice(ENLARGE_NOTICE, terminal_columns_));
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
    if (events.end_signal == SIGHUP) session_.mark_gone();
    close(128 + events.end_signal);
  }
  if (events.continued) session_.enter_raw();  // the shell may have changed the modes
  if (events.continued || events.resized) repaint();
}

void TtyTerminal::present(const Screen& screen) {
  last_ = screen;
  handle_events();
  if (!session_.alive() || too_small_) return;
  std::string bytes = renderer_.frame(screen);
  if (!bytes.empty()) session_.write_all(bytes);
}

void TtyTerminal::wait_for_input(int timeout_ms) {
  pollfd fds[2] = {{session_.in_fd(), POLLIN, 0}, {session_.wake_fd(), POLLIN, 0}};
  if (poll(fds, 2, timeout_ms) <= 0) return;  // time up, or a signal: its flag is looked at next
  if (fds[1].revents != 0) session_.drain_wake();
  if (fds[0].revents == 0) return;
  char buffer[256];
  ssize_t got = read(session_.in_fd(), buffer, sizeof buffer);
  if (got > 0) {
    decoder_.push(std::string_view(buffer, static_cast<std::size_t>(got)), monotonic_ms());
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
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
    // Typing blind while the window is too small goes nowhere; Ctrl+C
    // still ends the program.
    if (too_small_ && decoded->key.kind != KeyKind::Interrupt) continue;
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
  wait_for_input(0);
  held_ = next_ready();
  return held_.has_value();
}

void TtyTerminal::bell() {
  if (!session_.alive()) return;
  std::int64_t since = monotonic_ms() - last_bell_ms_;
  if (since < BELL_GAP_MS && !key_waiting()) {
    std::int64_t wait = BELL_GAP_MS - since;
    timespec pause{static_cast<std::time_t>(wait / 1000), static_cast<long>((wait % 1000) * 1000000)};
    nanosleep(&pause, nullptr);  // a signal cuts it short, which is fine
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
      session_.write_all("\r\n");
    } else {
      session_.write_all(renderer_.leave(screen));
    }
  }
  session_.end();
}

}  // namespace console
