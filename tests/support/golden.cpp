/*
 * Runs a program body on a terminal in memory and compares the screens it leaves with text files.
 * run_on turns the end of the body into a status while the terminal gathers snapshots;
 * expect_golden then checks these, in order, against the named sections of a golden file, or
 * rewrites the file when the environment asks for it.
 */
#include "tests/support/golden.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace testing_support {
namespace {

std::string golden_path(const std::string& file) { return std::string(OMBRU_GOLDEN_DIR) + "/" + file + ".txt"; }

// Used for both writing and comparing, so a changed bell count fails a screen even when its
// picture matches.
std::string section_text(const console::Snapshot& snap) {
  return snap.picture + "bells " + std::to_string(snap.bells) + "\n";
}

std::vector<std::pair<std::string, std::string>> read_sections(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> sections;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // A name needs at least one character: "== figure ==" has 12, of which substr(3, 6) keeps
    // "figure". The size test comes first because the subtractions would wrap around on a shorter
    // line.
    if (line.rfind("== ", 0) == 0 && line.size() > 6 && line.substr(line.size() - 3) == " ==") {
      sections.emplace_back(line.substr(3, line.size() - 6), "");
    } else if (!sections.empty()) {
      sections.back().second += line + "\n";
    }
  }
  return sections;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Cells of a picture row as code points, so U+2580 counts as one cell.
std::vector<std::string> cells_of(const std::string& line) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < line.size();) {
    // A byte with its high bit set is taken to open a three-byte character, as U+2580 is in UTF-8;
    // characters of two or four bytes would be split wrongly.
    std::size_t n = (static_cast<unsigned char>(line[i]) & 0x80) ? 3 : 1;
    cells.push_back(line.substr(i, n));
    i += n;
  }
  return cells;
}

std::string side_by_side(const std::string& expected, const std::string& actual) {
  auto left = lines_of(expected);
  auto right = lines_of(actual);
  std::ostringstream out;
  out << "expected" << std::string(80, ' ') << "actual\n";
  std::size_t n = std::max(left.size(), right.size());
  for (std::size_t i = 0; i < n; ++i) {
    std::string a = i < left.size() ? left[i] : "";
    std::string b = i < right.size() ? right[i] : "";
    auto ca = cells_of(a);
    auto cb = cells_of(b);
    std::string pad(ca.size() < 86 ? 86 - ca.size() : 1, ' ');
    out << a << pad << b << (a == b ? "" : "   <<") << "\n";
    if (a != b) {
      std::string marks;
      for (std::size_t c = 0; c < std::max(ca.size(), cb.size()); ++c) {
        // A cell that one side lacks counts as different, so the tail of a longer row is marked
        // too.
        bool same = c < ca.size() && c < cb.size() && ca[c] == cb[c];
        marks += same ? ' ' : '^';
      }
      out << marks << std::string(marks.size() < 86 ? 86 - marks.size() : 1, ' ') << marks << "\n";
    }
  }
  return out.str();
}

}  // namespace

void expect_golden(const std::string& file, const std::vector<console::Snapshot>& snapshots) {
  std::string path = golden_path(file);
  const char* update = std::getenv("OMBRU_UPDATE_GOLDEN");
  // In this mode nothing is compared: the file is replaced by the current screens and the check
  // passes.
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream out(path);
    for (const auto& snap : snapshots) out << "== " << snap.name << " ==\n" << section_text(snap);
    return;
  }
  auto sections = read_sections(path);
  ASSERT_FALSE(sections.empty()) << "no golden screens in " << path << " (run with OMBRU_UPDATE_GOLDEN=1)";
  // Equal counts keep the index below valid for both lists. A failed ASSERT leaves this function,
  // but the calling test goes on.
  ASSERT_EQ(sections.size(), snapshots.size()) << "number of screens differs from " << path;
  for (std::size_t i = 0; i < snapshots.size(); ++i) {
    EXPECT_EQ(sections[i].first, snapshots[i].name) << "screen " << i + 1 << " of " << path;
    std::string actual = section_text(snapshots[i]);
    if (sections[i].second != actual) {
      ADD_FAILURE() << "screen '" << snapshots[i].name << "' differs from " << path << "\n"
                    << side_by_side(sections[i].second, actual);
    }
  }
}

int run_on(console::MemoryTerminal& terminal, const std::function<void(console::Console&)>& body) {
  console::Console con(terminal);
  try {
    body(con);
    // Shows what the body drew after its last wait, so final_snapshot can see it. A ProgramExit
    // skips this step and supplies the status instead.
    con.present();
  } catch (const console::ProgramExit& exit) {
    return exit.status;
  }
  return 0;
}

console::Snapshot final_snapshot(const console::MemoryTerminal& terminal, std::string name) {
  return {std::move(name), console::screen_picture(terminal.shown()), terminal.bells()};
}

// Rows count from 1, and the border character at each end is cut off. A row outside the picture
// makes at() throw.
std::string picture_row(const std::string& picture, int row) {
  auto lines = lines_of(picture);
  const std::string& line = lines.at(static_cast<std::size_t>(row - 1));
  return line.substr(1, line.size() - 2);
}

}  // namespace testing_support
