/*
 * Shows the disclaimer as one fixed page and returns when the user has confirmed it. The heading
 * starts on row 10 and the text fills rows 12-17, which keeps clear of the pause prompt on row 25.
 */
#include "screens/shared_screens.h"

namespace screens {

void show_disclaimer(console::Console& con) {
  con.clear_screen();
  con.locate(10, 1);
  // The blanks place the heading in columns 33-42.
  con.print_spaces(32);
  con.print_line("DISCLAIMER");
  con.print_line();
  con.print_line(" Ombru is an intellectual work of art. It is offered to the users for their");
  con.print_line(" enjoyment and contemplation. The author of Ombru makes no claim whatsoever");
  con.print_line(" concerning the accuracy of Ombru, and there is no magical or supernatural");
  con.print_line(" power in it. Ombru is only a self-help tool; it knows nothing about anyone's");
  con.print_line(" future. What users do with Ombru, what they conclude from it and whatever");
  con.print_line(" results from those conclusions remain entirely their own responsibility.");
  press_enter_pause(con);
}

}  // namespace screens
