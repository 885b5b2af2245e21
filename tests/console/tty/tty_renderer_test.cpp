// What the renderer sends: a whole repaint only when the terminal's
// contents are unknown, otherwise just the changed cells and the cursor,
// reached by the cheapest moves, and a scroll of rows 1-24 when the window
// scrolled and that is shorter.
#include "console/tty/tty_renderer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/screen_text.h"

namespace console::tty {
namespace {

using test_support::write_at;

// Text in rows 10-20 that the frames keep, so that a clear and repaint
// never pays.
void hold_off_a_clear(Screen& screen) {
  for (int row = 10; row <= 20; ++row) write_at(screen, row, 1, std::string(70, 'k'));
}

Screen busy_screen() {
  Screen screen;
  for (int row = 1; row <= ROWS; ++row) {
    std::string text;
    for (int column = 1; column <= COLUMNS; ++column) text += static_cast<char>('!' + (row * 7 + column) % 90);
    write_at(screen, row, 1, text);
  }
  screen.locate(12, 40);
  return screen;
}

bool has_raw_control_byte(const std::string& bytes) {
  for (char byte : bytes) {
    auto b = static_cast<unsigned char>(byte);
    if (b < 0x20 && b != 0x1b && b != '\r' && b != '\n' && b != '\b') return true;
  }
  return false;
}

TEST(TtyRenderer, FirstFrameClearsAndDrawsEveryRow) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  std::string full = renderer.frame(screen);
  EXPECT_EQ(full.rfind("\x1b[r\x1b[2J", 0), 0u)
      << "starts with the whole terminal as the scroll region (which homes the cursor) and a clear";
  EXPECT_EQ(full.find("\x1b[?25"), std::string::npos) << "a frame this short is drawn whole: the cursor stays shown";
  for (int row = 1; row <= ROWS; ++row) {
    EXPECT_NE(full.find(screen.row_text(row)), std::string::npos) << "row " << row;
  }
  EXPECT_NE(full.find("\x1b[12;40H"), std::string::npos) << "cursor placed last";
  EXPECT_FALSE(has_raw_control_byte(full));
  EXPECT_GE(full.size(), static_cast<std::size_t>(ROWS * COLUMNS));
  EXPECT_LT(full.size(), static_cast<std::size_t>(ROWS * COLUMNS + ROWS * 8 + 40));
}

TEST(TtyRenderer, BlankRowsCostNothingInARepaint) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 3, 1, "Hello");
  screen.locate(3, 6);
  EXPECT_EQ(renderer.frame(screen), "\x1b[r\x1b[2J\n\nHello");
}

TEST(TtyRenderer, NothingIsSentWhenNothingChanged) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  renderer.frame(screen);
  EXPECT_EQ(renderer.frame(screen), "");
  EXPECT_EQ(renderer.frame(Screen(screen)), "");
}

TEST(TtyRenderer, OneChangedCellIsAFewBytes) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  renderer.frame(screen);
  screen.set_cell(20, 70, ' ');
  std::string diff = renderer.frame(screen);
  EXPECT_LT(diff.size(), 20u) << diff;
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

TEST(TtyRenderer, CursorMovesAloneWhenOnlyItMoved) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  renderer.frame(screen);
  screen.locate(12, 1);
  EXPECT_EQ(renderer.frame(screen), "\r");
  screen.locate(12, 4);
  EXPECT_EQ(renderer.frame(screen), screen.row_text(12).substr(0, 3)) << "the shown cells rewritten: 3 bytes";
  screen.locate(25, 80);
  EXPECT_EQ(renderer.frame(screen), "\x1b[25;80H");
}

TEST(TtyRenderer, HalfBlockIsTheUnicodeUpperHalfBlock) {
  TtyRenderer renderer;
  Screen screen;
  screen.locate(2, 5);
  for (int i = 0; i < 3; ++i) screen.put_char(HALF_BLOCK_CODE);
  std::string full = renderer.frame(screen);
  EXPECT_EQ(full, "\x1b[r\x1b[2J\n    \u2580\u2580\u2580");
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
  EXPECT_EQ(renderer.frame(screen), "") << "both show as the same glyph";
}

