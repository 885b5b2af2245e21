// The offer of related hexagrams after the commentary screen, and the
// nuclear, opposite and single-line variant screens.
#pragma once

#include <string_view>

#include "console/console.h"
#include "core/model/hexagram.h"
#include "ombru/related_hexagrams.h"

namespace ombru {

enum class FigureSpacing {
  Spaced,  // an empty row between the heading and the name
  Close,   // the name right below the heading
};

// The heading row, the hexagram's name, an empty row and the six figure
// rows (line 6 first), each after a lead-in of 8 blanks.
void show_related_figure(console::Console& con, std::string_view heading, FigureSpacing spacing,
                         const RelatedHexagram& related);

// Asks on row 24 from column 45 and shows the screens unless the answer
// begins with N; returns with the screen cleared. The variant screens
// overwrite the evolved side of the cast record.
void offer_related_hexagrams(console::Console& con, core::Cast& cast);

void show_nuclear_screen(console::Console& con, const core::Cast& cast);
void show_opposite_screen(console::Console& con, const core::Cast& cast);
void show_variant_screens(console::Console& con, core::Cast& cast);

}  // namespace ombru
