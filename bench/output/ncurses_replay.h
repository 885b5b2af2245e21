// The same frames drawn by ncurses, as a peer to compare the renderer
// with: ncurses on a terminal of type xterm-256color, 80 x 25, writing to a
// temporary file whose growth gives the bytes of each frame.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

namespace output_bench {

// The bytes ncurses sent for each frame, in order. Its start-up output
// (alternate screen, modes) is left out; its first clear is counted with
// the first frame. Empty when ncurses could not start.
std::vector<std::string> ncurses_frames(const std::vector<console::Screen>& frames);

}  // namespace output_bench
