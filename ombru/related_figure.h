// The layout the related-hexagram screens share: the figure of a related
// hexagram under its heading, and the nuclear and opposite screens' page.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.h"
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

// A hexagram the related one may coincide with, and what is said then:
// "YOUR <KIND> HEXAGRAM IS THE SAME AS YOUR <OTHER> HEXAGRAM " and its number.
struct SameAs {
  int number;
  std::string_view message;
};

// The nuclear and opposite screens: three rows on how the hexagram is formed
// and an empty row, the figure (rows 5-14), an empty row, then on row 16 the
// first coincidence that holds or else the related hexagram's commentary
// (rows 16-21), and the pause.
void show_related_page(console::Console& con, const std::string_view (&formed)[3], std::string_view number_label,
                       const RelatedHexagram& related, std::initializer_list<SameAs> coincidences);

}  // namespace ombru
