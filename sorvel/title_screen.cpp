// The title screen: the letter-spaced name, the subtitle and a figure of
// three broken bars over three whole bars on rows 11-16, columns 35-52.

#include "sorvel/title_screen.h"

#include <string>

#include "console/text_rows.h"
#include "generated/build_settings.h"
#include "screens/ornaments.h"

namespace sorvel {
namespace {

// Both bars are 18 columns wide, the broken one as 8 + 2 + 8, so the two halves of the figure line
// up. A change to one width needs the same change in the other.
const std::string WHOLE_BAR(18, screens::HALF_BLOCK);
const std::string BROKEN_BAR = std::string(8, screens::HALF_BLOCK) + "  " + std::string(8, screens::HALF_BLOCK);

void print_at(console::Console& con, int row, int column, std::string_view text) {
  con.locate(row, column);
  con.print_line(text);
}

}  // namespace

void show_title_screen(console::Console& con) {
  con.clear_screen();
  print_at(con, 3, 30, "        S O R V E L         ");
  print_at(con, 5, 30, "Another Electronic Gateway  to");
  print_at(con, 7, 30, "          I CHING          ");
  print_at(con, 9, 35, "The Book of Change");
  // The heading above leaves the cursor on row 10, so it is moved past one empty row. The six bars
  // then follow on consecutive rows without further positioning.
  con.locate(11, 1);
  for (int row = 11; row <= 13; ++row) print_row(con, 34, BROKEN_BAR);
  for (int row = 14; row <= 16; ++row) print_row(con, 34, WHOLE_BAR);
}

// Adds its rows below the finished title, from row 18 on, clear of the figure that ends on row 16.
void show_start_title(console::Console& con) {
  show_title_screen(con);
  print_at(con, 18, 31, "(C) 2026 The Ombru Authors");
  print_at(con, 19, 31, "   Free software (MIT)   ");
  con.locate(20, 31);
  print_row(con, 6, std::string("Version  ") + build_settings::SORVEL_VERSION);
  con.locate(22, 32);
  con.print_text("Press ENTER to continue");
  // The answer is dropped, so anything typed before Enter has no effect.
  con.prompt_text(" ", console::AfterAnswer::NextRow);
}

}  // namespace sorvel
