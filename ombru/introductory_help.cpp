/*
 * Prints one page of fixed text from top to bottom and then waits. Rows are placed only by the
 * number of print_line calls, so a row added or removed shifts all the text below it. The
 * paragraphs carry their two-blank margin inside the strings.
 */
#include "ombru/introductory_help.h"

#include "screens/press_enter_pause.h"

namespace ombru {

void show_introductory_help(console::Console& con) {
  con.clear_screen();
  // This does not end the row, so the title follows on it; the title's own leading blank puts its
  // first letter in column 22.
  con.print_spaces(20);
  con.print_line(" WHAT IS THE BASIC IDEA BEHIND THE I CHING?");  // row 1
  con.print_line();
  con.print_line("  The underlying philosophy of I Ching is this:");  // rows 3-11
  con.print_line("  Everything there is springs from one source, the Ultimate Oneness. We meet");
  con.print_line("  it in two basic forms: YANG, the active energy that gives, and YIN, the");
  con.print_line("  passive energy that receives. All that shows itself in the world arises");
  con.print_line("  from the play between the two, and whoever lives in tune with their rhythm");
  con.print_line("  gains a keen and penetrating awareness. Every development, be it physical,");
  con.print_line("  psychological or social, runs in cycles of change: whatever has reached");
  con.print_line("  its climax turns about and starts to move towards its opposite, as the");
  con.print_line("  tide turns once it is full.");
  con.print_line();
  con.print_line("  Each single consciousness is like a wave on the surface of the ocean: it");  // rows 13-19
  con.print_line("  rises, takes shape, dances and plays for a while, and then sinks back into");
  con.print_line("  the water it came from. The I Ching rises out of the same ocean. It acts as");
  con.print_line("  a sounding board, and its echo lets us know where we stand, which way the");
  con.print_line("  wind is blowing and what lies hidden below the surface. It answers in kind");
  con.print_line("  to the way it is approached: come to it with a sincere and open attitude,");
  con.print_line("  and you will find it the most faithful of friends.");
  con.print_line();  // row 20
  // The text ends with the blank row 20, so the pause starts on row 21; nothing is printed or
  // cleared here after it.
  screens::press_enter_pause(con);
}

}  // namespace ombru
