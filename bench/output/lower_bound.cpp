#include "bench/output/lower_bound.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "bench/output/tour_floor.h"
#include "console/sequences.h"
#include "console/tty/stop_order.h"

namespace output_bench {
namespace {

using console::COLUMNS;
using console::ROWS;
using console::SCROLL_BOTTOM;
namespace seq = console::seq;

// The 25 x 80 cells, 1-based.
struct Grid {
  std::array<unsigned char, ROWS * COLUMNS> cells{};
  unsigned char& operator()(int row, int column) { return cells[index(row, column)]; }
  unsigned char operator()(int row, int column) const { return cells[index(row, column)]; }
  static std::size_t index(int row, int column) { return static_cast<std::size_t>((row - 1) * COLUMNS + column - 1); }
};

// The glyph bytes of a row's cells before each column: [row][column].
using GlyphSums = std::array<std::array<std::size_t, COLUMNS + 2>, ROWS + 1>;

std::size_t between(const GlyphSums& sums, int row, int from, int to) {
  const auto& of_row = sums[static_cast<std::size_t>(row)];
  return of_row[static_cast<std::size_t>(to)] - of_row[static_cast<std::size_t>(from)];
}

Grid grid_of(const console::Screen& screen) {
  Grid grid{};
  for (int row = 1; row <= ROWS; ++row) {
    for (int column = 1; column <= COLUMNS; ++column) grid(row, column) = console::shown_code(screen.cell(row, column));
  }
  return grid;
}

Grid blank_grid() {
  Grid grid;
  grid.cells.fill(' ');
  return grid;
}

// The length of a counted form (every final is one byte), looked up: the
// bound asks for it millions of times a frame.
std::size_t counted(int count, char final) {
  static const std::array<std::size_t, 100> lengths = [] {
    std::array<std::size_t, 100> table{};
    for (int n = 0; n < 100; ++n) table[static_cast<std::size_t>(n)] = seq::csi({n}, seq::CUF).size();
    return table;
  }();
  return count >= 0 && count < 100 ? lengths[static_cast<std::size_t>(count)] : seq::csi({count}, final).size();
}

std::size_t cup_length(int row, int column) {
  static const std::array<std::size_t, (ROWS + 1) * (COLUMNS + 1)> lengths = [] {
    std::array<std::size_t, (ROWS + 1) * (COLUMNS + 1)> table{};
    for (int r = 1; r <= ROWS; ++r) {
      for (int c = 1; c <= COLUMNS; ++c) {
        table[static_cast<std::size_t>(r * (COLUMNS + 1) + c)] = seq::csi({r, c}, seq::CUP).size();
      }
    }
    return table;
  }();
  return lengths[static_cast<std::size_t>(row * (COLUMNS + 1) + column)];
}

struct Spot {
  int row;
  int column;
};

// The fewest bytes of any one move form, or two (vertical, then
// horizontal), from `from` to `to`; `glyphs` are the glyph bytes of each
// row's cells before a column (rewriting is on the same row, rightwards).
// A column 0 in `from` is unknown: after column 80 was written the cursor
// stays there on an 80-column terminal and goes on to column 81 on a wider
// one, so only the forms that do not start from the column apply.
std::size_t move_cost(Spot from, Spot to, const GlyphSums& glyphs) {
  if (from.row == to.row && from.column == to.column) return 0;
  std::size_t best = cup_length(to.row, to.column);
  std::size_t vertical = 0;
  if (to.row > from.row)
    vertical = std::min(static_cast<std::size_t>(to.row - from.row), counted(to.row - from.row, seq::CUD));
  if (to.row < from.row) vertical = counted(from.row - to.row, seq::CUU);
  if (to.row != from.row) vertical = std::min(vertical, counted(to.row, seq::VPA));
  std::size_t horizontal = 0;
  if (to.column != from.column) {
    horizontal = counted(to.column, seq::CHA);
    std::size_t from_start =
        to.column == 1 ? 0 : std::min(counted(to.column - 1, seq::CUF), between(glyphs, to.row, 1, to.column));
    horizontal = std::min(horizontal, 1 + from_start);  // CR first
    if (from.column == 0) {
      // only the forms above
    } else if (to.column > from.column) {
      horizontal = std::min(
          {horizontal, counted(to.column - from.column, seq::CUF), between(glyphs, to.row, from.column, to.column)});
    } else {
      horizontal = std::min(
          {horizontal, counted(from.column - to.column, seq::CUB), static_cast<std::size_t>(from.column - to.column)});
    }
  }
  return std::min(best, vertical + horizontal);
}

// The blanks that become blank inside a run, between two of its glyphs.
using Crossed = std::array<bool, COLUMNS + 1>;

// The fewest bytes for such blanks, `cells` of them: written as spaces, or
// erased and still crossed on the way to the glyph after them, by spaces
// again or CUF.
std::size_t crossing_cost(int cells) { return std::min(static_cast<std::size_t>(cells), counted(cells, seq::CUF)); }

// The fewest bytes that make the cells of a row that become blank blank:
// a space each, or erased, an erase taking in a stretch of cells and every
// unchanged glyph in it written again. ECH of n cells costs 3 bytes for 1,
// 4 up to 9, 5 up to 80; EL to the end 3, from the start or whole 4.
// The cells in `crossed` are counted already, by crossing_cost.
class RowBlanking {
 public:
  RowBlanking(const Grid& shown, const Grid& after, int row, const Crossed& crossed) {
    for (int column = 1; column <= COLUMNS; ++column) {
      const auto c = static_cast<std::size_t>(column);
      const unsigned char code = after(row, column);
      const bool unchanged_glyph = code != ' ' && code == shown(row, column);
      blank_[c] = code == ' ' && shown(row, column) != ' ' && !crossed[c];
      // A space over it, or the glyph kept written again; a cell counted
      // already (a glyph to write, a blank crossed) counts nothing.
      written_[c] = unchanged_glyph ? console::cell_glyph(code).size() : code == ' ' && !crossed[c] ? 1 : 0;
      kept_[c + 1] = kept_[c] + (unchanged_glyph ? console::cell_glyph(code).size() : 0);
      blanks_[c + 1] = blanks_[c] + (blank_[c] ? 1 : 0);
      to_blank_[c + 1] = to_blank_[c] + (blank_[c] || crossed[c] ? 1 : 0);
    }
    if (blanks_[COLUMNS + 1] == 0) return;
    // done_[c]: the least for the cells before column c, no erase to the
    // end among them; rest_[c]: for the cells from c on, no erase from the
    // start among them.
    for (int column = 1; column <= COLUMNS + 1; ++column) {
      const auto c = static_cast<std::size_t>(column);
      done_[c] = blanks_[c] > 0 ? FROM_START + kept_in(1, column - 1) : 0;  // erased from the start
      if (column == 1) continue;
      done_[c] = std::min(done_[c], done_[c - 1] + (blank_[c - 1] ? 1 : 0));
      for (int first = 1; first < column; ++first) {
        done_[c] = std::min(done_[c],
                            done_[static_cast<std::size_t>(first)] + ech(column - first) + kept_in(first, column - 1));
      }
    }
    for (int column = COLUMNS; column >= 1; --column) {
      const auto c = static_cast<std::size_t>(column);
      rest_[c] = std::min(rest_[c + 1] + (blank_[c] ? 1 : 0), TO_END + kept_in(column, COLUMNS));
      for (int last = column; last <= COLUMNS; ++last) {
        rest_[c] = std::min(rest_[c],
                            ech(last - column + 1) + kept_in(column, last) + rest_[static_cast<std::size_t>(last) + 1]);
      }
    }
    least_ = done_[COLUMNS + 1];
    for (int first = 1; first <= COLUMNS; ++first) least_ = std::min(least_, to_end_from(first));
  }

