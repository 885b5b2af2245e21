// Texts built from pieces, with no screen to write them to: the console
// and the screens alike use them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace console {

// The pieces written one after the other, as one text.
inline std::string join(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view piece : pieces) out += piece;
  return out;
}

// a to z turned into A to Z, every other character kept.
inline std::string capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace console
