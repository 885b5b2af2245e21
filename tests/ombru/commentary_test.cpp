// The commentary texts (lengths, the trigram images they name), the checks
// that stop the build on a faulty commentary file, and the block printer.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "commentary.h"
#include "commentary_source.h"
#include "commentary_store.h"
#include "golden.h"

using console::Console;
using console::MemoryTerminal;
using testing_support::picture_row;
using testing_support::run_on;

namespace {

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ombru::CommentaryText commentary_file() {
  return ombru::parse_commentary_text(file_text(OMBRU_COMMENTARY_FILE), "commentary.txt");
}

TEST(CommentaryTexts, EveryEntryHasFiveLinesOfThirteenToSeventyNineCharacters) {
  ombru::CommentaryText commentary = commentary_file();
  ASSERT_EQ(commentary.error, "");
  ASSERT_EQ(commentary.entries.size(), 64u);
  for (int n = 1; n <= 64; ++n) {
    for (int k = 1; k <= 5; ++k) {
      const std::string& text = commentary.entries[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)];
      EXPECT_GE(text.size(), 13u) << "hexagram " << n << " line " << k;
      EXPECT_LE(text.size(), 79u) << "hexagram " << n << " line " << k;
      // The compiled store holds the same text, padded to a whole row.
      std::string_view stored = ombru::commentary_line(n, k);
      ASSERT_EQ(stored.size(), 80u);
      EXPECT_EQ(stored.substr(0, text.size()), text) << "hexagram " << n << " line " << k;
      EXPECT_EQ(stored.substr(text.size()), std::string(80 - text.size(), ' '));
    }
  }
}

TEST(CommentaryTexts, HexagramOneReadsAsGiven) {
  const char* lines[5] = {
      "The yang (heaven) power is now at its peak & available to be used. Fortune &",
      "prosperity will be realised. But hidden in the extreme yang is the shadow of",
      "the yin. Therefore take heed & be prepared for the unexpected & accidental. A",
      "wise person makes himself strong by eliminating all activities which are",
      "degrading. He makes proper use of his energy.",
  };
  for (int k = 1; k <= 5; ++k) {
    std::string padded = lines[k - 1];
    padded.resize(80, ' ');
    EXPECT_EQ(ombru::commentary_line(1, k), padded);
  }
}

// Where a text names two trigram images with "above"/"over" or
// "below"/"under" between them, the ones that are not hexagram n's own
// trigrams in the right order (upper above lower), as quoted phrases.
std::vector<std::string> misplaced_images(int n, const std::string& text, int& pairs_found) {
  const char* images[8] = {"earth", "thunder", "water", "lake", "mountain", "fire", "wind", "heaven"};
  auto image_index = [&](std::string word) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < 8; ++i) {
      if (word == images[i]) return i;
    }
    return -1;
  };
  static const std::string image = "(earth|thunder|water|lake|mountain|fire|wind|heaven)";
  static const std::regex pattern(
      "\\b(?:the\\s+)?" + image + "\\s+(above|over|below|under)\\s+(?:the\\s+)?" + image + "\\b",
      std::regex::icase);
  core::TrigramPair own = core::find_trigrams(static_cast<std::int16_t>(n));
  std::vector<std::string> wrong;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    std::string relation = m[2].str();
    for (char& c : relation) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool first_is_upper = relation == "above" || relation == "over";
    int upper = image_index(m[first_is_upper ? 1 : 3].str());
    int lower = image_index(m[first_is_upper ? 3 : 1].str());
    if (upper != own.upper || lower != own.lower) wrong.push_back(m.str());
    ++pairs_found;
  }
  return wrong;
}

TEST(CommentaryTexts, TrigramImagesAgreeWithTheHexagramTable) {
  ombru::CommentaryText commentary = commentary_file();
  ASSERT_EQ(commentary.error, "");
  int pairs_found = 0;
  for (int n = 1; n <= 64; ++n) {
    std::string text;
    for (const std::string& line : commentary.entries[static_cast<std::size_t>(n - 1)]) text += line + " ";
    EXPECT_EQ(misplaced_images(n, text, pairs_found), std::vector<std::string>{}) << "hexagram " << n;
  }
  EXPECT_GT(pairs_found, 0);
}

TEST(CommentaryTexts, TheImageCheckTellsRightFromWrong) {
  struct Case {
    int n;
    const char* text;
    std::vector<std::string> wrong;
  };
  const Case cases[] = {
      {63, "Water above fire: the pot boils.", {}},
      {63, "Fire below the water, and the water over\nthe fire.", {}},
      {63, "Fire above water: wrong way round.", {"Fire above water"}},
      {3, "The thunder under the water, heaven over earth.", {"heaven over earth"}},
      {3, "water under THUNDER", {"water under THUNDER"}},
      {29, "Water above water; the water flows on.", {}},
      {11, "The water flows above the earth.", {}},  // "flows" stands between them: no pair
  };
  for (const Case& c : cases) {
    int pairs = 0;
    std::string text = c.text;
    for (char& ch : text) ch = ch == '\n' ? ' ' : ch;
    EXPECT_EQ(misplaced_images(c.n, text, pairs), c.wrong) << c.text;
  }
}

// A commentary file with the first two entries sound and a tail to vary.
std::string entry(int n, const std::string& name, int lines, std::size_t length = 40) {
  std::string text = "== " + std::to_string(n) + " " + name + "\n";
  for (int k = 0; k < lines; ++k) text += std::string(length, static_cast<char>('a' + k)) + "\n";
  return text;
}

