#include "console/tty/frame_diff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "console/sequences.h"
#include "console/tty/stop_order.h"

namespace console::tty {
namespace {

constexpr std::string_view ERASE_TO_END = seq::view(seq::EL_TO_END);

const unsigned char* row_of(const GridCells& cells, int row) { return &cells[cell_index(row, 1)]; }

bool row_differs(const ShownTerminal& shown, const FrameTarget& target, int row) {
  return std::memcmp(row_of(shown.cells, row), row_of(target.cells, row), COLUMNS) != 0;
}

// Where the cursor is after column `column` was written: past column 80 it
// stays or goes on to column 81, as wide as the terminal is, so its row is
// still known and its column is not.
CursorSpot after_writing(int row, int column) { return {row, column < COLUMNS ? column + 1 : 0}; }

// The changed cells from `column` on that become blank, up to the last one
// before a glyph or `last`: erased at once by ECH when the move there, the
// erase and the move on to the next changed cell cost fewer bytes than
// spaces with their moves. Returns the last column erased, or 0 when
// spaces are cheaper.
int erase_blanks(ShownTerminal& shown, std::string& out, const FrameTarget& target, int row, int column, int last) {
  const unsigned char* wanted = row_of(target.cells, row);
  unsigned char* cells = &shown.cells[cell_index(row, 1)];
  int through = column;
  for (int at = column + 1; at <= last && wanted[at - 1] == ' '; ++at) {
    if (cells[at - 1] != ' ') through = at;
  }
  if (through == column) return 0;  // one space is always cheapest
  int next = through + 1;
  while (next <= last && wanted[next - 1] == cells[next - 1]) ++next;
  std::array<unsigned char, COLUMNS> blanked;
  std::copy_n(cells, COLUMNS, blanked.begin());
  std::fill(blanked.begin() + column - 1, blanked.begin() + through, ' ');
  auto on_from = [&](CursorSpot at) { return next > last ? 0 : move_length(at, row, next, blanked.data()); };
  const std::size_t spaces = move_length(shown.cursor, row, column, cells) +
                             static_cast<std::size_t>(through - column + 1) + on_from(after_writing(row, through));
  // The erase may begin left of `column`, on cells blank already: where
  // they begin, or where the cursor stands among them, when it comes to
  // that sooner than the longer count costs.
  int blank_from = column;
  while (blank_from > 1 && wanted[blank_from - 2] == ' ' && cells[blank_from - 2] == ' ') --blank_from;
  int from = 0;
  std::size_t least = spaces;
  auto try_from = [&](int at) {
    const std::size_t erase =
        move_length(shown.cursor, row, at, cells) + seq::csi({through - at + 1}, seq::ECH).size() + on_from({row, at});
    if (erase < least) {
      least = erase;
      from = at;
    }
  };
  try_from(column);
  if (blank_from < column) try_from(blank_from);
  if (shown.cursor.row == row && shown.cursor.column > blank_from && shown.cursor.column < column) {
    try_from(shown.cursor.column);
  }
  if (from == 0) return 0;
  move_to(shown, out, row, from);
  out += seq::csi({through - from + 1}, seq::ECH);
  std::fill(cells + column - 1, cells + through, ' ');
  return through;
}

// The cells of columns first to last that differ from what is shown, each
// reached by the cheapest move (which may rewrite unchanged cells between),
// runs of them that become blank written as spaces or erased.
void write_cells(ShownTerminal& shown, std::string& out, const FrameTarget& target, int row, int first, int last) {
  for (int column = first; column <= last; ++column) {
    unsigned char code = target.cells[cell_index(row, column)];
    unsigned char& cell = shown.cells[cell_index(row, column)];
    if (code == cell) continue;
    if (code == ' ') {
      int erased = erase_blanks(shown, out, target, row, column, last);
      if (erased != 0) {
        column = erased;
        continue;
      }
    }
    move_to(shown, out, row, column);
    out += cell_glyph(code);
    cell = code;
    shown.cursor = after_writing(row, column);
  }
}

// Where a row may be erased to its end: its blank tail begins at `tail`,
// and the first cell there that must become blank is `erase_from` (past
// column 80: none); the first of its cells anywhere that must become
// blank is `first_blanked` (`tail` when there is none before the tail).
struct RowEnds {
  int tail;
  int erase_from;
  int first_blanked;
};

RowEnds row_ends(const ShownTerminal& shown, const FrameTarget& target, int row) {
  const unsigned char* wanted = row_of(target.cells, row);
  const unsigned char* cells = row_of(shown.cells, row);
  RowEnds ends{COLUMNS + 1, 0, 1};
  while (ends.tail > 1 && wanted[ends.tail - 2] == ' ') --ends.tail;
  ends.erase_from = ends.tail;
  while (ends.erase_from <= COLUMNS && cells[ends.erase_from - 1] == ' ') ++ends.erase_from;
  while (ends.first_blanked < ends.tail &&
         !(wanted[ends.first_blanked - 1] == ' ' && cells[ends.first_blanked - 1] != ' ')) {
    ++ends.first_blanked;
  }
  return ends;
}

// What erasing a whole row from where the cursor stands costs more than
// erasing it to its end from its start.
constexpr std::size_t WHOLE_ROW_MORE = seq::view(seq::EL_WHOLE).size() - ERASE_TO_END.size();

// Erases a row from the cursor to its end, from a column between the start
// of its blank tail and its first cell there that must become blank: at
// `column` where that is given, else where the cursor is, if it is there,
// else the nearer end. A row to be all blank (its tail begins at column 1)
// may be erased whole instead, from any column: from `column` where that
// lies outside those, or from the cursor's column, as a move up or down
// keeps it, where that comes to less.
void erase_tail(ShownTerminal& shown, std::string& out, int row, const RowEnds& ends, int column = 0) {
  unsigned char* cells = &shown.cells[cell_index(row, 1)];
  const CursorSpot at = shown.cursor;
  int erase_at = ends.erase_from;
  if (column != 0) {
    erase_at = column;
  } else if (at.row == row && at.column >= ends.tail && at.column <= ends.erase_from) {
    erase_at = at.column;
  } else {
    std::size_t least = move_length(at, row, ends.erase_from, cells);
    if (ends.tail < ends.erase_from && move_length(at, row, ends.tail, cells) < least) {
      erase_at = ends.tail;
      least = move_length(at, row, ends.tail, cells);
    }
    if (ends.tail == 1 && at.column != 0 && move_length(at, row, at.column, cells) + WHOLE_ROW_MORE < least) {
      erase_at = at.column;
    }
  }
  move_to(shown, out, row, erase_at);
  if (erase_at < ends.tail || erase_at > ends.erase_from) {
    out += seq::view(seq::EL_WHOLE);
    std::fill(cells, cells + COLUMNS, ' ');
    return;
  }
  out += ERASE_TO_END;
  std::fill(cells + ends.erase_from - 1, cells + COLUMNS, ' ');
}

// The last column of a row that shows a glyph (0: none).
int last_to_blank(const ShownTerminal& shown, int row) {
  const unsigned char* cells = row_of(shown.cells, row);
  int column = COLUMNS;
  while (column > 0 && cells[column - 1] == ' ') --column;
  return column;
}

// A row's end blanked by spaces from `column` to its last glyph, rather
// than erased: as many bytes as an erase or a few more, where the cursor
// left after them is nearer the way on. At most this many spaces.
constexpr int SPACES_AT_MOST = 11;

void spaces_to_end(ShownTerminal& shown, std::string& out, int row, int column) {
  const int last = last_to_blank(shown, row);
  move_to(shown, out, row, column);
  out.append(static_cast<std::size_t>(last - column + 1), ' ');
  std::fill(&shown.cells[cell_index(row, column)], &shown.cells[cell_index(row, last)] + 1, ' ');
  shown.cursor = after_writing(row, last);
}

// A row of blanks, as a row is once erased.
const unsigned char* erased_row() {
  static const std::array<unsigned char, COLUMNS> blank = [] {
    std::array<unsigned char, COLUMNS> row;
    row.fill(' ');
    return row;
  }();
  return blank.data();
}

// The first column from `column` on where the row is to show a glyph
// (past column 80: none).
int next_glyph(const FrameTarget& target, int row, int column) {
  const unsigned char* wanted = row_of(target.cells, row);
  while (column <= COLUMNS && wanted[column - 1] == ' ') ++column;
  return column;
}

// Erases a row to its end from a column between `low` and `high` (the
// cells before `high` from `low` on blank, and to stay so) and writes its
// glyphs after that anew: from `column` where that is given, else from
// where the move there and the move on to the first of those glyphs come
// to least. When `low` is column 1 the row may be erased whole instead,
// from any column: from `column` where that lies outside those, or from
// the cursor's column where that comes to less.
void erase_and_write(ShownTerminal& shown, std::string& out, const FrameTarget& target, int row, int low, int high,
                     int column = 0) {
  int from = column != 0 ? column : high;
  const int cursor_column = shown.cursor.column;
  const bool whole_too = low == 1 && cursor_column != 0 && (cursor_column < low || cursor_column > high);
  if (column == 0 && (low < high || whole_too)) {
    const unsigned char* cells = row_of(shown.cells, row);
    const int glyph = next_glyph(target, row, high);
    // Either end, or the cursor's column: a move down or up keeps it.
    std::size_t least = SIZE_MAX;
    for (int at : {high, low, std::clamp(cursor_column, low, high), whole_too ? cursor_column : high}) {
      std::size_t moves = move_length(shown.cursor, row, at, cells) + (at > high ? WHOLE_ROW_MORE : 0);
      if (glyph <= COLUMNS) moves += move_length({row, at}, row, glyph, erased_row());
      if (moves < least) {
        least = moves;
        from = at;
      }
    }
  }
  move_to(shown, out, row, from);
  if (from < low || from > high) {
    out += seq::view(seq::EL_WHOLE);
    std::fill_n(&shown.cells[cell_index(row, 1)], COLUMNS, ' ');
    write_cells(shown, out, target, row, 1, COLUMNS);
    return;
  }
  out += ERASE_TO_END;
  std::fill(&shown.cells[cell_index(row, from)], &shown.cells[cell_index(row, COLUMNS)] + 1, ' ');
  write_cells(shown, out, target, row, from, COLUMNS);
}

// The first column of the blanks that are to stay so just before `column`
// (`column` itself where there are none).
int unchanged_blanks_before(const ShownTerminal& shown, const FrameTarget& target, int row, int column) {
  const unsigned char* wanted = row_of(target.cells, row);
  const unsigned char* cells = row_of(shown.cells, row);
  while (column > 1 && wanted[column - 2] == ' ' && cells[column - 2] == ' ') --column;
  return column;
}

// How a row was written: cell by cell, or erased to its end from its blank
// tail, or from its first cell that must become blank.
enum class RowErase { None, Tail, FromFirstBlank };

// The changed cells of one row; when the row ends in blanks, erasing to the
// end of the row from the first changed one is tried too, and so is erasing
// to the end from the first cell that must become blank (its glyphs after
// written anew); the shortest is kept (with `ties_erase`, the erase at the
// tail where it and the cells are as long, as it leaves the cursor where the
// erase began).
RowErase paint_row_ends(ShownTerminal& shown, std::string& out, const FrameTarget& target, int row,
                        bool ties_erase = false) {
  const unsigned char* wanted = row_of(target.cells, row);
  const RowEnds ends = row_ends(shown, target, row);
  const int tail = ends.tail;
  const bool tail_to_erase = ends.erase_from <= COLUMNS;
  const int first_blanked = ends.first_blanked;
  unsigned char* cells = &shown.cells[cell_index(row, 1)];
  if (!tail_to_erase && first_blanked >= tail) {
    write_cells(shown, out, target, row, 1, COLUMNS);
    return RowErase::None;
  }
  // Only this row and the cursor change, so only they are set aside.
  std::array<unsigned char, COLUMNS> before;
  std::copy_n(cells, COLUMNS, before.begin());
  const CursorSpot cursor_before = shown.cursor;
  auto restore = [&] {
    std::copy(before.begin(), before.end(), cells);
    shown.cursor = cursor_before;
  };
  std::string plain;
  write_cells(shown, plain, target, row, 1, COLUMNS);
  const CursorSpot cursor_after_plain = shown.cursor;

  std::string with_erase;
  CursorSpot cursor_after_erase{};
  if (tail_to_erase) {
    restore();
    write_cells(shown, with_erase, target, row, 1, tail - 1);
    erase_tail(shown, with_erase, row, ends);
    cursor_after_erase = shown.cursor;
  }
  const std::size_t usual = tail_to_erase ? std::min(plain.size(), with_erase.size()) : plain.size();

  // Or erased to the end from the first cell that must become blank, when
  // that comes before the tail, and the glyphs after it written anew.
  if (first_blanked < tail) {
    restore();
    std::string erase_first;
    write_cells(shown, erase_first, target, row, 1, first_blanked - 1);
    erase_and_write(shown, erase_first, target, row, unchanged_blanks_before(shown, target, row, first_blanked),
                    first_blanked);
    if (erase_first.size() < usual) {
      out += erase_first;
      return RowErase::FromFirstBlank;
    }
  }
  std::copy_n(wanted, COLUMNS, cells);  // either way the row is as wanted
  if (tail_to_erase && (with_erase.size() < plain.size() || (ties_erase && with_erase.size() == plain.size()))) {
    shown.cursor = cursor_after_erase;
    out += with_erase;
    return RowErase::Tail;
  }
  shown.cursor = cursor_after_plain;
  out += plain;
  return RowErase::None;
}

// The first column from which a row is to show a glyph where that glyph is
// not shown yet and a cell before it is to become blank (0: none), so
// that erasing the row from its start to there may pay.
int head_to_erase(const ShownTerminal& shown, const FrameTarget& target, int row) {
  const unsigned char* wanted = row_of(target.cells, row);
  const unsigned char* cells = row_of(shown.cells, row);
  int glyph = 1;
  while (glyph <= COLUMNS && wanted[glyph - 1] == ' ') ++glyph;
  if (glyph > COLUMNS || cells[glyph - 1] == wanted[glyph - 1]) return 0;
  for (int column = 1; column < glyph; ++column) {
    if (cells[column - 1] != ' ') return glyph;
  }
  return 0;
}

// A row as paint_row_ends paints it, or erased from its start to its first
// glyph first where that is shorter.
void paint_row(ShownTerminal& shown, std::string& out, const FrameTarget& target, int row) {
  const int glyph = head_to_erase(shown, target, row);
  if (glyph == 0) {
    paint_row_ends(shown, out, target, row);
    return;
  }
  ShownTerminal headed = shown;
  std::string usual;
  paint_row_ends(shown, usual, target, row);
  std::string head;
  move_to(headed, head, row, glyph);
  head += seq::view(seq::EL_TO_CURSOR);
  std::fill_n(&headed.cells[cell_index(row, 1)], glyph, ' ');
  paint_row_ends(headed, head, target, row);
  if (head.size() <= usual.size()) {
    shown = headed;
    out += head;
  } else {
    out += usual;
  }
}

std::string paint_in_order(ShownTerminal& shown, const FrameTarget& target, const std::vector<int>& rows) {
  std::string out;
  for (int row : rows) paint_row(shown, out, target, row);
  move_to(shown, out, target.row, target.column);
  return out;
}

// A piece of a frame, one of a row's: a run of changed cells (first to
// last); or its erase to the end from its blank tail (first: the tail,
// last: the first cell there that must become blank, where the erase may
// start anywhere between); or its erase to the end from its first cell
// that must become blank (last), or from the blanks to stay so just
// before it (first, between), and the cells after it written anew; or
// its erase from its start to `last`, the cells there all to become blank.
// Painting it alone enters it at `entry` and leaves the cursor at `exit`.
struct Piece {
  enum Kind { Cells, EraseTail, EraseAndWrite, EraseHead };
  Kind kind;
  int row;
  int first;
  int last;
  CursorSpot entry;
  CursorSpot exit;
  // Whether its erase may start anywhere from `first` to `last`.
  bool ranged() const { return kind == EraseTail || kind == EraseAndWrite; }
  // Whether its erase may take the whole row, from any column: nothing
  // before the stretch it may start in is to be kept.
  bool whole_row() const { return ranged() && first == 1; }
};

// Whether two cuts of a frame are the same pieces (their entries and exits
// follow from them).
bool same(const std::vector<Piece>& cut, const std::vector<Piece>& other) {
  return std::equal(cut.begin(), cut.end(), other.begin(), other.end(), [](const Piece& a, const Piece& b) {
    return a.kind == b.kind && a.row == b.row && a.first == b.first && a.last == b.last;
  });
}

// `column`: where an erase that may start in a stretch of columns starts
// (0: where painting it alone would).
void paint_piece(ShownTerminal& shown, std::string& out, const FrameTarget& target, const Piece& piece,
                 int column = 0) {
  switch (piece.kind) {
    case Piece::Cells: write_cells(shown, out, target, piece.row, piece.first, piece.last); break;
    case Piece::EraseTail:
      if (column < 0) {
        spaces_to_end(shown, out, piece.row, -column);
      } else {
        erase_tail(shown, out, piece.row, {piece.first, piece.last, 0}, column);
      }
      break;
    case Piece::EraseAndWrite: erase_and_write(shown, out, target, piece.row, piece.first, piece.last, column); break;
    case Piece::EraseHead:
      move_to(shown, out, piece.row, piece.last);
      out += seq::view(seq::EL_TO_CURSOR);
      std::fill_n(&shown.cells[cell_index(piece.row, 1)], piece.last, ' ');
      break;
  }
}

// The cells of a row from `first` to `last` as a piece, entered at the
// first and left where painting them alone leaves the cursor.
Piece cells_piece(const ShownTerminal& shown, const FrameTarget& target, int row, int first, int last) {
  ShownTerminal alone = shown;
  alone.cursor = {row, first};
  std::string ignored;
  write_cells(alone, ignored, target, row, first, last);
  return {Piece::Cells, row, first, last, {row, first}, alone.cursor};
}

// Which runs of changed cells with only blanks between them make one
// piece, so that one erase may take their blanks: none; all; or those
// whose cells on either side of the blanks are to become blank, so that
// the others stay pieces of their own, to be written in any order.
enum class Across { None, All, Blanked };

// The runs of changed cells of a row from `first` to `last` as pieces,
// joined `across` blanks.
void run_pieces(std::vector<Piece>& pieces, const ShownTerminal& shown, const FrameTarget& target, int row, int first,
                int last, Across across) {
  const unsigned char* wanted = row_of(target.cells, row);
  const unsigned char* have = row_of(shown.cells, row);
  for (int column = first; column <= last;) {
    if (have[column - 1] == wanted[column - 1]) {
      ++column;
      continue;
    }
    int end = column;
    for (;;) {
      while (end < last && have[end] != wanted[end]) ++end;
      int next = end + 1;
      while (next <= last && have[next - 1] == wanted[next - 1] && have[next - 1] == ' ') ++next;
      if (across == Across::None || next > last || have[next - 1] == wanted[next - 1]) break;
      if (across == Across::Blanked && (wanted[end - 1] != ' ' || wanted[next - 1] != ' ')) break;
      end = next;
    }
    pieces.push_back(cells_piece(shown, target, row, column, end));
    column = end + 1;
  }
}

// The changed rows cut into pieces: the runs of changed cells of each row,
// and its erase to the end where painting the row alone erases it so; with
// `head_erase`, a first run that only blanks, all blank before it, erased
// from the row's start instead.
std::vector<Piece> pieces_of(const ShownTerminal& shown, const FrameTarget& target, const std::vector<int>& rows,
                             Across across, bool head_erase) {
  std::vector<Piece> pieces;
  for (int row : rows) {
    const std::size_t row_first = pieces.size();
    const unsigned char* wanted = row_of(target.cells, row);
    const unsigned char* have = row_of(shown.cells, row);
    int first = 1;
    while (have[first - 1] == wanted[first - 1]) ++first;
    const RowEnds ends = row_ends(shown, target, row);
    ShownTerminal alone = shown;
    alone.cursor = {row, first};
    std::string ignored;
    switch (paint_row_ends(alone, ignored, target, row, /*ties_erase=*/true)) {
      case RowErase::None: run_pieces(pieces, shown, target, row, first, COLUMNS, across); break;
      case RowErase::Tail:
        run_pieces(pieces, shown, target, row, first, ends.tail - 1, across);
        {
          // Its erase leaves the cursor where it began: at the tail when
          // the row's cells before it leave the cursor there.
          const bool after_cells =
              pieces.size() > row_first && pieces.back().exit.row == row && pieces.back().exit.column == ends.tail;
          const CursorSpot exit{row, after_cells ? ends.tail : ends.erase_from};
          pieces.push_back({Piece::EraseTail, row, ends.tail, ends.erase_from, {row, ends.tail}, exit});
        }
        break;
      case RowErase::FromFirstBlank: {
        run_pieces(pieces, shown, target, row, first, ends.first_blanked - 1, across);
        alone = shown;
        alone.cursor = {row, ends.first_blanked};
        const int low = unchanged_blanks_before(shown, target, row, ends.first_blanked);
        Piece piece{Piece::EraseAndWrite, row, low, ends.first_blanked, alone.cursor, {}};
        paint_piece(alone, ignored, target, piece);
        piece.exit = alone.cursor;
        pieces.push_back(piece);
        break;
      }
    }
    if (head_erase && row_first < pieces.size() && pieces[row_first].kind == Piece::Cells) {
      Piece& head = pieces[row_first];
      if (std::all_of(wanted, wanted + head.last, [](unsigned char code) { return code == ' '; })) {
        head = {Piece::EraseHead, row, head.first, head.last, {row, head.last}, {row, head.last}};
      }
    }
  }
  return pieces;
}

// For pieces painted in `in_order`, the column each erase that may start in
// a stretch of columns starts at (0 for the other pieces), so that the
// moves into the pieces and out of them come to least: the fewest bytes
// to each place the cursor may be after each piece, kept for the few
// places that cost least.
std::vector<int> erase_columns(const ShownTerminal& shown, const FrameTarget& target, const std::vector<Piece>& pieces,
                               const std::vector<std::size_t>& in_order) {
  std::vector<int> columns(in_order.size(), 0);
  if (std::none_of(pieces.begin(), pieces.end(), [](const Piece& p) {
        return p.kind == Piece::EraseTail || (p.ranged() && (p.first < p.last || p.whole_row()));
      })) {
    return columns;  // no erase to place
  }
  constexpr std::size_t KEPT = 8;
  struct Reach {
    CursorSpot spot;
    std::size_t bytes;
    std::size_t from;  // in the places after the piece before
    int column;        // where this piece's erase starts
  };
  std::vector<std::vector<Reach>> after(in_order.size());
  std::vector<Reach> reached = {{shown.cursor, 0, 0, 0}};
  ShownTerminal painted = shown;  // the cells as the pieces so far leave them
  std::string ignored;
  for (std::size_t k = 0; k < in_order.size(); ++k) {
    const Piece& piece = pieces[in_order[k]];
    const unsigned char* cells = row_of(painted.cells, piece.row);
    // The least bytes to the piece entered at `column`, and from where.
    auto into = [&](int column, std::size_t& from) {
      std::size_t least = SIZE_MAX;
      for (std::size_t i = 0; i < reached.size(); ++i) {
        const std::size_t bytes = reached[i].bytes + move_length(reached[i].spot, piece.row, column, cells);
        if (bytes < least) {
          least = bytes;
          from = i;
        }
      }
      return least;
    };
    std::vector<Reach>& next = after[k];
    if (piece.ranged()) {
      std::vector<int> tried = {piece.first, piece.last};
      for (const Reach& reach : reached) {
        if (reach.spot.column >= piece.first && reach.spot.column <= piece.last) {
          tried.push_back(reach.spot.column);
        }
      }
      std::sort(tried.begin(), tried.end());
      tried.erase(std::unique(tried.begin(), tried.end()), tried.end());
      const int glyph = piece.kind == Piece::EraseAndWrite ? next_glyph(target, piece.row, piece.last) : 0;
      // An erase to the end leaves the cursor where it began; one that
      // writes the glyphs after it leaves it after the last of them, from
      // wherever it began, its move on to the first of them aside.
      for (int column : tried) {
        std::size_t from = 0;
        std::size_t bytes = into(column, from);
        if (piece.kind == Piece::EraseTail) {
          next.push_back({{piece.row, column}, bytes + ERASE_TO_END.size(), from, column});
          // Or spaces from there over what is left to blank, which leave
          // the cursor after them.
          const int spaced = last_to_blank(painted, piece.row);
          if (spaced >= column && spaced - column + 1 <= SPACES_AT_MOST) {
            next.push_back({after_writing(piece.row, spaced), bytes + static_cast<std::size_t>(spaced - column + 1),
                            from, -column});
          }
        } else {
          bytes += move_length({piece.row, column}, piece.row, glyph, erased_row());
          if (next.empty() || bytes < next.front().bytes) next = {{piece.exit, bytes, from, column}};
        }
      }
      // A row with nothing to keep before the erase may be erased whole,
      // from the column a move up or down keeps.
      if (piece.whole_row()) {
        for (const Reach& reach : reached) {
          const int column = reach.spot.column;
          if (column == 0 || (column >= piece.first && column <= piece.last)) continue;
          std::size_t from = 0;
          std::size_t bytes = into(column, from) + WHOLE_ROW_MORE;
          if (piece.kind == Piece::EraseTail) {
            next.push_back({{piece.row, column}, bytes + ERASE_TO_END.size(), from, column});
          } else {
            bytes += move_length({piece.row, column}, piece.row, glyph, erased_row());
            if (bytes < next.front().bytes) next = {{piece.exit, bytes, from, column}};
          }
        }
      }
    } else {
      std::size_t from = 0;
      const std::size_t bytes = into(piece.entry.column, from);
      next.push_back({piece.exit, bytes, from, 0});
    }
    if (next.size() > KEPT) {
      std::nth_element(next.begin(), next.begin() + KEPT - 1, next.end(),
                       [](const Reach& a, const Reach& b) { return a.bytes < b.bytes; });
      next.resize(KEPT);
    }
    reached = next;
    paint_piece(painted, ignored, target, piece);
  }
  const unsigned char* end_row = row_of(painted.cells, target.row);
  std::size_t least = SIZE_MAX;
  std::size_t at = 0;
  for (std::size_t i = 0; i < reached.size(); ++i) {
    const std::size_t bytes = reached[i].bytes + move_length(reached[i].spot, target.row, target.column, end_row);
    if (bytes < least) {
      least = bytes;
      at = i;
    }
  }
  for (std::size_t k = in_order.size(); k-- > 0;) {
    columns[k] = after[k][at].column;
    at = after[k][at].from;
  }
  return columns;
}

// The least move from `leaving` into `piece` (none: to the screen's
// cursor at the end), as the cells are shown before the frame.
std::size_t move_into(const ShownTerminal& shown, const FrameTarget& target, CursorSpot leaving, const Piece* piece) {
  const CursorSpot at = piece == nullptr ? CursorSpot{target.row, target.column} : piece->entry;
  const unsigned char* row = row_of(shown.cells, at.row);
  if (piece != nullptr && piece->ranged()) {
    // The erase may start anywhere in the blanks before the first cell it
    // must take (its entry is one end of them); one that writes glyphs
    // after it goes on from there to the first of them.
    const Piece& erase = *piece;
    const int glyph = erase.kind == Piece::EraseAndWrite ? next_glyph(target, erase.row, erase.last) : COLUMNS + 1;
    auto on = [&](int column) {
      return glyph <= COLUMNS ? move_length({erase.row, column}, erase.row, glyph, erased_row()) : 0;
    };
    if (leaving.row == erase.row && leaving.column >= erase.first && leaving.column <= erase.last) {
      return on(leaving.column);
    }
    std::size_t move = std::min(move_length(leaving, at.row, erase.first, row) + on(erase.first),
                                move_length(leaving, at.row, erase.last, row) + on(erase.last));
    if (erase.whole_row() && leaving.column != 0) {
      move = std::min(move, move_length(leaving, at.row, leaving.column, row) + WHOLE_ROW_MORE + on(leaving.column));
    }
    return move;
  }
  std::size_t move = move_length(leaving, at.row, at.column, row);
  // Cells that begin with blanks may be erased from the blanks to stay so
  // before them.
  if (piece != nullptr && piece->kind == Piece::Cells && target.cells[cell_index(at.row, at.column)] == ' ') {
    const int low = unchanged_blanks_before(shown, target, at.row, at.column);
    if (low < at.column) move = std::min(move, move_length(leaving, at.row, low, row));
  }
  return move;
}

// The pieces painted in `in_order`, each erase that may start in a stretch
// of columns starting where erase_columns puts it.
std::string paint_in_piece_order(ShownTerminal& shown, const FrameTarget& target, const std::vector<Piece>& pieces,
                                 const std::vector<std::size_t>& in_order) {
  const std::vector<int> columns = erase_columns(shown, target, pieces, in_order);
  std::string out;
  for (std::size_t k = 0; k < in_order.size(); ++k) paint_piece(shown, out, target, pieces[in_order[k]], columns[k]);
  move_to(shown, out, target.row, target.column);
  return out;
}

// The moves between pieces for the search of their order: from the start
// (place n) or a piece's exit to a piece's entry or the end (place n).
StopCosts stop_costs(const ShownTerminal& shown, const FrameTarget& target, const std::vector<Piece>& pieces) {
  const std::size_t n = pieces.size();
  StopCosts cost((n + 1) * (n + 1));
  for (std::size_t to = 0; to <= n; ++to) {
    for (std::size_t from = 0; from <= n; ++from) {
      if (from == to && from != n) continue;
      const CursorSpot leaving = from == n ? shown.cursor : pieces[from].exit;
      cost[from * (n + 1) + to] =
          static_cast<std::uint32_t>(move_into(shown, target, leaving, to == n ? nullptr : &pieces[to]));
    }
  }
  return cost;
}

// Pieces in an order: `order` numbers `pieces`.
struct PiecePath {
  std::vector<Piece> pieces;
  std::vector<std::size_t> order;
};

// Cuts each piece of cells with blanks to stay so inside it at those
// blanks, the right part to be painted first, where that saves most as
// far as the moves into the pieces tell: where the path comes to the
// piece nearer its right part, and goes on nearer the end of its left.
// False when no cut saves anything.
bool cut_right_parts_first(const ShownTerminal& shown, const FrameTarget& target, PiecePath& path) {
  const std::vector<Piece> pieces = path.pieces;
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < path.order.size(); ++k) {
    const Piece& piece = pieces[path.order[k]];
    order.push_back(path.order[k]);
    if (piece.kind != Piece::Cells) continue;
    const unsigned char* have = row_of(shown.cells, piece.row);
    const unsigned char* wanted = row_of(target.cells, piece.row);
    const CursorSpot leaving = k == 0 ? shown.cursor : pieces[path.order[k - 1]].exit;
    const Piece* next = k + 1 < path.order.size() ? &pieces[path.order[k + 1]] : nullptr;
    const std::size_t whole = move_into(shown, target, leaving, &piece) + move_into(shown, target, piece.exit, next);
    std::size_t most = 0;  // bytes saved
    Piece left{}, right{};
    for (int column = piece.first + 1; column < piece.last; ++column) {
      if (have[column - 1] != wanted[column - 1]) continue;
      int after = column + 1;
      while (after < piece.last && have[after - 1] == wanted[after - 1]) ++after;
      const Piece first_part = cells_piece(shown, target, piece.row, piece.first, column - 1);
      const Piece second_part = cells_piece(shown, target, piece.row, after, piece.last);
      // Painted whole, the piece crosses the blanks; cut, it does not.
      const std::size_t together = whole + move_length(first_part.exit, piece.row, after, have);
      const std::size_t apart = move_into(shown, target, leaving, &second_part) +
                                move_into(shown, target, second_part.exit, &first_part) +
                                move_into(shown, target, first_part.exit, next);
      if (apart < together && together - apart > most) {
        most = together - apart;
        left = first_part;
        right = second_part;
      }
      column = after;
    }
    if (most == 0) continue;
    path.pieces[path.order[k]] = right;
    order.push_back(path.pieces.size());
    path.pieces.push_back(left);
  }
  if (order.size() == path.order.size()) return false;
  path.order = std::move(order);
  return true;
}

// The pieces in the order whose moves between them are fewest, as far as
// the search finds, from top to bottom to begin with; with `kicks`, the
// search goes on from there and its order is painted too, the shorter
// kept (the moves it counts are the least from where each piece ends, and
// a piece may leave the cursor elsewhere). Each order is painted with its
// erases starting where erase_columns puts them, and then with pieces cut
// where their right parts may go first.
std::string paint_pieces_in_order(ShownTerminal& shown, const FrameTarget& target, const std::vector<Piece>& pieces,
                                  int kicks) {
  const std::size_t n = pieces.size();
  const StopCosts cost = stop_costs(shown, target, pieces);
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  const std::uint64_t settled = shorten_path(cost, order);
  // An order painted as it is, and with its pieces cut where their right
  // parts may go first, the cut pieces in that order and then in the one
  // the search finds from it: the shortest kept.
  auto paint = [&](ShownTerminal& on, const std::vector<std::size_t>& in_order) {
    const ShownTerminal before = on;
    std::string out = paint_in_piece_order(on, target, pieces, in_order);
    PiecePath cut{pieces, in_order};
    if (!cut_right_parts_first(before, target, cut)) return out;
    for (bool searched : {false, true}) {
      if (searched) shorten_path(stop_costs(before, target, cut.pieces), cut.order);
      ShownTerminal cut_shown = before;
      std::string shorter = paint_in_piece_order(cut_shown, target, cut.pieces, cut.order);
      if (shorter.size() < out.size()) {
        on = cut_shown;
        out = std::move(shorter);
      }
    }
    return out;
  };
  ShownTerminal start = shown;
  std::string out = paint(shown, order);
  if (kicks == 0) return out;
  std::vector<std::size_t> kicked = order;
  if (kick_path(cost, kicked, kicks) == settled) return out;
  std::string other = paint(start, kicked);
  if (other.size() >= out.size()) return out;
  shown = start;
  return other;
}

}  // namespace

