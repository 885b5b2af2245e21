// Rows that the figure screen and the layer screens have in common.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "core/model/hexagram.h"
#include "sorvel/element_tables.h"

namespace sorvel {

// "   which is in the Upper Trigram of " and the upper trigram's name for
// lines 4-6, the Lower one for lines 1-3, then a comma.
void print_trigram_place(console::Console& con, int line, core::TrigramIndex lower, core::TrigramIndex upper);
// "   its corresponding Element is: " and the element's name, then `tail`.
void print_element_row(console::Console& con, ElementIndex element, std::string_view tail = "");
// "In this case the Transformer " and the word in capitals, full width.
void print_transformer_row(console::Console& con, std::string_view word);
// A figure from line 6 down to 1: 25 blanks, the value, then `marker` on
// line `marked_line` and as many blanks on the other lines, then the picture.
void print_marked_figure(console::Console& con, const core::PerLine& values, core::TrigramIndex lower,
                         core::TrigramIndex upper, int marked_line, std::string_view marker);

// The transformer line of a layer-2 or layer-3 screen and what it does.
struct Interaction {
  ElementIndex transformer;
  std::string_view word;  // the interaction word, 10 characters
};

// The top of a layer-2 or layer-3 screen: a cleared screen, the title, an
// empty row, the lead-in, the figure with " >>> " on `line`, an empty row.
void print_layer_heading(console::Console& con, std::string_view title, std::string_view lead_in,
                         const core::PerLine& values, core::TrigramIndex lower, core::TrigramIndex upper, int line);

// The transformer half of a layer-2 or layer-3 screen, below the subject
// row: an empty row; "The ", the ordinal of `rank`, `line_label`, the
// hexagram's number, " is: " and the line; its trigram place and element;
// two empty rows; the transformer row with what the element does to
// `subject`.
Interaction print_transformer_rows(console::Console& con, int rank, std::string_view line_label, std::int16_t hexagram,
                                   int line, core::TrigramIndex lower, core::TrigramIndex upper, ElementIndex subject);

}  // namespace sorvel
