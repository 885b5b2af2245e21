// A yardstick for the bytes a frame needs: each changed run of cells
// written once, plus the cheapest cursor move to reach it (CUP in its
// shortest form, CR and LF, CUF/CUB/CUU/CUD, or none), and after the last
// run the move to the screen's cursor; or one clear screen and the
// non-blank runs, when that is cheaper. Rewriting unchanged cells, erasing
// and scrolling are left out: a renderer that uses them can go below it.
#pragma once

#include <cstddef>

#include "console/screen.h"

namespace output_bench {

// Bytes for showing `after` on a terminal that shows `before` with the
// cursor at before's cursor; `before` null: the terminal's contents are
// unknown, so the frame starts with a clear and a home.
std::size_t frame_bound(const console::Screen* before, const console::Screen& after);

}  // namespace output_bench
