// The welcome screen between two at-sign rules on rows 1 and 25, with the
// offer of help on row 22.

#include "sorvel/welcome_screen.h"

#include <string>

#include "console/text_rows.h"
#include "screens/help_offer.h"
#include "screens/ornaments.h"

namespace sorvel {
namespace {

// One entry is one screen row, so a longer text means more entries, and each one pushes everything
// below it down.
constexpr std::string_view ORIGIN[] = {
    "I CHING, the Chinese Classic of Changes, contains a 5000-year old system of",
    "thought that inspires a harmonious, non self-centred view of the world.",
};

constexpr std::string_view METHOD[] = {
    "SORVEL  encapsulates the essence of a Taoist method of oracle consulting",
    "that calls for no commentary text, be it ancient or modern. Its rationale",
    "has not yet been made clear, and no claim is made for it here; its steps,",
    "though, are defined closely enough for a computer to carry them out.",
};

constexpr std::string_view PURPOSE[] = {
    "Where its predecessor OMBRU widens your perspective on the events of life,",
    "SORVEL does the opposite: it helps you to focus your attention and narrow",
    "it down to a single target of your desire.",
};

}  // namespace

// The result goes back to run, which opens the primer pages only when it is true.
bool show_welcome_screen(console::Console& con) {
  con.clear_screen();
  con.locate(1, 8);
  con.print_text(screens::AT_RULE);
  // The first call ends the row of the rule, and the second leaves row 2 empty.
  con.print_line();
  con.print_line();
  print_row(con, 7, "Welcome to  SORVEL , a decision-making tool based on the I CHING.");
  con.print_line();
  con.print_line();
  // The three texts take 2, 4 and 3 rows with a blank row after each, which brings the last
  // sentence to row 19. With the offer of help on row 22, only two more rows fit before they
  // collide.
  print_rows(con, 3, ORIGIN);
  con.print_line();
  print_rows(con, 3, METHOD);
  con.print_line();
  print_rows(con, 3, PURPOSE);
  con.print_line();
  print_row(con, 3, "Experiment, observe and enjoy !");
  print_row(con, 3, "The possibilities are there, waiting for your choice.");

  return screens::offer_help(con);
}

}  // namespace sorvel
