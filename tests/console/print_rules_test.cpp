// Where text lands: the fit rule, zones, deferred wrap and the scroll window.
// Each case starts on a screen whose row r is filled with the letter 'A'+r-1,
// so kept, overwritten and scrolled cells are all visible.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/memory_terminal.h"

using console::Console;
using console::MemoryTerminal;

namespace {

// Runs one console operation at a time on a prefilled in-memory screen, then compares chosen
// cells, the cursor and the pending-wrap flag with a table. A case goes through filling, placing
// the cursor, the operation and the checks, in that order, because filling moves the cursor and
// placing it may write a cell. The tests after the table cover the row that the next character
// will reach, number and answer formatting, and the random generator. Where a console is needed, a
// new terminal and console are built, so no cell, cursor or seed carries over.
struct CellsAt {
  int row;
  int column;
  std::string text;
};

// Serves both as the starting position and as the expected end. With wrap set, column 80 has been
// written and the move to the next row is still owed, so the column stays 80 until something more
// is printed.
struct Cursor {
  int row;
  int column;
  bool wrap;
};

// Only the spans listed in expected are compared, each for the length of its text. A case
// therefore has to name the neighbouring cells that must survive as well as those that change.
struct PrintCase {
  const char* name;
  Cursor before;
  std::function<void(Console&)> operation;
  std::vector<CellsAt> expected;
  Cursor after;
};

// Printing 80 characters from column 1 fills the row exactly and leaves the wrap deferred, so row
// 25 can be filled without scrolling the letters above it. The locate for the following row ends
// that deferred wrap. Row 1 holds A, row 24 holds X and row 25 holds Y.
void fill_rows(Console& con) {
  for (int row = 1; row <= 25; ++row) {
    con.locate(row, 1);
    con.print_text(std::string(80, static_cast<char>('A' + row - 1)));
  }
}

void place(Console& con, Cursor at) {
  if (at.wrap) {
    con.locate(at.row, 80);
    con.print_text("#");  // column 80 written: deferred wrap
  } else {
    con.locate(at.row, at.column);
  }
}

// Columns count from 1 and string positions from 0, hence the subtraction. A span that would pass
// column 80 comes back shorter than n and so fails the comparison.
std::string cells(const console::Screen& s, int row, int column, std::size_t n) {
  return s.row_text(row).substr(static_cast<std::size_t>(column - 1), n);
}

// The string is captured by copy because the table keeps the function long after the argument is
// gone. For the fit rule, 11 characters at column 70 end at 80 and stay, while 20 would end at 89
// and so start on the next row.
auto text(const std::string& t) {
  return [t](Console& c) { c.print_text(t); };
}
auto line(const std::string& t) {
  return [t](Console& c) { c.print_line(t); };
}
// The default is a whole row; a shorter n covers the part of a row that matters, as 11 letters
// cover columns 70 to 80.
std::string row_of(char c, int n = 80) { return std::string(static_cast<std::size_t>(n), c); }
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// clang-format off
const std::vector<PrintCase> PrintCases = {
    {"80 characters with print_line take exactly one row", {3, 1, false}, line(row_of('x')),
     {{3, 1, row_of('x')}, {4, 1, row_of('D')}}, {4, 1, false}},
    {"20 characters at column 70 move to the next row first", {5, 70, false}, text(row_of('x', 20)),
     {{5, 70, row_of('E', 11)}, {6, 1, row_of('x', 20)}, {6, 21, row_of('F', 60)}}, {6, 21, false}},
    {"11 characters at column 70 fit and defer the wrap", {5, 70, false}, text(row_of('x', 11)),
     {{5, 70, row_of('x', 11)}, {6, 1, row_of('F')}}, {5, 80, true}},
    {"the number 8 fits in columns 78 to 80", {7, 78, false}, text(Console::format_number(8)),
     {{7, 78, " 8 "}}, {7, 80, true}},
    {"the number 64 goes to the next row", {7, 78, false}, text(Console::format_number(64)),
     {{7, 78, "GGG"}, {8, 1, " 64 "}}, {8, 5, false}},
    {"text in the deferred-wrap state starts the next row", {9, 80, true}, text("ab"),
     {{9, 80, "#"}, {10, 1, "abJ"}}, {10, 3, false}},
    {"a newline in the deferred-wrap state is only that newline", {9, 80, true}, line(""),
     {{10, 1, row_of('J')}}, {10, 1, false}},
    {"an item longer than 80 runs on from column 1", {2, 1, false}, text(row_of('x', 85)),
     {{2, 1, row_of('x')}, {3, 1, "xxxxxC"}}, {3, 6, false}},
    {"an empty text changes nothing, even in the wrap state", {9, 80, true}, text(""),
     {{10, 1, row_of('J')}}, {9, 80, true}},
    {"three blanks then 77 characters fill one row", {4, 1, false},
     [](Console& c) { c.print_spaces(3); c.print_line(row_of('y', 77)); },
     {{4, 1, blanks(3) + row_of('y', 77)}, {5, 1, row_of('E')}}, {5, 1, false}},
    {"25 blanks then a letter put it in column 26", {6, 1, false},
     [](Console& c) { c.print_spaces(25); c.print_line("Q"); },
     {{6, 1, blanks(25) + "QF"}}, {7, 1, false}},
    {"print_spaces counts n mod 80", {6, 1, false}, [](Console& c) { c.print_spaces(83); },
     {{6, 1, "   F"}}, {6, 4, false}},
    {"negative print_spaces writes nothing", {6, 5, false}, [](Console& c) { c.print_spaces(-4); },
     {{6, 1, row_of('F')}}, {6, 5, false}},
    {"blanks wrap like any character, without the fit rule", {6, 78, false}, [](Console& c) { c.print_spaces(5); },
     {{6, 78, "   "}, {7, 1, "  G"}}, {7, 3, false}},
    {"next_zone from column 52 writes 5 blanks", {8, 52, false}, [](Console& c) { c.next_zone(); },
     {{8, 51, "H     H"}}, {8, 57, false}},
    {"next_zone from column 1 goes to column 15", {8, 1, false}, [](Console& c) { c.next_zone(); },
     {{8, 1, blanks(14) + "H"}}, {8, 15, false}},
    {"next_zone from column 56 goes to column 57", {8, 56, false}, [](Console& c) { c.next_zone(); },
     {{8, 55, "H H"}}, {8, 57, false}},
    {"next_zone from column 57 makes a newline", {8, 57, false}, [](Console& c) { c.next_zone(); },
     {{8, 1, row_of('H')}}, {9, 1, false}},
    {"next_zone in the deferred-wrap state makes a newline", {8, 80, true}, [](Console& c) { c.next_zone(); },
     {{9, 1, row_of('I')}}, {9, 1, false}},
    {"print_line on row 24 scrolls the window", {24, 1, false}, line("end"),
     {{1, 1, row_of('B')}, {23, 1, "endX"}, {24, 1, blanks(80)}, {25, 1, row_of('Y')}}, {24, 1, false}},
    {"print_line on row 25 scrolls rows 1-24 and keeps row 25", {25, 1, false}, line("low"),
     {{1, 1, row_of('B')}, {23, 1, row_of('X')}, {24, 1, blanks(80)}, {25, 1, "lowY"}}, {24, 1, false}},
    {"print_text on row 25 within the row scrolls nothing", {25, 1, false}, text(row_of('z', 80)),
     {{1, 1, row_of('A')}, {24, 1, row_of('X')}, {25, 1, row_of('z')}}, {25, 80, true}},
    {"wrapping off row 25 scrolls and lands on row 24", {25, 80, true}, text("q"),
     {{1, 1, row_of('B')}, {24, 1, "q "}, {25, 80, "#"}}, {24, 2, false}},
    {"clear_screen blanks row 25 as well", {12, 40, false}, [](Console& c) { c.clear_screen(); },
     {{1, 1, blanks(80)}, {25, 1, blanks(80)}}, {1, 1, false}},
    {"locate ends the deferred wrap and changes no cell", {3, 80, true}, [](Console& c) { c.locate(10, 5); },
     {{3, 80, "#"}, {10, 1, row_of('J')}}, {10, 5, false}},
};
// clang-format on

TEST(PrintRules, CellsAndCursorAfterEachOperation) {
  for (const auto& c : PrintCases) {
    SCOPED_TRACE(c.name);
    MemoryTerminal term;
    Console con(term);
    fill_rows(con);
    // Filling ends on row 25 with a wrap pending, so the cursor has to be placed after it and
    // right before the operation.
    place(con, c.before);
    c.operation(con);
    const auto& s = con.screen();
    for (const auto& e : c.expected) {
      EXPECT_EQ(cells(s, e.row, e.column, e.text.size()), e.text) << "row " << e.row << " column " << e.column;
    }
    EXPECT_EQ(s.row(), c.after.row);
    EXPECT_EQ(s.column(), c.after.column);
    EXPECT_EQ(s.pending_wrap(), c.after.wrap);
  }
}

// The answer is the row where the next character would land, found without printing it. A pending
// wrap on row 5 gives 6, but on row 24 it gives 24, because the window scrolls instead, and from
// row 25 it also gives 24.
TEST(PrintRules, CursorRowLooksAheadInTheWrapState) {
  struct RowCase {
    Cursor at;
    int expected;
  };
  for (RowCase rc : std::vector<RowCase>{{{5, 10, false}, 5},
                                         {{5, 80, true}, 6},
                                         {{23, 80, true}, 24},
                                         {{24, 80, true}, 24},
                                         {{25, 80, true}, 24},
                                         {{25, 3, false}, 25}}) {
    MemoryTerminal term;
    Console con(term);
    place(con, rc.at);
    EXPECT_EQ(con.cursor_row(), rc.expected) << "row " << rc.at.row << " col " << rc.at.column;
  }
}

// The sign position is a blank for zero and above and a minus below zero. So 8 takes three columns
// and 64 takes four, which decides whether they fit at column 78 in the table above. The last two
// values are the ends of the signed 16-bit range.
TEST(FormatNumber, SignDigitsAndOneTrailingBlank) {
  EXPECT_EQ(Console::format_number(7), " 7 ");
  EXPECT_EQ(Console::format_number(64), " 64 ");
  EXPECT_EQ(Console::format_number(0), " 0 ");
  EXPECT_EQ(Console::format_number(-3), "-3 ");
  EXPECT_EQ(Console::format_number(-32768), "-32768 ");
  EXPECT_EQ(Console::format_number(32767), " 32767 ");
}

// An empty answer stays empty instead of being indexed, and a character without an upper case form
// passes through unchanged.
TEST(AnswerLetter, FirstCharacterUpperCased) {
  EXPECT_EQ(Console::answer_letter("yes"), "Y");
  EXPECT_EQ(Console::answer_letter("No"), "N");
  EXPECT_EQ(Console::answer_letter("x"), "X");
  EXPECT_EQ(Console::answer_letter("?"), "?");
  EXPECT_EQ(Console::answer_letter(""), "");
  EXPECT_EQ(Console::spaces(3), "   ");
  EXPECT_EQ(Console::spaces(0), "");
}

TEST(RandomUnit, TwentyFourBitFractionsNeverOne) {
  MemoryTerminal term;
  term.set_clock(43210.57);
  Console con(term);
  con.seed_random();
  int counts[10] = {};
  // The loop draws one full period of 2^24 values and five more, so the sequence has to repeat
  // without a gap.
  for (int i = 0; i < (1 << 24) + 5; ++i) {
    double r = con.random_unit();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    double scaled = r * 16777216.0;
    // Scaling by 2^24 is exact in a double, so the value equals its truncated self only if the
    // draw is a whole number of 2^24ths.
    ASSERT_EQ(scaled, static_cast<double>(static_cast<long>(scaled)));
    // Maps the four quarters of the unit range to 6, 7, 8 and 9: a draw of 0.25 gives 7. The array
    // has ten entries so that these results can index it directly.
    counts[static_cast<int>(r * 4 + 6)]++;
  }
  // A full period visits every 24-bit value once: each quarter exactly.
  EXPECT_EQ(counts[6] + counts[7] + counts[8] + counts[9], (1 << 24) + 5);
  // A quarter holds 2^22 values, and the five extra draws can add at most five to one count, hence
  // the tolerance.
  for (int v = 6; v <= 9; ++v) EXPECT_NEAR(counts[v], 1 << 22, 5);
  // The largest value still gives 9, not 10, in double precision.
  double largest = 16777215.0 / 16777216.0;
  // The sum is about 9.99999976, which a double still keeps apart from 10 before the cast drops
  // the fraction. Single precision would round it up to 10.
  EXPECT_EQ(static_cast<int>(largest * 4 + 6), 9);
}

// Four draws are compared exactly as a sequence. Equal clocks must repeat it, and a clock only a
// hundredth of a second later must already change it.
TEST(RandomUnit, SeedComesFromTheClock) {
  auto first_draws = [](double clock) {
    MemoryTerminal term;
    term.set_clock(clock);
    Console con(term);
    con.seed_random();
    std::vector<double> v(4);
    for (double& d : v) d = con.random_unit();
    return v;
  };
  EXPECT_EQ(first_draws(100.25), first_draws(100.25));
  EXPECT_NE(first_draws(100.25), first_draws(100.26));
  EXPECT_NE(first_draws(0.0), first_draws(86399.99));
}

}  // namespace
