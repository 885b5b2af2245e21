// Hexagrams derived from a cast: the nuclear hexagram, the opposite
// hexagram and the variants with one moving line changed alone.
#pragma once

#include <cstdint>

#include "core/model/hexagram.h"

namespace ombru {

struct RelatedHexagram {
  core::PerLine values{};  // the values whose pictures the figure shows
  core::TrigramIndex lower = 0;
  core::TrigramIndex upper = 0;
  std::int16_t number = 0;
};

// Lines 2,3,4 and 3,4,5 of the primary, drawn with stable values only.
RelatedHexagram nuclear_hexagram(const core::Cast& cast);
// Every primary line inverted, drawn with stable values only.
RelatedHexagram opposite_hexagram(const core::Cast& cast);
// Only the moving line `line` changed; the other moving lines keep their 6
// or 9. Builds the result in cast.evolved and cast.evolved_yang.
RelatedHexagram single_line_variant(core::Cast& cast, int line);

}  // namespace ombru
