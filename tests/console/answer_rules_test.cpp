// How a typed answer line is read as text or as a number.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/answer_line.h"
#include "console/console.h"

using console::NumberParse;

namespace {

// Blanks around an answer are dropped and a comma outside quotes refuses the line. Quotes count
// only at the start: they protect commas and blanks inside, may be left open, and allow nothing
// but blanks after the closing one.
TEST(TextAnswer, TrimmingQuotesAndCommas) {
  struct Case {
    std::string line;
    bool ok;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"  yes  ", true, "yes"},
      {"\t yes", true, "yes"},
      {"", true, ""},
      {"   ", true, ""},
      {"yes, and more", false, ""},
      {",", false, ""},
      {"\"a, b\"", true, "a, b"},
      {"  \"quoted\"   ", true, "quoted"},
      {"\"quoted\" x", false, ""},
      {"\"open to the end  ", true, "open to the end  "},
      {"\"\"", true, ""},
      {"it's \"fine\"", true, "it's \"fine\""},
      {"?", true, "?"},
  };
  for (const auto& c : cases) {
    // The marker differs from every expected answer, so accepting an empty line without storing ""
    // would be noticed.
    std::string answer = "unchanged";
    bool ok = console::parse_text_answer(c.line, answer);
    EXPECT_EQ(ok, c.ok) << "[" << c.line << "]";
    if (c.ok) {
      EXPECT_EQ(answer, c.answer) << "[" << c.line << "]";
    }
  }
}

TEST(NumberAnswer, SignsFractionsAndRanges) {
  struct Case {
    std::string line;
    NumberParse result;
    int value;
  };
  const std::vector<Case> cases = {
      {"", NumberParse::Ok, 0},
      {"    ", NumberParse::Ok, 0},
      {" 12 ", NumberParse::Ok, 12},
      {"-1", NumberParse::Ok, -1},
      {"+5", NumberParse::Ok, 5},
      {"2.6", NumberParse::Ok, 3},
      {"2.4", NumberParse::Ok, 2},
      {"-2.6", NumberParse::Ok, -3},
      {".7", NumberParse::Ok, 1},
      {"3.", NumberParse::Ok, 3},
      {"007", NumberParse::Ok, 7},
      {"32767", NumberParse::Ok, 32767},
      {"-32768", NumberParse::Ok, -32768},
      {"32768", NumberParse::Overflow, 0},
      {"-32769", NumberParse::Overflow, 0},
      {"32767.5", NumberParse::Overflow, 0},
      {"99999999999999999999999", NumberParse::Overflow, 0},
      {"abc", NumberParse::Unreadable, 0},
      {"1,2", NumberParse::Unreadable, 0},
      {"1 2", NumberParse::Unreadable, 0},
      {"12x", NumberParse::Unreadable, 0},
      {"-", NumberParse::Unreadable, 0},
      {".", NumberParse::Unreadable, 0},
      {"1.2.3", NumberParse::Unreadable, 0},
      {"--1", NumberParse::Unreadable, 0},
  };
  for (const auto& c : cases) {
    // No case expects -999, so a parser that reports Ok without storing a value fails.
    std::int16_t value = -999;
    EXPECT_EQ(console::parse_number_answer(c.line, value), c.result) << "[" << c.line << "]";
    // For refused lines the table's 0 is only a filler; what happens to value then is left open.
    if (c.result == NumberParse::Ok) {
      EXPECT_EQ(value, c.value) << "[" << c.line << "]";
    }
  }
}

}  // namespace
