#include "console/tty/cursor_motion.h"

#include <algorithm>
#include <initializer_list>

#include "console/screen.h"
#include "console/sequences.h"

namespace console::tty {
namespace {

using seq::csi;

std::size_t digits(int count) { return count < 10 ? 1 : count < 100 ? 2 : 3; }

// The length of csi({count}, final): 1 is left out.
std::size_t counted(int count) { return count == 1 ? 3 : 3 + digits(count); }

std::size_t cup_length(int row, int column) {
  if (column == 1) return row == 1 ? 3 : 3 + digits(row);
  return 4 + digits(row) + digits(column);
}

// The glyph bytes of the cells from `first` up to `before`, or `limit`
// as soon as they reach it (the rewrite does not apply).
std::size_t rewrite_length(ShownRow shown, int first, int before, std::size_t limit) {
  std::size_t length = 0;
  for (int column = first; column < before && length < limit; ++column) length += cell_glyph(shown[column - 1]).size();
  return std::min(length, limit);
}

// The cells from `first` up to `before` (not included), as they are shown.
std::string rewrite(ShownRow shown, int first, int before) {
  std::string out;
  for (int column = first; column < before; ++column) out += cell_glyph(shown[column - 1]);
  return out;
}

// A form a move may take and its length (0: it does not apply). Of the
// forms that apply, the first of the shortest is taken, so that ties go
// to the earlier, plainer form; the last form always applies.
struct Form {
  std::size_t length;
  int kind;
};

Form shortest(std::initializer_list<Form> forms) {
  const Form* best = nullptr;
  for (const Form& form : forms) {
    if (form.length != 0 && (best == nullptr || form.length < best->length)) best = &form;
  }
  return *best;
}

// From row `from` to row `to` (another), the column unchanged.
enum Vertical { LineFeeds, Down, Up, ToRow };

Form vertical_form(int from, int to) {
  if (to < from) return shortest({{counted(from - to), Up}, {counted(to), ToRow}});
  return shortest({{static_cast<std::size_t>(to - from), LineFeeds}, {counted(to - from), Down}, {counted(to), ToRow}});
}

std::size_t vertical_length(int from, int to) { return from == to ? 0 : vertical_form(from, to).length; }

std::string vertical(int from, int to) {
  if (from == to) return {};
  switch (vertical_form(from, to).kind) {
    case LineFeeds: return std::string(static_cast<std::size_t>(to - from), '\n');
    case Down: return csi({to - from}, seq::CUD);
    case Up: return csi({from - to}, seq::CUU);
    default: return csi({to}, seq::VPA);
  }
}

// Along the target row from column `from` (0: unknown) to `to` (another).
// Forms that do not apply are never chosen: a rewrite of the cells
// between longer than the absolute form (of those from the row's start,
// one as long as it or longer), and from an unknown column, every form
// that starts from it.
enum Horizontal { Again, Forward, Backspaces, Back, FromStart, AgainFromStart, Absolute };

Form horizontal_form(int from, int to, ShownRow shown) {
  const std::size_t absolute = counted(to);
  const Form from_start{to == 1 ? 1 : 1 + counted(to - 1), FromStart};
  Form again_from_start{0, AgainFromStart};
  if (to > 1) {
    const std::size_t again = rewrite_length(shown, 1, to, absolute);
    if (again < absolute) again_from_start.length = 1 + again;
  }
  const Form last{absolute, Absolute};
  if (from == 0) return shortest({from_start, again_from_start, last});
  if (to > from) {
    const std::size_t again = rewrite_length(shown, from, to, absolute + 1);
    return shortest(
        {{again < absolute + 1 ? again : 0, Again}, {counted(to - from), Forward}, from_start, again_from_start, last});
  }
  return shortest({{static_cast<std::size_t>(from - to), Backspaces},
                   {counted(from - to), Back},
                   from_start,
                   again_from_start,
                   last});
}

std::size_t horizontal_length(int from, int to, ShownRow shown) {
  return from == to ? 0 : horizontal_form(from, to, shown).length;
}

std::string horizontal(int from, int to, ShownRow shown) {
  if (from == to) return {};
  switch (horizontal_form(from, to, shown).kind) {
    case Again: return rewrite(shown, from, to);
    case Forward: return csi({to - from}, seq::CUF);
    case Backspaces: return std::string(static_cast<std::size_t>(from - to), '\b');
    case Back: return csi({from - to}, seq::CUB);
    // Built by append: GCC 12 at -O3 reports a false -Wrestrict on "\r" + a string.
    case FromStart: return to == 1 ? "\r" : std::string("\r").append(csi({to - 1}, seq::CUF));
    case AgainFromStart: return std::string("\r").append(rewrite(shown, 1, to));
    default: return csi({to}, seq::CHA);
  }
}

}  // namespace

std::size_t move_length(CursorSpot from, int row, int column, ShownRow target_row) {
  if (from.row == row && from.column == column) return 0;
  const std::size_t absolute = cup_length(row, column);
  if (from.row == 0) return absolute;
  return std::min(absolute, vertical_length(from.row, row) + horizontal_length(from.column, column, target_row));
}

std::string cup(int row, int column) { return csi({row, column}, seq::CUP); }

std::string cheapest_move(CursorSpot from, int row, int column, ShownRow target_row) {
  if (from.row == row && from.column == column) return {};
  // Weighed first, and only the shorter built: a frame weighs many moves.
  if (from.row == 0 ||
      vertical_length(from.row, row) + horizontal_length(from.column, column, target_row) >= cup_length(row, column)) {
    return cup(row, column);  // a tie goes to CUP
  }
  std::string across = horizontal(from.column, column, target_row);
  std::string down = vertical(from.row, row);
  // A carriage return reads best first ("\r\n"); it works on any row.
  return across.starts_with('\r') ? "\r" + down + across.substr(1) : down + across;
}

}  // namespace console::tty