FrameTarget frame_target(const Screen& screen) {
  // shown_code for every code, looked up: this runs for all 2000 cells of
  // every frame, a typed character's echo included.
  static const std::array<unsigned char, 256> shown = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t code = 0; code < table.size(); ++code) table[code] = shown_code(static_cast<unsigned char>(code));
    return table;
  }();
  FrameTarget target;
  for (int row = 1; row <= ROWS; ++row) {
    for (int column = 1; column <= COLUMNS; ++column) {
      target.cells[cell_index(row, column)] = shown[screen.cell(row, column)];
    }
  }
  target.row = screen.row();
  target.column = screen.column();
  return target;
}

void move_to(ShownTerminal& shown, std::string& out, int row, int column) {
  out += cheapest_move(shown.cursor, row, column, &shown.cells[cell_index(row, 1)]);
  shown.cursor = {row, column};
}

// Top to bottom, and orders whose path ends on or near the cursor's row:
// the rows below the cursor first, then the rows from the top down to it;
// or the rows above it from the top, then the rest from the bottom up to
// it. The shortest wins, ties going to top to bottom.
std::string paint(ShownTerminal& shown, const FrameTarget& target) {
  std::vector<int> changed;
  for (int row = 1; row <= ROWS; ++row) {
    if (row_differs(shown, target, row)) changed.push_back(row);
  }
  if (changed.size() < 2) return paint_in_order(shown, target, changed);
  const int cursor_row = target.row;
  std::vector<std::vector<int>> orders = {changed};
  std::vector<int> below_first;
  for (int row : changed) {
    if (row > cursor_row) below_first.push_back(row);
  }
  for (int row : changed) {
    if (row <= cursor_row) below_first.push_back(row);
  }
  std::vector<int> up_to_cursor;
  for (int row : changed) {
    if (row < cursor_row) up_to_cursor.push_back(row);
  }
  for (auto row = changed.rbegin(); row != changed.rend() && *row >= cursor_row; ++row) up_to_cursor.push_back(*row);
  for (std::vector<int>* order : {&below_first, &up_to_cursor}) {
    if (std::find(orders.begin(), orders.end(), *order) == orders.end()) orders.push_back(std::move(*order));
  }
  ShownTerminal best_shown = shown;
  std::string best = paint_in_order(best_shown, target, orders[0]);
  for (std::size_t i = 1; i < orders.size(); ++i) {
    ShownTerminal candidate_shown = shown;
    std::string candidate = paint_in_order(candidate_shown, target, orders[i]);
    if (candidate.size() < best.size()) {
      best = std::move(candidate);
      best_shown = candidate_shown;
    }
  }
  shown = best_shown;
  return best;
}

