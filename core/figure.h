// The hexagram figure screen and the drawing pieces used below and beside
// it: one figure row, the no-moving-lines note and the coin-throw record.
#pragma once

#include <string_view>

#include "console/console.h"
#include "core/hexagram.h"
#include "core/program.h"

namespace core {

// Lines whose lead-in carries the ruling-line marker "R>" (0: none).
struct RulingMarks {
  int primary_line = 0;
  int evolved_line = 0;
};

// Clears the screen and draws rows 1-9; sets primary_number and
// evolved_number; leaves the cursor on row 10, column 1.
void show_figure(console::Console& con, Cast& cast, RulingMarks marks = {});

// The picture of the value, the Upper/Lower label on lines 5 and 2, and the
// end of the row; the caller has written the row's lead-in.
void figure_row(console::Console& con, int line, LineValue value, TrigramIndex lower, TrigramIndex upper);

// Called only when no line moves: seven rows for ombru, five for sorvel.
void show_no_moving_note(console::Console& con, Program program);

// The credit banner on row 25, then the label and the coin-throw record on
// row 24; the cursor stays right after the record.
void show_cast_record(console::Console& con, const Cast& cast, std::string_view label, Program program);

// The program's one-row credit banner, 79 characters.
std::string_view credit_banner(Program program);

}  // namespace core
