// The peers the latency benchmark measures the programs against, on the
// same pseudo-terminal: an echo drawn by ncurses on a screen as full as a
// title screen, and (with --bare) a plain read-and-write echo in raw mode,
// the floor any program on a terminal stands on. Written for the
// benchmark only; Ctrl+C ends either.
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string>

#include <curses.h>

namespace {

constexpr int CTRL_C = 3;
constexpr int DELETE = 127;
constexpr int BACKSPACE = 8;
constexpr const char* PROMPT = "Your answer: ";

int bare_echo() {
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  (void)!write(STDOUT_FILENO, PROMPT, std::strlen(PROMPT));
  std::size_t typed = 0;
  for (char c = 0; read(STDIN_FILENO, &c, 1) == 1 && c != CTRL_C;) {
    if (c == DELETE || c == BACKSPACE) {
      if (typed == 0) continue;
      --typed;
      (void)!write(STDOUT_FILENO, "\b \b", 3);
    } else {
      ++typed;
      (void)!write(STDOUT_FILENO, &c, 1);
    }
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}

int ncurses_echo() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  for (int row = 0; row < LINES - 1; ++row) {
    std::string text;
    for (int column = 0; column < COLS; ++column) text += static_cast<char>('!' + (row * 7 + column) % 90);
    mvaddstr(row, 0, text.c_str());
  }
  mvaddstr(LINES - 1, 0, PROMPT);
  refresh();
  int typed = 0;
  for (int c = getch(); c != CTRL_C && c != ERR; c = getch()) {
    if (c == DELETE || c == BACKSPACE || c == KEY_BACKSPACE) {
      if (typed == 0) continue;
      --typed;
      int row = 0;
      int column = 0;
      getyx(stdscr, row, column);
      mvaddch(row, column - 1, ' ');
      move(row, column - 1);
    } else {
      ++typed;
      addch(static_cast<chtype>(c));
    }
    refresh();
  }
  endwin();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return bare_echo();
  return ncurses_echo();
}
