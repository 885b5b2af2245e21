/*
 * Works backwards from hexagram numbers to a full cast: each number gives two trigrams, the
 * trigrams give six yin or yang bits, and comparing the two sets of bits gives the line values. It
 * adds to the moving-line count without clearing it, so the caller must reset the cast first.
 */
#include "core/drawing/cast_by_number.h"

#include "core/drawing/range_prompt.h"

namespace core::drawing {

// Direct entry: the lines are worked out from the hexagram numbers.
void cast_by_number(console::Console& con, core::Cast& cast) {
  con.print_line();
  int saved_row = con.cursor_row();
  std::int16_t primary = prompt_number_in_range(con, "   OK, please enter your primary hexagram number: ", saved_row, 1,
                                                64, " <<  (1 to 64 only)");

  con.locate(7, 1);
  con.print_line("    (Just press Enter if there is no evolved hexagram)");
  con.print_line();
  con.locate(5, 1);
  // The lower limit is 0 here, unlike the primary prompt, because 0 stands for no evolved hexagram
  // in the tests below.
  std::int16_t evolved =
      prompt_number_in_range(con, "    Now enter your evolved hexagram number: ", 5, 0, 64, " <<  (1 to 64 only)");
  con.print_line();

  core::TrigramPair primary_trigrams = core::find_trigrams(primary);
  cast.lower = primary_trigrams.lower;
  cast.upper = primary_trigrams.upper;
  if (evolved != 0) {
    core::TrigramPair evolved_trigrams = core::find_trigrams(evolved);
    cast.evolved_lower = evolved_trigrams.lower;
    cast.evolved_upper = evolved_trigrams.upper;
  }

  auto set_bits = [](core::PerLine& yang, core::TrigramIndex lower, core::TrigramIndex upper) {
    core::TrigramBits low = core::trigram_bits(lower);
    core::TrigramBits high = core::trigram_bits(upper);
    yang[1] = low.bottom;
    yang[2] = low.middle;
    yang[3] = low.top;
    yang[4] = high.bottom;
    yang[5] = high.middle;
    yang[6] = high.top;
  };
  set_bits(cast.primary_yang, cast.lower, cast.upper);
  if (evolved != 0) set_bits(cast.evolved_yang, cast.evolved_lower, cast.evolved_upper);

  for (std::size_t line = 1; line <= 6; ++line) {
    bool yang = cast.primary_yang[line] == 1;
    // Equal bits mean a stable line, 7 for yang or 8 for yin. Entering the same number twice
    // therefore yields no moving line, though the evolved values are still filled in.
    if (evolved == 0 || cast.primary_yang[line] == cast.evolved_yang[line]) {
      cast.primary[line] = yang ? 7 : 8;
      if (evolved != 0) cast.evolved[line] = cast.primary[line];
    } else {
      cast.moving[line] = 1;
      cast.has_moving = 1;
      ++cast.moving_count;
      // A yang line that differs becomes 9 and evolves to 8; a yin line becomes 6 and evolves to
      // 7.
      cast.primary[line] = yang ? 9 : 6;
      cast.evolved[line] = yang ? 8 : 7;
    }
  }
}

}  // namespace core::drawing
