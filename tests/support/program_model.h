// What a program must show on a real terminal for a key script: the same
// program run on the in-memory terminal, with its screen at every wait.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "console/memory_terminal.h"

namespace program_model {

// Which of the two programs a test runs.
enum class Program { Ombru, Sorvel };

using Script = std::function<void(console::MemoryTerminal&)>;

// Pictures are as a terminal shows them (pty_driver::without_wrap_marker).
struct ModelRun {
  std::vector<console::Snapshot> waits;  // one per snap() mark
  console::Snapshot last;                // the screen when the program ended or the script ran out
  int status = 0;                        // 0 when the program returned; 99 when the script ran out
  std::size_t keys_left = 0;             // key presses of the script the program did not read
};

// Runs the program on the in-memory terminal with the clock at `clock`
// (seconds since midnight; it seeds the random numbers).
ModelRun run_model(Program program, const Script& script, double clock = 36000.0);

// The keys typed at each wait of one whole consultation, from the title
// screen to the closing answer "n". ombru: direct entry 1 changing to 2,
// with every related hexagram (six variants). sorvel: real coins 3 1 1 1 1 1
// in winter, through every layer and the summary.
std::vector<std::string> whole_consultation(Program program);

// The screen at the single snap() mark of the script.
std::string model_screen(Program program, const Script& script);

// The picture after the program's last step on a real 80 x 25 terminal:
// the shell's next line starts at column 1 of an empty row below the cursor
// and below every row with text; when that is past row 25 the whole
// terminal scrolls up by one row.
std::string after_fresh_row(const std::string& picture);

// The 25 rows of a picture without the bars.
std::vector<std::string> picture_rows(const std::string& picture);

// Two pictures side by side, differing rows marked, for failure messages.
std::string side_by_side(const std::string& expected, const std::string& actual);

}  // namespace program_model
