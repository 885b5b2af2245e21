// The commentary texts (lengths, the trigram images they name), the checks
// that stop the build on a faulty commentary file, and the block printer.

#include "ombru/commentary.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ombru/commentary_source.h"
#include "ombru/commentary_store.h"
#include "tests/support/golden.h"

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

// Lines are broken by hand, so a line can stop short with room for the next
// word, or end in a stray blank; entry 1 keeps its own breaks as given.
TEST(CommentaryTexts, LinesAreFilledAsFarAsTheNextWordAllows) {
  ombru::CommentaryText commentary = commentary_file();
  ASSERT_EQ(commentary.error, "");
  for (std::size_t entry = 1; entry < commentary.entries.size(); ++entry) {
    const auto& lines = commentary.entries[entry];
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::string& line = lines[k];
      EXPECT_NE(line.back(), ' ') << "hexagram " << entry + 1 << " line " << k + 1 << " ends in a blank";
      if (k + 1 == lines.size()) continue;
      const std::string& next = lines[k + 1];
      const std::size_t next_word = next.find(' ') == std::string::npos ? next.size() : next.find(' ');
      EXPECT_GT(line.size() + 1 + next_word, 79u)
          << "hexagram " << entry + 1 << " line " << k + 1 << " has room for \"" << next.substr(0, next_word) << "\"";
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

// The image word of each trigram, by the name the program gives it.
struct TrigramImage {
  std::string_view name;
  const char* image;
};
constexpr TrigramImage TRIGRAM_IMAGES[] = {
    {"Heaven", "heaven"},     {"Earth", "earth"}, {"Thunder", "thunder"}, {"Water", "water"},
    {"Mountain", "mountain"}, {"Wind", "wind"},   {"Fire", "fire"},       {"Lake", "lake"},
};
const std::string IMAGE_WORD = "(heaven|earth|thunder|water|mountain|wind|fire|lake)";

std::string lower_case(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

std::string image_of(core::TrigramIndex trigram) {
  std::string_view name = core::TrigramNames[static_cast<std::size_t>(trigram)].view();
  name = name.substr(0, name.find_last_not_of(' ') + 1);
  for (const TrigramImage& entry : TRIGRAM_IMAGES) {
    if (entry.name == name) return entry.image;
  }
  ADD_FAILURE() << "no image word for the trigram \"" << name << "\"";
  return {};
}

// The images of hexagram n's upper and lower trigram, read from HexagramTable.
struct OwnImages {
  std::string upper;
  std::string lower;
};
OwnImages own_images(int n) {
  for (core::TrigramIndex lower = 0; lower < 8; ++lower) {
    for (core::TrigramIndex upper = 0; upper < 8; ++upper) {
      if (core::HexagramTable[static_cast<std::size_t>(lower)][static_cast<std::size_t>(upper)] == n) {
        return {image_of(upper), image_of(lower)};
      }
    }
  }
  ADD_FAILURE() << "hexagram " << n << " is not in the table";
  return {};
}

// Where a text names two trigram images with "above"/"over" or
// "below"/"under" between them, the ones that are not hexagram n's own
// trigrams in the right order (upper above lower), as quoted phrases.
std::vector<std::string> misplaced_images(int n, const std::string& text) {
  static const std::regex pattern(
      "\\b(?:the\\s+)?" + IMAGE_WORD + "\\s+(above|over|below|under)\\s+(?:the\\s+)?" + IMAGE_WORD + "\\b",
      std::regex::icase);
  const OwnImages own = own_images(n);
  std::vector<std::string> wrong;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    std::string relation = lower_case(m[2].str());
    bool first_is_upper = relation == "above" || relation == "over";
    std::string upper = lower_case(m[first_is_upper ? 1 : 3].str());
    std::string lower = lower_case(m[first_is_upper ? 3 : 1].str());
    if (upper != own.upper || lower != own.lower) wrong.push_back(m.str());
  }
  return wrong;
}

// Every entry from 2 on names its own image, "<Upper> above <lower>" with
// the doubled trigrams written the same way ("Water above water"), and no
// entry names a pair of images that belongs to another hexagram. A
// commentary that sits under the wrong hexagram fails here.
TEST(CommentaryTexts, EveryEntryNamesTheImageOfItsOwnTrigrams) {
  static const std::regex image_phrase(
      std::string("\\b").append(IMAGE_WORD).append("\\s+above\\s+").append(IMAGE_WORD).append("\\b"),
      std::regex::icase);
  ombru::CommentaryText commentary = commentary_file();
  ASSERT_EQ(commentary.error, "");
  ASSERT_EQ(commentary.entries.size(), 64u);
  for (int n = 1; n <= 64; ++n) {
    std::string text;
    for (const std::string& line : commentary.entries[static_cast<std::size_t>(n - 1)]) {
      text.append(line).append(" ");
    }
    EXPECT_EQ(misplaced_images(n, text), std::vector<std::string>{}) << "hexagram " << n;
    if (n == 1) continue;  // the given text of hexagram 1 speaks of heaven alone
    std::smatch image;
    if (!std::regex_search(text, image, image_phrase)) {
      ADD_FAILURE() << "hexagram " << n << " names no image \"<Upper> above <lower>\"";
      continue;
    }
    const OwnImages own = own_images(n);
    EXPECT_EQ(lower_case(image[1].str()), own.upper) << "hexagram " << n << ": " << image.str();
    EXPECT_EQ(lower_case(image[2].str()), own.lower) << "hexagram " << n << ": " << image.str();
  }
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
    std::string text = c.text;
    for (char& ch : text) ch = ch == '\n' ? ' ' : ch;
    EXPECT_EQ(misplaced_images(c.n, text), c.wrong) << c.text;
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
  std::size_t at = with_blank.find('\n', with_blank.find("== 2 Earth (Receptivity)") + 25);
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
      {"a missing entry", replace(base, ten, ""),
       "expected the heading of hexagram 10 (\"== 10 Stepping Carefully\"), found \"== 11 Peace & Harmony\""},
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
  std::string command =
      std::string("\"") + OMBRU_COMMENTARY_TOOL + "\" \"" + input.string() + "\" \"" + output.string() + "\" 2>&1";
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
