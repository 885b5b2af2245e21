// The text console every screen is built from: print and prompt rules, key
// waits, the bell and the random numbers, over the 80 x 25 Screen model.
// Texts are byte strings in code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/answer_line.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace console {

// The upper half block as a character of a text.
inline constexpr char HALF_BLOCK = static_cast<char>(HALF_BLOCK_CODE);

// Where the cursor goes when Enter ends an answer.
enum class AfterAnswer {
  NextRow,    // column 1 of the next row (a newline, which may scroll)
  StayOnRow,  // right behind the typed answer, so a remark can follow it
};

class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  // Blanks every cell and puts the cursor on row 1, column 1.
  void clear_screen();
  // Moves the cursor to a row (1-25) and column (1-80) without writing.
  void locate(int row, int column);
  // The row the next character lands on (a pending wrap counts as the next row).
  int cursor_row() const;

  // Writes the text, first moving to a new row when it does not fit on this one.
  void print_text(std::string_view text);
  // print_text, then the end of the row.
  void print_line(std::string_view text = "");
  // A number with its sign place ("-" or a blank) and one blank behind it.
  static std::string format_number(std::int16_t n);
  // Blanks to the next print zone start on this row, or a new row when past the last zone.
  void next_zone();
  // Writes n blanks (n modulo the row width; none for negative n).
  void print_spaces(int n);
  // A text of n blanks (empty for negative n).
  static std::string spaces(int n);

  // Writes the prompt and reads an answer line until it is an acceptable text.
  std::string prompt_text(std::string_view prompt, AfterAnswer after);
  // Writes the prompt and reads an answer line until it is a whole number in 16 bits.
  std::int16_t prompt_number(std::string_view prompt, AfterAnswer after);
  // Waits for one key of any kind; Ctrl+C or a lost terminal ends the program.
  void wait_any_key();
  // Shows the screen and sounds the bell.
  void beep();

  // Seeds the random numbers from the time of day.
  void seed_random();
  // The next random number, at least 0 and below 1.
  double random_unit();

  // The first character of the text in capitals, or empty for an empty text.
  static std::string answer_letter(std::string_view text);

  // Sends the current screen to the terminal (done before every key wait).
  void present() { terminal_.present(screen_); }
  // The cells and cursor as they stand.
  const Screen& screen() const { return screen_; }
  // The terminal the console draws on and reads from.
  Terminal& terminal() { return terminal_; }

 private:
  void write_raw(std::string_view text);  // no fit rule
  std::string read_answer(std::string_view prompt, AfterAnswer after);
  Key next_key();
  [[noreturn]] void end_program(const Key& key);

  Terminal& terminal_;
  Screen screen_;
  std::uint32_t random_state_ = 0x5A17C3;
};

// format_number of a line, row, count or hexagram number given as an int
// (all of them fit in 16 bits).
inline std::string number_text(int n) { return Console::format_number(static_cast<std::int16_t>(n)); }

}  // namespace console
