// The rules that judge one typed answer line, exposed for the tests and the
// fuzzers. Both return false for an answer the console asks again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// Leading blanks are dropped. A text opened by a double quote runs to the
// closing quote (only blanks may follow); any other text may hold no comma
// and loses its trailing blanks.
bool parse_text_answer(std::string_view line, std::string& answer);

enum class NumberParse { Ok, Unreadable, Overflow };
// Blanks around, an optional sign, digits with at most one point, rounded
// to a whole number; an empty line reads as 0.
NumberParse parse_number_answer(std::string_view line, std::int16_t& value);

}  // namespace console
