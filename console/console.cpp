/*
 * Turns print and prompt calls into changes of one in-memory screen, which reaches the terminal
 * only through present. Prompts write their text, pass each key to an AnswerEditor and ask again
 * until the parser accepts the line. Every key wait presents first, so output printed since the
 * last one appears then. An interrupt or a closed terminal leaves as a ProgramExit exception from
 * inside the wait, so callers must let it pass. Random numbers come from a 24-bit state that
 * seeding mixes with the time of day.
 */
#include "console/console.h"

#include <cassert>
#include <cmath>

#include "console/answer_line.h"
#include "console/text_pieces.h"

namespace console {
namespace {

// Print zones are 14 columns wide and start on columns 1, 15, 29, 43 and 57.
// A zone move never goes past the start on column 57 (the one on 71 is never
// a target): from there on it makes a new row instead.
constexpr int ZONE_WIDTH = 14;
constexpr int LAST_ZONE_START = 57;

// print_spaces writes its count modulo the row width, so it never writes a
// whole row or more of blanks.
constexpr int SPACES_MODULUS = COLUMNS;

}  // namespace

void Console::clear_screen() { screen_.clear(); }

void Console::locate(int row, int column) { screen_.locate(row, column); }

// With a wrap pending on SCROLL_BOTTOM, the next character scrolls the window and lands on that
// same row.
int Console::cursor_row() const {
  if (!screen_.pending_wrap()) return screen_.row();
  return screen_.row() >= SCROLL_BOTTOM ? SCROLL_BOTTOM : screen_.row() + 1;
}

void Console::write_raw(std::string_view text) {
  for (char c : text) screen_.put_char(static_cast<unsigned char>(c));
}

void Console::print_text(std::string_view text) {
  if (text.empty()) return;
  // Free cells on this row: 1 on the last column, 0 when a wrap is pending.
  int left = screen_.pending_wrap() ? 0 : COLUMNS + 1 - screen_.column();
  bool at_row_start = !screen_.pending_wrap() && screen_.column() == 1;
  // At column 1 even a text longer than a row starts here, since a newline would only leave an
  // empty row.
  if (!at_row_start && text.size() > static_cast<std::size_t>(left)) screen_.newline();
  write_raw(text);
}

void Console::print_line(std::string_view text) {
  print_text(text);
  screen_.newline();
}

std::string Console::format_number(std::int16_t n) {
  std::string text = n < 0 ? "-" : " ";
  text += std::to_string(std::abs(static_cast<int>(n)));
  text += ' ';
  return text;
}

void Console::next_zone() {
  // A pending wrap counts as one column past the row and so ends in a new row. From column 20 the
  // step is 9, to 29; from 57 it is 14, to 71, which is past the last start.
  int c = screen_.pending_wrap() ? COLUMNS + 1 : screen_.column();
  int to_next_start = ZONE_WIDTH - ((c - 1) % ZONE_WIDTH);
  if (c + to_next_start <= LAST_ZONE_START) {
    write_raw(spaces(to_next_start));
  } else {
    screen_.newline();
  }
}

void Console::print_spaces(int n) {
  if (n <= 0) return;
  // A count of 85 writes 5 blanks, and 80 writes none.
  write_raw(spaces(n % SPACES_MODULUS));
}

std::string Console::spaces(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

std::string Console::answer_letter(std::string_view text) { return capitals(text.substr(0, 1)); }

void Console::beep() {
  present();
  terminal_.bell();
}

Key Console::next_key() {
  present();
  return terminal_.read_key();
}

// Both paths present before throwing, because no later key wait will show what was written.
void Console::end_program(const Key& key) {
  if (key.kind == KeyKind::Interrupt) {
    write_raw("*Break*");
    present();
    throw ProgramExit{130};
  }
  present();
  throw ProgramExit{key.exit_status};
}

void Console::wait_any_key() {
  Key key = next_key();
  if (key.kind == KeyKind::Interrupt || key.kind == KeyKind::Closed) end_program(key);
}

std::string Console::read_answer(std::string_view prompt, AfterAnswer after) {
  write_raw(prompt);
  // Created after the prompt is written, because the editor takes the current cursor as the start
  // of the answer.
  AnswerEditor editor(screen_);
  for (;;) {
    Key key = next_key();
    switch (key.kind) {
      case KeyKind::Character:
        if (!editor.insert(key.ch)) terminal_.bell();
        break;
      case KeyKind::Backspace: editor.erase_before(); break;
      case KeyKind::Delete: editor.erase_at_cursor(); break;
      case KeyKind::Left: editor.left(); break;
      case KeyKind::Right: editor.right(); break;
      case KeyKind::Home: editor.home(); break;
      case KeyKind::End: editor.end(); break;
      case KeyKind::Enter:
        // Enter may come with the cursor inside the answer; without this step the newline or a
        // following remark would start there.
        editor.end();
        if (after == AfterAnswer::NextRow) screen_.newline();
        return editor.text();
      case KeyKind::Interrupt:
      // This call never returns, so control cannot fall into the next case.
      case KeyKind::Closed: end_program(key);
      case KeyKind::Other: terminal_.bell(); break;
    }
  }
}

std::string Console::prompt_text(std::string_view prompt, AfterAnswer after) {
  for (;;) {
    std::string line = read_answer(prompt, after);
    std::string answer;
    if (parse_text_answer(line, answer)) return answer;
    screen_.newline();
    write_raw("Redo from start");
    screen_.newline();
  }
}

std::int16_t Console::prompt_number(std::string_view prompt, AfterAnswer after) {
  for (;;) {
    std::string line = read_answer(prompt, after);
    std::int16_t value = 0;
    NumberParse result = parse_number_answer(line, value);
    if (result == NumberParse::Ok) return value;
    // Overflow gets a row of its own, then the question is asked again as for an unreadable
    // answer.
    if (result == NumberParse::Overflow) {
      screen_.newline();
      write_raw("Overflow");
    }
    screen_.newline();
    write_raw("Redo from start");
    screen_.newline();
  }
}

// 24-bit linear congruential generator (full period: a = 1 mod 4, c odd).
void Console::seed_random() {
  double now = terminal_.time_of_day();
  auto hundredths = static_cast<std::uint32_t>(std::llround(now * 100.0)) & 0xFFFFFFu;
  random_state_ = (random_state_ ^ hundredths) & 0xFFFFFFu;
  // Or-ing in 1 keeps the increment odd. The product wraps at 32 bits, which leaves the 24 bits
  // kept by the mask correct.
  random_state_ = (random_state_ * 1664525u + (hundredths | 1u)) & 0xFFFFFFu;
}

double Console::random_unit() {
  random_state_ = (random_state_ * 1664525u + 1013904223u) & 0xFFFFFFu;
  // The state is at most 16777215, so the result stays below 1.
  return static_cast<double>(random_state_) / 16777216.0;
}

}  // namespace console
