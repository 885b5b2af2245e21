// What the renderer sends: a whole repaint only when the terminal's
// contents are unknown, otherwise just the changed cells and the cursor.
#include "console/tty_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

// Draws on a Screen in memory, passes it to a TtyRenderer and compares the returned bytes with
// exact escape sequences, so no terminal is involved. The renderer remembers what it last sent:
// the first frame() sets the baseline, and later calls return only the difference from it. That
// makes the order of calls part of most tests: draw, take a frame, change something, take another.
// The helpers fill screens with known text and look for control bytes that must not get out.
void write_at(Screen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  for (char c : text) screen.put_char(static_cast<unsigned char>(c));
}

Screen busy_screen() {
  Screen screen;
  for (int row = 1; row <= ROWS; ++row) {
    std::string text;
    // Gives codes 33 to 122, so no cell is blank or a control code. Rows are shifted by 7, which
    // makes their texts differ: finding one proves that very row was sent.
    for (int column = 1; column <= COLUMNS; ++column) text += static_cast<char>('!' + (row * 7 + column) % 90);
    write_at(screen, row, 1, text);
  }
  screen.locate(12, 40);
  return screen;
}

bool has_raw_control_byte(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    // ESC and carriage return are allowed, since the renderer moves the cursor with them. The
    // unsigned cast matters: as a negative char, a UTF-8 byte would count as below 0x20.
    if (b < 0x20 && b != 0x1b && b != '\r') return true;
  }
  return false;
}

TEST(TtyRenderer, FirstFrameClearsAndDrawsEveryRow) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  std::string full = renderer.frame(screen);
  EXPECT_EQ(full.rfind("\x1b[?25l\x1b[H\x1b[2J", 0), 0u) << "starts with a clear";
  for (int row = 1; row <= ROWS; ++row) {
    EXPECT_NE(full.find(screen.row_text(row)), std::string::npos) << "row " << row;
  }
  EXPECT_NE(full.find("\x1b[12;40H"), std::string::npos) << "cursor placed last";
  EXPECT_FALSE(has_raw_control_byte(full));
  EXPECT_GE(full.size(), static_cast<std::size_t>(ROWS * COLUMNS));
  // With 25 rows of 80 this allows 2000 to 2239 bytes: the text, up to 8 bytes a row for moves,
  // and 40 for the clear and the cursor.
  EXPECT_LT(full.size(), static_cast<std::size_t>(ROWS * COLUMNS + ROWS * 8 + 40));
}

TEST(TtyRenderer, BlankRowsCostNothingInARepaint) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 3, 1, "Hello");
  screen.locate(3, 6);
  // The clear has already blanked the other rows. After "Hello" the cursor stands at column 6,
  // where the screen wants it, so no last move follows.
  EXPECT_EQ(renderer.frame(screen), "\x1b[?25l\x1b[H\x1b[2J\x1b[3HHello\x1b[?25h");
}

TEST(TtyRenderer, NothingIsSentWhenNothingChanged) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  renderer.frame(screen);
  EXPECT_EQ(renderer.frame(screen), "");
  // A copy gives nothing either: contents are compared, not which Screen object is passed.
  EXPECT_EQ(renderer.frame(Screen(screen)), "");
}

TEST(TtyRenderer, OneChangedCellIsAFewBytes) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  renderer.frame(screen);
  screen.set_cell(20, 70, ' ');
  std::string diff = renderer.frame(screen);
  EXPECT_LT(diff.size(), 20u) << diff;
  // The cell held '?' (210 % 90 = 30, and '!' + 30), so the blank is a real change and must be
  // written out. Two moves of 8 bytes and one blank make 17.
  EXPECT_EQ(diff, "\x1b[20;70H \x1b[12;40H");
}

TEST(TtyRenderer, TypingAtTheCursorSendsJustTheCharacter) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 5, 1, "Name: ");
  renderer.frame(screen);
  screen.put_char('x');
  EXPECT_EQ(renderer.frame(screen), "x");
}

