/*
 * Draws the title page row by row and, as a separate step, the credits with their wait. The split
 * lets the title serve again as the background of the closing question, without the credits. The
 * credits do not clear the screen, so the title must be drawn first.
 */
#include "ombru/title_screen.h"

#include <string>

#include "generated/build_settings.h"
#include "screens/ornaments.h"

namespace ombru {
namespace {

// One row of the hexagram ornament, columns 35-52.
void ornament_row(console::Console& con, bool broken) {
  // After 34 blanks, 18 characters fill columns 35-52.
  std::string bar(18, screens::HALF_BLOCK);
  // Blanks two characters in the middle, columns 43-44, and leaves eight on each side; the width
  // stays 18.
  if (broken) bar.replace(8, 2, "  ");
  con.print_spaces(34);
  con.print_line(bar);
}

}  // namespace

void show_title_screen(console::Console& con) {
  con.clear_screen();
  con.print_line();  // row 1
  con.print_line();  // row 2
  con.print_spaces(29);
  con.print_line("        O M B R U          ");  // row 3
  con.print_line();
  con.print_spaces(29);
  con.print_line("The  Electronic Gateway  to");  // row 5
  con.print_line();
  con.print_spaces(29);
  con.print_line("         I CHING          ");  // row 7
  con.print_line();
  con.print_spaces(34);
  con.print_line("The Book of Change");  // row 9
  con.print_line();
  // Odd rows are solid and even rows broken, so the ornament alternates from a solid row 11 to a
  // broken row 16.
  for (int row = 11; row <= 16; ++row) ornament_row(con, row % 2 == 0);
}

void show_start_credits(console::Console& con) {
  con.locate(18, 28);
  con.print_line("   (C) 2026 The Ombru Authors  ");
  con.locate(19, 31);
  con.print_line("   Free software (MIT)   ");
  con.locate(20, 37);
  con.print_line(std::string("Version  ") + build_settings::OMBRU_VERSION);
  con.locate(22, 31);
  con.print_text("Press ENTER to continue");
  // Serves only as a wait; whatever is typed is dropped.
  con.prompt_text(" ", console::AfterAnswer::NextRow);
}

}  // namespace ombru
