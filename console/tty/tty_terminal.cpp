#include "console/tty/tty_terminal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace console::tty {
namespace {

// Terminals merge bells that come closer together than about a fifth of a
// second, so two beeps in a row are spaced that far apart. A burst of
// refused keys (a long paste past the answer limit) rings once per gap.
constexpr std::int64_t BELL_GAP_MS = 220;

// While keys typed ahead are worked through, the terminal is looked at
// again this often for a Ctrl+C behind them, as long as the input buffer
// has room; the rest of a paste waits in the kernel's buffer, which holds
// back the writer. Bytes read are decoded this many at a time, as the keys
// are taken.
constexpr std::int64_t LOOK_AGAIN_MS = 4;
constexpr std::size_t DECODE_STEP = 64;

// The cursor report of the UTF-8 probe: the character took two columns.
constexpr int SHOWS_BYTES_COLUMN = 1 + 2;

int erase_byte_of(const termios& modes) {
  cc_t erase = modes.c_cc[VERASE];
  if (erase == _POSIX_VDISABLE) return -1;
  return erase;
}

}  // namespace

std::vector<std::string> not_utf8_message(std::string_view program) {
  std::string name(program);
  return {
      name + " cannot run here: this terminal does not show UTF-8.",
      "Its screens need a terminal that does. Any one of these mends it:",
      "  - a UTF-8 locale for the terminal, for example LANG=C.UTF-8;",
      "  - xterm started with -u8;",
      "  - luit between the terminal and the program: luit " + name,
  };
}

// A window too small at start gets the notice at once; the program runs
// on behind it.
TtyTerminal::TtyTerminal(TtySession& session, std::string_view program)
    : session_(session), out_(session.writer()), program_(program), decoder_(erase_byte_of(session.original_modes())) {
  notice_.measure(session_.out_fd());
  // A terminal of one row cannot put the probe where no key is mistaken
  // for its answer: it is asked nothing.
  if (notice_.window().rows >= seq::PROBE_ROW) {
    out_.send(seq::view(seq::UTF8_PROBE));
    decoder_.expect_cursor_report(seq::PROBE_ROW);
    barrier_.asked_first(monotonic_ms());
  }
  if (notice_.due()) out_.send(notice_.draw(renderer_));
}

// New frames go out while the program runs on (and shows "*Break*") and
// the terminal is there to take them.
bool TtyTerminal::drawing() const {
  return out_.state() == WriterState::Open && (run_ == Run::Running || run_ == Run::Interrupted);
}

bool TtyTerminal::closing() const { return run_ != Run::Running && run_ != Run::Interrupted; }

void TtyTerminal::end_with(Run run, int status) {
  if (closing()) return;
  run_ = run;
  status_ = status;
}

// The newest screen, once the terminal has taken what was pending and
// answered for the frame in flight.
void TtyTerminal::catch_up() {
  if (!drawing() || out_.pending() || typed_ahead()) return;
  if (barrier_.holding(monotonic_ms())) return;
  if (notice_.too_small()) {
    if (notice_.due()) send_frame(notice_.draw(renderer_));
    return;
  }
  if (!newer_) return;
  newer_ = false;
  drawn_ = last_;
  send_frame(renderer_.frame(last_));
}

// A frame and the question behind it go in one write: a terminal that
// shows the frame has the question too, and answers before any key typed
// on seeing it.
void TtyTerminal::send_frame(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!barrier_.ask_after(bytes.size(), monotonic_ms())) {
    out_.send(bytes);
    return;
  }
  std::string asking(bytes);
  asking += seq::view(seq::DA_REQUEST);
  out_.send(asking);
}

// Answers still to come would reach the shell once the modes are back:
// they get a while, and if the answer for a frame in flight does not come,
// what the terminal has not read yet is dropped (where the kernel still
// can) with the question in it.
void TtyTerminal::let_answers_in() {
  // The answer to the first question, sent ahead of everything, is due
  // within a round trip; a question behind a frame waits for the frame.
  std::int64_t deadline = monotonic_ms() + (barrier_.holding(monotonic_ms()) ? ANSWER_WAIT_MS : ENDING_WAIT_MS);
  while (barrier_.awaiting(monotonic_ms()) && out_.state() != WriterState::Gone) {
    std::int64_t until = std::min(deadline, barrier_.deadline().value_or(deadline));
    std::int64_t left = until - monotonic_ms();
    if (monotonic_ms() >= deadline) break;
    if (session_.wait(static_cast<int>(std::max<std::int64_t>(left, 0)), false)) read_input();
    decode_all();
    if (decoder_.interrupt_next()) break;  // Ctrl+C again: no more waiting
  }
  if (barrier_.holding(monotonic_ms()) && out_.state() != WriterState::Gone) out_.cut();
}

void TtyTerminal::repaint() {
  notice_.measure(session_.out_fd());
  renderer_.invalidate();
  if (!drawing()) return;
  notice_.redraw();
  newer_ = true;
  catch_up();
}

