// The five-element tables of the decision method: element and season names,
// the season elements, the interaction words, the hexagram groups with their
// ruling lines, and the element of every line place of every trigram.
// All are compile-time constants; nothing is filled at run time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/fixed_text.h"
#include "core/model/hexagram.h"

namespace sorvel {

// 0 to 4, a cycle in which each element supports the next and WATER
// supports WOOD again.
using ElementIndex = std::int16_t;

inline constexpr ElementIndex WOOD = 0;
inline constexpr ElementIndex FIRE = 1;
inline constexpr ElementIndex EARTH = 2;
inline constexpr ElementIndex METAL = 3;
inline constexpr ElementIndex WATER = 4;

using ElementName = core::FixedText<6>;
using SeasonName = core::FixedText<11>;
using OrdinalWord = core::FixedText<8>;
using InteractionWord = core::FixedText<10>;

inline constexpr std::array<ElementName, 5> ElementNames{{"WOOD", "FIRE", "EARTH", "METAL", "WATER"}};

// Indexed by the season number the user types, 1 to 5.
// clang-format off
inline constexpr core::OffsetTable<SeasonName, 1, 5> SeasonNames{{{
    "SPRING", "SUMMER", "LATE SUMMER", "AUTUMN", "WINTER",
}}};
// clang-format on
inline constexpr core::OffsetTable<ElementIndex, 1, 5> SeasonElement{{{WOOD, FIRE, EARTH, METAL, WATER}}};

// Entry k names the k-th changing line counted from the bottom.
// clang-format off
inline constexpr core::OffsetTable<OrdinalWord, 1, 6> OrdinalWords{{{
    "first", "second", "third", "fourth", "fifth", "sixth",
}}};
// clang-format on

// InteractionTable[transformer][subject]: what the Transformer does to the
// Subject. Each row is the row above turned one step to the right.
inline constexpr std::array<std::array<InteractionWord, 5>, 5> InteractionTable{{
    {{"Increases", "Supports", "Destroys", "Exhausts", "Weakens"}},
    {{"Weakens", "Increases", "Supports", "Destroys", "Exhausts"}},
    {{"Exhausts", "Weakens", "Increases", "Supports", "Destroys"}},
    {{"Destroys", "Exhausts", "Weakens", "Increases", "Supports"}},
    {{"Supports", "Destroys", "Exhausts", "Weakens", "Increases"}},
}};

// Ruling line of each group 1 to 8.
inline constexpr core::OffsetTable<std::int16_t, 1, 8> RulingLineTable{{{6, 1, 2, 3, 4, 5, 4, 3}}};

// Group 1 to 8 of each hexagram 1 to 64.
inline constexpr core::OffsetTable<std::int16_t, 1, 64> GroupTable{{{
    1, 1, 3, 5, 7, 7, 8, 8,  // hexagrams 1-8
    2, 6, 4, 4, 8, 8, 6, 2,  // 9-16
    8, 8, 3, 5, 6, 2, 6, 2,  // 17-24
    5, 3, 7, 7, 1, 1, 4, 4,  // 25-32
    3, 5, 7, 7, 3, 5, 5, 3,  // 33-40
    4, 4, 6, 2, 3, 5, 2, 6,  // 41-48
    5, 3, 1, 1, 8, 8, 6, 2,  // 49-56
    1, 1, 6, 2, 7, 7, 4, 4,  // 57-64
}}};

// LineElementTable[line 1-6][trigram 0-7]: rows 1-3 are read with the lower
// trigram of a hexagram, rows 4-6 with the upper one.
inline constexpr core::OffsetTable<std::array<ElementIndex, 8>, 1, 6> LineElementTable{{{
    //  Earth  Thunder Water  Lake   Mountain Fire   Wind   Heaven
    {{EARTH, WATER, WOOD, FIRE, EARTH, WOOD, EARTH, WATER}},
    {{FIRE, WOOD, EARTH, WOOD, FIRE, EARTH, WATER, WOOD}},
    {{WOOD, EARTH, FIRE, EARTH, METAL, WATER, METAL, EARTH}},
    {{EARTH, FIRE, METAL, WATER, EARTH, METAL, EARTH, FIRE}},
    {{WATER, METAL, EARTH, METAL, WATER, EARTH, FIRE, METAL}},
    {{METAL, EARTH, WATER, EARTH, WOOD, FIRE, WOOD, EARTH}},
}}};

// The 10-character word saying what the transformer does to the subject.
constexpr std::string_view interaction_word(ElementIndex transformer, ElementIndex subject) {
  return InteractionTable.at(static_cast<std::size_t>(transformer)).at(static_cast<std::size_t>(subject)).view();
}

// The element of a line (1-6, never reduced) of the hexagram lower/upper.
constexpr ElementIndex line_element(int line, core::TrigramIndex lower, core::TrigramIndex upper) {
  core::TrigramIndex trigram = line <= 3 ? lower : upper;
  return LineElementTable[line].at(static_cast<std::size_t>(trigram));
}

constexpr std::string_view element_name(ElementIndex element) {
  return ElementNames.at(static_cast<std::size_t>(element)).view();
}

// "YES", "NO" or "MAY-BE", as long as the word itself.
using Verdict = std::string_view;

// Increases and Supports favour the Subject: they give YES in layers 1 and
// 2 and reinforce a changing line in layer 3.
constexpr bool favours_subject(std::string_view word) {
  return word.starts_with("Increases") || word.starts_with("Supports");
}

constexpr Verdict verdict_of(std::string_view word) {
  if (favours_subject(word)) return "YES";
  if (word.starts_with("Weakens")) return "MAY-BE";
  return "NO";
}

}  // namespace sorvel
