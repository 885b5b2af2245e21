// The quick-start primer: its pages as whole screens, and the tables of
// pages 2 and 3 read back from the screen and checked cell by cell.

#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "sorvel/element_tables.h"
#include "sorvel/run.h"
#include "tests/sorvel/sorvel_keys.h"
#include "tests/support/golden.h"
#include "tests/support/key_script.h"

using console::MemoryTerminal;
using key_script::answer;
using key_script::enter;
using key_script::text;
using testing_support::picture_row;
using testing_support::run_on;

namespace {

// From start-up through "?" to the first guidance page after the primer.
std::vector<console::Snapshot> primer_screens() {
  MemoryTerminal term;
  term.set_clock(1234.56);
  term.type(enter()).type(answer("?"));
  term.snap("page 1, the ideas").type(enter());
  term.snap("page 2, the elements").type(enter());
  term.snap("page 3, the groups").type(enter());
  term.snap("page 4, what is a hexagram").type(text(" "));
  term.snap("notice").type(text(" "));
  term.snap("disclaimer").type(enter());
  term.snap("guidance after the primer");
  EXPECT_EQ(run_on(term, sorvel::run), 99);
  return term.snapshots();
}

TEST(Primer, Pages) {
  auto snaps = primer_screens();
  ASSERT_EQ(snaps.size(), 7u);
  EXPECT_EQ(picture_row(snaps[3].picture, 1).substr(26, 20), "WHAT IS A HEXAGRAM ?");
  EXPECT_EQ(picture_row(snaps[6].picture, 2).substr(10, 40), "HERE IS HOW YOU CAN CONSULT THE I CHING:");
  // The explainer, notice and disclaimer are the shared screens and have
  // golden files of their own; the primer's own pages are kept here.
  snaps.resize(3);
  testing_support::expect_golden("sorvel_primer", snaps);
}

TEST(Primer, GroupTableOnPageThreeAgreesWithTheGroups) {
  auto snaps = primer_screens();
  ASSERT_GE(snaps.size(), 3u);
  const std::string& page = snaps[2].picture;
  std::set<int> seen;
  for (int row = 8; row <= 15; ++row) {
    std::string text = picture_row(page, row);
    ASSERT_EQ(text.substr(0, 18), "   Hexagram :     ") << "row " << row;
    for (int group = 1; group <= 8; ++group) {
      // Numbers stand left-aligned in columns 19, 23, ..., 47.
      std::string cell = text.substr(static_cast<std::size_t>(18 + 4 * (group - 1)), group < 8 ? 4 : 2);
      int hexagram = std::stoi(cell);
      EXPECT_EQ(std::to_string(hexagram), cell.substr(0, cell.find(' '))) << "row " << row;
      EXPECT_EQ(sorvel::GroupTable[hexagram], group) << "hexagram " << hexagram << " on row " << row;
      EXPECT_TRUE(seen.insert(hexagram).second) << "hexagram " << hexagram << " twice";
    }
    EXPECT_EQ(text.substr(48), std::string(32, ' ')) << "row " << row << " is 45 characters after 3 blanks";
  }
  EXPECT_EQ(seen.size(), 64u);

  // The ruling line of each group 1 to 8.
  const int ruling_lines[] = {6, 1, 2, 3, 4, 5, 4, 3};
  std::istringstream ruling(picture_row(page, 21).substr(17));
  for (int group = 1; group <= 8; ++group) {
    int line = 0;
    ruling >> line;
    EXPECT_EQ(line, ruling_lines[group - 1]) << "group " << group;
  }
}

TEST(Primer, WaterExamplesOnPageTwoAreTheWaterColumn) {
  auto snaps = primer_screens();
  ASSERT_GE(snaps.size(), 2u);
  // What each element as Transformer does to Water, rows 16 to 20.
  const std::pair<std::string, std::string> expected[] = {
      {"WEAKENED", "Wood"},   {"EXHAUSTED", "Fire"},  {"DESTROYED", "Earth"},
      {"SUPPORTED", "Metal"}, {"INCREASED", "Water"},
  };
  for (int row = 16; row <= 20; ++row) {
    std::string text = picture_row(snaps[1].picture, row);
    ASSERT_EQ(text.substr(0, 10), "        ..") << "row " << row;
    std::string participle = text.substr(10, text.find(' ', 10) - 10);
    const std::string lead = "by a Transformer whose element is ";
    ASSERT_EQ(text.substr(21, lead.size()), lead) << "row " << row;
    std::size_t start = 21 + lead.size();
    std::string element = text.substr(start, text.find_first_of(",.", start) - start);
    const auto& [word, transformer] = expected[row - 16];
    EXPECT_EQ(participle, word) << "row " << row;
    EXPECT_EQ(element, transformer) << "row " << row;
  }
}

}  // namespace
