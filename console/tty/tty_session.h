// The program's hold on the real terminal. On the way in it opens the
// terminal anew by its name, so that it has an open file description of
// its own (descriptors 0-2 and the description they share with the shell
// and every other process on the terminal are never changed), saves the
// modes, installs the signal handlers, makes its descriptor non-blocking,
// enters raw mode and sends TTY_ENTER. The way out undoes each step in
// reverse order. Where the terminal cannot be opened by name, the given
// descriptors are used: the writer then puts their flags back at every
// stop and ending.
//
// It also holds the one wait of the program, over key input, the signals'
// self-pipe and, while the writer has bytes pending, the terminal taking
// output. One session at a time per process: while one is open,
// constructing another is refused (ok() false, error() says so) and leaves
// the first as it was.
#pragma once

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "console/sequences.h"
#include "console/tty/tty_clock.h"
#include "console/tty/tty_signals.h"
#include "console/tty/tty_writer.h"

namespace console::tty {

struct WindowSize {
  int rows = 0;  // 0 when the terminal does not say
  int columns = 0;
};

WindowSize window_size(int fd);

// Whether the session opens a description of the terminal of its own, or
// works on the descriptors it is given (the way tests ask for the
// fallback that a terminal without a name takes).
enum class LineChoice { Own, Given };

// Output to a stalled terminal at the end waits this long, and the way out
// after it as long again, so an ending takes well under 100 ms.
inline constexpr std::int64_t ENDING_WAIT_MS = 40;

class TtySession {
 public:
  // ok() tells whether raw mode took effect; when it did not, error() says
  // why and nothing else may be used.
  TtySession(int in_fd, int out_fd, LineChoice choice = LineChoice::Own);
  ~TtySession();  // end() if not done yet, then the rest of the way out
  TtySession(const TtySession&) = delete;
  TtySession& operator=(const TtySession&) = delete;

  bool ok() const { return ok_; }
  const char* error() const { return error_; }  // "" when ok
  // The descriptors all reading, writing and waiting go through: the
  // session's own description, or the ones it was given.
  int in_fd() const { return in_fd_; }
  int out_fd() const { return out_fd_; }
  bool own_line() const { return own_fd_ >= 0; }
  int wake_fd() const { return signals::wake_fd(); }
  const termios& original_modes() const { return original_; }
  TtyWriter& writer() { return *writer_; }

  SignalEvents take_events() { return signals::take_events(); }
  bool events_pending() const { return signals::events_pending(); }

  // The one wait: sleeps until a key byte can be read, a signal comes or
  // timeout_ms passes (-1: no limit), writing pending output whenever the
  // terminal takes it meanwhile. True when input can be read. With
  // stop_at_signals off, signals noted earlier do not end it at once.
  bool wait(int timeout_ms, bool stop_at_signals = true);
  // Writes pending output until it is all out or the deadline (monotonic
  // ms) passes; true when all went out.
  bool drain_until(std::int64_t deadline_ms);

  // Raw mode: the writer's flags, the raw modes, TTY_ENTER (at the start,
  // and again after a continue).
  bool enter_raw();
  // Its undoing, in reverse order: TTY_LEAVE, the saved modes, the flags
  // as found (before a stop).
  void leave_raw();
  // Gives the terminal back for good: drops unread typed-ahead input, sends
  // `last` and TTY_LEAVE within ENDING_WAIT_MS, then leaves raw mode.
  // After cut-off output, `last` goes after the bytes that end the cut-off
  // sequence and start a fresh row below the grid. Nothing is written once
  // the terminal is gone.
  void end(std::string_view last = {});
  // Stops the process as the shell's suspend key would; returns once it
  // is continued. The caller leaves raw mode before and enters it after.
  void stop_process() { signals::stop_process(); }

 private:
  bool select_once(bool keys, int timeout_ms);
  void restore_modes();

  int in_fd_;
  int out_fd_;
  int own_fd_ = -1;  // the description opened by name, closed last
  termios original_{};
  bool ok_ = false;
  bool signals_ = false;  // holds the one set of handlers and wake pipe
  bool ended_ = false;
  const char* error_ = "";
  std::unique_ptr<TtyWriter> writer_;
};

}  // namespace console::tty
