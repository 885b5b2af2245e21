// Page 2's examples are written from the five-element tables.

#include "sorvel/primer_elements.h"

#include <array>
#include <string>
#include <string_view>

#include "console/text_rows.h"
#include "screens/press_enter_pause.h"
#include "sorvel/element_tables.h"

namespace sorvel {
namespace {

// Kept flush in the table; the three blanks in front of each row come from the print_rows call.
constexpr std::string_view PHASES[] = {
    "These are not elements in the usual sense but more like the 5 phases of",
    "one cycle, and each can act upon another, either to build it or to harm it.",
};

constexpr std::string_view METHOD[] = {
    "A method has been devised to assign an Element to any I Ching hexagram. The",
    "factors that bear on the hexagram are then treated as Transformers: each is",
    "given one as well, and through it acts on the hexagram's own, the Subject.",
};

// What a transformer does to a subject, as the primer's examples say it.
constexpr std::array<std::array<std::string_view, 2>, 5> PARTICIPLES{{
    {"Increases", "INCREASED"},
    {"Supports", "SUPPORTED"},
    {"Destroys", "DESTROYED"},
    {"Exhausts", "EXHAUSTED"},
    {"Weakens", "WEAKENED"},
}};

// Matches by prefix, so a word with trailing blanks still finds its row: "Destroys  " gives
// "DESTROYED". A word that fits no row comes back unchanged.
std::string participle_of(std::string_view word) {
  for (const auto& entry : PARTICIPLES) {
    if (word.starts_with(entry[0])) return std::string(entry[1]);
  }
  return std::string(word);
}

// "WOOD  " as "Wood".
std::string element_in_words(ElementIndex element) {
  // The name is cut at its first blank. A name without one is taken whole, because find then
  // returns npos.
  std::string_view name = element_name(element);
  std::string out;
  for (char c : name.substr(0, name.find(' '))) {
    // The first letter is kept while out is still empty; later capitals are lowered, so "WATER"
    // becomes "Water".
    out += out.empty() || c < 'A' || c > 'Z' ? c : static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

// Does not clear the screen itself, so the page must be called with an empty one.
void show_primer_elements(console::Console& con) {
  print_row(con, 5, " THE INTERACTION OF 5 ELEMENTS");
  con.print_line();
  print_row(con, 3, "In a Taoist's eyes, just about everything under the sun can be");
  print_row(con, 3, "associated with an ELEMENT out of the following set of 5:");
  con.print_line();
  // Read clockwise from Water at the top, the diagram runs Wood, Fire, Earth, Metal.
  print_row(con, 34, "Water");
  con.print_line();
  print_row(con, 25, "Metal              Wood");
  con.print_line();
  print_row(con, 28, "Earth        Fire");
  con.print_line();
  print_rows(con, 3, PHASES);
  con.print_line();
  print_row(con, 3, "For example, a Subject whose element is Water will be ..");
  // The subject stays WATER while the transformer runs up the indexes, so WOOD must stay the
  // lowest and WATER the highest for the list to be complete.
  for (ElementIndex transformer = WOOD; transformer <= WATER; ++transformer) {
    std::string participle = participle_of(interaction_word(transformer, WATER));
    // Padding to 11 lines up the word "by": INCREASED has 9 letters and gets 2 blanks, WEAKENED
    // has 8 and gets 3. A participle longer than 11 would be cut.
    participle.resize(11, ' ');
    print_row(con, 8,
              console::join({"..", participle, "by a Transformer whose element is ", element_in_words(transformer),
                             transformer == WATER ? "." : ","}));
  }
  print_rows(con, 0, METHOD);
  screens::press_enter_pause(con);
}

}  // namespace sorvel
