// Page 3's ruling-line row is written from the five-element tables; its
// group rows are kept in the order the page lists them, and a test reads
// them back against the group table.

#include "sorvel/primer_groups.h"

#include <array>
#include <string>

#include "console/text_rows.h"
#include "screens/press_enter_pause.h"
#include "sorvel/element_tables.h"

namespace sorvel {
namespace {

// The hexagrams of each row of the group table; column g holds group g.
constexpr std::array<std::array<int, 8>, 8> GROUP_ROWS{{
    {{1, 44, 33, 12, 20, 23, 35, 14}},
    {{29, 60, 3, 63, 49, 55, 36, 7}},
    {{52, 22, 26, 41, 38, 10, 61, 53}},
    {{51, 16, 40, 32, 46, 48, 28, 17}},
    {{57, 9, 37, 42, 25, 21, 27, 18}},
    {{30, 56, 50, 64, 4, 59, 6, 13}},
    {{2, 24, 19, 11, 34, 43, 5, 8}},
    {{58, 47, 45, 31, 39, 15, 62, 54}},
}};

std::string left_aligned(int n, std::size_t width) {
  std::string text = std::to_string(n);
  text.resize(width, ' ');
  return text;
}

// "Hexagram :", 5 blanks, seven numbers in 4 columns each, the last in 2.
std::string group_row(const std::array<int, 8>& hexagrams) {
  std::string row = "Hexagram :     ";
  for (std::size_t g = 0; g < 8; ++g) row += left_aligned(hexagrams[g], g < 7 ? 4 : 2);
  return row;
}

std::string ruling_line_row() {
  std::string row = "Ruling Line :  ";
  for (int group = 1; group <= 8; ++group) row += left_aligned(RulingLineTable[group], group < 8 ? 4 : 1);
  return row;
}

}  // namespace

void show_primer_groups(console::Console& con) {
  print_row(con, 5, " THE HEXAGRAM GROUPS and THE RULING LINE");
  con.print_line();
  print_row(con, 3, "To derive the element associated with a given hexagram, all 64");
  print_row(con, 3, "hexagrams are first divided into 8 groups:");
  con.print_line();
  print_row(con, 3, "Group    :     1   2   3   4   5   6   7   8");
  con.print_line();
  for (const auto& hexagrams : GROUP_ROWS) print_row(con, 3, group_row(hexagrams));
  con.print_line();
  print_row(con, 3, "Each group is then assigned a ruling line number (1 - 6).");
  con.print_line();
  print_row(con, 3, "Group       :  1   2   3   4   5   6   7   8");
  con.print_line();
  print_row(con, 3, ruling_line_row());
  screens::press_enter_pause(con);
}

}  // namespace sorvel