std::string sound_file() {
  std::string text = "# comment\n";
  for (int n = 1; n <= 64; ++n) {
    std::string name(core::HexagramNames[n].view());
    name.erase(name.find_last_not_of(' ') + 1);
    text += entry(n, name, 5) + "\n";
  }
  return text;
}

TEST(CommentaryFile, ASoundFileGivesSixtyFourEntries) {
  ombru::CommentaryText parsed = ombru::parse_commentary_text(sound_file(), "c.txt");
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.entries.size(), 64u);
  // Lines are kept as written, trailing blanks included.
  std::string with_blank = sound_file();
  std::size_t at = with_blank.find("\n", with_blank.find("== 2 Earth (Receptivity)") + 25);
  ASSERT_NE(at, std::string::npos);
  // A char inserted and strings built by append: GCC 12 at -O2 reports a
  // false -Wrestrict on insert(at, " ") and on operator+ here.
  with_blank.insert(at, 1, ' ');
  parsed = ombru::parse_commentary_text(with_blank, "c.txt");
  ASSERT_EQ(parsed.error, "");
  const std::string padded = std::string(40, 'a').append(" ");
  EXPECT_EQ(parsed.entries[1][0], padded);
  std::string source = ombru::commentary_store_source(parsed);
  EXPECT_NE(source.find(std::string("\"").append(padded).append("\"")), std::string::npos);
}

TEST(CommentaryFile, FaultsAreReportedWithTheirPlace) {
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  const std::string base = sound_file();
  const std::string ten = entry(10, "Stepping Carefully", 5);
  struct Fault {
    const char* what;
    std::string text;
    std::string message;  // a part of the expected message
  };
  const Fault faults[] = {
      {"an entry with four lines", replace(base, ten, entry(10, "Stepping Carefully", 4)),
       "c.txt:65: the entry for hexagram 10 has 4 lines; every entry needs exactly 5"},
      {"an entry with six lines", replace(base, ten, entry(10, "Stepping Carefully", 6)),
       "c.txt:71: the entry for hexagram 10 has more than 5 lines"},
      {"a missing entry", replace(base, ten, ""), "expected the heading of hexagram 10 (\"== 10 Stepping Carefully\"), found \"== 11 Peace & Harmony\""},
      {"entries after the last one missing", base.substr(0, base.find("== 64 ")),
       "the entries end after hexagram 63; the entry for hexagram 64 (Unfinished) and those after it are missing"},
      {"a line of 12 characters", replace(base, ten, entry(10, "Stepping Carefully", 5, 12)),
       "c.txt:66: line 1 of hexagram 10 is 12 characters long; lines hold 13 to 79 characters"},
      {"a line of 80 characters", replace(base, ten, entry(10, "Stepping Carefully", 5, 80)),
       "line 1 of hexagram 10 is 80 characters long"},
      {"a misnamed entry", replace(base, "== 10 Stepping Carefully", "== 10 Treading"),
       "c.txt:65: hexagram 10 is named \"Stepping Carefully\", the heading says \"Treading\""},
      {"a tab in a line", replace(base, std::string(40, 'c'), "ccc\tccccccccccccc"), "not printable ASCII"},
      {"text before the first heading", "stray text\n" + base, "c.txt:1: text before the first heading"},
      {"an empty file", "", "the entry for hexagram 1 (Heaven (Creativity)) and those after it are missing"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    ombru::CommentaryText parsed = ombru::parse_commentary_text(fault.text, "c.txt");
    EXPECT_NE(parsed.error.find(fault.message), std::string::npos) << parsed.error;
  }
}

// The build tool itself: a faulty file makes it fail with the message and
// write no source, so the build stops there.
TEST(CommentaryFile, TheBuildToolStopsOnAFaultyFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(OMBRU_TEST_SCRATCH_DIR) / "commentary_tool_test";
  fs::create_directories(dir);
  const fs::path input = dir / "commentary.txt";
  const fs::path output = dir / "store.cpp";
  fs::remove(output);

  std::string faulty = sound_file();
  faulty.erase(faulty.find("== 64 "));
  std::ofstream(input, std::ios::binary) << faulty;
  std::string command = std::string("\"") + OMBRU_COMMENTARY_TOOL + "\" \"" + input.string() + "\" \"" +
                        output.string() + "\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string message;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) message += buffer;
  int status = pclose(pipe);
  EXPECT_NE(status, 0);
  EXPECT_NE(message.find("commentary.txt:"), std::string::npos) << message;
  EXPECT_NE(message.find("hexagram 64 (Unfinished)"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(output));

  std::ofstream(input, std::ios::binary) << sound_file();
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::exists(output));
}

TEST(CommentaryBlock, PlainAndColonFormsTakeSixRowsEach) {
  MemoryTerminal term;
  term.snap("blocks");
  run_on(term, [](Console& con) {
    con.clear_screen();
    ombru::show_commentary(con, 1, ombru::CommentaryForm::Plain);
    ombru::show_commentary(con, 17, ombru::CommentaryForm::Colon);
    con.print_text("next");
    con.wait_any_key();
  });
  ASSERT_EQ(term.snapshots().size(), 1u);
  const std::string& picture = term.snapshots()[0].picture;
  EXPECT_EQ(picture_row(picture, 1), "COMMENTARY FOR HEXAGRAM  1 " + std::string(53, ' '));
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(picture_row(picture, 1 + k), std::string(ombru::commentary_line(1, k)));
  EXPECT_EQ(picture_row(picture, 7), "COMMENTARY FOR HEXAGRAM  17 :" + std::string(51, ' '));
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(picture_row(picture, 7 + k), std::string(ombru::commentary_line(17, k)));
  EXPECT_EQ(picture_row(picture, 13).substr(0, 5), "next ");
}

}  // namespace
