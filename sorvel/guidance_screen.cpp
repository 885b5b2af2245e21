// The two question-guidance pages. The second page stays on the screen:
// the casting writes its note and method prompt below it.

#include "sorvel/guidance_screen.h"

#include "console/text_rows.h"
#include "screens/press_enter_pause.h"

namespace sorvel {
namespace {

constexpr std::string_view FOCUS[] = {
    "First, focus your mind on the issue that you wish to gain more",
    "insight into. Keep paper at hand and write down, point by point, each",
    "thought as it comes up. Watch your own thinking at work without hurrying",
    "towards a conclusion. Then mark out the scope of the issue, put a few",
    "questions into words and pick the one that is most important and relevant.",
};

// The blanks inside the second and third strings come on top of the indent of 4 given to
// print_rows, so the bracketed remark steps inwards.
constexpr std::string_view WRITING[] = {
    "Writing the question out helps pulling the answer in.",
    "(No answer can ever be clearer",
    "  than the question that called it forth.)",
};

constexpr std::string_view CASTING[] = {
    "The next step is tossing three coins together six times to make a hexagram.",
    "Meditate on your question while casting the coins.",
    "Write down the number of heads which come up for each throw.",
};

constexpr std::string_view METHODS[] = {
    "By tradition the coins are real ones, thrown by your own hand; if you",
    "prefer, the computer will make the throws for you with random numbers.",
};

// Relies on the figure screen, where the user is asked to record the coin-throw result; those are
// the throws to type in again.
constexpr std::string_view REPEATING[] = {
    "(Any past consultation can be repeated exactly: choose real coins and",
    " type in the coin throws that you recorded the first time.)",
};

}  // namespace

// Writes two pages with one pause between them. There is no pause after the second, because the
// casting goes on below it and the user still needs the text there.
void show_guidance_screen(console::Console& con) {
  con.clear_screen();
  con.print_line();
  print_row(con, 10, "HERE IS HOW YOU CAN CONSULT THE I CHING:");
  con.print_line();
  con.print_line();
  print_rows(con, 4, FOCUS);
  con.print_line();
  print_row(con, 4, "With SORVEL  your question should be phrased in such a way");
  print_row(con, 4, "that it can receive a yes-no type of answer. For example:");
  con.print_line();
  print_row(con, 10, "- Will I be ...?");
  print_row(con, 10, "- Does it pay to ...?");
  con.print_line();
  print_rows(con, 4, WRITING);
  con.print_line();
  // The first page has filled 20 rows by now, so the pause comes on row 21. A longer text above
  // pushes it down by as many rows.
  screens::press_enter_pause(con);

  // The second page does not clear the screen itself; it starts where the pause leaves the cursor.
  con.print_line();
  con.print_line();
  print_rows(con, 4, CASTING);
  con.print_line();
  print_rows(con, 4, METHODS);
  con.print_line();
  print_rows(con, 4, REPEATING);
  con.print_line();
  // Counted from row 1, the page takes 2+3+1+2+1+2+2 = 13 rows, which puts the cursor on row 14 as
  // the header promises. Adding or dropping a row here moves the place where the casting
  // continues.
  con.print_line();
}

}  // namespace sorvel
