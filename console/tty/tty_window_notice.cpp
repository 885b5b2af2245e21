/*
 * Measuring decides whether the notice is needed, and drawing words and lays it out from the size
 * last measured.
 */
#include "console/tty/tty_window_notice.h"

namespace console::tty {
namespace {

std::string size_text(int columns, int rows) { return std::to_string(columns) + " x " + std::to_string(rows); }

}  // namespace

std::vector<std::string> small_window_notice(WindowSize now) {
  return {
      std::string(ENLARGE_NOTICE),
      "It is " + size_text(now.columns, now.rows) + " now.",
      "The program goes on once it fits.",
      "Ctrl+C quits.",
  };
}

void WindowNotice::measure(int fd) {
  WindowSize size = window_size(fd);
  bool known = size.rows > 0 && size.columns > 0;
  // Either side alone is enough: 100 x 24 is too small.
  bool small = known && (size.rows < ROWS || size.columns < COLUMNS);
  window_ = known ? size : WindowSize{ROWS, COLUMNS};
  if (!small) {
    state_ = State::Fits;
  } else if (state_ == State::Fits) {
    // A notice already Shown stays so here; only redraw() makes it Due again.
    state_ = State::Due;
  }
}

std::string WindowNotice::draw(TtyRenderer& renderer) {
  // due() is false from here on, so the caller must send the returned bytes.
  state_ = State::Shown;
  return renderer.notice(small_window_notice(window_), window_.rows, window_.columns);
}

}  // namespace console::tty
