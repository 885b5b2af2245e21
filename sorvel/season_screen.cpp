// The season screen: the five seasons with their elements, the season
// prompt on row 12 and the correction question.

#include "sorvel/season_screen.h"

#include <string>

#include "console/text_rows.h"
#include "core/drawing/range_prompt.h"

namespace sorvel {
namespace {

// The printed numbers double as indexes into SeasonNames and SeasonElement, so the order here must
// follow those tables.
constexpr std::string_view SEASONS[] = {
    "    1. Spring (Feb 4 - May 5)          WOOD",  "    2. Summer (May 5 - Jul 7)          FIRE",
    "    3. Late Summer (Jul 23 - Aug 7)    EARTH", "    4. Autumn (Aug 7 - Nov 7)          METAL",
    "    5. Winter (Nov 7 - Feb 4)          WATER",
};

}  // namespace

// Each pass redraws the whole page and overwrites state.season, so the last choice stands. Only
// the season is stored; its element is looked up just for display.
void select_season(console::Console& con, DecisionState& state) {
  for (;;) {
    con.clear_screen();
    con.print_line("In this method, the Element that corresponds to the Season during which");
    con.print_line("you are asking the question is a key factor.");
    con.print_line();
    con.print_line("According to the Lunar calendar, the seasons are as follows:");
    con.print_line();
    print_rows(con, 0, SEASONS);
    con.print_line();

    // The limits 1 to 5 also keep the two table lookups below within the listed seasons. The text
    // above takes eleven rows, five of them seasons, which puts the prompt on row 12.
    state.season = core::drawing::prompt_number_in_range(con, "Please select the season (1 - 5): ", con.cursor_row(), 1,
                                                         5, " <<  (1 to 5 only)");
    con.print_line();
    con.print_line();
    con.print_line(console::join({"The Element of the selected season ", SeasonNames[state.season].view(),
                                  " is: ", element_name(SeasonElement[state.season])}));
    con.print_line();
    std::string answer =
        con.prompt_text("Do you want to make any correction to the above ? (N/y): ", console::AfterAnswer::NextRow);
    // Only Y goes round again; every other answer keeps the season.
    if (console::Console::answer_letter(answer) != "Y") return;
  }
}

}  // namespace sorvel
