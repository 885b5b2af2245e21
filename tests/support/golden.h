// Whole-screen golden files. A golden file holds named screens, each as the
// in-memory terminal pictures it (25 rows between bars, then the cursor)
// followed by the count of bells rung so far:
//
//   == name ==
//   |...80 cells...|   (25 rows)
//   cursor 22,55
//   bells 0
//
// Set OMBRU_UPDATE_GOLDEN=1 to write the files from the current output;
// review every changed screen before committing it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/memory_terminal.h"

namespace testing_support {

// Compares the snapshots with tests/golden/<file>.txt; a mismatch fails the
// current test and prints expected and actual screens side by side.
void expect_golden(const std::string& file, const std::vector<console::Snapshot>& snapshots);

// Runs one piece of a program on a console over the terminal; returns the
// exit status it ended with (0 when it simply returned).
int run_on(console::MemoryTerminal& terminal, const std::function<void(console::Console&)>& body);

// The screen the terminal shows now, as a snapshot named `name`.
console::Snapshot final_snapshot(const console::MemoryTerminal& terminal, std::string name);

// Rows of a picture without the bars, for quick checks: row 1..25.
std::string picture_row(const std::string& picture, int row);

}  // namespace testing_support
