/*
 * Prints the notice from the top row down, taking the contact and web addresses from the build
 * settings, and holds it until a key is pressed.
 */
#include <string>

#include "generated/build_settings.h"
#include "screens/shared_screens.h"

namespace screens {

void show_notice(console::Console& con) {
  con.clear_screen();
  con.print_line();
  con.print_line();
  con.print_spaces(25);
  con.print_line("NOTICE TO USERS OF OMBRU");
  con.print_line();
  con.print_line(" If you enjoyed OMBRU and would like to give its author some morale and");
  con.print_line(" financial support, please write to the author at the e-mail address below:");
  con.print_line();
  con.print_spaces(20);
  con.print_line(std::string(" ") + build_settings::CONTACT_EMAIL + " ");
  // Leaves rows 9-12 empty, so the web-site part begins on row 13.
  for (int i = 0; i < 4; ++i) con.print_line();
  con.print_line(" Please visit the following web-site  for on-going update of OMBRU:");
  con.print_line();
  con.print_spaces(4);
  con.print_line(build_settings::WEB_ADDRESS);
  for (int i = 0; i < 4; ++i) con.print_line();
  con.print_line("    Press ENTER to continue");
  // The page stays visible after the key, so the screen that follows has to clear it, as
  // show_disclaimer does.
  con.wait_any_key();
}

}  // namespace screens
