// The notice shown instead of the grid while the window is smaller than
// 80 x 25, at start or later: the size needed, the size now, and what the
// user can do. The program runs on behind it; the first resize that makes
// room shows its screen again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/tty/tty_renderer.h"
#include "console/tty/tty_session.h"

namespace console::tty {

inline constexpr std::string_view ENLARGE_NOTICE = "Please enlarge the window to 80 x 25.";

// The notice's rows for a window of this size. Each fits 40 columns.
std::vector<std::string> small_window_notice(WindowSize now);

class WindowNotice {
 public:
  // Reads the window's size anew. A terminal that does not tell its size
  // is taken to be big enough.
  void measure(int fd);
  bool too_small() const { return state_ != State::Fits; }
  WindowSize window() const { return window_; }

  // The notice is to be drawn (again) once pending output is out.
  void redraw() {
    if (too_small()) state_ = State::Due;
  }
  bool due() const { return state_ == State::Due; }
  // The bytes that show it; it is then shown.
  std::string draw(TtyRenderer& renderer);

 private:
  enum class State {
    Fits,   // the grid is shown
    Due,    // too small: the notice waits to be drawn
    Shown,  // too small: the notice is on the screen
  };
  State state_ = State::Fits;
  WindowSize window_{ROWS, COLUMNS};
};

}  // namespace console::tty
