// The five-line commentary of each hexagram, compiled in from
// commentary.txt. Every line is blank-padded to the 80 columns of a row.
#pragma once

#include <array>

#include "core/model/fixed_text.h"

namespace ombru {

using CommentaryLine = core::FixedText<80>;
using CommentaryEntry = std::array<CommentaryLine, 5>;

// Entry n belongs to hexagram n (1 to 64).
extern const core::OffsetTable<CommentaryEntry, 1, 64> CommentaryStore;

}  // namespace ombru
