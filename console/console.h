// The text console every screen is built from: print and prompt rules, key
// waits, the bell and the random numbers, over the 80 x 25 Screen model.
// Texts are byte strings in code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/terminal.h"

namespace console {

inline constexpr char HALF_BLOCK = static_cast<char>(HALF_BLOCK_CODE);
inline constexpr std::size_t MAX_ANSWER = 255;

class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  void clear_screen();
  void locate(int row, int column);
  int cursor_row() const;

  void print_text(std::string_view text);
  void print_line(std::string_view text = "");
  static std::string format_number(std::int16_t n);
  void next_zone();
  void print_spaces(int n);
  static std::string spaces(int n);

  std::string prompt_text(std::string_view prompt, bool stay_on_row);
  std::int16_t prompt_number(std::string_view prompt, bool stay_on_row);
  void wait_any_key();
  void beep();

  void seed_random();
  double random_unit();

  static std::string answer_letter(std::string_view text);

  // Sends the current screen to the terminal (done before every key wait).
  void present() { terminal_.present(screen_); }
  const Screen& screen() const { return screen_; }
  Terminal& terminal() { return terminal_; }

 private:
  void write_raw(std::string_view text);  // no fit rule
  std::string read_answer(std::string_view prompt, bool stay_on_row);
  Key next_key();
  [[noreturn]] void end_program(const Key& key);

  Terminal& terminal_;
  Screen screen_;
  std::uint32_t random_state_ = 0x5A17C3;
};

// The answer-line rules, exposed for the tests and the fuzzers.
// Both return false for an answer the console re-asks.
bool parse_text_answer(std::string_view line, std::string& answer);
enum class NumberParse { Ok, Unreadable, Overflow };
NumberParse parse_number_answer(std::string_view line, std::int16_t& value);

}  // namespace console
