/*
 * Clears the screen and lets the pick choose the ending. Picks count from 1, so pick 1 reads
 * saying 0 and pick 0 would throw.
 */
#include "ombru/farewell.h"

#include "screens/farewell_pick.h"
#include "screens/notice.h"

namespace ombru {

void show_farewell(console::Console& con) {
  con.clear_screen();
  con.locate(12, 1);
  int pick = screens::draw_farewell_pick(con);
  if (pick <= 4) {
    const Saying& saying = FarewellSayings.at(static_cast<std::size_t>(pick - 1));
    con.print_line(saying.first);
    con.print_line(saying.second);
  } else if (pick == 5) {
    screens::show_notice(con);
  } else {
    con.print_line();
  }
}

}  // namespace ombru