TEST(TtyRenderer, NearbyChangesShareOneRun) {
  TtyRenderer renderer;
  Screen screen;
  renderer.frame(screen);
  screen.set_cell(7, 10, 'a');
  screen.set_cell(7, 13, 'b');
  screen.set_cell(7, 40, 'c');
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
  // After column 80 the cursor stays there or goes on to column 81,
  // depending on the terminal's width: the row is known, the column is not.
  EXPECT_EQ(renderer.frame(screen), "\x1b[10;80Hz\x1b[79G");
  screen.set_cell(10, 80, 'a');
  screen.set_cell(11, 80, 'b');
  screen.locate(12, 1);
  EXPECT_EQ(renderer.frame(screen), " a\n\x1b[80Gb\r\n")
      << "a line feed keeps the row known, a carriage return the column";
}

TEST(TtyRenderer, LeaveStartsAFreshRowOnlyWhenNeeded) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 4, 1, "Bye");
  std::string last = renderer.leave(screen);
  EXPECT_EQ(last.substr(last.size() - 2), "\r\n");
  TtyRenderer again;
  again.frame(screen);
  screen.locate(20, 1);
  EXPECT_EQ(again.leave(screen), "\x1b[20H") << "column 1: the shell continues right there";
}

// When rows 1-24 moved up, the terminal scrolls them itself: a scroll
// region of rows 1-24, rows deleted at its top, the region reset (both
// steps put the cursor home), then only what still differs. Row 25 is
// left alone.
TEST(TtyRenderer, AScrolledWindowIsScrolledByTheTerminal) {
  struct Case {
    const char* why;
    int newlines;
    const char* then_typed;
    std::string expected;
  };
  const Case cases[] = {
      {"one row", 1, "", "\x1b[1;24r\x1b[M\x1b[r\x1b[24H"},
      {"three rows", 3, "", "\x1b[1;24r\x1b[3M\x1b[r\x1b[24H"},
      {"one row, then text on the new row", 1, "Next", "\x1b[1;24r\x1b[M\x1b[r\x1b[24HNext"},
  };
  for (const Case& c : cases) {
    TtyRenderer renderer;
    Screen screen = busy_screen();
    screen.locate(24, 1);
    renderer.frame(screen);
    for (int i = 0; i < c.newlines; ++i) screen.newline();
    for (const char* p = c.then_typed; *p != '\0'; ++p) screen.put_char(static_cast<unsigned char>(*p));
    EXPECT_EQ(renderer.frame(screen), c.expected) << c.why;
    EXPECT_EQ(renderer.frame(screen), "") << c.why << ": the renderer's copy scrolled too";
  }
}

// Rows 1-24 moved down: the terminal scrolls them down itself, a reverse
// index at the top of the region for one row, inserted rows for more;
// row 25 stays. Where row 25 moves down with them, it is in the region.
TEST(TtyRenderer, AWindowMovedDownIsScrolledDownByTheTerminal) {
  struct Case {
    const char* why;
    int rows;
    int bottom;  // the last row that moved
    std::string expected;
  };
  const Case cases[] = {
      {"one row: reverse index", 1, SCROLL_BOTTOM, "\x1b[1;24r\x1bM\x1b[r\x1b[12;40H"},
      {"five rows: insert line", 5, SCROLL_BOTTOM, "\x1b[1;24r\x1b[5L\x1b[r\x1b[12;40H"},
      {"ten rows", 10, SCROLL_BOTTOM, "\x1b[1;24r\x1b[10L\x1b[r\x1b[12;40H"},
      {"row 25 too, one row", 1, ROWS, "\x1b[1;25r\x1bM\x1b[r\x1b[12;40H"},
      {"row 25 too, six rows", 6, ROWS, "\x1b[1;25r\x1b[6L\x1b[r\x1b[12;40H"},
  };
  for (const Case& c : cases) {
    TtyRenderer renderer;
    Screen before = busy_screen();
    renderer.frame(before);
    Screen after = before;
    test_support::move_rows(after, true, c.rows, c.bottom);
    EXPECT_EQ(renderer.frame(after), c.expected) << c.why;
    EXPECT_EQ(renderer.frame(after), "") << c.why << ": the renderer's copy scrolled down too";
  }
}