// Cut every way, each searched as far as kicks_for allows, the shortest
// kept: a cut that comes out shorter before the kicks may come out longer
// after them.
std::string paint_by_pieces(ShownTerminal& shown, const FrameTarget& target) {
  std::vector<int> changed;
  for (int row = 1; row <= ROWS; ++row) {
    if (row_differs(shown, target, row)) changed.push_back(row);
  }
  if (changed.size() < 2) return {};
  ShownTerminal best_shown = shown;
  std::string best;
  std::vector<std::vector<Piece>> cuts;
  for (bool head_erase : {false, true}) {
    for (const Across across : {Across::None, Across::All, Across::Blanked}) {
      std::vector<Piece> pieces = pieces_of(shown, target, changed, across, head_erase);
      if (std::any_of(cuts.begin(), cuts.end(), [&](const std::vector<Piece>& cut) { return same(cut, pieces); })) {
        continue;  // searched already
      }
      ShownTerminal painted = shown;
      std::string out = paint_pieces_in_order(painted, target, pieces, kicks_for(pieces.size()));
      cuts.push_back(std::move(pieces));
      if (best.empty() || out.size() < best.size()) {
        best = std::move(out);
        best_shown = painted;
      }
    }
  }
  shown = best_shown;
  return best;
}

std::size_t glyph_floor(const GridCells& cells, const FrameTarget& target, std::size_t limit) {
  std::size_t bytes = 0;
  for (int row = 1; row <= ROWS && bytes < limit; ++row) {
    const unsigned char* have = row_of(cells, row);
    const unsigned char* wanted = row_of(target.cells, row);
    if (std::memcmp(have, wanted, COLUMNS) == 0) continue;
    for (int column = 0; column < COLUMNS; ++column) {
      if (wanted[column] != have[column] && wanted[column] != ' ') bytes += cell_glyph(wanted[column]).size();
    }
  }
  return bytes;
}

}  // namespace console::tty
