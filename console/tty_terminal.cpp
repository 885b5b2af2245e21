#include "console/tty_terminal.h"

#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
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
  session_.writer().send(renderer_.notice(small_window_notice(window_), window_.rows, window_.columns));
}

// Typing blind while the window is too small goes nowhere; Ctrl+C still
// ends the program, and its "*Break*" is shown below the notice.
bool TtyTerminal::dropped_while_small(const Key& key) {
  if (!too_small_) return false;
  if (key.kind != KeyKind::Interrupt) return true;
  break_below_notice_ = true;
  return false;
}

// New frames go out only while the program runs on and the terminal is
// there to take them.
bool TtyTerminal::drawing() const { return session_.writer().state() == WriterState::Open && !hung_up_; }

// The newest screen, once the terminal has taken what was pending.
void TtyTerminal::catch_up() {
  TtyWriter& out = session_.writer();
  if (!(stale_ || notice_due_) || !drawing() || out.pending() || held_ || decoder_.has_key()) return;
  if (too_small_) {
    if (notice_due_) show_notice();
    notice_due_ = false;
    return;
  }
  stale_ = false;
  drawn_ = last_;
  out.send(renderer_.frame(last_));
}

void TtyTerminal::repaint() {
  check_size();
  renderer_.invalidate();
  if (!drawing()) return;
  notice_due_ = too_small_;
  stale_ = true;
  catch_up();
}

void TtyTerminal::end_with(int status) {
  if (!closed_status_) closed_status_ = status;
}

// Hands the terminal back to the shell and stops; returns once continued.
void TtyTerminal::suspend() {
  if (drawing() && !too_small_) {
    drawn_ = last_;
    stale_ = false;
    session_.writer().send(renderer_.leave(last_));
  }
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
    session_.writer().begin_ending();
    if (events.end_signal == SIGHUP) hung_up_ = true;
    end_with(128 + events.end_signal);
  }
  if (events.continued && !closed_status_) session_.enter_raw();  // the shell may have changed the modes
  if (events.continued || events.resized) repaint();
}

void TtyTerminal::present(const Screen& screen) {
  last_ = screen;
  stale_ = true;
  handle_events();
  // Keys typed ahead (a paste) are taken first; the screen is brought up to
  // date once the program has caught up with them.
  if (held_ || decoder_.has_key()) return;
  catch_up();
}

void TtyTerminal::wait_for_input(int timeout_ms) {
  if (session_.wait(timeout_ms)) read_input();
  catch_up();
}

void TtyTerminal::read_input() {
  char buffer[READ_CHUNK];
  ssize_t got = read(session_.in_fd(), buffer, sizeof buffer);
  if (got > 0) {
    std::string_view bytes(buffer, static_cast<std::size_t>(got));
    // Ctrl+C acts ahead of everything typed before it, which it discards,
    // and ahead of output the terminal has not taken yet, which it drops.
    if (std::size_t at = bytes.rfind(INTERRUPT_BYTE); at != std::string_view::npos) {
      decoder_.discard();
      bytes.remove_prefix(at);
      if (session_.writer().pending()) session_.writer().cut();
    }
    decoder_.push(bytes, monotonic_ms());
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    session_.writer().mark_gone();
    end_with(HANGUP_STATUS);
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
    if (decoded->key.kind == KeyKind::Interrupt) interrupted_ = true;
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
    catch_up();        // nothing typed ahead any more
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
  if (!drawing()) return;
  std::int64_t since = monotonic_ms() - last_bell_ms_;
  if (since < BELL_GAP_MS) {
    // A burst of refused keys: its first bell stands for it, also when the
    // next keys come while the gap runs (a signal cuts the wait short).
    if (key_waiting()) return;
    wait_for_input(static_cast<int>(BELL_GAP_MS - since));
    if (key_waiting()) return;
  }
  catch_up();
  session_.writer().send("\a");
  last_bell_ms_ = monotonic_ms();
}

double TtyTerminal::time_of_day() { return local_time_of_day(); }

void TtyTerminal::finish(const Screen& screen) {
  last_ = screen;
  TtyWriter& out = session_.writer();
  // A normal ending: what is pending goes out first, however slowly the
  // terminal reads, while Ctrl+C and signals are still looked at.
  // After Ctrl+C the way out only gets its short while.
  held_.reset();
  decoder_.discard();
  while (drawing() && !interrupted_ && !closed_status_ && (out.pending() || stale_)) {
    catch_up();
    if (!out.pending()) break;
    wait_for_input(-1);
    handle_events();
    decoder_.discard();  // keys after the end mean nothing; a Ctrl+C among them cut the output
  }
  std::string last;
  if (out.state() == WriterState::Cut) {
    // What the terminal shows is not known: "*Break*" and the shell go on
    // rows of their own below the grid.
    if (interrupted_) last = "*Break*\r\n";
  } else if (too_small_) {
    last = break_below_notice_ ? "\r\n*Break*\r\n" : "\r\n";
  } else {
    last = renderer_.leave(hung_up_ ? drawn_ : screen);
  }
  session_.end(last);
}

}  // namespace console
