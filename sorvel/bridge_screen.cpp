/*
 * Needs neither cast nor state: it wipes the screen, places one row and pauses.
 */
#include "sorvel/bridge_screen.h"

#include "screens/press_enter_pause.h"

namespace sorvel {

void show_bridge_screen(console::Console& con) {
  con.clear_screen();
  con.locate(12, 20);
  con.print_line("If all that     did not cure your hiccup, then ...");
  screens::press_enter_pause(con);
}

}  // namespace sorvel
