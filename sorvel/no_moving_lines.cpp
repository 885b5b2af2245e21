/*
 * Writes below whatever the screen holds, without clearing it; layer 1 has left it blank by then.
 */
#include "sorvel/no_moving_lines.h"

#include "screens/press_enter_pause.h"

namespace sorvel {

void show_no_moving_lines(console::Console& con) {
  con.print_line();
  con.print_line();
  con.print_line("Your primary hexagram has no moving lines, therefore  no secondary interaction.");
  con.print_line();
  con.print_line();
  screens::press_enter_pause(con);
}

}  // namespace sorvel
