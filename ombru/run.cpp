#include "ombru/run.h"

#include "core/drawing/explainer.h"
#include "core/drawing/figure.h"
#include "core/model/hexagram.h"
#include "ombru/casting.h"
#include "ombru/commentary.h"
#include "ombru/farewell.h"
#include "ombru/guidance_screen.h"
#include "ombru/introductory_help.h"
#include "ombru/related_offer.h"
#include "ombru/title_screen.h"
#include "ombru/welcome_screen.h"
#include "screens/another_question.h"
#include "screens/disclaimer.h"
#include "screens/notice.h"

namespace ombru {
namespace {
constexpr int ANOTHER_QUESTION_COLUMN = 25;
}  // namespace

bool ask_another_question(console::Console& con) {
  return screens::ask_another_question(con, show_title_screen, ANOTHER_QUESTION_COLUMN);
}

void run(console::Console& con) {
  // The hexagram tables and the commentary store are compile-time constants:
  // there is nothing to fill before or after the title screen.
  core::Cast cast;
  con.seed_random();
  show_title_screen(con);
  show_start_credits(con);
  if (show_welcome_screen(con)) {
    show_introductory_help(con);
    core::drawing::show_hexagram_explainer(con, cast);  // its example is written into cast
    screens::show_notice(con);
    screens::show_disclaimer(con);
  }
  do {
    show_guidance_screen(con);
    cast_hexagram(con, cast);
    core::drawing::show_figure(con, cast);
    show_commentary_screen(con, cast);
    offer_related_hexagrams(con, cast);
  } while (ask_another_question(con));
  show_farewell(con);
}

}  // namespace ombru
