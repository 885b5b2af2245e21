// Editing one answer line, and the rules that judge it.

#include "console/answer_line.h"

#include <cmath>

namespace console {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Cells that scrolled off the top keep rows below 1; the cursor is then parked on row 1 instead of
// being set outside the screen.
int clamp_row(int row) { return row < 1 ? 1 : row; }

}  // namespace

// The cursor, its pending wrap and the scroll count are taken here, so the prompt must already be
// written. The screen is held by reference and must outlive the editor.
AnswerEditor::AnswerEditor(Screen& screen)
    : screen_(screen),
      start_{screen.row(), screen.column()},
      start_wrap_(screen.pending_wrap()),
      scrolls_(screen.scroll_count()) {}

// Between calls cells_ holds one cell for each character of text_. An insert in the middle echoes
// the last character at the end, where it may wrap or scroll, then redraws the rest in place: X
// typed between A and B echoes a second B, then X replaces the first.
bool AnswerEditor::insert(char c) {
  if (text_.size() >= MAX_ANSWER) return false;
  text_.insert(edit_, 1, c);
  // The last character gets a new cell; the others shift into the cells
  // already echoed.
  place_cursor_at_end(text_.size() - 1);
  screen_.put_char(static_cast<unsigned char>(text_.back()));
  // Filling the last column leaves the cursor on it with a wrap pending; otherwise the cursor is
  // already one past the new cell.
  Cell last = screen_.pending_wrap() ? Cell{screen_.row(), COLUMNS} : Cell{screen_.row(), screen_.column() - 1};
  // Runs before the new cell is stored: that cell was read after any scroll and must not be
  // shifted again.
  follow_scrolls();
  cells_.push_back(last);
  ++edit_;
  redraw_from(edit_ - 1);
  place_cursor();
  return true;
}

void AnswerEditor::erase_before() {
  if (edit_ == 0) return;
  --edit_;
  erase_at(edit_);
}

void AnswerEditor::erase_at_cursor() {
  if (edit_ < text_.size()) erase_at(edit_);
}

void AnswerEditor::left() {
  if (edit_ > 0) --edit_;
  place_cursor();
}

void AnswerEditor::right() {
  if (edit_ < text_.size()) ++edit_;
  place_cursor();
}

void AnswerEditor::home() {
  edit_ = 0;
  place_cursor();
}

void AnswerEditor::end() {
  edit_ = text_.size();
  place_cursor();
}

// Needs a position below the text length. The tail moves one cell back, which leaves the old last
// cell spare to be blanked and dropped.
void AnswerEditor::erase_at(std::size_t at) {
  text_.erase(at, 1);
  redraw_from(at);
  Cell freed = cells_.back();
  cells_.pop_back();
  if (freed.row >= 1) screen_.set_cell(freed.row, freed.column, ' ');
  place_cursor();
}

void AnswerEditor::redraw_from(std::size_t from) {
  for (std::size_t i = from; i < text_.size(); ++i) {
    if (cells_[i].row >= 1) screen_.set_cell(cells_[i].row, cells_[i].column, static_cast<unsigned char>(text_[i]));
  }
}

// Cursor right behind the first `count` characters of the answer.
void AnswerEditor::place_cursor_at_end(std::size_t count) {
  // There is no earlier cell to step on from, so the start is restored together with its wrap
  // flag.
  if (count == 0) {
    screen_.set_cursor(clamp_row(start_.row), start_.column, start_wrap_);
    return;
  }
  Cell last = cells_[count - 1];
  if (last.column == COLUMNS) {
    screen_.set_cursor(clamp_row(last.row), COLUMNS, true);
  } else {
    screen_.set_cursor(clamp_row(last.row), last.column + 1, false);
  }
}

void AnswerEditor::place_cursor() {
  if (edit_ == text_.size()) {
    place_cursor_at_end(edit_);
  } else {
    Cell at = cells_[edit_];
    screen_.set_cursor(clamp_row(at.row), at.column, false);
  }
}

// Moves every remembered cell up by the rows the window scrolled.
void AnswerEditor::follow_scrolls() {
  auto moved = static_cast<int>(screen_.scroll_count() - scrolls_);
  scrolls_ = screen_.scroll_count();
  if (moved == 0) return;
  auto shift = [moved](Cell& cell) {
    // Rows under the scroll window stay where they are. A row that drops below 1 marks a cell no
    // longer visible.
    if (cell.row <= SCROLL_BOTTOM) cell.row -= moved;
  };
  shift(start_);
  for (Cell& cell : cells_) shift(cell);
}

bool parse_text_answer(std::string_view line, std::string& answer) {
  std::size_t at = 0;
  while (at < line.size() && is_blank(line[at])) ++at;
  line.remove_prefix(at);
  if (!line.empty() && line.front() == '"') {
    std::size_t close = line.find('"', 1);
    // An unclosed quote keeps the whole rest, commas and trailing blanks included.
    if (close == std::string_view::npos) {
      answer = std::string(line.substr(1));
      return true;
    }
    for (char c : line.substr(close + 1)) {
      if (c != ' ') return false;
    }
    // The index of the closing quote counts the opening one: for "a,b" it is 4, so 3 characters
    // are taken.
    answer = std::string(line.substr(1, close - 1));
    return true;
  }
  if (line.find(',') != std::string_view::npos) return false;
  std::size_t end = line.size();
  while (end > 0 && line[end - 1] == ' ') --end;
  answer = std::string(line.substr(0, end));
  return true;
}

NumberParse parse_number_answer(std::string_view line, std::int16_t& value) {
  std::size_t first = 0;
  std::size_t last = line.size();
  while (first < last && is_blank(line[first])) ++first;
  while (last > first && is_blank(line[last - 1])) --last;
  std::string_view text = line.substr(first, last - first);
  if (text.empty()) {
    value = 0;
    return NumberParse::Ok;
  }
  std::size_t at = 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  double magnitude = 0.0;
  double scale = 1.0;
  bool seen_point = false;
  int digits = 0;
  for (; at < text.size(); ++at) {
    char c = text[at];
    if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (c >= '0' && c <= '9') {
      ++digits;
      if (seen_point) {
        scale /= 10.0;
        magnitude += (c - '0') * scale;
      } else if (magnitude < 1e9) {
        // From 1e9 on, further digits are not added: the value is already far outside 16 bits and
        // still ends as Overflow.
        magnitude = magnitude * 10.0 + (c - '0');
      }
    } else {
      return NumberParse::Unreadable;
    }
  }
  // Catches a lone sign or point.
  if (digits == 0) return NumberParse::Unreadable;
  // Halves round away from zero and the range is tested afterwards: -2.5 gives -3, 32767.4 gives
  // 32767, and 32767.5 is an Overflow.
  double rounded = std::round(negative ? -magnitude : magnitude);
  if (rounded < -32768.0 || rounded > 32767.0) return NumberParse::Overflow;
  value = static_cast<std::int16_t>(rounded);
  return NumberParse::Ok;
}

}  // namespace console
