/*
 * Puts the closing question over a freshly drawn title page, which the caller supplies as a
 * function along with the column.
 */
#include "screens/another_question.h"

namespace screens {

bool ask_another_question(console::Console& con, void (*show_title_screen)(console::Console&), int column) {
  show_title_screen(con);
  con.locate(19, column);
  std::string answer =
      con.prompt_text("Would you like to ask another question ? (Y/n): ", console::AfterAnswer::NextRow);
  // Any answer not read as N means another round.
  return console::Console::answer_letter(answer) != "N";
}

}  // namespace screens
