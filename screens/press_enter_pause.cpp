/*
 * Holds a page until the user answers, ignoring what was typed.
 */
#include "screens/shared_screens.h"

namespace screens {

void press_enter_pause(console::Console& con) {
  con.locate(25, 50);
  con.prompt_text("Press ENTER to continue ", false);
  con.clear_screen();
}

}  // namespace screens
