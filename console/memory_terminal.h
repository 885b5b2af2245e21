// An in-memory terminal for tests: keys come from a script, the screen the
// program last presented can be read back, bells are counted and the clock
// is set by the test. Snapshot marks in the script record the screen at the
// moment the program waits for the next key. Typed bytes go through the
// real terminal's key decoder, so a script means the same on both.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/key_decoder.h"
#include "console/terminal.h"

namespace console {

// The screen as text: 25 rows of 80 cells between bars, so trailing blanks
// stay visible, code 223 shown as U+2580, then the cursor position.
std::string screen_picture(const Screen& screen);

struct Snapshot {
  std::string name;
  std::string picture;
  int bells;  // bells rung so far
};

class MemoryTerminal : public Terminal {
 public:
  // Bytes as a terminal sends them, decoded as the real terminal decodes
  // them: "\r" is Enter (and "\r\n" one Enter), "\x7f" Backspace, "\x03"
  // Ctrl+C, "\x1b[D" Left. Each call ends with a silence longer than the
  // escape timeout, so an Esc or a sequence left unfinished at its end is
  // one Other key. Ctrl+Z, a suspend on a real terminal, gives no key.
  MemoryTerminal& type(std::string_view bytes);
  MemoryTerminal& press(Key key);
  // Records the screen when the program next asks for a key.
  MemoryTerminal& snap(std::string name);

  void present(const Screen& screen) override { shown_ = screen; }
  Key read_key() override;
  bool key_waiting() override;
  void bell() override { ++bells_; }
  double time_of_day() override { return clock_; }

  void set_clock(double seconds) { clock_ = seconds; }
  const Screen& shown() const { return shown_; }
  int bells() const { return bells_; }
  bool exhausted() const { return exhausted_; }
  std::size_t keys_left() const;
  const std::vector<Snapshot>& snapshots() const { return snapshots_; }

 private:
  void take_snapshots();

  std::deque<std::variant<Key, std::string>> script_;
  KeyDecoder decoder_;
  std::int64_t typed_ms_ = 0;  // the decoder's clock: each type() call a silence later
  std::vector<Snapshot> snapshots_;
  Screen shown_;
  double clock_ = 0.0;
  int bells_ = 0;
  bool exhausted_ = false;
};

}  // namespace console
