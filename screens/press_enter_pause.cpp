#include "screens/press_enter_pause.h"

namespace screens {

void press_enter_pause(console::Console& con) {
  con.locate(25, 50);
  con.prompt_text("Press ENTER to continue ", console::AfterAnswer::NextRow);
  con.clear_screen();
}

}  // namespace screens
