// The farewell: from row 12 one of four sayings, the notice screen, or a
// single empty row, picked with equal chances out of seven.

#include "sorvel/farewell.h"

#include "console/text_rows.h"
#include "screens/farewell_pick.h"
#include "screens/notice.h"

namespace sorvel {
namespace {

constexpr std::string_view FORTUNE[] = {
    "Good fortune is often a bad teacher",
    "Bad luck is usually a good excuse",
};

// The empty string is a row of its own and parts the two halves. With it the saying takes seven
// rows, so it runs from row 12 to row 18.
constexpr std::string_view LOVE[] = {
    "It's not money, but love that speaks all languages.",
    "It's not poetry, but love that pours its light",
    "  into every picture of the world.",
    "",
    "Love comes in many colours and in many kinds,",
    "tender or fierce, patient or sudden,",
    "  and each of them is love all the same.",
};

constexpr std::string_view STEPS[] = {
    "Nothing great",
    "  was ever achieved",
    "   without some small steps",
};

constexpr std::string_view SHADOW[] = {
    "To sell my soul",
    "  in order to satisfy my ego",
    "Is like putting out the light",
    "  to please the shadow",
};

}  // namespace

// The cursor is set before the draw, so a saying starts on row 12 whichever one is picked.
void show_farewell(console::Console& con) {
  con.clear_screen();
  con.locate(12, 1);
  int pick = screens::draw_farewell_pick(con);
  switch (pick) {
    case 1: print_rows(con, 0, FORTUNE); break;
    case 2: print_rows(con, 0, LOVE); break;
    case 3: print_rows(con, 0, STEPS); break;
    case 4: print_rows(con, 0, SHADOW); break;
    case 5: screens::show_notice(con); break;
    // Picks other than 1 to 5 land here, so two of the seven equal chances end with an empty row.
    // A new saying needs a case of its own, or it would never be shown.
    default: con.print_line(); break;
  }
}

}  // namespace sorvel
