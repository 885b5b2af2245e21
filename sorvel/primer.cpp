// The three pages of the primer. Page 2's examples and page 3's ruling-line
// row are written from the five-element tables; page 3's group rows are kept
// in the order the page lists them, and a test reads them back against the
// group table.

#include "sorvel/primer.h"

#include <array>
#include <string>

#include "console/text_rows.h"
#include "screens/press_enter_pause.h"
#include "sorvel/element_tables.h"

namespace sorvel {
namespace {

constexpr std::string_view PROGRAM[] = {
    "SORVEL works entirely from the concept and inter-relationship of",
    "the 5 elements: Wood, Fire, Earth, Metal and Water. The hexagram is built",
    "in the usual way, but the road that leads from it to a meaningful answer",
    "is quite different from the one that a book of commentaries would take.",
};

// These rows carry their own two blanks and are printed with indent 0, unlike PROGRAM, which has
// none and gets an indent of 3.
constexpr std::string_view TAO[] = {
    "  TAO alludes to something that is formless and absolute.",
    "  It never changes, and there is no place that it does not reach.",
};

constexpr std::string_view TAI_CHI[] = {
    "  TAO produces the One, or the Tai Chi, also called the Ultimate ! While Tao",
    "  is the absolute, the Tai Chi stands for the relative, for things measured",
    "  against one another. When the Tao moves it gives rise to Chi, the force",
    "  of life, and the mark of Chi is change that goes round in cycles.",
};

constexpr std::string_view YIN_YANG[] = {
    "  are two fundamental forms of inter-twining energy that make up our world.",
    "  Yang is hard, expanding, initiating and concentrating;",
    "  Yin is soft, contracting, concluding and diffusing.",
};

constexpr std::string_view PHASES[] = {
    "These are not elements in the usual sense but more like the 5 phases of",
    "one cycle, and each can act upon another, either to build it or to harm it.",
};

// The last row is already 79 characters long, so these rows are printed without an indent; three
// blanks would stretch it to 82.
constexpr std::string_view METHOD[] = {
    "A method has been devised to assign an Element to any I Ching hexagram. The",
    "factors that bear on the hexagram are then treated as Transformers, and each",
    "of them acts with an Element of its own on the hexagram's Element, the Subject.",
};

// What a transformer does to a subject, as the primer's examples say it.
constexpr std::array<std::array<std::string_view, 2>, 5> PARTICIPLES{{
    {"Increases", "INCREASED"},
    {"Supports", "SUPPORTED"},
    {"Destroys", "DESTROYED"},
    {"Exhausts", "EXHAUSTED"},
    {"Weakens", "WEAKENED"},
}};

// Compares beginnings only, because the table words are padded to 10 characters: "Supports  "
// still finds "Supports" and gives "SUPPORTED". No entry is the beginning of another, so their
// order does not matter.
std::string participle_of(std::string_view word) {
  for (const auto& entry : PARTICIPLES) {
    if (word.starts_with(entry[0])) return std::string(entry[1]);
  }
  // A word without an entry comes back unchanged, padding included.
  return std::string(word);
}

// "WOOD  " as "Wood".
std::string element_in_words(ElementIndex element) {
  std::string_view name = element_name(element);
  std::string out;
  // Stops at the first padding blank. A name that filled all six places would have none, and
  // substr would then take it whole.
  for (char c : name.substr(0, name.find(' '))) {
    // The output is empty only at the first letter, which therefore stays a capital; later
    // capitals are shifted to small letters, so "METAL " becomes "Metal".
    out += out.empty() || c < 'A' || c > 'Z' ? c : static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The hexagrams of each row of the group table; column g holds group g.
constexpr std::array<std::array<int, 8>, 8> GROUP_ROWS{{
    {{1, 44, 33, 12, 20, 23, 35, 14}},
    {{29, 60, 3, 63, 49, 55, 36, 7}},
    {{52, 22, 26, 41, 38, 10, 61, 53}},
    {{51, 16, 40, 32, 46, 48, 28, 17}},
    {{57, 9, 37, 42, 25, 21, 27, 18}},
    {{30, 56, 50, 64, 4, 59, 6, 13}},
    {{2, 24, 19, 11, 34, 43, 5, 8}},
    {{58, 47, 45, 31, 39, 15, 62, 54}},
}};

// Pads on the right, so 44 in width 4 becomes "44" and two blanks. The width must hold the number:
// resize also cuts, and 58 in width 1 would become "5".
std::string left_aligned(int n, std::size_t width) {
  std::string text = std::to_string(n);
  text.resize(width, ' ');
  return text;
}

// "Hexagram :", 5 blanks, seven numbers in 4 columns each, the last in 2.
std::string group_row(const std::array<int, 8>& hexagrams) {
  // This label and the one in ruling_line_row are both 15 characters long, as are the openings of
  // the two "Group" headings. The numbers line up under their group only while all four stay
  // equal.
  std::string row = "Hexagram :     ";
  // The last number gets 2 places instead of 4, enough for two digits without a trailing gap.
  for (std::size_t g = 0; g < 8; ++g) row += left_aligned(hexagrams[g], g < 7 ? 4 : 2);
  return row;
}

std::string ruling_line_row() {
  std::string row = "Ruling Line :  ";
  // The table counts groups from 1, while the arrays of group_row count from 0. The numbers come
  // out as 6 1 2 3 4 5 4 3.
  for (int group = 1; group <= 8; ++group) row += left_aligned(RulingLineTable[group], group < 8 ? 4 : 1);
  return row;
}

}  // namespace

// The one page of the three that clears the screen. The other two write from wherever the pause
// before them leaves the cursor.
void show_primer_ideas(console::Console& con) {
  con.clear_screen();
  print_row(con, 5, " A QUICK START");
  con.print_line();
  print_rows(con, 3, PROGRAM);
  con.print_line();
  print_row(con, 5, " THE TAO");
  print_rows(con, 0, TAO);
  con.print_line();
  print_row(con, 5, " THE TAI CHI");
  print_rows(con, 0, TAI_CHI);
  con.print_line();
  print_row(con, 5, " YIN and YANG");
  print_rows(con, 0, YIN_YANG);
  screens::press_enter_pause(con);
}

// At 23 rows before the pause this is the tallest page, so there is little room for more text on a
// screen whose last used row elsewhere is 25.
void show_primer_elements(console::Console& con) {
  print_row(con, 5, " THE INTERACTION OF 5 ELEMENTS");
  con.print_line();
  print_row(con, 3, "In a Taoist's eyes, just about everything under the sun can be");
  print_row(con, 3, "associated with an ELEMENT out of the following set of 5:");
  con.print_line();
  // The five names form a ring. Read clockwise from Water they go Wood, Fire, Earth, Metal, which
  // is the order in which each supports the next.
  print_row(con, 34, "Water");
  con.print_line();
  print_row(con, 25, "Metal              Wood");
  con.print_line();
  print_row(con, 28, "Earth        Fire");
  con.print_line();
  print_rows(con, 3, PHASES);
  con.print_line();
  print_row(con, 3, "For example, a Subject whose element is Water will be ..");
  // Walks down the WATER column of the interaction table. From Wood to Water the words are
  // Weakens, Exhausts, Destroys, Supports and Increases, so the first row reads WEAKENED and the
  // last INCREASED.
  for (ElementIndex transformer = WOOD; transformer <= WATER; ++transformer) {
    std::string participle = participle_of(interaction_word(transformer, WATER));
    // The longest participles have 9 letters, so 11 places leave at least two blanks and keep "by
    // a Transformer" in one column.
    participle.resize(11, ' ');
    print_row(con, 8,
              console::join({"..", participle, "by a Transformer whose element is ", element_in_words(transformer),
                             transformer == WATER ? "." : ","}));
  }
  print_rows(con, 0, METHOD);
  screens::press_enter_pause(con);
}

void show_primer_groups(console::Console& con) {
  print_row(con, 5, " THE HEXAGRAM GROUPS and THE RULING LINE");
  con.print_line();
  print_row(con, 3, "To derive the element associated with a given hexagram, all 64");
  print_row(con, 3, "hexagrams are first divided into 8 groups:");
  con.print_line();
  print_row(con, 3, "Group    :     1   2   3   4   5   6   7   8");
  con.print_line();
  // These rows do not follow GroupTable. Moving a hexagram to another group means changing both;
  // 14, for example, stands in the last column here and has group 8 there.
  for (const auto& hexagrams : GROUP_ROWS) print_row(con, 3, group_row(hexagrams));
  con.print_line();
  print_row(con, 3, "Each group is then assigned a ruling line number (1 - 6).");
  con.print_line();
  print_row(con, 3, "Group       :  1   2   3   4   5   6   7   8");
  con.print_line();
  // Built from RulingLineTable, so a change to a ruling line shows up here by itself.
  print_row(con, 3, ruling_line_row());
  screens::press_enter_pause(con);
}

// The pages must run in this order, as the first one provides the cleared screen and each ends
// with the pause that the next one starts from.
void show_primer(console::Console& con) {
  show_primer_ideas(con);
  show_primer_elements(con);
  show_primer_groups(con);
}

}  // namespace sorvel
