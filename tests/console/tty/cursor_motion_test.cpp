// The cheapest cursor move: each case is one where the shortest bytes are
// unambiguous, so a wrong cost or a missing form shows as a longer move.
#include "console/tty/cursor_motion.h"

#include <array>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "console/screen.h"

namespace console::tty {
namespace {

// Gives the move function a starting spot, a target and the target row's contents, and compares
// the exact bytes it returns. The row matters because writing shown characters again also moves
// the cursor right. A spot without values means that nothing is known about the cursor, and column
// 0 means that only its row is known.
struct MoveCase {
  const char* why;
  CursorSpot from;
  int row;
  int column;
  const char* target_row;  // what the target row shows from column 1; blanks after
  std::string expected;
};

// Pads the text with blanks to the full row width, since the function under test gets only a
// pointer to the cells. The cast keeps codes above 127, such as the half block, positive.
std::array<unsigned char, COLUMNS> shown_row(const char* text) {
  std::array<unsigned char, COLUMNS> row{};
  row.fill(' ');
  for (std::size_t i = 0; text[i] != '\0' && i < row.size(); ++i) row[i] = static_cast<unsigned char>(text[i]);
  return row;
}

TEST(CursorMotion, TakesTheFewestBytes) {
  const MoveCase cases[] = {
      {"already there", {7, 9}, 7, 9, "", ""},
      {"unknown: absolute, home", {}, 1, 1, "", "\x1b[H"},
      {"unknown: absolute, column 1 left out", {}, 5, 1, "", "\x1b[5H"},
      {"unknown: absolute", {}, 3, 7, "", "\x1b[3;7H"},
      {"start of the next row", {4, 30}, 5, 1, "", "\r\n"},
      {"start of this row", {12, 40}, 12, 1, "", "\r"},
      {"straight down a little: line feeds", {5, 10}, 8, 10, "", "\n\n\n"},
      {"straight down far: CUD", {5, 10}, 15, 10, "", "\x1b[10B"},
      {"up one", {8, 10}, 7, 10, "", "\x1b[A"},
      {"left one: backspace", {8, 10}, 8, 9, "", "\b"},
      {"left far: CUB", {8, 30}, 8, 10, "", "\x1b[20D"},
      {"right over shown text: the text again", {8, 10}, 8, 13, "         abc", "abc"},
      {"right over half blocks (3 bytes each): CUF", {8, 10}, 8, 13, "         \xdf\xdf\xdf", "\x1b[3C"},
      {"down and right over text", {3, 50}, 4, 52, "                                                 ab", "\nab"},
      {"next row, a little in: CR LF and the cells", {9, 70}, 10, 3, "xy", "\r\nxy"},
      {"far away: CUP", {2, 70}, 20, 5, "", "\x1b[20;5H"},
      {"column unknown after column 80: CHA", {10, 0}, 10, 79, "", "\x1b[79G"},
      {"column unknown, next row start", {10, 0}, 11, 1, "", "\r\n"},
      {"column unknown, far column of the next row", {10, 0}, 11, 60, "", "\n\x1b[60G"},
  };
  for (const MoveCase& c : cases) {
    auto row = shown_row(c.target_row);
    EXPECT_EQ(cheapest_move(c.from, c.row, c.column, row.data()), c.expected) << c.why;
    EXPECT_EQ(move_length(c.from, c.row, c.column, row.data()), c.expected.size()) << c.why;
  }
}

// The length alone agrees with the bytes for every kind of start (unknown,
// column unknown, anywhere) and target, over rows of blanks, letters and
// three-byte half blocks.
TEST(CursorMotion, TheLengthAloneIsTheLengthOfTheMove) {
  std::mt19937 random(11);
  const unsigned char codes[] = {' ', 'a', HALF_BLOCK_CODE};
  for (int round = 0; round < 20000; ++round) {
    std::array<unsigned char, COLUMNS> row{};
    for (auto& cell : row) cell = codes[random() % 3];
    CursorSpot from{static_cast<int>(random() % (ROWS + 1)), static_cast<int>(random() % (COLUMNS + 1))};
    if (from.row == 0) from.column = 0;
    const int to_row = 1 + static_cast<int>(random() % ROWS);
    const int to_column = 1 + static_cast<int>(random() % COLUMNS);
    ASSERT_EQ(move_length(from, to_row, to_column, row.data()),
              cheapest_move(from, to_row, to_column, row.data()).size())
        << "from " << from.row << ";" << from.column << " to " << to_row << ";" << to_column;
  }
}

}  // namespace
}  // namespace console::tty
