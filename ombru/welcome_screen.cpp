/*
 * Fills the upper part of a cleared screen with the welcome text and leaves the lower part to
 * offer_help, whose answer becomes the result. The caller uses that result to decide whether the
 * introductory pages are shown. The text runs downwards from row 1, so an added or removed row
 * shifts everything below it, while the help prompt stays at its fixed place.
 */
#include "ombru/welcome_screen.h"

#include "console/text_rows.h"
#include "screens/help_offer.h"
#include "screens/ornaments.h"

namespace ombru {
namespace {
constexpr int TEXT_INDENT = 3;  // text rows 3-16 stand from column 4
}  // namespace

bool show_welcome_screen(console::Console& con) {
  con.clear_screen();
  // Seven blanks start the rule in column 8, in line with the second rule that offer_help draws at
  // the bottom.
  con.print_spaces(7);
  con.print_text(screens::AT_RULE);  // row 1
  // The rule does not end its own row, so this call does, and the next one makes row 2 empty.
  con.print_line();
  con.print_line();
  print_row(con, TEXT_INDENT, "Welcome to  I CHING  - An Oriental Reference Map for the Journey of Life.");
  con.print_line();
  con.print_line();
  print_row(con, TEXT_INDENT, "I CHING in Chinese means 'The Book of Change'. It is a 5000-year old system");
  print_row(con, TEXT_INDENT, "of thought that fosters a harmonious, well-integrated outlook on the world.");
  con.print_line();
  print_row(con, TEXT_INDENT, "Ombru is meant as an electronic gateway into this way of seeing: a computer");
  print_row(con, TEXT_INDENT, "program made to help you become acquainted with the I Ching, step by step.");
  con.print_line();
  print_row(con, TEXT_INDENT, "Each year more people find in the I Ching a way to explore the subconscious");
  print_row(con, TEXT_INDENT, "and to draw on their intuitive power, to spark lateral thinking, to look at");
  print_row(con, TEXT_INDENT, "their own state of mind, to ease stress, and to see with fresh eyes problems");
  print_row(con, TEXT_INDENT, "that would otherwise be set aside for good and thrown into the so-called");
  print_row(con, TEXT_INDENT, "'too-hard' basket.");  // row 16
  con.print_line();                                   // row 17

  // The commentary store is compiled in, so nothing is loaded here.
  return screens::offer_help(con);
}

}  // namespace ombru