  std::size_t least() const { return least_; }
  const std::array<std::size_t, COLUMNS + 2>& to_blank_before() const { return to_blank_; }

  // For each column, how much more than the least a blanking costs at
  // least when the cursor stands there for a space, ECH or EL that takes
  // a cell of the run from `first` to `last` (`never` where none can);
  // with `erases_only`, for an ECH or EL, after which it stands there still.
  std::array<std::size_t, COLUMNS + 2> dearer_from(int first, int last, std::size_t never,
                                                   bool erases_only = false) const {
    std::array<std::size_t, COLUMNS + 2> cost{};
    cost.fill(never);
    auto at = [&](int column, std::size_t bytes) {
      std::size_t& c = cost[static_cast<std::size_t>(column)];
      c = std::min(c, bytes > least_ ? bytes - least_ : 0);
    };
    const std::size_t whole = FROM_START + kept_in(1, COLUMNS);
    for (int column = 1; column <= COLUMNS; ++column) {
      const auto c = static_cast<std::size_t>(column);
      at(column, whole);
      if (column <= last) at(column, done_[c] + TO_END + kept_in(column, COLUMNS));
      if (column >= first) at(column, FROM_START + kept_in(1, column) + rest_[c + 1]);
      if (!erases_only && column >= first && column <= last && blank_[c]) at(column, done_[c] + 1 + rest_[c + 1]);
      for (int end = std::max(column, first); column <= last && end <= COLUMNS; ++end) {
        at(column, done_[c] + ech(end - column + 1) + kept_in(column, end) + rest_[static_cast<std::size_t>(end) + 1]);
      }
    }
    return cost;
  }

