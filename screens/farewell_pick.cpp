/*
 * Maps one random number evenly onto the farewell picks.
 */
#include "screens/farewell_pick.h"

#include <cmath>

namespace screens {

int draw_farewell_pick(console::Console& con) {
  // A draw of 0.5 gives 4.5 and so pick 4. Draws from 0 up to but not including 1 keep the result
  // within 1 to 7.
  return static_cast<int>(std::floor(con.random_unit() * FAREWELL_PICKS + 1.0));
}

}  // namespace screens
