// Start-up, the consultation loop and the way out.

#include "sorvel/run.h"

#include "sorvel/analysis.h"
#include "core/casting.h"
#include "sorvel/decision_state.h"
#include "sorvel/session_screens.h"

namespace sorvel {

bool ask_another_question(console::Console& con) {
  show_title_screen(con);
  con.locate(19, 22);
  std::string answer = con.prompt_text("Would you like to ask another question ? (Y/n): ", false);
  return console::Console::answer_letter(answer) != "N";
}

void run(console::Console& con) {
  core::Cast cast;
  DecisionState state;
  con.seed_random();
  show_start_title(con);
  show_welcome_screen(con, cast);
  do {
    show_guidance_screen(con);
    core::cast_hexagram(con, cast, core::Program::Sorvel);
    analyse_cast(con, cast, state);
  } while (ask_another_question(con));
  show_farewell(con);
}

}  // namespace sorvel
