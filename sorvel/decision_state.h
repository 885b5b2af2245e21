// What one consultation of the decision program works out: the season, the
// group and ruling line of the cast, the layer-1 answer and, per changing
// line (entry k is the k-th moving line from the bottom, 1 to 6), the
// elements and verdicts of layers 2 and 3.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/fixed_text.h"
#include "sorvel/element_tables.h"

namespace sorvel {

struct DecisionState {
  std::int16_t season = 0;
  ElementIndex season_element = 0;
  std::int16_t group = 0;
  std::int16_t ruling_line = 0;
  ElementIndex ruling_element = 0;
  std::int16_t evolved_group = 0;        // set only when a line moves
  std::int16_t evolved_ruling_line = 0;  // set only when a line moves
  Verdict first_verdict;
  std::int16_t changing_count = 0;
  std::array<ElementIndex, 7> changing_element{};
  std::array<std::string_view, 7> changing_verdict{};  // 8-character cells
  std::array<ElementIndex, 7> converted_element{};
  std::array<std::string_view, 7> converted_phrase{};  // 19-character cells
};

// The verdicts as 8-character cells and the two layer-3 phrases as
// 19-character cells, for the changing-line rows.
inline constexpr core::FixedText<8> YES_CELL{"YES"};
inline constexpr core::FixedText<8> MAY_BE_CELL{"MAY-BE"};
inline constexpr core::FixedText<8> NO_CELL{"NO"};
inline constexpr core::FixedText<19> REINFORCED_PHRASE{"and was reinforced"};
inline constexpr core::FixedText<19> NEUTRALISED_PHRASE{"but was neutralised"};

constexpr std::string_view verdict_cell(Verdict verdict) {
  if (verdict == "YES") return YES_CELL.view();
  if (verdict == "MAY-BE") return MAY_BE_CELL.view();
  return NO_CELL.view();
}

}  // namespace sorvel
