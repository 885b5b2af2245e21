#include "ombru/casting.h"

#include "core/drawing/casting.h"
#include "screens/press_enter_pause.h"

namespace ombru {
namespace {

// Row 10: the head counts of the six throws, typed back through real coins
// they give the same casting.
void show_throw_record_screen(console::Console& con, const core::Cast& cast) {
  con.clear_screen();
  con.locate(10, 5);
  con.print_text("Record your coin-throw result: ");
  con.print_text(core::coin_throw_record(cast));
  con.print_line();
  con.print_spaces(5);
  con.print_text("in case you wish to reproduce the same session.");
  screens::press_enter_pause(con);
}

}  // namespace

void cast_hexagram(console::Console& con, core::Cast& cast) {
  if (core::drawing::cast_hexagram(con, cast, "OMBRU") == core::drawing::CastMethod::Computer)
    show_throw_record_screen(con, cast);
}

}  // namespace ombru
