/*
 * Hands the nuclear hexagram of the cast to the shared page, together with its explanation and the
 * two hexagrams it may turn out to equal. The cast is only read here.
 */
#include "ombru/nuclear_screen.h"

#include <string_view>

#include "ombru/related_figure.h"
#include "ombru/related_hexagrams.h"

namespace ombru {
namespace {

constexpr std::string_view NUCLEAR_FORMED[3] = {
    " A NUCLEAR HEXAGRAM is formed by grouping lines 2,3,4 and then 3,4,5 from a",
    " primary hexagram. The nuclear hexagram can reveal other underlying aspects",
    " of the current conditions, reaching into the heart of the matter.",
};

}  // namespace

void show_nuclear_screen(console::Console& con, const core::Cast& cast) {
  con.clear_screen();
  // The order of the pairs matters because the page reports just the first match: a nuclear
  // hexagram equal to both numbers is said to match the original. Six yang lines, for example,
  // give six yang lines again.
  show_related_page(con, NUCLEAR_FORMED, "Your nuclear hexagram number is:", nuclear_hexagram(cast),
                    {{cast.primary_number, "YOUR NUCLEAR HEXAGRAM IS THE SAME AS YOUR ORIGINAL HEXAGRAM "},
                     {cast.evolved_number, "YOUR NUCLEAR HEXAGRAM IS THE SAME AS YOUR EVOLVED HEXAGRAM "}});
}

}  // namespace ombru
