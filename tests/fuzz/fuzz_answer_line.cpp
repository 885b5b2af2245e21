// Any bytes as an answer line: the text and number rules, and the same
// bytes typed at both kinds of prompt.

#include <string>
#include <string_view>

#include "console/console.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);

  std::string answer;
  if (console::parse_text_answer(line, answer)) {
    if (!answer.empty() && line.find('"') == std::string_view::npos) {
      if (answer.front() == ' ' || answer.front() == '\t') fuzz::fail("text answer keeps a leading blank");
      if (answer.back() == ' ') fuzz::fail("text answer keeps a trailing blank");
      if (answer.find(',') != std::string::npos) fuzz::fail("unquoted text answer holds a comma");
    }
    if (answer.size() > line.size()) fuzz::fail("text answer longer than its line");
  }

  std::int16_t value = 0;
  if (console::parse_number_answer(line, value) == console::NumberParse::Ok) {
    std::int16_t again = 1;
    std::string printed = console::Console::format_number(value);
    if (console::parse_number_answer(printed, again) != console::NumberParse::Ok || again != value)
      fuzz::fail("a number does not read back from its printed form");
  }

  // Typed at a prompt (stay_on_row both ways) from a row near the bottom,
  // where echo wraps and scrolls; the console re-asks until the keys run out.
  for (bool stay : {false, true}) {
    fuzz::CheckingTerminal term(data, size);
    console::Console con(term);
    con.locate(24, 60);
    try {
      for (;;) {
        std::string text = con.prompt_text("? ", stay);
        if (text.size() > console::MAX_ANSWER) fuzz::fail("answer longer than 255 characters");
        con.prompt_number("# ", stay);
      }
    } catch (const console::ProgramExit&) {
    }
  }
  return 0;
}
