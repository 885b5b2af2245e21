// The console's only window on the outside world. The real terminal and the
// in-memory terminal of the tests both implement it.
#pragma once

#include "console/screen.h"

namespace console {

enum class KeyKind {
  Character,  // a printable ASCII character, in Key::ch
  Enter,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  Interrupt,  // Ctrl+C typed at the keyboard
  Other,      // any other key: Esc, function keys, control bytes, non-ASCII
  Closed,     // no more keys will come: the terminal went away or a signal
              // asked the program to end; Key::exit_status says how to end
};

struct Key {
  KeyKind kind = KeyKind::Other;
  char ch = 0;
  int exit_status = 0;

  static Key character(char c) { return {KeyKind::Character, c, 0}; }
  static Key of(KeyKind kind) { return {kind, 0, 0}; }
  static Key closed(int status) { return {KeyKind::Closed, 0, status}; }
  bool operator==(const Key&) const = default;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the cells and the cursor; only what changed needs to be sent.
  virtual void present(const Screen& screen) = 0;
  // Blocks until a key press is available and takes it.
  virtual Key read_key() = 0;
  // True when a key press is waiting to be read.
  virtual bool key_waiting() = 0;
  virtual void bell() = 0;
  // Seconds since midnight, with hundredths.
  virtual double time_of_day() = 0;
};

// Thrown by the console when the program must end at once (Ctrl+C at a
// prompt, a signal, the terminal gone). The program's main catches it.
struct ProgramExit {
  int status;
};

}  // namespace console
