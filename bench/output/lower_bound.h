// A yardstick for the bytes a frame needs: each changed run of cells
// written once, plus the cheapest way to reach it: a cursor move (CUP in
// its shortest form, CR and LF, CUF/CUB/CUU/CUD) or none, or on the same
// row writing the unchanged cells in between again when that is shorter;
// after the last run the move to the screen's cursor. Or one clear screen
// and the non-blank runs, when that is cheaper. Erasing, scrolling and the
// absolute column and row moves are left out: a renderer that uses them
// can go below it.
#pragma once

#include <cstddef>

#include "console/screen.h"

namespace output_bench {

// Bytes for showing `after` on a terminal that shows `before` with the
// cursor at before's cursor; `before` null: the terminal's contents are
// unknown, so the frame starts with a clear and a home.
std::size_t frame_bound(const console::Screen* before, const console::Screen& after);

}  // namespace output_bench
