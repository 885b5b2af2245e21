// The nuclear and opposite hexagrams and the single-line variants, worked
// out by hand for a few casts and checked as properties over every cast.

#include "ombru/related_hexagrams.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

using core::Cast;
using ombru::RelatedHexagram;

namespace {

using Values = std::array<int, 6>;  // line 1 first

Cast cast_of(Values values) {
  Cast cast;
  core::reset_cast(cast);
  for (int line = 1; line <= 6; ++line) {
    core::record_line(cast, line, static_cast<core::LineValue>(values[static_cast<std::size_t>(line - 1)]));
  }
  core::compute_trigrams(cast);
  cast.primary_number = core::hexagram_number(cast.lower, cast.upper);
  return cast;
}

Values values_of(const RelatedHexagram& related) {
  Values v{};
  for (std::size_t line = 1; line <= 6; ++line) v[line - 1] = related.values[line];
  return v;
}

struct Variant {
  int line;
  int number;
  Values values;
};

struct Case {
  const char* what;
  Values primary;
  int primary_number;
  int nuclear_number;
  Values nuclear_values;
  int opposite_number;
  Values opposite_values;
  std::vector<Variant> variants;  // one for each moving line, bottom first
};

const Case Cases[] = {
    {"all lines 7", {7, 7, 7, 7, 7, 7}, 1, 1, {7, 7, 7, 7, 7, 7}, 2, {8, 8, 8, 8, 8, 8}, {}},
    {"all lines 8", {8, 8, 8, 8, 8, 8}, 2, 2, {8, 8, 8, 8, 8, 8}, 1, {7, 7, 7, 7, 7, 7}, {}},
    {"hexagram 11, no moving line", {7, 7, 7, 8, 8, 8}, 11, 54, {7, 7, 8, 7, 8, 8}, 12, {8, 8, 8, 7, 7, 7}, {}},
    {"hexagram 24 with line 1 moving",
     {9, 8, 8, 8, 8, 8},
     24,
     2,
     {8, 8, 8, 8, 8, 8},
     44,
     {8, 7, 7, 7, 7, 7},
     {{1, 2, {8, 8, 8, 8, 8, 8}}}},
    {"hexagram 63, every line moving",
     {9, 6, 9, 6, 9, 6},
     63,
     64,
     {8, 7, 8, 7, 8, 7},
     64,
     {8, 7, 8, 7, 8, 7},
     {{1, 39, {8, 6, 9, 6, 9, 6}},
      {2, 5, {9, 7, 9, 6, 9, 6}},
      {3, 3, {9, 6, 8, 6, 9, 6}},
      {4, 49, {9, 6, 9, 7, 9, 6}},
      {5, 36, {9, 6, 9, 6, 8, 6}},
      {6, 37, {9, 6, 9, 6, 9, 7}}}},
    {"hexagram 54 with lines 2 and 5 moving",
     {7, 9, 8, 7, 6, 8},
     54,
     63,
     {7, 8, 7, 8, 7, 8},
     53,
     {8, 8, 7, 8, 7, 7},
     {{2, 51, {7, 8, 8, 7, 6, 8}}, {5, 58, {7, 9, 8, 7, 7, 8}}}},
};

TEST(RelatedHexagrams, WorkedCases) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    Cast cast = cast_of(c.primary);
    ASSERT_EQ(cast.primary_number, c.primary_number);

    RelatedHexagram nuclear = ombru::nuclear_hexagram(cast);
    EXPECT_EQ(nuclear.number, c.nuclear_number);
    EXPECT_EQ(values_of(nuclear), c.nuclear_values);
    EXPECT_EQ(core::hexagram_number(nuclear.lower, nuclear.upper), nuclear.number);

    RelatedHexagram opposite = ombru::opposite_hexagram(cast);
    EXPECT_EQ(opposite.number, c.opposite_number);
    EXPECT_EQ(values_of(opposite), c.opposite_values);