// Whatever is cheapest is chosen though only the changed cells are built
// for sure: a screen cleared but for a word is a clear, not 2000 blanks.
TEST(TtyRenderer, AClearIsChosenWhenItIsShorter) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  renderer.frame(screen);
  screen.clear();
  write_at(screen, 10, 10, "fresh");
  EXPECT_EQ(renderer.frame(screen), "\x1b[2J\x1b[10;10Hfresh");
}

// The rows are written in the order whose path ends nearest the cursor:
// here the row below the cursor first, then the cursor's own row, which
// leaves the cursor where it must be.
TEST(TtyRenderer, RowsAreWrittenInTheOrderThatEndsNearTheCursor) {
  TtyRenderer renderer;
  Screen screen;
  renderer.frame(screen);
  write_at(screen, 20, 5, "below");
  write_at(screen, 3, 1, "Answer: ");
  EXPECT_EQ(renderer.frame(screen), "\x1b[20;5Hbelow\x1b[3HAnswer: ") << "top to bottom would end with a move back up";
}

// Changes that stand in columns down several rows are written a column at
// a time, where that takes fewer moves than row after row (51 bytes, not 69):
// the pairs down their column, then the marks down theirs.
TEST(TtyRenderer, ChangesInColumnsAreWrittenDownTheColumns) {
  TtyRenderer renderer;
  Screen screen;
  for (int row = 8; row <= 12; ++row) {
    write_at(screen, row, 9, "*");
    write_at(screen, row, 24, "ab");
  }
  screen.locate(1, 1);
  renderer.frame(screen);
  for (int row = 8; row <= 12; ++row) {
    write_at(screen, row, 9, "+");
    write_at(screen, row, 24, "cd");
  }
  screen.locate(1, 1);
  EXPECT_EQ(renderer.frame(screen), "\x1b[8;24Hcd\n\b\bcd\n\b\bcd\n\b\bcd\n\b\bcd\x1b[8;9H+\n\b+\n\b+\n\b+\n\b+\x1b[H");
}

// A row of new words, and the next change below the middle of them: the
// words from the middle on are written first, then those before, whose
// end is nearer the way on (58 bytes, not 59). The marks below are erased
// at once, which takes the words too as one run of cells with blanks in
// it, to be cut where it pays.
TEST(TtyRenderer, ARowsRightPartIsWrittenFirstWhereItsLeftEndsNearerTheWayOn) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 9, 20, "k k k k kept");
  hold_off_a_clear(screen);
  screen.locate(3, 49);
  renderer.frame(screen);
  write_at(screen, 3, 49, "x");
  write_at(screen, 5, 30, "Another Electronic Gateway  to");
  write_at(screen, 7, 40, "y");
  write_at(screen, 9, 20, "       ");
  screen.locate(9, 20);
  EXPECT_EQ(renderer.frame(screen), "x\n\n\bGateway  to\x1b[30DAnother Electronic\n\n\x1b[8Dy\r\n\n\x1b[26X\x1b[19C");
}

