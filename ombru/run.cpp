#include "ombru/run.h"

#include "core/casting.h"
#include "ombru/commentary.h"
#include "ombru/farewell.h"
#include "core/figure.h"
#include "ombru/guidance_screen.h"
#include "core/hexagram.h"
#include "ombru/related_screens.h"
#include "ombru/title_screen.h"
#include "ombru/welcome_screen.h"

namespace ombru {

bool ask_another_question(console::Console& con) {
  show_title_screen(con);
  con.locate(19, 25);
  std::string answer = con.prompt_text("Would you like to ask another question ? (Y/n): ", false);
  return console::Console::answer_letter(answer) != "N";
}

void run(console::Console& con) {
  // The hexagram tables and the commentary store are compile-time constants:
  // there is nothing to fill before or after the title screen.
  core::Cast cast;
  con.seed_random();
  show_title_screen(con);
  show_start_credits(con);
  show_welcome_screen(con, cast);
  do {
    show_guidance_screen(con);
    core::cast_hexagram(con, cast, core::Program::Ombru);
    core::show_figure(con, cast);
    show_commentary_screen(con, cast);
    offer_related_hexagrams(con, cast);
  } while (ask_another_question(con));
  show_farewell(con);
}

}  // namespace ombru
