// A yardstick for the bytes a frame needs, below what any renderer can do
// with these means: every changed cell written as its glyph, except that
// the cells of a row that become blank may be erased (EL or ECH, 3 bytes
// at least) instead; each changed run entered once, by the cheapest of
// every move form (CUP, CHA, VPA, CUU/CUD/CUF/CUB, CR, LF, BS, or the
// cells in between written again) from wherever the cursor may be at that
// point in any row order (where it started, the end of another run, or the
// start of one after an erase), and the move to the screen's cursor
// likewise; the least of that for the cells as they are, after a clear,
// and after scrolling rows 1-24 up or down by any count. Hiding the
// cursor counts nothing. Each run is taken as written in one piece.
#pragma once

#include <cstddef>

#include "console/screen.h"

namespace output_bench {

// Bytes for showing `after` on a terminal that shows `before` with the
// cursor at before's cursor; `before` null: the terminal's contents are
// unknown, so the frame starts with a clear and a home.
std::size_t frame_bound(const console::Screen* before, const console::Screen& after);

}  // namespace output_bench
