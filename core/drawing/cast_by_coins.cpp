/*
 * Turns six typed head counts into line values, rewriting each answered row as a small table of
 * count and value. The whole round repeats until the user accepts it, and the trigrams are worked
 * out only from the accepted round.
 */
#include "core/drawing/cast_by_coins.h"

#include "core/drawing/range_prompt.h"

namespace core::drawing {

// Real coins: six head counts on rows 15-20, then the correction prompt on
// row 22; a correction asks all six lines again.
void cast_by_coins(console::Console& con, core::Cast& cast) {
  static constexpr std::string_view PROMPT = "Cast three coins, enter the number of HEADS: (0-3) ";
  for (;;) {
    // The reset sits inside the loop so that a correction round starts from a fresh record.
    core::reset_cast(cast);
    con.locate(15, 1);
    for (int line = 1; line <= 6; ++line) {
      int saved_row = con.cursor_row();
      std::int16_t heads = prompt_number_in_range(con, PROMPT, saved_row, 0, 3, " <<  (0 to 3 only)");
      // No heads gives 6 and three heads give 9, so the 0 to 3 limit keeps every value in 6 to 9.
      core::record_line(cast, line, static_cast<core::LineValue>(heads + 6));

      con.locate(saved_row, 1);
      con.print_text(PROMPT);
      con.next_zone();
      con.print_text(console::Console::format_number(heads));
      con.print_text(console::Console::spaces(17));
      con.print_line(console::Console::format_number(cast.primary[static_cast<std::size_t>(line)]));
    }
    con.print_line();
    int saved_row = con.cursor_row();
    // Blanks the row first, so no text from an earlier round stays behind the question.
    con.print_line(console::Console::spaces(79));
    con.locate(saved_row, 1);
    std::string answer =
        con.prompt_text("Do you want to make any correction to the above ? (N/y): ", console::AfterAnswer::NextRow);
    // Any answer but Y, plain Enter included, accepts the throws.
    if (console::Console::answer_letter(answer) != "Y") break;
  }
  core::compute_trigrams(cast);
}

}  // namespace core::drawing
