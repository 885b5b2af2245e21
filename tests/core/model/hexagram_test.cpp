// The hexagram tables and the rules that connect line values, trigrams and
// hexagram numbers.

#include "core/model/hexagram.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

using namespace core;

namespace {

Cast cast_of(std::array<int, 6> values) {
  Cast cast;
  reset_cast(cast);
  for (int line = 1; line <= 6; ++line)
    record_line(cast, line, static_cast<LineValue>(values[static_cast<std::size_t>(line - 1)]));
  compute_trigrams(cast);
  return cast;
}

TEST(HexagramTable, EveryNumberOnceAndFindTrigramsInvertsIt) {
  std::set<int> seen;
  for (TrigramIndex lower = 0; lower < 8; ++lower) {
    for (TrigramIndex upper = 0; upper < 8; ++upper) {
      int n = hexagram_number(lower, upper);
      // ASSERT leaves the test here, so find_trigrams is not called with a number outside 1 to 64.
      ASSERT_GE(n, 1);
      ASSERT_LE(n, 64);
      seen.insert(n);
      TrigramPair back = find_trigrams(static_cast<std::int16_t>(n));
      EXPECT_EQ(back.lower, lower);
      EXPECT_EQ(back.upper, upper);
    }
  }
  // 64 pairs gave 64 different numbers within 1 to 64, so no number is missing or doubled.
  EXPECT_EQ(seen.size(), 64u);
  // Fixes the argument order, lower first: the loop above would also pass if both functions
  // swapped the two trigrams.
  EXPECT_EQ(hexagram_number(7, 0), 11);  // Heaven below Earth
  EXPECT_EQ(hexagram_number(0, 7), 12);
  EXPECT_EQ(find_trigrams(64).lower, 2);  // Water below Fire
  EXPECT_EQ(find_trigrams(64).upper, 5);
}

TEST(Trigrams, IndexAndBitsAreInverse) {
  const char* names[8] = {"Earth", "Thunder", "Water", "Lake", "Mountain", "Fire", "Wind", "Heaven"};
  for (TrigramIndex i = 0; i < 8; ++i) {
    TrigramBits b = trigram_bits(i);
    EXPECT_EQ(trigram_index(b.bottom, b.middle, b.top), i);
    // Names are padded to ten characters, so "Thunder" carries three blanks.
    EXPECT_EQ(TrigramNames[static_cast<std::size_t>(i)].view(), (std::string(names[i]) + "          ").substr(0, 10));
  }
  // Fixes the bit order: bottom counts 1, middle 2, top 4. The round trip above would also hold
  // with bottom and top exchanged in both functions.
  TrigramBits thunder = trigram_bits(1);
  EXPECT_EQ(thunder.bottom, 1);
  EXPECT_EQ(thunder.middle, 0);
  EXPECT_EQ(thunder.top, 0);
}

TEST(HexagramNames, FixedWidthWithNamesKeptWhole) {
  EXPECT_EQ(HexagramNames[1].view(), "Heaven (Creativity)      ");
  EXPECT_EQ(HexagramNames[36].view(), "Lessening of the Light   ");
  EXPECT_EQ(HexagramNames[49].view(), "Changes,Transformation   ");
  EXPECT_EQ(HexagramNames[8].view(), "Unity, Accord            ");
  EXPECT_EQ(HexagramNames[64].view(), "Unfinished               ");
  // The table is indexed by hexagram number, so the loop runs from 1 and includes 64.
  for (int n = 1; n <= 64; ++n) EXPECT_EQ(HexagramNames[n].view().size(), 25u);
}

TEST(LinePictures, MarkersBarsAndGaps) {
  const std::string bar(10, '\xDF');
  std::string broken = bar;
  // Indexes 4 and 5 of the bare bar become 5 and 6 in the picture, because the marker column comes
  // first.
  broken[4] = broken[5] = ' ';
  // The line value is the index: 6 and 9 carry the star of a moving line, 6 and 8 the broken bar.
  EXPECT_EQ(LinePictures[6].view(), "*" + broken);
  EXPECT_EQ(LinePictures[7].view(), " " + bar);
  EXPECT_EQ(LinePictures[8].view(), " " + broken);
  EXPECT_EQ(LinePictures[9].view(), "*" + bar);
  // The gap of a broken bar is in the sixth and seventh of eleven columns.
  EXPECT_EQ(LinePictures[8].view().substr(5, 2), "  ");
}

TEST(CastRecord, LinesGiveTrigramsMovingFlagsAndEvolvedValues) {
  struct Case {
    std::array<int, 6> values;
    int lower, upper, evolved_lower, evolved_upper, moving_count;
  };
  // clang-format off
  const Case cases[] = {
      {{7, 7, 7, 7, 7, 7}, 7, 7, 7, 7, 0},
      {{8, 8, 8, 8, 8, 8}, 0, 0, 0, 0, 0},
      {{9, 8, 8, 8, 8, 8}, 1, 0, 0, 0, 1},
      {{6, 6, 6, 6, 6, 6}, 0, 0, 7, 7, 6},
      {{9, 7, 7, 7, 7, 7}, 7, 7, 6, 7, 1},
      {{8, 8, 7, 7, 8, 8}, 4, 1, 4, 1, 0},  // line 3 is the top of the lower trigram, line 4 the bottom of the upper
  };
  // clang-format on
  for (const Case& c : cases) {
    // For {9,8,8,8,8,8} the lower bits are 1,0,0, giving index 1; the 9 evolves to a broken line,
    // giving 0, with one moving line counted.
    Cast cast = cast_of(c.values);
    EXPECT_EQ(cast.lower, c.lower);
    EXPECT_EQ(cast.upper, c.upper);
    EXPECT_EQ(cast.evolved_lower, c.evolved_lower);
    EXPECT_EQ(cast.evolved_upper, c.evolved_upper);
    EXPECT_EQ(cast.moving_count, c.moving_count);
    EXPECT_EQ(cast.has_moving, c.moving_count > 0 ? 1 : 0);
    EXPECT_TRUE(cast_is_consistent(cast));
  }
  Cast c24 = cast_of({9, 8, 8, 8, 8, 8});
  EXPECT_EQ(hexagram_number(c24.lower, c24.upper), 24);
  EXPECT_EQ(hexagram_number(c24.evolved_lower, c24.evolved_upper), 2);
  // The per-line arrays are indexed by line number, so element 1 is the bottom line.
  EXPECT_EQ(c24.evolved[1], 8);
  EXPECT_EQ(c24.moving[1], 1);
  EXPECT_EQ(c24.moving[2], 0);
  Cast c2 = cast_of({6, 6, 6, 6, 6, 6});
  EXPECT_EQ(hexagram_number(c2.lower, c2.upper), 2);
  EXPECT_EQ(hexagram_number(c2.evolved_lower, c2.evolved_upper), 1);
}

TEST(CastRecord, ResetClearsOnlyTheMovingSide) {
  Cast cast = cast_of({6, 9, 7, 8, 6, 9});
  reset_cast(cast);
  EXPECT_EQ(cast.has_moving, 0);
  EXPECT_EQ(cast.moving_count, 0);
  for (int line = 1; line <= 6; ++line) EXPECT_EQ(cast.moving[static_cast<std::size_t>(line)], 0);
  EXPECT_EQ(cast.primary[1], 6);  // nothing else is cleared
  EXPECT_FALSE(cast_is_consistent(cast));
}

// The head counts (value - 6), line 1 first, each followed by a blank.
TEST(CastRecord, CoinThrowRecordListsTheHeadsFromLine1) {
  // An entry is a digit and a blank, the last one included, so the record is 12 characters long.
  EXPECT_EQ(coin_throw_record(cast_of({6, 7, 8, 9, 9, 6})), "0 1 2 3 3 0 ");
  EXPECT_EQ(coin_throw_record(cast_of({8, 8, 8, 7, 7, 7})), "2 2 2 1 1 1 ");
}

}  // namespace
