// The program's hold on the real terminal: raw mode in, original modes
// back out; the signal handlers (which only set flags and wake the key
// wait through a self-pipe); an emergency restore for fatal signals.
// One session at a time per process: while one is open, constructing
// another is refused (ok() false, error() says so) and leaves the first as
// it was.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

namespace console {

// Sent when raw mode starts and when the original modes come back.
inline constexpr std::string_view TTY_ENTER = "\x1b[?7l\x1b[?25h";  // autowrap off, cursor shown
inline constexpr std::string_view TTY_LEAVE = "\x1b[?7h\x1b[?25h";  // autowrap on, cursor shown

struct WindowSize {
  int rows = 0;     // 0 when the terminal does not say
  int columns = 0;
};

WindowSize window_size(int fd);

// What the signal handlers noted since the last look.
struct SignalEvents {
  int end_signal = 0;  // SIGTERM, SIGHUP or SIGINT from outside
  bool resized = false;
  bool stop_requested = false;  // SIGTSTP
  bool continued = false;       // SIGCONT
};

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
  void drain_wake();
  const termios& original_modes() const { return original_; }

  SignalEvents take_events();

  // Writes everything unless the terminal has gone; false once it has.
  bool write_all(std::string_view bytes);
  bool alive() const { return alive_; }
  void mark_gone() { alive_ = false; }

  bool enter_raw();      // raw mode and TTY_ENTER (again after a stop)
  void restore_modes();  // TTY_LEAVE and the saved modes, exactly
  // Gives the terminal back for good: restores the modes and drops unread
  // typed-ahead input. The caller has written its last frame before.
  void end();
  // Stops the process as the shell's suspend key would; returns once it
  // is continued. The caller restores the modes before and re-enters raw
  // mode after.
  void stop_process();

 private:
  int in_fd_;
  int out_fd_;
  termios original_{};
  bool ok_ = false;
  bool owner_ = false;  // holds the one session's handlers and wake pipe
  const char* error_ = "";
  bool alive_ = true;
  bool ended_ = false;
};

}  // namespace console