// Hands the terminal back to the shell and stops; returns once continued.
void TtyTerminal::suspend() {
  if (drawing() && !notice_.too_small()) {
    drawn_ = last_;
    newer_ = false;
    out_.send(renderer_.leave(last_));
  }
  let_answers_in();
  out_.reopen();  // a cut frame is drawn anew after the continue
  session_.leave_raw();
  session_.stop_process();
  renderer_.invalidate();
}

void TtyTerminal::handle_events() { handle(session_.take_events()); }

void TtyTerminal::handle(SignalEvents events) {
  if (events.stop_requested && !closing()) {
    suspend();
    SignalEvents later = session_.take_events();
    if (events.end_signal == 0) events.end_signal = later.end_signal;
    events.resized = events.resized || later.resized;
    events.continued = true;
  }
  if (events.end_signal != 0) {
    out_.begin_ending();
    end_with(events.end_signal == SIGHUP ? Run::HungUp : Run::Signalled, 128 + events.end_signal);
  }
  if (events.continued && !closing()) session_.enter_raw();  // the shell may have changed the modes
  if (events.continued || events.resized) repaint();
}

void TtyTerminal::present(const Screen& screen) {
  last_ = screen;
  newer_ = true;
  handle_events();
  // Keys typed ahead (a paste) are taken first; the screen is brought up to
  // date once the program has caught up with them.
  if (typed_ahead()) return;
  catch_up();
}

std::optional<std::int64_t> TtyTerminal::next_deadline() {
  barrier_.holding(monotonic_ms());  // a deadline passed is taken into account first
  std::optional<std::int64_t> key = decoder_.deadline();
  std::optional<std::int64_t> answer = barrier_.deadline();
  if (key && answer) return std::min(*key, *answer);
  return key ? key : answer;
}

void TtyTerminal::wait_for_input(int timeout_ms) {
  if (session_.wait(timeout_ms)) read_input();
  catch_up();
}

bool TtyTerminal::typed_ahead() const { return held_ || decoder_.has_key() || input_from_ < input_to_; }

// Bytes read go to the decoder up to `end`, all of them.
void TtyTerminal::decode_through(std::size_t end) {
  if (input_from_ >= end) return;
  decoder_.push(std::string_view(input_.data() + input_from_, end - input_from_), last_read_ms_);
  input_from_ = end;
  take_answers();
}

// As keys are wanted: a few bytes at a time, until a key comes of them.
void TtyTerminal::decode_next() {
  while (!decoder_.has_key() && input_from_ < input_to_) {
    decode_through(std::min(input_to_, input_from_ + DECODE_STEP));
  }
}

void TtyTerminal::decode_all() { decode_through(input_to_); }

void TtyTerminal::read_input() {
  if (input_from_ > 0) {  // what is left undecoded moves to the front
    std::memmove(input_.data(), input_.data() + input_from_, input_to_ - input_from_);
    input_to_ -= input_from_;
    input_from_ = 0;
  }
  if (input_to_ == input_.size()) return;  // full: the kernel holds the rest
  last_read_ms_ = monotonic_ms();
  ssize_t got = read(session_.in_fd(), input_.data() + input_to_, input_.size() - input_to_);
  if (got > 0) {
    input_to_ += static_cast<std::size_t>(got);
    // Ctrl+C acts ahead of everything typed before it, which the decoder
    // drops, and Ctrl+Z ahead of the keys before it: what was read up to
    // the last of them is decoded at once.
    std::string_view unread(input_.data() + input_from_, input_to_ - input_from_);
    std::size_t last = unread.find_last_of("\x03\x1a");
    if (last != std::string_view::npos) decode_through(input_from_ + last + 1);
    decode_next();
    // The pending output goes with the keys before a Ctrl+C: the terminal
    // has not shown it yet.
    if (decoder_.interrupt_next() && (out_.pending() || barrier_.holding(last_read_ms_))) out_.cut();
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    out_.mark_gone();
    end_with(Run::Gone, HANGUP_STATUS);
  }
}

void TtyTerminal::take_answers() {
  while (auto answer = decoder_.pop_answer()) {
    if (answer->kind == AnswerKind::DeviceAttributes) {
      // Answered in order: a cursor report asked for earlier came first or not at all.
      decoder_.expect_cursor_report(0);
      barrier_.answered();
    } else if (answer->column == SHOWS_BYTES_COLUMN && run_ == Run::Running) {
      // What was drawn for a UTF-8 terminal is of no use on this one.
      if (out_.pending()) out_.cut();
      end_with(Run::NotUtf8, NOT_UTF8_STATUS);
    }
  }
}

// The next key of what was read; empty once all of it is decoded and
// taken. A lone Esc ends only then.
std::optional<DecodedKey> TtyTerminal::next_decoded(std::int64_t now) {
  decode_next();
  if (input_from_ == input_to_) decoder_.tick(now);
  return decoder_.pop();
}

