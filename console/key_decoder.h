// Turns the bytes a terminal sends for the keyboard into key presses.
// Push-based: bytes go in with the time they arrived, finished key presses
// come out. An escape sequence is one key press, never echoed; a lone Esc
// is told apart from the start of a sequence by a short silence, so the
// caller passes the time in and calls tick() when deadline() is reached.
//
// Keys as real terminals send them: Enter is CR, LF, CR LF or CR NUL, each
// one key. An Esc followed at once by a control byte is a lone Esc and
// then that control key, so Ctrl+C, Ctrl+Z, Enter and Backspace keep their
// meaning however soon they come. An Esc followed at once by a character
// stays one Alt key, as terminals that send Alt as Esc mean it (refused
// like every Alt key: the programs use none). Mouse reports (SGR and X10)
// are one key that means nothing, never typed text.
//
// Ctrl+C and Ctrl+Z act ahead of everything typed before them: Ctrl+C
// drops the keys not yet taken, Ctrl+Z goes to the front.
//
// The terminal's answers to the program's questions come in with the keys
// and are never keys: every device attributes report (CSI ? ... c, which
// no key sends) and the one cursor position report asked for.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace console {

// Silence after an Esc (or an unfinished sequence) that ends it.
inline constexpr std::int64_t ESCAPE_TIMEOUT_MS = 50;

// An answer of the terminal, taken out of the key input.
enum class AnswerKind {
  DeviceAttributes,  // CSI ? ... c: the terminal has processed all before the request
  CursorPosition,    // CSI row ; column R
};

struct TerminalAnswer {
  AnswerKind kind = AnswerKind::DeviceAttributes;
  int row = 0;
  int column = 0;
  bool operator==(const TerminalAnswer&) const = default;
};

struct DecodedKey {
  Key key;
  bool suspend = false;  // Ctrl+Z: stop the program for now
  bool operator==(const DecodedKey&) const = default;
};

class KeyDecoder {
 public:
  // erase_byte: the terminal's own erase character (VERASE), read as
  // Backspace when it is a control byte; -1 for none.
  explicit KeyDecoder(int erase_byte = -1);

  void push(unsigned char byte, std::int64_t now_ms);
  void push(std::string_view bytes, std::int64_t now_ms);
  // Ends an unfinished sequence once its silence is over.
  void tick(std::int64_t now_ms);
  // When tick() should next be called; empty when nothing is unfinished.
  std::optional<std::int64_t> deadline() const;

  std::optional<DecodedKey> pop();
  bool has_key() const { return !ready_.empty(); }
  // Whether the next key is Ctrl+C.
  bool interrupt_next() const { return !ready_.empty() && ready_.front().key.kind == KeyKind::Interrupt; }

  // The next cursor position report on this row (2 or more: Shift+F3 is
  // reported as row 1) is the answer to a question, not a key; 0 takes
  // none any more.
  void expect_cursor_report(int row) { report_row_ = row; }
  std::optional<TerminalAnswer> pop_answer();
  // Drops the keys not yet taken and any unfinished sequence (Ctrl+C
  // discards what was typed ahead of it).
  void discard() {
    ready_.clear();
    reset();
  }

 private:
  enum class State { Ground, Escape, Csi, CsiLinux, X10Mouse, Ss3, Utf8 };

  void ground(unsigned char byte);
  void emit(Key key) { ready_.push_back({key, false}); }
  void emit_interrupt();
  void emit_suspend();
  bool take_answer(unsigned char final_byte);
  void emit_sequence_end();
  void finish_csi(unsigned char final_byte);
  void finish_ss3(unsigned char final_byte);
  void reset() {
    state_ = State::Ground;
    params_.clear();
    meta_ = false;
    utf8_left_ = 0;
    x10_left_ = 0;
  }

  int erase_byte_;
  State state_ = State::Ground;
  std::string params_;        // parameter bytes of the sequence being read
  bool meta_ = false;         // an Esc came before the sequence (Alt+key)
  int utf8_left_ = 0;         // continuation bytes still expected
  std::size_t x10_left_ = 0;  // bytes of a mouse report still expected
  bool after_cr_ = false;     // the last byte was a CR: an LF or NUL now ends nothing
  std::int64_t last_byte_ms_ = 0;
  int report_row_ = 0;  // the row of the cursor report asked for
  std::deque<DecodedKey> ready_;
  std::deque<TerminalAnswer> answers_;
};

}  // namespace console
