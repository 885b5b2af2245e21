// The renderer's bytes played into a terminal emulator must show exactly
// the model's screen, frame after frame, whatever changed in between.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/memory_terminal.h"
#include "tests/pty/pty_driver.h"
#include "console/tty_renderer.h"
#include "console/tty_session.h"

namespace {

using console::Screen;

std::string model_picture(const Screen& screen) { return pty_driver::without_wrap_marker(console::screen_picture(screen)); }

// Writes, scrolls, clears and cursor moves picked at random, with the half
// block and the bottom-right cell among them.
void random_edit(Screen& screen, std::mt19937& random) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  switch (pick(0, 9)) {
    case 0: screen.locate(pick(1, console::ROWS), pick(1, console::COLUMNS)); break;
    case 1: screen.newline(); break;
    case 2:
      if (pick(0, 20) == 0) screen.clear();
      break;
    case 3: screen.locate(25, 80); screen.put_char('#'); break;
    case 4:
      for (int i = pick(1, 30); i > 0; --i) screen.put_char(console::HALF_BLOCK_CODE);
      break;
    default:
      for (int i = pick(1, 90); i > 0; --i) screen.put_char(static_cast<unsigned char>(pick(32, 126)));
      break;
  }
}

TEST(RendererOnEmulator, EveryFrameShowsTheModel) {
  for (pty_driver::Size size : {pty_driver::Size{25, 80}, pty_driver::Size{40, 120}}) {
    pty_driver::Emulator emulator(size);
    emulator.feed(console::TTY_ENTER);
    console::TtyRenderer renderer;
    Screen screen;
    std::mt19937 random(20260101);
    for (int step = 0; step < 300; ++step) {
      int edits = std::uniform_int_distribution<int>(1, 4)(random);
      for (int i = 0; i < edits; ++i) random_edit(screen, random);
      emulator.feed(renderer.frame(screen));
      ASSERT_EQ(emulator.picture(), model_picture(screen)) << "step " << step << " on " << size.columns << " x "
                                                          << size.rows;
      if (step % 97 == 0) {
        renderer.invalidate();  // as after a resize: the next frame starts over
        emulator.clear();
      }
    }
    EXPECT_EQ(emulator.scrolled_rows(), 0) << "the terminal itself never scrolled";
    for (int row = 1; row <= size.rows; ++row) {
      std::string text = emulator.row_text(row);
      if (row > console::ROWS) {
        EXPECT_EQ(text, std::string(static_cast<std::size_t>(size.columns), ' '));
      }
    }
  }
}

TEST(RendererOnEmulator, LeavingPutsTheShellBelowTheLastRow) {
  pty_driver::Emulator emulator;
  emulator.feed(console::TTY_ENTER);
  console::TtyRenderer renderer;
  Screen screen;
  screen.locate(9, 1);
  for (char c : std::string("Goodbye")) screen.put_char(static_cast<unsigned char>(c));
  emulator.feed(renderer.frame(screen));
  emulator.feed(renderer.leave(screen));
  emulator.feed(console::TTY_LEAVE);
  EXPECT_EQ(emulator.row_text(9).substr(0, 8), "Goodbye ");
  EXPECT_EQ(emulator.cursor_row(), 10);
  EXPECT_EQ(emulator.cursor_column(), 1);
}

}  // namespace