  // For each column, what more than `dearer` a blanking costs at least
  // when the cursor is to stand there after it: an erase from there
  // (`erases`, what it costs more than the least), or spaces from there
  // on and a move back, a BS a column, or CR and at least a byte more.
  std::array<std::size_t, COLUMNS + 2> staying_at(const std::array<std::size_t, COLUMNS + 2>& dearer,
                                                  const std::array<std::size_t, COLUMNS + 2>& erases) const {
    std::array<std::size_t, COLUMNS + 2> cost{};
    for (int column = 1; column <= COLUMNS; ++column) {
      const auto c = static_cast<std::size_t>(column);
      std::size_t least = erases[c];
      std::size_t spaces = done_[c];
      for (int past = column; past <= COLUMNS; ++past) {
        spaces += written_[static_cast<std::size_t>(past)];
        const auto back = static_cast<std::size_t>(std::min(past + 1 - column, column == 1 ? 1 : 2));
        const std::size_t bytes = spaces + rest_[static_cast<std::size_t>(past) + 1] + back;
        least = std::min(least, bytes > least_ ? bytes - least_ : 0);
      }
      cost[c] = least > dearer[c] ? least - dearer[c] : 0;
    }
    return cost;
  }

 private:
  static constexpr std::size_t TO_END = seq::view(seq::EL_TO_END).size();
  static constexpr std::size_t FROM_START = seq::view(seq::EL_TO_CURSOR).size();  // and ESC [ 2 K
  static std::size_t ech(int cells) { return counted(cells, seq::ECH); }
  std::size_t kept_in(int first, int last) const {
    return kept_[static_cast<std::size_t>(last) + 1] - kept_[static_cast<std::size_t>(first)];
  }
  std::size_t to_end_from(int first) const {
    return done_[static_cast<std::size_t>(first)] + TO_END + kept_in(first, COLUMNS);
  }

