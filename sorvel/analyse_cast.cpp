// The order of the analysis screens and its four ways out.

#include "sorvel/analyse_cast.h"

#include "sorvel/bridge_screen.h"
#include "sorvel/figure_screen.h"
#include "sorvel/first_layer.h"
#include "sorvel/no_moving_lines.h"
#include "sorvel/season_screen.h"
#include "sorvel/second_layer.h"
#include "sorvel/summary.h"
#include "sorvel/third_layer.h"

namespace sorvel {

// The order of calls matters. The figure screen works out ruling_element and the season screen
// sets the season, and layer 1 needs both to find its verdict.
void analyse_cast(console::Console& con, core::Cast& cast, DecisionState& state) {
  select_season(con, state);
  if (!show_figure_screen(con, cast, state)) return;
  if (!show_first_layer(con, cast, state)) return;
  if (cast.has_moving == 0) {
    show_no_moving_lines(con);
    return;
  }

  state.changing_count = 0;
  for (int n = 1; n <= 6; ++n) {
    if (cast.moving[static_cast<std::size_t>(n)] == 1) {
      ++state.changing_count;
      show_second_layer(con, cast, state, n, state.changing_count);
    }
  }
  show_bridge_screen(con);
  state.changing_count = 0;
  for (int n = 1; n <= 6; ++n) {
    if (cast.moving[static_cast<std::size_t>(n)] == 1) {
      ++state.changing_count;
      show_third_layer(con, cast, state, n, state.changing_count);
    }
  }
  show_summary(con, cast, state);
}

}  // namespace sorvel
