// The real terminal behind the console: draws the screen model through the
// renderer, reads key presses through the key decoder, and deals with the
// signals the session noted (resize, suspend, resume, requests to end).
// Every wait is the session's one wait, so keys are read while a slow
// terminal still takes a frame; a frame presented meanwhile waits, and
// once the terminal has taken the pending one, the newest screen goes out
// as one frame from what the terminal shows (the screens between are
// skipped). Ctrl+C read while output is pending drops that output and
// ends the program at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "console/tty_renderer.h"
#include "console/tty_session.h"

namespace console {

inline constexpr std::string_view ENLARGE_NOTICE = "Please enlarge the window to 80 x 25.";

// The rows shown instead of the grid while the window is smaller than
// 80 x 25, at start or later: the size needed, the size now, and what the
// user can do. Each row fits a window of 40 columns.
std::vector<std::string> small_window_notice(WindowSize now);

// The exit status when the terminal hangs up or input ends.
inline constexpr int HANGUP_STATUS = 129;

class TtyTerminal : public Terminal {
 public:
  explicit TtyTerminal(TtySession& session);

  void present(const Screen& screen) override;
  Key read_key() override;
  bool key_waiting() override;
  void bell() override;
  double time_of_day() override;

  // Shows the final screen, leaves the cursor at column 1 of an empty row
  // below everything on it and gives the terminal back. A normal ending
  // waits for a slow terminal as long as it takes (Ctrl+C or a signal
  // still ends it at once); an ending by Ctrl+C or a signal waits only
  // briefly. After a hang-up nothing new is drawn, only the fresh row.
  void finish(const Screen& screen);

 private:
  void handle_events();
  void handle(SignalEvents events);
  void check_size();
  void show_notice();
  bool dropped_while_small(const Key& key);
  void repaint();
  void suspend();
  void catch_up();
  bool drawing() const;
  std::optional<Key> next_ready();
  void wait_for_input(int timeout_ms);
  void read_input();
  void end_with(int status);

  TtySession& session_;
  KeyDecoder decoder_;
  TtyRenderer renderer_;
  Screen last_;                      // what the program last presented
  Screen drawn_;                     // the last screen handed to the renderer
  bool stale_ = false;               // last_ waits for the pending frame to go out
  bool too_small_ = false;           // the notice is shown instead of the grid
  bool notice_due_ = false;          // the notice waits for the pending frame to go out
  bool break_below_notice_ = false;  // Ctrl+C came while the notice was shown
  WindowSize window_{ROWS, COLUMNS};
  std::optional<int> closed_status_;
  bool hung_up_ = false;      // SIGHUP: no new frames, only the fresh row
  bool interrupted_ = false;  // Ctrl+C was read
  std::optional<Key> held_;   // taken by key_waiting, not yet read
  std::int64_t last_bell_ms_ = -1000000;
};

}  // namespace console
