/*
 * Runs the shared casting dialogs and adds the throw record only when they report that the
 * computer threw the coins.
 */
#include "ombru/casting.h"

#include "core/drawing/casting.h"
#include "ombru/throw_record_screen.h"

namespace ombru {

void cast_hexagram(console::Console& con, core::Cast& cast) {
  if (core::drawing::cast_hexagram(con, cast, "OMBRU") == core::drawing::CastMethod::Computer)
    show_throw_record_screen(con, cast);
}

}  // namespace ombru