  std::array<bool, COLUMNS + 2> blank_{};
  std::array<std::size_t, COLUMNS + 2> written_{};  // bytes for writing over a cell on the way
  std::array<std::size_t, COLUMNS + 2> kept_{};     // glyph bytes of unchanged glyphs before a column
  std::array<std::size_t, COLUMNS + 2> blanks_{};
  std::array<std::size_t, COLUMNS + 2> to_blank_{};  // cells becoming blank before a column, crossed ones too
  std::array<std::size_t, COLUMNS + 2> done_{};
  std::array<std::size_t, COLUMNS + 2> rest_{};
  std::size_t least_ = 0;
};

struct Run {
  Spot start;
  Spot end;  // where writing it leaves the cursor (column 0, unknown, after column 80)
  // The first column of the blanks it ends with (0: it ends with a glyph).
  // Written left to right, the run may end with an erase anywhere in them
  // (spaces up to there), which leaves the cursor where it began: from
  // erase_from to erase_to.
  int erase_from;
  int erase_to;
  // The bytes counted for blanking its row.
  std::size_t blanking = 0;
};

// More than any frame's moves come to: a column from which nothing can be done.
constexpr std::size_t NEVER = 200;

// The least move after the run to `target`: from its end, or from where
// an erase of its trailing blanks began. The spaces written up to there,
// and a byte at least for the blanks after them, are paid here where they
// come to more than blanking the row was counted.
std::size_t move_after(const Run& run, Spot target, const GlyphSums& glyphs) {
  if (run.erase_from == 0) return move_cost(run.end, target, glyphs);
  auto beyond = [&](int spaces, bool more) {
    const std::size_t bytes = static_cast<std::size_t>(spaces) + (more ? 1 : 0);
    return bytes > run.blanking ? bytes - run.blanking : 0;
  };
  std::size_t move = beyond(run.erase_to + 1 - run.erase_from, false) + move_cost(run.end, target, glyphs);
  for (int column = run.erase_from; column <= run.erase_to; ++column) {
    const std::size_t paid = beyond(column - run.erase_from, true);
    if (paid >= move) break;  // it only grows
    move = std::min(move, paid + move_cost({run.start.row, column}, target, glyphs));
  }
  return move;
}

// A tour problem: the least move from every place to every other, and
// the points among the places.
struct Model {
  Costs moves;
  std::size_t places = 0;
  Points points;
};

// The bytes the cells of `shown` need to become those of `after` besides
// the moves, and the least move from every place to every other, the
// cursor at `cursor` to begin with: the runs, then the rows that only
// blank (points), then the start and end.
struct Changes {
  std::size_t bytes;
  Costs moves;  // the least over the points' columns
  std::size_t places;
  Points points;
  // The same with the first run of blanks on each row with glyphs to
  // write as a point too (none: 0 places).
  Model blank_points;
};

// Cells a row must blank (a run of blanks among glyphs to write, or all
// of a row that only blanks): by column, what blanking them from there
// costs more than the row's least (`free` bytes).
struct BlankRun {
  int row;
  std::size_t free;
  std::array<std::size_t, COLUMNS + 2> dearer;
  // By column, what leaving from where it was come to costs more.
  std::array<std::size_t, COLUMNS + 2> stay;
  // The row's cells that become blank before each column: spaces over
  // others are moves, not blanking.
  std::array<std::size_t, COLUMNS + 2> to_blank_before;
};

BlankRun blank_run(int row, const RowBlanking& blanking, int first, int last) {
  BlankRun run{row, blanking.least(), blanking.dearer_from(first, last, NEVER), {}, blanking.to_blank_before()};
  run.stay = blanking.staying_at(run.dearer, blanking.dearer_from(first, last, NEVER, true));
  return run;
}

// The moves between the runs (`fixed` places), then the points, then the
// start and end: move_from(place, spot) is the least move from the end of
// a run or from the start (any place from `fixed` on) to a spot, and
// entry(place) where a run or the end is come to.
template <typename MoveFrom, typename Entry>
Model point_model(std::size_t fixed, const std::vector<BlankRun>& row_points, MoveFrom move_from, Entry entry,
                  const GlyphSums& glyphs) {
  const std::size_t points = row_points.size();
  const std::size_t n = fixed + points + 1;
  const std::size_t start = n - 1;
  const auto width = static_cast<std::size_t>(POINT_COLUMNS);
  // A point's erase entered at `column` costs this much more than its blanking counted.
  auto dearer = [&](std::size_t k, int column) { return row_points[k].dearer[static_cast<std::size_t>(column)]; };
  auto byte = [](std::size_t move) { return static_cast<unsigned char>(std::min<std::size_t>(move, 255)); };
  Points at{};
  for (std::size_t k = 0; k < points; ++k) {
    at.place.push_back(fixed + k);
    std::vector<std::size_t> free(width);
    for (int column = 1; column <= POINT_COLUMNS; ++column) {
      free[static_cast<std::size_t>(column - 1)] = row_points[k].free + dearer(k, column);
    }
    at.free_right.push_back(std::move(free));
    at.stay.emplace_back(row_points[k].stay.begin() + 1, row_points[k].stay.begin() + 1 + width);
    at.to_blank_before.emplace_back(row_points[k].to_blank_before.begin() + 1,
                                    row_points[k].to_blank_before.begin() + 2 + width);
    std::vector<unsigned char> into(n * width, 0), out_of(n * width, 0);
    for (int column = 1; column <= POINT_COLUMNS; ++column) {
      const Spot spot{row_points[k].row, column};
      for (std::size_t other = 0; other < n; ++other) {
        if (other >= fixed && other < start) continue;
        into[other * width + static_cast<std::size_t>(column - 1)] = byte(move_from(other, spot) + dearer(k, column));
        out_of[other * width + static_cast<std::size_t>(column - 1)] = byte(move_cost(spot, entry(other), glyphs));
      }
    }
    at.into.push_back(std::move(into));
    at.out_of.push_back(std::move(out_of));
  }
  for (std::size_t k = 0; k < points; ++k) {
    for (std::size_t l = 0; l < points; ++l) {
      std::vector<unsigned char> between(width * width, 0);
      for (int left = 1; left <= POINT_COLUMNS; ++left) {
        for (int entered = 1; entered <= POINT_COLUMNS; ++entered) {
          between[static_cast<std::size_t>(left - 1) * width + static_cast<std::size_t>(entered - 1)] =
              byte(move_cost({row_points[k].row, left}, {row_points[l].row, entered}, glyphs) + dearer(l, entered));
        }
      }
      at.between.push_back(std::move(between));
    }
  }
  // Each run is entered from where the cursor was left by exactly one
  // other step (the start, or another run's writing or erasing), and each
  // such place leads on to exactly one run or to the final cursor: the
  // cheapest such assignment is below every order of the runs. A point's
  // arcs are the least over its columns.
  std::vector<std::size_t> cost(n * n, UNREACHABLE);
  for (std::size_t from = 0; from < n; ++from) {
    for (std::size_t to = 0; to < n; ++to) {
      if (from == to && from != start) continue;
      const bool from_point = from >= fixed && from < start;
      const bool to_point = to >= fixed && to < start;
      std::size_t least = UNREACHABLE;
      if (!from_point && !to_point) {
        least = move_from(from, entry(to));
      } else if (!from_point) {
        const auto& into = at.into[to - fixed];
        least = *std::min_element(into.begin() + static_cast<std::ptrdiff_t>(from * width),
                                  into.begin() + static_cast<std::ptrdiff_t>((from + 1) * width));
      } else if (!to_point) {
        const auto& out_of = at.out_of[from - fixed];
        least = *std::min_element(out_of.begin() + static_cast<std::ptrdiff_t>(to * width),
                                  out_of.begin() + static_cast<std::ptrdiff_t>((to + 1) * width));
      } else {
        const auto& between = at.between[(from - fixed) * points + (to - fixed)];
        least = *std::min_element(between.begin(), between.end());
      }
      cost[from * n + to] = least;
    }
  }
  return {std::move(cost), n, std::move(at)};
}

Changes changes(const Grid& shown, const Grid& after, Spot cursor, Spot final_cursor) {
  GlyphSums glyphs{};
  for (int row = 1; row <= ROWS; ++row) {
    auto& sums = glyphs[static_cast<std::size_t>(row)];
    for (int column = 1; column <= COLUMNS; ++column) {
      sums[static_cast<std::size_t>(column) + 1] =
          sums[static_cast<std::size_t>(column)] + console::cell_glyph(after(row, column)).size();
    }
  }
  std::size_t bytes = 0;
  std::vector<Run> runs;
  std::vector<BlankRun> row_points;  // the rows that only blank
  std::vector<BlankRun> blank_runs;  // the first of each row with glyphs to write
  for (int row = 1; row <= ROWS; ++row) {
    Crossed crossed{};
    std::size_t row_first_run = runs.size();
    for (int column = 1; column <= COLUMNS;) {
      if (after(row, column) == shown(row, column)) {
        ++column;
        continue;
      }
      int first = column;
      int erase_from = 0;
      for (; column <= COLUMNS && after(row, column) != shown(row, column); ++column) {
        if (after(row, column) == ' ') {
          if (erase_from == 0) erase_from = column;
        } else {
          bytes += console::cell_glyph(after(row, column)).size();
          if (erase_from != 0) {
            bytes += crossing_cost(column - erase_from);
            std::fill(crossed.begin() + erase_from, crossed.begin() + column, true);
          }
          erase_from = 0;
        }
      }
      runs.push_back({{row, first}, {row, column > COLUMNS ? 0 : column}, erase_from, column - 1});
    }
    const RowBlanking row_blanking(shown, after, row, crossed);
    const std::size_t blanking = row_blanking.least();
    bytes += blanking;
    for (auto run = runs.begin() + static_cast<std::ptrdiff_t>(row_first_run); run != runs.end(); ++run) {
      run->blanking = blanking;
    }
    auto blanks_only = [](const Run& run) { return run.erase_from == run.start.column; };
    auto row_runs = runs.begin() + static_cast<std::ptrdiff_t>(row_first_run);
    if (row_runs == runs.end() || !std::all_of(row_runs, runs.end(), blanks_only)) {
      auto blanks = std::find_if(row_runs, runs.end(), blanks_only);
      if (blanks != runs.end()) {
        blank_runs.push_back(blank_run(row, row_blanking, blanks->start.column, blanks->erase_to));
      }
      runs.erase(std::remove_if(row_runs, runs.end(), blanks_only), runs.end());
    } else {
      // A row that only blanks: the cursor must come to it, at a column
      // from which a space or an erase takes one of its changed cells,
      // paying what blanking from there costs more than the row's least,
      // and leaves it from there, or from further right by the spaces it
      // writes: as many as its blanking costs from there come free, more
      // are paid for.
      row_points.push_back(blank_run(row, row_blanking, row_runs->start.column, (runs.end() - 1)->erase_to));
      runs.erase(row_runs, runs.end());
    }
  }
  const std::size_t fixed = runs.size();
  auto move_from = [&](std::size_t from, Spot target) {
    return from >= fixed ? move_cost(cursor, target, glyphs) : move_after(runs[from], target, glyphs);
  };
  auto entry = [&](std::size_t to) { return to >= fixed ? final_cursor : runs[to].start; };
  Model model = point_model(fixed, row_points, move_from, entry, glyphs);
  Changes result{bytes, std::move(model.moves), model.places, std::move(model.points), {}};
  if (!blank_runs.empty()) {
    // A run on a row whose run of blanks is a place pays no spaces beyond
    // its row's blanking: what blanking that run of blanks from a column
    // costs more may already count them.
    std::vector<bool> blank_row(ROWS + 1, false);
    for (const BlankRun& blanks : blank_runs) blank_row[static_cast<std::size_t>(blanks.row)] = true;
    auto move_apart = [&](std::size_t from, Spot target) {
      if (from >= fixed || !blank_row[static_cast<std::size_t>(runs[from].start.row)]) return move_from(from, target);
      Run run = runs[from];
      run.blanking = NEVER;
      return move_after(run, target, glyphs);
    };
    std::vector<BlankRun> all = row_points;
    all.insert(all.end(), blank_runs.begin(), blank_runs.end());
    result.blank_points = point_model(fixed, all, move_apart, entry, glyphs);
  }
  return result;
}

// The places but the last (the start and end) in the order the
// renderer's own search finds shortest through `moves`, and its cost.
std::vector<std::size_t> searched_order(const Costs& moves, std::size_t places, std::size_t& cost) {
  std::vector<std::size_t> order(places - 1);
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const console::tty::StopCosts stop_costs(moves.begin(), moves.end());
  console::tty::shorten_path(stop_costs, order);
  cost = console::tty::kick_path(stop_costs, order, console::tty::kicks_for(order.size()));
  return order;
}

Grid scrolled(const Grid& grid, bool up, int rows) {
  Grid out = grid;
  for (int row = 1; row <= SCROLL_BOTTOM; ++row) {
    int from = up ? row + rows : row - rows;
    if (from >= 1 && from <= SCROLL_BOTTOM) {
      std::copy_n(&grid.cells[Grid::index(from, 1)], COLUMNS, &out.cells[Grid::index(row, 1)]);
    } else {
      std::fill_n(&out.cells[Grid::index(row, 1)], COLUMNS, ' ');
    }
  }
  return out;
}

}  // namespace

std::size_t frame_bound(const console::Screen* before, const console::Screen& after) {
  const Grid wanted = grid_of(after);
  const Spot final_cursor{after.row(), after.column()};
  const std::size_t clear = seq::view(seq::ED_ALL).size();
  // Every way to begin (as it is, after a clear, after a scroll), with the
  // bytes that begin it; each bounded by its assignment first, then the
  // ones that could still be the least by their tours.
  struct Way {
    std::size_t fixed;
    Changes changes;
    std::size_t floor;
  };
  std::vector<Way> ways;
  auto add = [&](std::size_t begin, Changes c) {
    std::size_t fixed = begin + c.bytes;
    std::size_t floor = fixed + assignment_floor(c.moves, c.places);
    ways.push_back({fixed, std::move(c), floor});
  };
  if (before == nullptr) {
    add(seq::view(seq::CUP_HOME).size() + clear, changes(blank_grid(), wanted, {1, 1}, final_cursor));
  } else {
    const Grid shown = grid_of(*before);
    const Spot cursor{before->row(), before->column()};
    add(0, changes(shown, wanted, cursor, final_cursor));
    add(clear, changes(blank_grid(), wanted, cursor, final_cursor));
    const std::size_t region = seq::view(seq::DECSTBM_ROWS_1_24).size() + seq::view(seq::DECSTBM_WHOLE).size();
    for (int rows = 1; rows < SCROLL_BOTTOM; ++rows) {
      std::size_t least = ways.front().floor;
      for (const Way& way : ways) least = std::min(least, way.floor);
      std::size_t up = region + counted(rows, seq::DL);
      std::size_t down =
          region + std::min(seq::view(seq::RI).size() * static_cast<std::size_t>(rows), counted(rows, seq::IL));
      if (up < least) add(up, changes(scrolled(shown, true, rows), wanted, {1, 1}, final_cursor));
      if (down < least) add(down, changes(scrolled(shown, false, rows), wanted, {1, 1}, final_cursor));
    }
  }
  std::sort(ways.begin(), ways.end(), [](const Way& a, const Way& b) { return a.floor < b.floor; });
  std::size_t best = std::numeric_limits<std::size_t>::max();
  for (Way& way : ways) {
    if (way.floor >= best) break;
    std::size_t known = 0;
    const std::vector<std::size_t> order = searched_order(way.changes.moves, way.changes.places, known);
    // The Lagrangian floor first, as it costs little; the branches and
    // bounds only where that leaves the way below the best so far.
    std::size_t floor = arborescence_floor(way.changes.moves, way.changes.places, known);
    if (way.fixed + floor >= best) continue;
    floor = std::max(floor, shortest_tour_floor(way.changes.moves, way.changes.places, order, way.changes.points));
    if (const Model& blank = way.changes.blank_points; blank.places != 0 && way.fixed + floor < best) {
      const std::vector<std::size_t> blank_order = searched_order(blank.moves, blank.places, known);
      floor = std::max(floor, shortest_tour_floor(blank.moves, blank.places, blank_order, blank.points));
    }
    best = std::min(best, way.fixed + floor);
  }
  return best;
}

}  // namespace output_bench
