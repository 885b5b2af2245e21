/*
 * Prints two fixed pages one row at a time, with a pause between them. The layout rests on
 * counting: each print_line ends one row, blank ones included, and no row is set by number. Adding
 * or dropping a row on the second page moves the point where the casting goes on, since that
 * continues from the cursor left here.
 */
#include "ombru/guidance_screen.h"

#include "console/text_rows.h"
#include "screens/press_enter_pause.h"

namespace ombru {
namespace {

// Paragraph rows stand from column 5, the question forms from column 11.
void paragraph_line(console::Console& con, std::string_view text) { console::print_row(con, 4, text); }

// The start is printed without ending the row so that the end joins it. A form with its dots in
// the middle passes its full text as start and an empty end, which just finishes the row.
void question_form(console::Console& con, std::string_view start, std::string_view end) {
  con.print_spaces(10);
  con.print_text(start);
  con.print_line(end);
}

}  // namespace

void show_guidance_screen(console::Console& con) {
  con.clear_screen();
  con.print_line();
  con.print_spaces(10);
  con.print_line("HERE IS HOW YOU CAN DIRECTLY EXPERIENCE THE I CHING:");  // row 2
  con.print_line();
  con.print_line();
  paragraph_line(con, "First, focus your mind on the problem that you want to consult the");  // rows 5-12
  paragraph_line(con, "oracle about. Keep a sheet of paper at hand and take notes: write down,");
  paragraph_line(con, "point by point, each thought that comes to you. Watch your own thinking");
  paragraph_line(con, "as it unfolds, and do not hurry towards a conclusion. Then name the issue,");
  paragraph_line(con, "put a few questions to yourself and pick out the one that matters most.");
  paragraph_line(con, "Since you are seeking further insight, it is wiser not to ask a question");
  paragraph_line(con, "that can be answered with a plain yes or no: it would narrow what you are");
  paragraph_line(con, "able to explore. Questions of the following kinds work well:");
  con.print_line();
  question_form(con, "- What can be said about ", ".....?");  // rows 14-17
  question_form(con, "- How does one cope with ", ".....?");
  question_form(con, "- What does this situation ... mean ?", "");
  question_form(con, "- What to do about ", ".....?");
  con.print_line();
  paragraph_line(con, "Write your question down. Once a question has been put into words, the");  // rows 19-20
  paragraph_line(con, "struggle with it is already half over.");
  con.print_line();
  paragraph_line(con, "When your thoughts and questions are on paper you can look back over them");  // rows 22-23
  paragraph_line(con, "and go through these steps again if the oracle's first reply does not help.");
  // The first page takes rows 1 to 23 of the 25, which leaves the cursor on row 24 for the pause.
  screens::press_enter_pause(con);

  // Row numbers start again at 1: this blank row is the first of the second page.
  con.print_line();
  paragraph_line(con, "The next step is tossing three coins together six times to make a hexagram.");  // rows 2-4
  paragraph_line(con, "While you cast the coins, keep your question in mind and meditate on it.");
  paragraph_line(con, "Write down how many heads come up at each throw.");
  con.print_line();
  paragraph_line(con, "The traditional method is to use real coins. If you prefer, the computer");  // rows 6-7
  paragraph_line(con, "can throw the coins for you, using random numbers.");
  con.print_line();
  paragraph_line(con, "(Any past consultation can be repeated: choose real coins and type in the");  // rows 9-10
  // The extra leading blank lines this row up with the text behind the opening bracket above.
  paragraph_line(con, " coin throws that you recorded at the time.)");
  con.print_line();  // row 11
}

}  // namespace ombru
