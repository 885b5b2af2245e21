// Reading commentary.txt and turning it into the C++ source of the
// commentary store. Used by the build tool make_commentary_source.
//
// The file holds 64 entries in hexagram order. Each entry starts with a
// heading "== <number> <hexagram name>" followed by its five lines, each of
// 13 to 79 printable characters. Lines starting with "#" are comments;
// empty lines are ignored.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ombru {

inline constexpr int COMMENTARY_ENTRIES = 64;
inline constexpr int COMMENTARY_LINES = 5;
inline constexpr std::size_t SHORTEST_COMMENTARY_LINE = 13;
inline constexpr std::size_t LONGEST_COMMENTARY_LINE = 79;

struct CommentaryText {
  std::vector<std::array<std::string, COMMENTARY_LINES>> entries;  // [0] is hexagram 1
  std::string error;  // "<file>:<line>: <what is wrong>", empty when the text is sound
};

CommentaryText parse_commentary_text(std::string_view text, std::string_view file_name);

// The source defining ombru::CommentaryStore from 64 sound entries.
std::string commentary_store_source(const CommentaryText& commentary);

}  // namespace ombru
