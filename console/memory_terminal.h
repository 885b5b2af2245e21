// An in-memory terminal for tests: keys come from a script, the screen the
// program last presented can be read back, bells are counted and the clock
// is set by the test. Snapshot marks in the script record the screen at the
// moment the program waits for the next key.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
  // Typed text: '\r' or '\n' is Enter, '\b' or 0x7f Backspace, 0x03 Ctrl+C;
  // other control bytes are Other keys.
  MemoryTerminal& type(std::string_view keys);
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
  std::vector<Snapshot> snapshots_;
  Screen shown_;
  double clock_ = 0.0;
  int bells_ = 0;
  bool exhausted_ = false;
};

Key key_of_byte(char byte);

}  // namespace console
