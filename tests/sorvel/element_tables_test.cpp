// The five-element tables: groups, interaction words, verdicts and the
// element of each line place.

#include "sorvel/element_tables.h"

#include <array>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "sorvel/decision_state.h"

using namespace sorvel;

namespace {

std::int16_t hexagram_of(const std::array<std::int16_t, 7>& yang) {
  return core::hexagram_number(core::trigram_index(yang[1], yang[2], yang[3]),
                               core::trigram_index(yang[4], yang[5], yang[6]));
}

TEST(GroupTable, EveryHexagramInOneGroupOfEight) {
  std::array<int, 9> members{};
  for (int h = 1; h <= 64; ++h) {
    int group = GroupTable[h];
    ASSERT_GE(group, 1) << "hexagram " << h;
    ASSERT_LE(group, 8) << "hexagram " << h;
    ++members[static_cast<std::size_t>(group)];
  }
  for (int group = 1; group <= 8; ++group) EXPECT_EQ(members[static_cast<std::size_t>(group)], 8) << "group " << group;
}

// Each trigram doubled opens a family of eight: lines 1 to 5 are changed one
// after the other, then line 4 goes back, then the lower trigram goes back.
// The group of a hexagram is its place in its family.
TEST(GroupTable, GroupIsThePlaceInTheFamilyOfItsDoubledTrigram) {
  std::set<int> seen;
  for (core::TrigramIndex trigram = 0; trigram < 8; ++trigram) {
    core::TrigramBits bits = core::trigram_bits(trigram);
    std::array<std::int16_t, 7> yang{0, bits.bottom, bits.middle, bits.top, bits.bottom, bits.middle, bits.top};
    std::array<std::int16_t, 9> family{};
    family[1] = hexagram_of(yang);
    for (std::size_t line = 1; line <= 5; ++line) {
      yang[line] = static_cast<std::int16_t>(1 - yang[line]);
      family[line + 1] = hexagram_of(yang);
    }
    yang[4] = static_cast<std::int16_t>(1 - yang[4]);
    family[7] = hexagram_of(yang);
    yang[1] = bits.bottom;
    yang[2] = bits.middle;
    yang[3] = bits.top;
    family[8] = hexagram_of(yang);
    for (int place = 1; place <= 8; ++place) {
      int h = family[static_cast<std::size_t>(place)];
      EXPECT_EQ(GroupTable[h], place) << "hexagram " << h << " in the family of trigram " << trigram;
      seen.insert(h);
    }
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(RulingLineTable, RulingLinesOfKnownHexagrams) {
  EXPECT_EQ(RulingLineTable[GroupTable[1]], 6);   // Heaven, upper trigram
  EXPECT_EQ(RulingLineTable[GroupTable[2]], 6);   // Earth, the same group
  EXPECT_EQ(RulingLineTable[GroupTable[44]], 1);  // group 2
  EXPECT_EQ(RulingLineTable[GroupTable[35]], 4);  // group 7
  EXPECT_EQ(RulingLineTable[GroupTable[14]], 3);  // group 8
}

TEST(InteractionTable, EachRowIsTheWordListTurnedOneStep) {
  const std::array<std::string, 5> words{"Increases", "Supports", "Destroys", "Exhausts", "Weakens"};
  for (ElementIndex transformer = 0; transformer < 5; ++transformer) {
    for (ElementIndex subject = 0; subject < 5; ++subject) {
      auto d = static_cast<std::size_t>((subject - transformer + 5) % 5);
      std::string expected = words[d];
      expected.resize(10, ' ');
      EXPECT_EQ(interaction_word(transformer, subject), expected)
          << element_name(transformer) << " on " << element_name(subject);
    }
  }
  // The cycle: each element supports the next, and WATER supports WOOD.
  EXPECT_EQ(interaction_word(WATER, WOOD), "Supports  ");
  EXPECT_EQ(interaction_word(EARTH, WATER), "Destroys  ");
}

TEST(Verdict, FollowsTheDistanceAroundTheCycle) {
  const std::array<std::string_view, 5> by_distance{"YES", "YES", "NO", "NO", "MAY-BE"};
  for (ElementIndex transformer = 0; transformer < 5; ++transformer) {
    for (ElementIndex subject = 0; subject < 5; ++subject) {
      auto d = static_cast<std::size_t>((subject - transformer + 5) % 5);
      EXPECT_EQ(verdict_of(interaction_word(transformer, subject)), by_distance[d]);
    }
  }
  EXPECT_EQ(verdict_cell("NO"), "NO      ");
  EXPECT_EQ(verdict_cell("MAY-BE"), "MAY-BE  ");
}

TEST(LineElement, LowerLinesReadTheLowerTrigramUpperLinesTheUpperOne) {
  struct Case {
    int line;
    core::TrigramIndex lower, upper;
    ElementIndex expected;
  };
  // Lower and upper trigrams differ in every case, and the rows that a
  // reduced line number or the wrong trigram would read give other elements.
  const Case cases[] = {
      {6, 7, 7, EARTH},  // Heaven over Heaven, the ruling line of hexagram 1
      {1, 7, 0, WATER},  // row 1, Heaven (not Earth: EARTH)
      {1, 6, 7, EARTH},  // row 1, Wind: line 1 of hexagram 44
      {3, 4, 1, METAL},  // row 3, Mountain (not Thunder: EARTH)
      {4, 0, 3, WATER},  // row 4, Lake (not Earth: EARTH; not row 1: FIRE)
      {5, 7, 0, WATER},  // row 5, Earth (not Heaven: METAL; not row 2: FIRE)
      {6, 2, 4, WOOD},   // row 6, Mountain (not Water: WATER; not row 3: METAL)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line_element(c.line, c.lower, c.upper), c.expected)
        << "line " << c.line << " of lower " << c.lower << ", upper " << c.upper;
  }
}

TEST(LineElementTable, EveryLineOfEveryTrigram) {
  // Rows are lines 1 to 6, columns the trigrams Earth, Thunder, Water, Lake,
  // Mountain, Fire, Wind, Heaven.
  const ElementIndex expected[6][8] = {
      {EARTH, WATER, WOOD, FIRE, EARTH, WOOD, EARTH, WATER},   {FIRE, WOOD, EARTH, WOOD, FIRE, EARTH, WATER, WOOD},
      {WOOD, EARTH, FIRE, EARTH, METAL, WATER, METAL, EARTH},  {EARTH, FIRE, METAL, WATER, EARTH, METAL, EARTH, FIRE},
      {WATER, METAL, EARTH, METAL, WATER, EARTH, FIRE, METAL}, {METAL, EARTH, WATER, EARTH, WOOD, FIRE, WOOD, EARTH},
  };
  for (int line = 1; line <= 6; ++line) {
    for (core::TrigramIndex trigram = 0; trigram < 8; ++trigram) {
      EXPECT_EQ(element_name(LineElementTable[line][static_cast<std::size_t>(trigram)]),
                element_name(expected[line - 1][trigram]))
          << "line " << line << " of " << core::TrigramNames[static_cast<std::size_t>(trigram)].view();
    }
  }
}

TEST(FixedTexts, PrintedAtFullWidth) {
  EXPECT_EQ(element_name(WOOD), "WOOD  ");
  EXPECT_EQ(SeasonNames[5].view(), "WINTER     ");
  EXPECT_EQ(SeasonNames[3].view(), "LATE SUMMER");
  EXPECT_EQ(OrdinalWords[1].view(), "first   ");
  EXPECT_EQ(REINFORCED_PHRASE.view(), "and was reinforced ");
}

}  // namespace