// Changes down columns as above, and on each row a stretch of marks with a
// blank in it that one erase takes whole: that stretch is one piece, the
// other changes pieces of their own, written down their columns; each
// row's marks are erased from just after its pair, where the way down the
// pairs passes (76 bytes, not 78).
TEST(TtyRenderer, BlanksAreErasedAcrossWhileTheRestGoesDownTheColumns) {
  TtyRenderer renderer;
  Screen screen;
  for (int row = 8; row <= 12; ++row) {
    write_at(screen, row, 9, "*");
    write_at(screen, row, 24, "ab");
    write_at(screen, row, 40, "xxxx xxxx kept");
  }
  screen.locate(1, 1);
  renderer.frame(screen);
  for (int row = 8; row <= 12; ++row) {
    write_at(screen, row, 9, "+");
    write_at(screen, row, 24, "cd");
    write_at(screen, row, 40, "         ");
  }
  screen.locate(1, 1);
  EXPECT_EQ(renderer.frame(screen),
            "\x1b[8;24Hcd\x1b[23X\n\x1b[23X\b\bcd\n\b\bcd\x1b[23X\n\x1b[23X\b\bcd\n\b\bcd\x1b[23X"
            "\x1b[8;9H+\n\b+\n\b+\n\b+\n\b+\x1b[H");
}

// A row's erase to its end is a piece of its own: it is issued where the
// cursor already is, and the row's other changes are written on the way
// to where the cursor ends.
TEST(TtyRenderer, ARowsEraseToItsEndIsWrittenWhereThePathPasses) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 3, 5, "a");
  write_at(screen, 3, 30, "q");
  write_at(screen, 3, 60, "bbbbbbbbbb");
  write_at(screen, 4, 60, "c");
  screen.locate(4, 60);
  renderer.frame(screen);
  write_at(screen, 3, 5, "Z");
  write_at(screen, 3, 60, "          ");
  write_at(screen, 4, 60, "Y");
  screen.locate(3, 6);
  EXPECT_EQ(renderer.frame(screen), "Y\x1b[A\b\x1b[K\x1b[5GZ");
}

// An erase of cells that become blank may begin on blank cells before
// them: here at the row's start, which a carriage return reaches, rather
// than at the mark in column 2, which takes a space more.
TEST(TtyRenderer, AnEraseBeginsOnBlanksBeforeItWhereTheCursorGetsThereSooner) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 5, 2, "9   *###");
  write_at(screen, 5, 20, "kept");
  screen.locate(5, 40);
  renderer.frame(screen);
  write_at(screen, 5, 2, "        ");
  screen.locate(5, 40);
  EXPECT_EQ(renderer.frame(screen), "\r\x1b[9X\x1b[39C");
}

// Marks at the start of rows, all blank before them, go by an erase from
// the row's start, issued at their last cell: the way down the rows then
// passes there, nearer the cells kept on their right.
TEST(TtyRenderer, MarksAtARowsStartAreErasedFromItsStart) {
  TtyRenderer renderer;
  Screen screen;
  for (int row = 5; row <= 7; ++row) write_at(screen, row, 27, "7 R> ###xxxxxx");
  screen.locate(1, 1);
  renderer.frame(screen);
  for (int row = 5; row <= 7; ++row) write_at(screen, row, 27, "        ");
  screen.locate(7, 40);
  EXPECT_EQ(renderer.frame(screen), "\x1b[5;34H\x1b[1K\n\x1b[1K\n\x1b[1K\x1b[6C");
}

// Text that moves right along a row of its own: an erase from the row's
// start issued at the new text's first cell takes the old text before it,
// and the new text is written from there.
TEST(TtyRenderer, TextMovedRightIsWrittenAfterAnEraseFromTheRowsStart) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 1, 1, "k");
  write_at(screen, 5, 5, "abcdefgh");
  screen.locate(5, 10);
  renderer.frame(screen);
  write_at(screen, 5, 5, "     xyz");
  screen.locate(5, 13);
  EXPECT_EQ(renderer.frame(screen), "\x1b[1Kxyz");
}

