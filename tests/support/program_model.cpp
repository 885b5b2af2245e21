/*
 * Runs either program on the in-memory terminal and turns what it showed into plain text pictures
 * that tests can compare with a real terminal. run_model is the base: it plays a key script and
 * collects the screens, and model_screen narrows that to a single one. The remaining functions
 * work on picture text alone, splitting it into rows and a cursor position, then rebuilding or
 * comparing it.
 */
#include "tests/support/program_model.h"

#include <sstream>

#include "console/console.h"
#include "ombru/run.h"
#include "sorvel/run.h"
#include "tests/pty/pty_driver.h"
#include "tests/support/golden.h"
#include "tests/support/key_script.h"

namespace program_model {

ModelRun run_model(Program program, const Script& script, double clock) {
  console::MemoryTerminal term;
  // Set before the script is called, so a script that sets its own clock overrides this value.
  term.set_clock(clock);
  // The script queues its keys and marks up front; the program reads them only once run_on starts.
  script(term);
  ModelRun run;
  run.status = testing_support::run_on(term, program == Program::Ombru ? ombru::run : sorvel::run);
  for (const console::Snapshot& snap : term.snapshots()) {
    run.waits.push_back({snap.name, pty_driver::without_wrap_marker(snap.picture), snap.bells});
  }
  run.last = {"last", pty_driver::without_wrap_marker(console::screen_picture(term.shown())), term.bells()};
  run.keys_left = term.keys_left();
  return run;
}

std::string model_screen(Program program, const Script& script) {
  ModelRun run = run_model(program, script);
  // With no mark or several, the returned text states the count in place of a picture, so a
  // comparison fails with a readable reason.
  return run.waits.size() == 1 ? run.waits[0].picture
                               : "(the script has " + std::to_string(run.waits.size()) + " marks)";
}

std::vector<std::string> whole_consultation(Program program) {
  using key_script::answer;
  using key_script::enter;
  // Title, help prompt, first guidance page.
  std::vector<std::string> steps = {enter(), enter(), enter()};
  if (program == Program::Ombru) {
    // Direct entry, the figure with its commentary, nuclear, opposite.
    for (const char* typed : {"x", "1", "2"}) steps.emplace_back(answer(typed));
    for (int screen = 1; screen <= 3; ++screen) steps.emplace_back(enter());
    for (int line = 1; line <= 6; ++line) steps.emplace_back(enter());
  } else {
    // Real coins, no correction, winter, then the seven pages to the summary.
    for (const char* typed : {"y", "3", "1", "1", "1", "1", "1"}) steps.emplace_back(answer(typed));
    // An empty answer: Enter alone declines the correction.
    steps.emplace_back(enter());
    steps.emplace_back(answer("5"));
    for (int page = 1; page <= 7; ++page) steps.emplace_back(enter());
  }
  steps.emplace_back(answer("n"));
  return steps;
}

std::vector<std::string> picture_rows(const std::string& picture) {
  std::vector<std::string> rows;
  std::istringstream in(picture);
  std::string line;
  while (rows.size() < static_cast<std::size_t>(console::ROWS) && std::getline(in, line)) {
    // Only the outer bars are cut, so a bar inside the cells survives; the cursor line has no bars
    // and is skipped.
    if (line.size() >= 2 && line.front() == '|' && line.back() == '|') rows.push_back(line.substr(1, line.size() - 2));
  }
  return rows;
}

namespace {

struct Cursor {
  int row = 0;
  int column = 0;
};

Cursor cursor_of(const std::string& picture) {
  Cursor at;
  // Searches from the end because the cursor line follows the rows, and screen text may itself
  // contain the word. Without a match the position stays 0,0.
  std::size_t where = picture.rfind("cursor ");
  if (where != std::string::npos) std::sscanf(picture.c_str() + where, "cursor %d,%d", &at.row, &at.column);
  return at;
}

std::string picture_of(const std::vector<std::string>& rows, Cursor at) {
  std::string out;
  for (const std::string& row : rows) out += "|" + row + "|\n";
  return out + "cursor " + std::to_string(at.row) + "," + std::to_string(at.column) + "\n";
}

}  // namespace

// Needs a picture with all 25 rows, since blank() indexes them directly. With the cursor at 22,55
// and nothing below, the result has it at 23,1; with text on row 25, the top row is dropped, an
// empty one is added and the cursor lands at 25,1.
std::string after_fresh_row(const std::string& picture) {
  std::vector<std::string> rows = picture_rows(picture);
  Cursor at = cursor_of(picture);
  auto blank = [&](int row) {
    return rows[static_cast<std::size_t>(row - 1)].find_first_not_of(' ') == std::string::npos;
  };
  int last = at.row;
  for (int row = console::ROWS; row > at.row; --row) {
    if (!blank(row)) {
      last = row;
      break;
    }
  }
  // Already at the start of an empty row with nothing below: no new line is needed.
  if (at.column == 1 && last == at.row && blank(last)) return picture;
  at.column = 1;
  if (last < console::ROWS) {
    at.row = last + 1;
  } else {
    at.row = console::ROWS;
    rows.erase(rows.begin());
    rows.emplace_back(console::COLUMNS, ' ');
  }
  return picture_of(rows, at);
}

std::string side_by_side(const std::string& expected, const std::string& actual) {
  std::vector<std::string> want = picture_rows(expected);
  std::vector<std::string> got = picture_rows(actual);
  std::ostringstream out;
  out << "\n";
  // Runs to the longer picture, so a missing row shows as "(none)".
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    std::string a = i < want.size() ? want[i] : "(none)";
    std::string b = i < got.size() ? got[i] : "(none)";
    char mark = a == b ? ' ' : '*';
    out << mark << (i + 1 < 10 ? " " : "") << i + 1 << " expected |" << a << "|\n";
    if (a != b) out << "      actual |" << b << "|\n";
  }
  Cursor cw = cursor_of(expected);
  Cursor cg = cursor_of(actual);
  out << "cursor expected " << cw.row << "," << cw.column << " actual " << cg.row << "," << cg.column << "\n";
  return out.str();
}

}  // namespace program_model
