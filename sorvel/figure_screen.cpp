// The figure screen: the cast with the ruling lines marked "R>" (rows 1-9),
// the group and ruling-line block (rows 10-19), the record row 24 with the
// answer prompt behind it and the credit banner on row 25.

#include "sorvel/figure_screen.h"

#include <string>

#include "console/text_pieces.h"
#include "core/drawing/cast_record.h"
#include "core/drawing/figure.h"
#include "core/drawing/no_moving_note.h"
#include "generated/build_settings.h"
#include "sorvel/layer_rows.h"

namespace sorvel {

using console::number_text;

// Goes from hexagram number to group to ruling line, first for the cast and then, if a line moves,
// for the evolved hexagram. Both lines must be known before the figure is drawn, because the marks
// are part of the drawing.
bool show_figure_screen(console::Console& con, core::Cast& cast, DecisionState& state) {
  state.group = GroupTable[core::hexagram_number(cast.lower, cast.upper)];
  state.ruling_line = RulingLineTable[state.group];
  // Lines count from 1 to 6, so 0 stands for no evolved ruling line until the branch below sets
  // one.
  core::drawing::RulingMarks marks{state.ruling_line, 0};
  if (cast.has_moving == 1) {
    state.evolved_group = GroupTable[core::hexagram_number(cast.evolved_lower, cast.evolved_upper)];
    state.evolved_ruling_line = RulingLineTable[state.evolved_group];
    marks.evolved_line = state.evolved_ruling_line;
  }
  core::drawing::show_figure(con, cast, marks);
  show_ruling_block(con, cast, state);
  core::drawing::show_cast_record(con, cast, "Record your coin-throw result: ", build_settings::SORVEL_CREDIT_BANNER);
  std::string answer = con.prompt_text(", then press ENTER for the answer:", console::AfterAnswer::StayOnRow);
  // N is the one answer that ends the analysis. The screen is cleared here because nothing follows
  // to do it; otherwise layer 1 clears it.
  if (console::Console::answer_letter(answer) == "N") {
    con.clear_screen();
    return false;
  }
  return true;
}

// Reads the groups and ruling lines that show_figure_screen has just stored, so it can't run
// before them.
void show_ruling_block(console::Console& con, const core::Cast& cast, DecisionState& state) {
  con.print_line();
  con.print_line(console::join(
      {"The Group Number of your hexagram ", number_text(cast.primary_number), "  is:", number_text(state.group)}));
  con.print_line(console::join({"The Ruling Line  of your hexagram is:", number_text(state.ruling_line)}));
  print_trigram_place(con, state.ruling_line, cast.lower, cast.upper);
  state.ruling_element = line_element(state.ruling_line, cast.lower, cast.upper);
  print_element_row(con, state.ruling_element);

  if (cast.has_moving == 1) {
    con.print_line();
    con.print_line(console::join({"The Group Number of your evolved hexagram ", number_text(cast.evolved_number),
                                  "   is:", number_text(state.evolved_group)}));
    con.print_line(
        console::join({"The Ruling Line  of your evolved hexagram is:", number_text(state.evolved_ruling_line)}));
    print_trigram_place(con, state.evolved_ruling_line, cast.evolved_lower, cast.evolved_upper);
    // The evolved element is printed but not stored; the Subject stays the element of the primary
    // hexagram.
    print_element_row(con, line_element(state.evolved_ruling_line, cast.evolved_lower, cast.evolved_upper));
  } else {
    // Two empty rows below the note.
    constexpr std::string_view EMPTY_ROWS[] = {"", ""};
    core::drawing::show_no_moving_note(con, EMPTY_ROWS);
  }
}

}  // namespace sorvel