std::optional<Key> TtyTerminal::next_ready() {
  handle_events();
  if (closing()) return Key::closed(status_);
  std::int64_t now = monotonic_ms();
  // Keys typed ahead are worked through one by one; a Ctrl+C behind them
  // is looked for meanwhile.
  if (typed_ahead() && now - last_read_ms_ >= LOOK_AGAIN_MS && input_to_ - input_from_ < input_.size()) {
    if (session_.wait(0)) read_input();
    if (closing()) return Key::closed(status_);
  }
  while (auto decoded = next_decoded(now)) {
    if (decoded->suspend) {
      SignalEvents stop;
      stop.stop_requested = true;
      handle(stop);
      if (closing()) return Key::closed(status_);
      continue;
    }
    bool interrupt = decoded->key.kind == KeyKind::Interrupt;
    // Typing blind while the window is too small goes nowhere; Ctrl+C still
    // ends the program, and its "*Break*" is shown below the notice.
    if (notice_.too_small() && !interrupt) continue;
    if (interrupt) run_ = Run::Interrupted;
    return decoded->key;
  }
  return std::nullopt;
}

Key TtyTerminal::read_key() {
  key_since_bell_ = true;
  if (held_) {
    Key key = *held_;
    held_.reset();
    return key;
  }
  for (;;) {
    if (auto key = next_ready()) return *key;
    catch_up();        // nothing typed ahead any more
    int timeout = -1;  // no deadline: sleep until a byte or a signal comes
    if (auto deadline = next_deadline()) {
      timeout = static_cast<int>(std::clamp<std::int64_t>(*deadline - monotonic_ms(), 0, LAPSE_MS));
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

void TtyTerminal::wait_bell_gap(std::int64_t until_ms) {
  for (std::int64_t now = monotonic_ms(); now < until_ms && drawing() && !decoder_.interrupt_next();
       now = monotonic_ms()) {
    handle_events();
    if (session_.wait(static_cast<int>(until_ms - now), false)) read_input();
    decode_all();  // so that a full input buffer leaves room for the next read
  }
}

void TtyTerminal::bell() {
  if (!drawing()) return;
  std::int64_t since = monotonic_ms() - last_bell_ms_;
  if (since < BELL_GAP_MS) {
    if (key_since_bell_) {
      // A burst of refused keys: its first bell stands for it, also when
      // the next keys come while the gap runs (a signal cuts the wait short).
      if (key_waiting()) return;
      wait_for_input(static_cast<int>(BELL_GAP_MS - since));
      if (key_waiting()) return;
    } else {
      // Two bells with no key between (a refused number) are both heard,
      // however soon the next key comes; only Ctrl+C or an ending stops it.
      wait_bell_gap(last_bell_ms_ + BELL_GAP_MS);
      if (!drawing() || decoder_.interrupt_next()) return;
    }
  }
  catch_up();
  out_.send("\a");
  last_bell_ms_ = monotonic_ms();
  key_since_bell_ = false;
}

double TtyTerminal::time_of_day() { return local_time_of_day(); }

void TtyTerminal::finish(const Screen& screen) {
  last_ = screen;
  // A normal ending: what is pending goes out first and the frame in
  // flight is waited for, however slowly the terminal reads, while Ctrl+C
  // and signals are still looked at. After Ctrl+C the way out only gets
  // its short while.
  held_.reset();
  decode_all();
  while (decoder_.pop()) {
  }
  while (drawing() && run_ == Run::Running && (out_.pending() || newer_ || barrier_.holding(monotonic_ms()))) {
    catch_up();
    if (!out_.pending() && !barrier_.holding(monotonic_ms())) break;
    int timeout = -1;
    if (auto deadline = next_deadline()) {
      timeout = static_cast<int>(std::clamp<std::int64_t>(*deadline - monotonic_ms(), 0, LAPSE_MS));
    }
    wait_for_input(timeout);
    handle_events();
    decode_all();
    // Keys after the end mean nothing; a Ctrl+C among them ends the wait.
    while (auto key = decoder_.pop()) {
      if (key->key.kind == KeyKind::Interrupt) run_ = Run::Interrupted;
    }
  }
  if (out_.state() != WriterState::Gone) let_answers_in();
  std::string last;
  if (out_.state() == WriterState::Gone) {
    // Nothing reaches a terminal that went away: no last frame is worked out.
  } else if (run_ == Run::NotUtf8) {
    last = seq::view(seq::DECSTBM_WHOLE);
    last += seq::view(seq::ED_ALL);
    for (const std::string& row : not_utf8_message(program_)) last += row + "\r\n";
  } else if (out_.state() == WriterState::Cut) {
    // What the terminal shows is not known: "*Break*" and the shell go on
    // rows of their own below the grid.
    if (run_ == Run::Interrupted) last = "*Break*\r\n";
  } else if (notice_.too_small()) {
    last = run_ == Run::Interrupted ? "\r\n*Break*\r\n" : "\r\n";
  } else {
    last = renderer_.leave(run_ == Run::HungUp ? drawn_ : screen);
  }
  session_.end(last);
}

}  // namespace console::tty
