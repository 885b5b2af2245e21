/*
 * Derives other hexagrams from the primary lines of a cast, each as six line values for the figure
 * plus the trigrams and number they make. Values 6 to 9 carry both kind and movement: odd is yang,
 * even is yin, and 6 and 9 are the moving ones. Arrays are used from index 1, the bottom line, to
 * 6.
 */
#include "ombru/related_hexagrams.h"

namespace ombru {
namespace {

using core::LineValue;

// The remainder gives 1 for 7 and 9, and 0 for 6 and 8.
std::int16_t yang(LineValue value) { return static_cast<std::int16_t>(value % 2); }

// Drops the movement but keeps the kind: 6 becomes 8 and 9 becomes 7, both still yin and yang as
// before.
LineValue stable_of_same_kind(LineValue value) {
  if (value == 6) return 8;
  if (value == 9) return 7;
  return value;
}

LineValue inverted(LineValue value) { return yang(value) == 1 ? LineValue{8} : LineValue{7}; }

// The trigrams of a related hexagram and the number they make.
void place_trigrams(RelatedHexagram& related, core::TrigramPair trigrams) {
  related.lower = trigrams.lower;
  related.upper = trigrams.upper;
  related.number = core::hexagram_number(trigrams.lower, trigrams.upper);
}

}  // namespace

RelatedHexagram nuclear_hexagram(const core::Cast& cast) {
  const core::PerLine& y = cast.primary_yang;
  RelatedHexagram result;
  place_trigrams(result, {core::trigram_index(y[2], y[3], y[4]), core::trigram_index(y[3], y[4], y[5])});
  constexpr int SourceLine[7] = {0, 2, 3, 4, 3, 4, 5};
  for (int line = 1; line <= 6; ++line) {
    result.values[static_cast<std::size_t>(line)] =
        stable_of_same_kind(cast.primary[static_cast<std::size_t>(SourceLine[line])]);
  }
  return result;
}

RelatedHexagram opposite_hexagram(const core::Cast& cast) {
  RelatedHexagram result;
  core::PerLine flipped{};
  for (std::size_t line = 1; line <= 6; ++line) {
    result.values[line] = inverted(cast.primary[line]);
    // Turns 1 into 0 and 0 into 1, in step with the inverted value above, so that number and
    // picture agree.
    flipped[line] = static_cast<std::int16_t>(1 - cast.primary_yang[line]);
  }
  place_trigrams(result, core::trigrams_of(flipped));
  return result;
}

RelatedHexagram single_line_variant(core::Cast& cast, int line) {
  for (std::size_t j = 1; j <= 6; ++j) {
    // Resetting all six lines first removes whatever an earlier call changed.
    cast.evolved[j] = cast.primary[j];
    cast.evolved_yang[j] = yang(cast.evolved[j]);
  }
  auto i = static_cast<std::size_t>(line);
  if (cast.primary[i] == 6) cast.evolved[i] = 7;
  if (cast.primary[i] == 9) cast.evolved[i] = 8;
  cast.evolved_yang[i] = yang(cast.evolved[i]);

  RelatedHexagram result;
  result.values = cast.evolved;
  place_trigrams(result, core::trigrams_of(cast.evolved_yang));
  return result;
}

}  // namespace ombru
