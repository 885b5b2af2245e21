// The hexagram figure screen and its row: the picture of a line with the
// trigram label beside lines 5 and 2.
#pragma once

#include <string_view>

#include "console/console.h"
#include "core/model/hexagram.h"

namespace core::drawing {

// Lines whose lead-in carries the ruling-line marker "R>" (0: none).
struct RulingMarks {
  int primary_line = 0;
  int evolved_line = 0;
};

// The labels written before the trigram names beside lines 5 and 2.
struct TrigramLabels {
  std::string_view upper;
  std::string_view lower;
};
inline constexpr TrigramLabels FIGURE_LABELS{"  Upper: ", "  Lower: "};
inline constexpr TrigramLabels EXPLAINER_LABELS{"  Upper Trigram: ", "  Lower Trigram: "};

// Clears the screen and draws rows 1-9; sets primary_number and
// evolved_number; leaves the cursor on row 10, column 1.
void show_figure(console::Console& con, core::Cast& cast, RulingMarks marks = {});

// The picture of the value, the upper trigram's name on line 5 and the lower
// one's on line 2 (each after its label), and the end of the row; the caller
// has written the row's lead-in.
void figure_row(console::Console& con, int line, core::LineValue value, core::TrigramIndex lower,
                core::TrigramIndex upper, TrigramLabels labels = FIGURE_LABELS);

}  // namespace core::drawing
