#include "screens/ornaments.h"
#include "screens/shared_screens.h"

namespace screens {

bool offer_help(console::Console& con) {
  con.locate(25, 8);
  con.print_text(AT_RULE);  // no end of row: nothing scrolls
  con.locate(22, 15);
  std::string answer = con.prompt_text("Type ? for more HELP text, or just ENTER to continue ", false);
  return answer == "?";
}

}  // namespace screens
