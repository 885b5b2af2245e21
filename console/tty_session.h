// The program's hold on the real terminal: the saved modes, raw mode in
// and the saved modes back out, the signal handlers (which only set flags
// and wake the wait through a self-pipe), an emergency restore for fatal
// signals, and the one wait of the program, over key input, the self-pipe
// and, while the writer has bytes pending, the terminal taking output.
// The writer it holds owns the output. One session at a time per process:
// while one is open, constructing another is refused (ok() false, error()
// says so) and leaves the first as it was.
#pragma once

#include <termios.h>

#include <memory>

#include "console/sequences.h"
#include "console/tty_clock.h"
#include "console/tty_writer.h"

namespace console {

struct WindowSize {
  int rows = 0;  // 0 when the terminal does not say
  int columns = 0;
};

WindowSize window_size(int fd);

// What the signal handlers noted since the last look.
struct SignalEvents {
  int end_signal = 0;  // SIGTERM, SIGHUP or SIGINT from outside
  bool resized = false;
  bool stop_requested = false;  // SIGTSTP, unless a SIGCONT came after it
  bool continued = false;       // SIGCONT
};

// Output to a stalled terminal at the end waits this long, and the way out
// after it as long again, so an ending takes well under 100 ms.
inline constexpr std::int64_t ENDING_WAIT_MS = 40;

class TtySession {
 public:
  // Saves the modes of in_fd, installs the handlers, enters raw mode and
  // sends TTY_ENTER to out_fd. ok() tells whether raw mode took effect;
  // when it did not, error() says why and nothing else may be used.
  TtySession(int in_fd, int out_fd);
  ~TtySession();  // end() if not done yet, then the old handlers back
  TtySession(const TtySession&) = delete;
  TtySession& operator=(const TtySession&) = delete;

  bool ok() const { return ok_; }
  const char* error() const { return error_; }  // "" when ok
  int in_fd() const { return in_fd_; }
  int out_fd() const { return out_fd_; }
  int wake_fd() const;  // readable when a signal came
  const termios& original_modes() const { return original_; }
  TtyWriter& writer() { return *writer_; }

  SignalEvents take_events();
  // Whether a signal was noted and not yet taken.
  bool events_pending() const;

  // The one wait: sleeps until a key byte can be read, a signal comes or
  // timeout_ms passes (-1: no limit), writing pending output whenever the
  // terminal takes it meanwhile. True when input can be read.
  bool wait(int timeout_ms);

  bool enter_raw();      // raw mode, TTY_ENTER and the writer's flags (again after a stop)
  void restore_modes();  // TTY_LEAVE, the saved modes and the flags as found
  // Gives the terminal back for good: drops unread typed-ahead input, sends
  // `last` and TTY_LEAVE within ENDING_WAIT_MS, and restores the modes and
  // the file status flags. After cut-off output, `last` goes after the
  // bytes that end the cut-off sequence and start a fresh row below the
  // grid. Nothing is written once the terminal is gone.
  void end(std::string_view last = {});
  // Stops the process as the shell's suspend key would; returns once it
  // is continued. The caller restores the modes before and re-enters raw
  // mode after.
  void stop_process();

 private:
  void drain_wake();

  int in_fd_;
  int out_fd_;
  termios original_{};
  bool ok_ = false;
  bool owner_ = false;  // holds the one session's handlers and wake pipe
  bool ended_ = false;
  const char* error_ = "";
  std::unique_ptr<TtyWriter> writer_;
};

}  // namespace console
