// One typed answer line: the editor that echoes it into the screen while it
// is typed, and the rules that judge it once Enter ends it. The Console's
// prompts read their answers through these; the tests and the fuzzers use
// the rules directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace console {

// The longest answer a prompt takes; a key typed beyond it rings the bell.
inline constexpr std::size_t MAX_ANSWER = 255;

// The typed answer together with the cells its characters were echoed to.
// Echoing follows the writing rule, so the answer can wrap and scroll; the
// cells move up with the scroll window. The answer starts at the cursor.
class AnswerEditor {
 public:
  explicit AnswerEditor(Screen& screen);

  const std::string& text() const { return text_; }

  // Inserts the character at the edit point; false (nothing changes) when
  // the answer already holds MAX_ANSWER characters.
  bool insert(char c);
  void erase_before();     // Backspace
  void erase_at_cursor();  // Delete
  void left();
  void right();
  void home();
  void end();

 private:
  struct Cell {
    int row;
    int column;
  };

  void erase_at(std::size_t at);
  void redraw_from(std::size_t from);
  void place_cursor_at_end(std::size_t count);
  void place_cursor();
  void follow_scrolls();

  Screen& screen_;
  Cell start_;
  bool start_wrap_;
  std::uint64_t scrolls_;
  std::string text_;
  std::vector<Cell> cells_;
  std::size_t edit_ = 0;
};

// Both rules return false for an answer the console asks again.

// Leading blanks are dropped. A text opened by a double quote runs to the
// closing quote (only blanks may follow); any other text may hold no comma
// and loses its trailing blanks.
bool parse_text_answer(std::string_view line, std::string& answer);

enum class NumberParse { Ok, Unreadable, Overflow };
// Blanks around, an optional sign, digits with at most one point, rounded
// to a whole number; an empty line reads as 0.
NumberParse parse_number_answer(std::string_view line, std::int16_t& value);

}  // namespace console