// The shortest move is expected: a carriage return to column 1, a relative step of 3 from column 1
// to 4, and an absolute position once the row changes too.
TEST(TtyRenderer, CursorMovesAloneWhenOnlyItMoved) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  renderer.frame(screen);
  screen.locate(12, 1);
  EXPECT_EQ(renderer.frame(screen), "\r");
  screen.locate(12, 4);
  EXPECT_EQ(renderer.frame(screen), "\x1b[3C");
  screen.locate(25, 80);
  EXPECT_EQ(renderer.frame(screen), "\x1b[25;80H");
}

TEST(TtyRenderer, HalfBlockIsTheUnicodeUpperHalfBlock) {
  TtyRenderer renderer;
  Screen screen;
  screen.locate(2, 5);
  for (int i = 0; i < 3; ++i) screen.put_char(HALF_BLOCK_CODE);
  std::string full = renderer.frame(screen);
  EXPECT_NE(full.find("\x1b[2;5H\u2580\u2580\u2580"), std::string::npos);
  EXPECT_EQ(full.find('\xdf'), std::string::npos) << "the code page byte itself never goes out";
  EXPECT_EQ(cell_glyph(HALF_BLOCK_CODE), "\u2580");
}

TEST(TtyRenderer, CodesOutsideTheCharacterSetShowAsQuestionMarks) {
  EXPECT_EQ(cell_glyph('A'), "A");
  EXPECT_EQ(cell_glyph(0x07), "?");
  EXPECT_EQ(cell_glyph(0x1b), "?");
  EXPECT_EQ(cell_glyph(0x80), "?");
  TtyRenderer renderer;
  Screen screen;
  screen.set_cell(1, 1, 0x1b);
  std::string full = renderer.frame(screen);
  EXPECT_NE(full.find("\x1b[2J?"), std::string::npos) << full;
  screen.set_cell(1, 1, 0x07);
  // The comparison is by glyph, not by code, so a changed code that looks the same costs no bytes.
  EXPECT_EQ(renderer.frame(screen), "") << "both show as the same glyph";
}

TEST(TtyRenderer, NearbyChangesShareOneRun) {
  TtyRenderer renderer;
  Screen screen;
  renderer.frame(screen);
  screen.set_cell(7, 10, 'a');
  screen.set_cell(7, 13, 'b');
  screen.set_cell(7, 40, 'c');
  // After 'a' the cursor is at column 11, and the two unchanged blanks are sent again to reach 13.
  // After 'b' it is at 14, and the 26 columns to 40 are skipped with a move.
  EXPECT_EQ(renderer.frame(screen), "\x1b[7;10Ha  b\x1b[26Cc\x1b[H");
}

TEST(TtyRenderer, InvalidateForcesAFullRepaint) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  std::string first = renderer.frame(screen);
  renderer.invalidate();
  EXPECT_EQ(renderer.frame(screen), first);
}

TEST(TtyRenderer, LastColumnLeavesTheCursorUnknown) {
  TtyRenderer renderer;
  Screen screen;
  renderer.frame(screen);
  screen.set_cell(10, 80, 'z');
  screen.locate(10, 79);
  // After column 80 terminals disagree on the cursor, so the move back is absolute.
  EXPECT_EQ(renderer.frame(screen), "\x1b[10;80Hz\x1b[10;79H");
}

TEST(TtyRenderer, LeaveStartsAFreshRowOnlyWhenNeeded) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 4, 1, "Bye");
  std::string last = renderer.leave(screen);
  EXPECT_EQ(last.substr(last.size() - 2), "\r\n");
  TtyRenderer again;
  again.frame(screen);
  screen.locate(5, 1);
  // The grid was already sent, so leave() returns just the cursor move. Above, the cursor stood
  // behind "Bye" in column 4 and needed the line break.
  EXPECT_EQ(again.leave(screen), "\x1b[5H") << "column 1: the shell continues right there";
}

TEST(TtyRenderer, NoticeReplacesTheGridAndFitsTheWindow) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  renderer.frame(screen);
  // The text is cut to the width given: 10 characters. The notice wipes the grid, so the next
  // frame must be whole without a call to invalidate().
  EXPECT_EQ(renderer.notice("Please enlarge the window to 80 x 25", 10), "\x1b[H\x1b[2JPlease enl");
  std::string after = renderer.frame(screen);
  EXPECT_EQ(after.rfind("\x1b[?25l\x1b[H\x1b[2J", 0), 0u) << "the grid comes back whole";
}

}  // namespace
}  // namespace console
