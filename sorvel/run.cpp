// Start-up, the consultation loop and the way out.

#include "sorvel/run.h"

#include "core/drawing/casting.h"
#include "core/drawing/explainer.h"
#include "screens/another_question.h"
#include "screens/disclaimer.h"
#include "screens/notice.h"
#include "sorvel/analyse_cast.h"
#include "sorvel/decision_state.h"
#include "sorvel/farewell.h"
#include "sorvel/guidance_screen.h"
#include "sorvel/primer_elements.h"
#include "sorvel/primer_groups.h"
#include "sorvel/primer_ideas.h"
#include "sorvel/title_screen.h"
#include "sorvel/welcome_screen.h"

namespace sorvel {
namespace {
constexpr int ANOTHER_QUESTION_COLUMN = 22;
}  // namespace

bool ask_another_question(console::Console& con) {
  // The title is handed over as a function. It has to be the version that does not wait, since
  // show_start_title would stop for Enter before the question.
  return screens::ask_another_question(con, show_title_screen, ANOTHER_QUESTION_COLUMN);
}

void run(console::Console& con) {
  // Both objects live outside the loop and go through every consultation, so a new round starts
  // with whatever the last one left in them.
  core::Cast cast;
  DecisionState state;
  // Seeded once, ahead of everything that may draw random numbers.
  con.seed_random();
  show_start_title(con);
  if (show_welcome_screen(con)) {
    show_primer_ideas(con);
    show_primer_elements(con);
    show_primer_groups(con);
    core::drawing::show_hexagram_explainer(con, cast);  // its example is written into cast
    screens::show_notice(con);
    screens::show_disclaimer(con);
  }
  // The test comes last, so at least one consultation takes place.
  do {
    show_guidance_screen(con);
    core::drawing::cast_hexagram(con, cast, "SORVEL");
    analyse_cast(con, cast, state);
  } while (ask_another_question(con));
  show_farewell(con);
}

}  // namespace sorvel
