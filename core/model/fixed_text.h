// A text cell of fixed width, blank-padded on the right, built at compile
// time. A text that does not fit is a compile error.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace core {

template <std::size_t Width>
class FixedText {
 public:
  template <std::size_t N>
    requires(N - 1 <= Width)
  consteval FixedText(const char (&text)[N]) {  // NOLINT: implicit from literals
    for (std::size_t i = 0; i < Width; ++i) chars_[i] = i < N - 1 ? text[i] : ' ';
  }
  constexpr std::string_view view() const { return {chars_.data(), Width}; }
  constexpr operator std::string_view() const { return view(); }  // NOLINT
  static constexpr std::size_t WIDTH = Width;

 private:
  std::array<char, Width> chars_{};
};

// A constant table indexed First..First+Size-1, as the screens count.
template <typename T, int First, std::size_t Size>
struct OffsetTable {
  std::array<T, Size> items;
  constexpr const T& operator[](int index) const { return items.at(static_cast<std::size_t>(index - First)); }
};

}  // namespace core
