/*
 * Fills one screen with the ideas behind the program: its use of the five elements, then Tao, Tai
 * Chi, and Yin and Yang. The wording sits in constant tables, one entry for each screen row, and a
 * single function prints them in order under their headings and ends with the pause.
 */
#include "sorvel/primer_ideas.h"

#include <string_view>

#include "console/text_rows.h"
#include "screens/press_enter_pause.h"

namespace sorvel {
namespace {

constexpr std::string_view PROGRAM[] = {
    "SORVEL works entirely from the concept and inter-relationship of",
    "the 5 elements: Wood, Fire, Earth, Metal and Water. The hexagram is built",
    "in the usual way, but the road that leads from it to a meaningful answer",
    "is quite different from the one that a book of commentaries would take.",
};

// These rows carry their own two leading blanks and are therefore printed with an indent of 0,
// unlike PROGRAM, which gets 3 from the call.
constexpr std::string_view TAO[] = {
    "  TAO alludes to something that is formless and absolute.",
    "  It never changes, and there is no place that it does not reach.",
};

constexpr std::string_view TAI_CHI[] = {
    "  TAO produces the One, or the Tai Chi, also called the Ultimate ! While Tao",
    "  is the absolute, the Tai Chi stands for the relative, for things measured",
    "  against one another. When Tao moves it gives rise to Chi, the force",
    "  of life, and the mark of Chi is change that goes round in cycles.",
};

constexpr std::string_view YIN_YANG[] = {
    "  are two fundamental forms of inter-twining energy that make up our world.",
    "  Yang is hard, expanding, initiating and concentrating;",
    "  Yin is soft, contracting, concluding and diffusing.",
};

}  // namespace

void show_primer_ideas(console::Console& con) {
  // The primer opens straight after the welcome screen, whose text is still showing, so this page
  // has to clear it. Pages 2 and 3 do not clear.
  con.clear_screen();
  print_row(con, 5, " A QUICK START");
  con.print_line();
  print_rows(con, 3, PROGRAM);
  con.print_line();
  print_row(con, 5, " THE TAO");
  print_rows(con, 0, TAO);
  con.print_line();
  print_row(con, 5, " THE TAI CHI");
  print_rows(con, 0, TAI_CHI);
  con.print_line();
  print_row(con, 5, " YIN and YANG");
  print_rows(con, 0, YIN_YANG);
  screens::press_enter_pause(con);
}

}  // namespace sorvel