// Text at a row's start gives way to blanks while text further on is
// replaced cell for cell: one erase to the end from the first blank takes
// the old text, though the row's end has nothing left to erase.
TEST(TtyRenderer, ARowIsErasedFromItsFirstBlankWhenItsTailNeedsNoErase) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 3, 1, "xxxxxxxxxx");
  write_at(screen, 3, 30, "yyyy");
  screen.locate(3, 1);
  renderer.frame(screen);
  write_at(screen, 3, 1, "          ");
  write_at(screen, 3, 30, "zzzz");
  screen.locate(3, 34);
  EXPECT_EQ(renderer.frame(screen), "\x1b[K\x1b[29Czzzz");
}

// That erase may begin on blanks before the first cell to become blank,
// where the way from the row above comes down: here at column 1, below
// where the row above was erased.
TEST(TtyRenderer, AnEraseFromTheFirstBlankMayBeginOnBlanksBeforeIt) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 5, 10, "x");
  write_at(screen, 6, 11, "abcdefgh");
  write_at(screen, 6, 40, "yyyy");
  hold_off_a_clear(screen);
  screen.locate(1, 1);
  renderer.frame(screen);
  write_at(screen, 5, 10, " ");
  write_at(screen, 6, 11, "        ");
  write_at(screen, 6, 40, "zzzz");
  screen.locate(6, 44);
  EXPECT_EQ(renderer.frame(screen), "\x1b[5H\x1b[K\n\x1b[K\x1b[39Czzzz");
}

// A row that is to be all blank is erased whole from the column the way
// down comes in at, and the cursor stays there for the row below, whose
// erase to the end may begin there too.
TEST(TtyRenderer, ARowToBeBlankIsErasedWholeWhereTheWayDownComesIn) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 6, 1, "abcdefgh");
  write_at(screen, 7, 1, "kept");
  write_at(screen, 7, 40, "junk");
  hold_off_a_clear(screen);
  screen.locate(1, 1);
  renderer.frame(screen);
  write_at(screen, 5, 30, "x");
  write_at(screen, 6, 1, "        ");
  write_at(screen, 7, 40, "    ");
  screen.locate(7, 31);
  EXPECT_EQ(renderer.frame(screen), "\x1b[5;30Hx\n\x1b[2K\n\x1b[K");
}

// A row whose text moves right, with old text both before and after it:
// erased whole from the column the way down comes in at, then written
// from a few cells back.
TEST(TtyRenderer, ARowWithNothingKeptIsErasedWholeBeforeItsTextIsWritten) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 5, 1, "abcdefgh");
  write_at(screen, 5, 50, "old");
  hold_off_a_clear(screen);
  screen.locate(1, 1);
  renderer.frame(screen);
  write_at(screen, 4, 32, "k");
  write_at(screen, 5, 1, "        ");
  write_at(screen, 5, 30, "xyz");
  write_at(screen, 5, 50, "   ");
  screen.locate(5, 33);
  EXPECT_EQ(renderer.frame(screen), "\x1b[4;32Hk\n\x1b[2K\b\b\bxyz");
}

// A row's end that becomes blank, four cells: four spaces cost a byte more
// than an erase, but leave the cursor after them, right above the next
// change, where the erase would leave it four columns short.
TEST(TtyRenderer, ARowsEndIsBlankedBySpacesWhereTheWayOnStartsNearer) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 3, 1, "abcdefghijklmn");
  hold_off_a_clear(screen);
  screen.locate(3, 11);
  renderer.frame(screen);
  write_at(screen, 3, 11, "    ");
  write_at(screen, 9, 15, "x");
  screen.locate(9, 16);
  EXPECT_EQ(renderer.frame(screen), "    \x1b[6Bx");
}

