#include "ombru/welcome_screen.h"

#include "screens/ornaments.h"
#include "screens/help_offer.h"

namespace ombru {
namespace {

// Text rows 3-16 stand from column 4.
void indented_line(console::Console& con, std::string_view text) {
  con.print_spaces(3);
  con.print_line(text);
}

}  // namespace

bool show_welcome_screen(console::Console& con) {
  con.clear_screen();
  con.print_spaces(7);
  con.print_text(screens::AT_RULE);  // row 1
  con.print_line();
  con.print_line();
  indented_line(con, "Welcome to  I CHING  - An Oriental Reference Map for the Journey of Life.");
  con.print_line();
  con.print_line();
  indented_line(con, "I CHING in Chinese means 'The Book of Change'. It is a 5000-year old system");
  indented_line(con, "of thought that fosters a harmonious, well-integrated outlook on the world.");
  con.print_line();
  indented_line(con, "Ombru is meant as an electronic gateway into this way of seeing: a computer");
  indented_line(con, "program made to help you become acquainted with the I Ching, step by step.");
  con.print_line();
  indented_line(con, "Each year more people find in the I Ching a way to explore the subconscious");
  indented_line(con, "and to draw on their intuitive power, to spark lateral thinking, to look at");
  indented_line(con, "their own state of mind, to ease stress, and to see with fresh eyes problems");
  indented_line(con, "that would otherwise be set aside for good and thrown into the so-called");
  indented_line(con, "'too-hard' basket.");  // row 16
  con.print_line();                          // row 17

  // The commentary store is compiled in, so nothing is loaded here.
  return screens::offer_help(con);
}

}  // namespace ombru
