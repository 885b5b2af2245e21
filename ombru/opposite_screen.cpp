/*
 * Hands the opposite hexagram of the cast to the shared page, which prints either a match with the
 * evolved hexagram or the commentary.
 */
#include "ombru/opposite_screen.h"

#include <string_view>

#include "ombru/related_figure.h"
#include "ombru/related_hexagrams.h"

namespace ombru {
namespace {

constexpr std::string_view OPPOSITE_FORMED[3] = {
    "An OPPOSITE HEXAGRAM is formed by inverting every line of a primary hexagram.",
    "The opposite hexagram gives a hint of what the situation could be ",
    "if every thing was in reverse.",
};

}  // namespace

void show_opposite_screen(console::Console& con, const core::Cast& cast) {
  // The primary is not among the candidates, since inverting all six lines can never give the same
  // hexagram back.
  show_related_page(con, OPPOSITE_FORMED, "Your opposite hexagram number is:", opposite_hexagram(cast),
                    {{cast.evolved_number, "YOUR OPPOSITE HEXAGRAM IS THE SAME AS YOUR EVOLVED HEXAGRAM "}});
}

}  // namespace ombru
