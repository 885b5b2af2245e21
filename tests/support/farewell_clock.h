// Clock values that make the programs' farewell show a chosen closing.
#pragma once

namespace testing_support {

// The first time of day (seconds since midnight, in hundredths) whose
// seeded random numbers give farewell pick `pick` (1 to 7) with their first
// draw. Throws std::runtime_error, naming the pick, when no time of day
// does.
double clock_for_farewell(int pick);

}  // namespace testing_support
