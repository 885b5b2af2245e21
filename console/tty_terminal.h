// The real terminal behind the console: draws the screen model through the
// renderer, reads key presses through the key decoder, and deals with the
// signals the session noted (resize, suspend, resume, requests to end).
#pragma once

#include <cstdint>
#include <optional>

#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "console/tty_renderer.h"
#include "console/tty_session.h"

namespace console {

inline constexpr std::string_view ENLARGE_NOTICE = "Please enlarge the window to 80 x 25";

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

  // Shows the final screen, leaves the cursor where the program left it
  // (on a fresh row when it was not in column 1) and gives the terminal back.
  void finish(const Screen& screen);

 private:
  void handle_events();
  void handle(SignalEvents events);
  void check_size();
  void repaint();
  void suspend();
  std::optional<Key> next_ready();
  void wait_for_input(int timeout_ms);
  void close(int status);

  TtySession& session_;
  KeyDecoder decoder_;
  TtyRenderer renderer_;
  Screen last_;            // what the program last presented
  bool too_small_ = false;  // the notice is shown instead of the grid
  int terminal_columns_ = COLUMNS;
  std::optional<int> closed_status_;
  std::optional<Key> held_;  // taken by key_waiting, not yet read
  std::int64_t last_bell_ms_ = -1000000;
};

}  // namespace console
