#include "core/model/hexagram.h"

#include <cassert>

namespace core {

// clang-format off
const std::array<TrigramName, 8> TrigramNames{{
    "Earth", "Thunder", "Water", "Lake", "Mountain", "Fire", "Wind", "Heaven",
}};
// clang-format on

const std::array<std::array<std::int16_t, 8>, 8> HexagramTable{{
    {2, 16, 8, 45, 23, 35, 20, 12},
    {24, 51, 3, 17, 27, 21, 42, 25},
    {7, 40, 29, 47, 4, 64, 59, 6},
    {19, 54, 60, 58, 41, 38, 61, 10},
    {15, 62, 39, 31, 52, 56, 53, 33},
    {36, 55, 63, 49, 22, 30, 37, 13},
    {46, 32, 48, 28, 18, 50, 57, 44},
    {11, 34, 5, 43, 26, 14, 9, 1},
}};

// clang-format off
const OffsetTable<HexagramName, 1, 64> HexagramNames{{{
    "Heaven (Creativity)", "Earth (Receptivity)", "Difficult Beginnings", "Immature,Visionless",
    "Patience,Nurturing", "Litigation", "The Army", "Unity, Accord",
    "Small Capacity", "Stepping Carefully", "Peace & Harmony", "Blocked,Not Flowing",
    "Fellowship", "Great Possession", "Humbleness", "Being Inspired",
    "To Follow", "Restoration", "Coming Up, Approach", "To Ponder",
    "Biting,Gnawing", "Elegance,Appearance", "Collapsing", "The Return Cycle",
    "Without Preconception", "Great Capacity", "Taking Nourishment", "Excess of the Great",
    "Treacherous Water", "The Radiant Fire", "Rapport", "Persistence",
    "To Retreat", "Great Power", "Advancing", "Lessening of the Light",
    "The Family", "The Incompatible", "Trouble,Difficulty", "Liberation",
    "Diminish,Loss", "Increase,Gain", "Determination", "The Encounter",
    "The Assembly", "Rising Up", "Exhausted, Worn Out", "The Well",
    "Changes,Transformation", "The Cooking Vessel", "Double Thunder", "Mountain,Stillness",
    "Proceeding Slowly", "The Obliging Maiden", "Affluence", "On a Journey",
    "The Persistent Wind", "The Joyous Lake", "Dispersal,Scattering", "Frugalness,Control",
    "Inner Truthfulness", "Excess of the Small", "Accomplished", "Unfinished",
}}};
// clang-format on

// A moving line carries "*" left of its bar; a broken bar has a two-blank gap.
const OffsetTable<LinePicture, 6, 4> LinePictures{{{
    "*\xDF\xDF\xDF\xDF  \xDF\xDF\xDF\xDF",
    " \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF",
    " \xDF\xDF\xDF\xDF  \xDF\xDF\xDF\xDF",
    "*\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF",
}}};

// Each argument must be 0 or 1. Bottom 1, middle 0, top 1 gives 1 + 0 + 4 = 5, the slot of Fire in
// TrigramNames.
TrigramIndex trigram_index(std::int16_t bottom, std::int16_t middle, std::int16_t top) {
  return static_cast<TrigramIndex>(bottom + 2 * middle + 4 * top);
}

// Undoes trigram_index: 6 gives bottom 0, middle 1, top 1.
TrigramBits trigram_bits(TrigramIndex index) {
  return {static_cast<std::int16_t>(index & 1), static_cast<std::int16_t>((index >> 1) & 1),
          static_cast<std::int16_t>((index >> 2) & 1)};
}

std::int16_t hexagram_number(TrigramIndex lower, TrigramIndex upper) {
  return HexagramTable.at(static_cast<std::size_t>(lower)).at(static_cast<std::size_t>(upper));
}

// Searches the table row by row, so no inverse table has to be kept in step: 11 is found at lower
// 7, upper 0.
TrigramPair find_trigrams(std::int16_t number) {
  for (TrigramIndex lower = 0; lower < 8; ++lower) {
    for (TrigramIndex upper = 0; upper < 8; ++upper) {
      if (hexagram_number(lower, upper) == number) return {lower, upper};
    }
  }
  // With NDEBUG defined the assert vanishes and an unknown number returns {0, 0}, which is also
  // the answer for hexagram 2, so callers must keep to 1 to 64.
  assert(false && "hexagram numbers run from 1 to 64");
  return {0, 0};
}

// Needed before each new casting because record_line only sets moving flags and adds to the count.
// Line values, trigrams and hexagram numbers keep their old contents.
void reset_cast(Cast& cast) {
  cast.has_moving = 0;
  cast.moving_count = 0;
  for (int line = 1; line <= 6; ++line) cast.moving[static_cast<std::size_t>(line)] = 0;
}

// Each line is recorded once per casting: repeating a moving line would count it twice.
void record_line(Cast& cast, int line, LineValue value) {
  auto i = static_cast<std::size_t>(line);
  cast.primary[i] = value;
  cast.evolved[i] = value;
  if (value == 6 || value == 9) {
    // A moving line turns into its opposite: 6 (broken) becomes 7, 9 (whole) becomes 8. The
    // polarity bits below follow, as odd values are yang.
    cast.evolved[i] = value == 6 ? 7 : 8;
    cast.moving[i] = 1;
    cast.has_moving = 1;
    ++cast.moving_count;
  }
  cast.primary_yang[i] = static_cast<std::int16_t>(cast.primary[i] % 2);
  cast.evolved_yang[i] = static_cast<std::int16_t>(cast.evolved[i] % 2);
}

TrigramPair trigrams_of(const PerLine& yang) {
  return {trigram_index(yang[1], yang[2], yang[3]), trigram_index(yang[4], yang[5], yang[6])};
}

// Reads the polarity bits of all six lines, so it must run after the last record_line. Without
// moving lines both pairs come out equal.
void compute_trigrams(Cast& cast) {
  TrigramPair primary = trigrams_of(cast.primary_yang);
  TrigramPair evolved = trigrams_of(cast.evolved_yang);
  cast.lower = primary.lower;
  cast.upper = primary.upper;
  cast.evolved_lower = evolved.lower;
  cast.evolved_upper = evolved.upper;
}

// Derives the expected fields again from the primary values and stops at the first mismatch. The
// two hexagram numbers are not compared.
bool cast_is_consistent(const Cast& cast, bool direct_without_evolved) {
  int moving = 0;
  for (std::size_t i = 1; i <= 6; ++i) {
    LineValue p = cast.primary[i];
    if (p < 6 || p > 9) return false;
    if (cast.primary_yang[i] != p % 2) return false;
    bool is_moving = p == 6 || p == 9;
    if (cast.moving[i] != (is_moving ? 1 : 0)) return false;
    moving += is_moving ? 1 : 0;
    if (!direct_without_evolved) {
      auto expected = static_cast<LineValue>(p == 6 ? 7 : p == 9 ? 8 : p);
      if (cast.evolved[i] != expected || cast.evolved_yang[i] != expected % 2) return false;
    }
  }
  if (cast.moving_count != moving || cast.has_moving != (moving > 0 ? 1 : 0)) return false;
  auto [lower, upper] = trigrams_of(cast.primary_yang);
  if (cast.lower != lower || cast.upper != upper) return false;
  if (!direct_without_evolved) {
    auto [evolved_lower, evolved_upper] = trigrams_of(cast.evolved_yang);
    if (cast.evolved_lower != evolved_lower || cast.evolved_upper != evolved_upper) return false;
  }
  return true;
}

std::string coin_throw_record(const Cast& cast) {
  std::string record;
  for (std::size_t line = 1; line <= 6; ++line) {
    record += static_cast<char>('0' + (cast.primary[line] - 6));
    record += ' ';
  }
  return record;
}

}  // namespace core
