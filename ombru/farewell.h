// The closing screen: a saying, the notice screen or an empty row.
#pragma once

#include <array>
#include <string_view>

#include "console/console.h"

namespace ombru {

struct Saying {
  std::string_view first;
  std::string_view second;
};

// Picks 1 to 4 of the farewell.
inline constexpr std::array<Saying, 4> FarewellSayings{{
    {"Those who know  don't talk", "Those who talk  don't know"},
    {"Truth has no name, just an address.", "It's:  c/- Your Heart"},
    {"Life is full of surprise", "Even when you have asked the I Ching .. twice"},
    {"What we see is not nature itself", "but only a reflection of our way of seeing."},
}};

// Pick 1-4: a saying on rows 12-13; 5: the notice screen; 6-7: an empty row.
void show_farewell(console::Console& con);

}  // namespace ombru
