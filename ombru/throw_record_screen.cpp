/*
 * Prints the coin-throw record of the cast on a fresh screen and holds it until the user has had
 * time to copy it.
 */
#include "ombru/throw_record_screen.h"

#include "screens/press_enter_pause.h"

namespace ombru {

void show_throw_record_screen(console::Console& con, const core::Cast& cast) {
  con.clear_screen();
  con.locate(10, 5);
  con.print_text("Record your coin-throw result: ");
  con.print_text(core::coin_throw_record(cast));
  con.print_line();
  con.print_spaces(5);
  con.print_text("in case you wish to reproduce the same session.");
  screens::press_enter_pause(con);
}

}  // namespace ombru