// Cells at a row's end that become blank, as many spaces as an erase to
// the end costs: the erase leaves the cursor where it was, so the way
// down the rows goes by it.
TEST(TtyRenderer, ABlankTailAsDearAsSpacesIsErasedWhereThePathGoesOnFromIt) {
  TtyRenderer renderer;
  Screen screen;
  for (int row = 5; row <= 7; ++row) write_at(screen, row, 30, "kept ###");
  screen.locate(1, 1);
  renderer.frame(screen);
  for (int row = 5; row <= 7; ++row) write_at(screen, row, 35, "   ");
  screen.locate(7, 35);
  EXPECT_EQ(renderer.frame(screen), "\x1b[5;35H\x1b[K\n\x1b[K\n\x1b[K");
}

// Two rows erased to their ends, each from anywhere in a stretch of
// blanks: the second erase starts in the column the cursor is to end in,
// below it, though the other end of its blanks is as near to come to.
TEST(TtyRenderer, ErasesStartWhereTheMovesOfTheWholeFrameComeToLeast) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 4, 9, "a");
  write_at(screen, 5, 1, "kkkkkkkkk");
  write_at(screen, 5, 30, "xxxxx");
  write_at(screen, 6, 1, std::string(24, 'k'));
  write_at(screen, 6, 40, "yyyyy");
  hold_off_a_clear(screen);
  screen.locate(4, 9);
  renderer.frame(screen);
  write_at(screen, 4, 9, "b");
  write_at(screen, 5, 30, "     ");
  write_at(screen, 6, 40, "     ");
  screen.locate(7, 25);
  EXPECT_EQ(renderer.frame(screen), "b\n\x1b[K\n\x1b[15C\x1b[K\n");
}

// The cursor is hidden only while a frame too long to be drawn at once is
// written, and shown again at its end.
TEST(TtyRenderer, TheCursorIsHiddenOnlyForFramesDrawnInParts) {
  TtyRenderer renderer;
  Screen screen;
  for (int row = 1; row <= ROWS; ++row) {
    screen.locate(row, 1);
    for (int column = 1; column <= 60; ++column) screen.put_char(HALF_BLOCK_CODE);
  }
  std::string bars = renderer.frame(screen);
  EXPECT_GT(bars.size(), 4096u);
  EXPECT_EQ(bars.rfind("\x1b[?25l\x1b[r\x1b[2J", 0), 0u);
  EXPECT_TRUE(bars.ends_with("\x1b[?25h"));
  renderer.invalidate();
  std::string busy = renderer.frame(busy_screen());
  EXPECT_LT(busy.size(), 4096u);
  EXPECT_EQ(busy.find("\x1b[?25"), std::string::npos);
}

TEST(TtyRenderer, ScrollsOnlyWhenThatIsShorter) {
  TtyRenderer renderer;
  Screen screen;
  write_at(screen, 24, 1, "x");
  renderer.frame(screen);
  screen.newline();  // "x" moves to row 23: two cells to write beat scrolling
  std::string bytes = renderer.frame(screen);
  EXPECT_EQ(bytes.find("\x1b[1;24r"), std::string::npos) << bytes;
  EXPECT_LE(bytes.size(), 9u) << bytes;
}

TEST(TtyRenderer, NoticeReplacesTheGridAndFitsTheWindow) {
  TtyRenderer renderer;
  Screen screen = busy_screen();
  renderer.frame(screen);
  const std::vector<std::string> rows = {"Please enlarge the window", "It is 10 x 2 now.", "Ctrl+C quits."};
  EXPECT_EQ(renderer.notice(rows, 2, 10), "\x1b[H\x1b[2JPlease enl\r\nIt is 10 x")
      << "cut to the window, and no line feed on its last row";
  EXPECT_EQ(renderer.notice(rows, 5, 40),
            "\x1b[H\x1b[2JPlease enlarge the window\r\nIt is 10 x 2 now.\r\nCtrl+C quits.");
  std::string after = renderer.frame(screen);
  EXPECT_EQ(after.rfind("\x1b[r\x1b[2J", 0), 0u) << "the grid comes back whole";
}

}  // namespace
}  // namespace console::tty