    std::vector<Variant> variants;
    for (int line = 1; line <= 6; ++line) {
      if (cast.moving[static_cast<std::size_t>(line)] != 1) continue;
      RelatedHexagram v = ombru::single_line_variant(cast, line);
      variants.push_back({line, v.number, values_of(v)});
      // The variant is built in the evolved side of the record.
      for (std::size_t j = 1; j <= 6; ++j) {
        EXPECT_EQ(cast.evolved[j], v.values[j]);
        EXPECT_EQ(cast.evolved_yang[j], v.values[j] % 2);
      }
    }
    ASSERT_EQ(variants.size(), c.variants.size());
    for (std::size_t i = 0; i < variants.size(); ++i) {
      EXPECT_EQ(variants[i].line, c.variants[i].line);
      EXPECT_EQ(variants[i].number, c.variants[i].number) << "line " << variants[i].line;
      EXPECT_EQ(variants[i].values, c.variants[i].values) << "line " << variants[i].line;
    }

    // Forming the variants leaves the primary side alone, so the nuclear and
    // opposite hexagrams come out the same afterwards.
    EXPECT_EQ(ombru::nuclear_hexagram(cast).number, c.nuclear_number);
    EXPECT_EQ(ombru::opposite_hexagram(cast).number, c.opposite_number);
    EXPECT_EQ(values_of(ombru::opposite_hexagram(cast)), c.opposite_values);
  }
}

// Every one of the 4096 casts: the figures of the nuclear and opposite
// hexagrams show stable lines only, their numbers follow from the lines
// shown, the opposite is never the primary, and a variant differs from the
// primary in its own line alone.
TEST(RelatedHexagrams, PropertiesOverEveryCast) {
  for (int code = 0; code < 4096; ++code) {
    Values primary{};
    for (std::size_t line = 0; line < 6; ++line) primary[line] = 6 + ((code >> (2 * line)) & 3);
    Cast cast = cast_of(primary);
    SCOPED_TRACE(::testing::Message() << "primary " << cast.primary_number << " code " << code);

    auto number_of_lines = [](const core::PerLine& v) {
      auto bit = [&](std::size_t line) { return static_cast<std::int16_t>(v[line] % 2); };
      return core::hexagram_number(core::trigram_index(bit(1), bit(2), bit(3)),
                                   core::trigram_index(bit(4), bit(5), bit(6)));
    };

    RelatedHexagram nuclear = ombru::nuclear_hexagram(cast);
    RelatedHexagram opposite = ombru::opposite_hexagram(cast);
    for (std::size_t line = 1; line <= 6; ++line) {
      EXPECT_TRUE(nuclear.values[line] == 7 || nuclear.values[line] == 8);
      EXPECT_TRUE(opposite.values[line] == 7 || opposite.values[line] == 8);
      EXPECT_NE(opposite.values[line] % 2, cast.primary[line] % 2);
    }
    EXPECT_EQ(nuclear.number, number_of_lines(nuclear.values));
    EXPECT_EQ(opposite.number, number_of_lines(opposite.values));
    EXPECT_EQ(opposite.lower, 7 - cast.lower);
    EXPECT_EQ(opposite.upper, 7 - cast.upper);
    EXPECT_NE(opposite.number, cast.primary_number);
    // The nuclear lower trigram is the primary's lines 2-4, its upper 3-5.
    EXPECT_EQ(nuclear.values[4], nuclear.values[2]);
    EXPECT_EQ(nuclear.values[5], nuclear.values[3]);

    for (int i = 1; i <= 6; ++i) {
      if (cast.moving[static_cast<std::size_t>(i)] != 1) continue;
      RelatedHexagram v = ombru::single_line_variant(cast, i);
      EXPECT_EQ(v.number, number_of_lines(v.values));
      for (std::size_t line = 1; line <= 6; ++line) {
        if (static_cast<int>(line) == i) {
          EXPECT_EQ(v.values[line], cast.primary[line] == 6 ? 7 : 8);
        } else {
          EXPECT_EQ(v.values[line], cast.primary[line]);
        }
      }
    }
  }
}

}  // namespace
