#include "bench/output/ncurses_replay.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <curses.h>

#include "console/sequences.h"

namespace output_bench {
namespace {

std::string read_from(std::FILE* file, long from) {
  std::fflush(file);
  long end = std::ftell(file);
  std::string bytes(static_cast<std::size_t>(end - from), '\0');
  ssize_t got = pread(fileno(file), bytes.data(), bytes.size(), from);
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
}

void draw(const console::Screen& screen) {
  for (int row = 1; row <= console::ROWS; ++row) {
    std::string text;
    for (int column = 1; column <= console::COLUMNS; ++column) text += console::cell_glyph(screen.cell(row, column));
    // The bottom-right cell is stored although the cursor cannot move on.
    mvaddstr(row - 1, 0, text.c_str());
  }
  move(screen.row() - 1, screen.column() - 1);
}

}  // namespace

std::vector<std::string> ncurses_frames(const std::vector<console::Screen>& frames) {
  std::vector<std::string> sent;
  std::setlocale(LC_ALL, "C.UTF-8");
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::fopen("/dev/null", "r");
  if (out == nullptr || in == nullptr) return sent;
  SCREEN* terminal = newterm("xterm-256color", out, in);
  if (terminal == nullptr) return sent;
  raw();
  noecho();
  nonl();               // line feed moves straight down, as with output processing off
  idlok(stdscr, TRUE);  // lets ncurses scroll the terminal when rows moved
  // Start-up output: the terminal's modes, then a clear; the clear is
  // counted with the first frame, as the renderer counts its own.
  refresh();
  std::string start = read_from(out, 0);
  constexpr auto HOME_AND_CLEAR = console::seq::join(console::seq::CUP_HOME, console::seq::ED_ALL);
  const std::string_view clear = console::seq::view(HOME_AND_CLEAR);
  std::size_t at = start.rfind(clear);
  std::string carried = at == std::string::npos ? std::string() : start.substr(at);
  long from = std::ftell(out);
  for (const console::Screen& screen : frames) {
    draw(screen);
    refresh();
    sent.push_back(carried + read_from(out, from));
    carried.clear();
    from = std::ftell(out);
  }
  endwin();
  delscreen(terminal);
  std::fclose(in);
  std::fclose(out);
  return sent;
}

}  // namespace output_bench
