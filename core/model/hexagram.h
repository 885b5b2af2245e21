// The hexagram model: line values, trigrams, the hexagram table and names,
// the line pictures and the Cast record that holds one casting.
// Lines are numbered 1 (bottom) to 6 (top); per-line arrays use 1 to 6.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/fixed_text.h"

namespace core {

using LineValue = std::int16_t;     // 6 to 9: six plus the heads of three coins
using TrigramIndex = std::int16_t;  // 0 to 7: bit 0 bottom line, bit 2 top line

inline constexpr std::int16_t NO_EVOLVED = 100;

using TrigramName = FixedText<10>;
using HexagramName = FixedText<25>;
using LinePicture = FixedText<11>;

extern const std::array<TrigramName, 8> TrigramNames;
// HexagramTable[lower][upper] is the hexagram number.
extern const std::array<std::array<std::int16_t, 8>, 8> HexagramTable;
extern const OffsetTable<HexagramName, 1, 64> HexagramNames;
extern const OffsetTable<LinePicture, 6, 4> LinePictures;

using PerLine = std::array<std::int16_t, 7>;  // index 0 unused

struct Cast {
  PerLine primary{};
  PerLine evolved{};
  PerLine primary_yang{};
  PerLine evolved_yang{};
  PerLine moving{};
  std::int16_t has_moving = 0;
  std::int16_t moving_count = 0;
  TrigramIndex lower = 0;
  TrigramIndex upper = 0;
  TrigramIndex evolved_lower = 0;
  TrigramIndex evolved_upper = 0;
  std::int16_t primary_number = 0;
  std::int16_t evolved_number = NO_EVOLVED;
};

struct TrigramBits {
  std::int16_t bottom;
  std::int16_t middle;
  std::int16_t top;
};

struct TrigramPair {
  TrigramIndex lower;
  TrigramIndex upper;
};

TrigramIndex trigram_index(std::int16_t bottom, std::int16_t middle, std::int16_t top);
TrigramBits trigram_bits(TrigramIndex index);
std::int16_t hexagram_number(TrigramIndex lower, TrigramIndex upper);
TrigramPair find_trigrams(std::int16_t number);
// The trigrams of lines 1-3 and 4-6 of the polarity bits of a hexagram.
TrigramPair trigrams_of(const PerLine& yang);

void reset_cast(Cast& cast);
void record_line(Cast& cast, int line, LineValue value);
void compute_trigrams(Cast& cast);

// True when the record holds a complete casting: the polarity bits, moving
// flags, counts and trigram indices all agree with the line values. With
// `direct_without_evolved` the evolved side is not checked (direct entry of
// a hexagram with no evolved number leaves it untouched).
bool cast_is_consistent(const Cast& cast, bool direct_without_evolved = false);

// Six head counts, line 1 first, each digit followed by a blank.
std::string coin_throw_record(const Cast& cast);

}  // namespace core
