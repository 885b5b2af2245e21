// The demo: text with half blocks, a full row 25, two prompts and a key wait.
#include "tests/pty/demo_program.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

const char* kind_name(console::KeyKind kind) {
  switch (kind) {
    case console::KeyKind::Character: return "Character";
    case console::KeyKind::Enter: return "Enter";
    case console::KeyKind::Backspace: return "Backspace";
    case console::KeyKind::Delete: return "Delete";
    case console::KeyKind::Left: return "Left";
    case console::KeyKind::Right: return "Right";
    case console::KeyKind::Home: return "Home";
    case console::KeyKind::End: return "End";
    case console::KeyKind::Interrupt: return "Interrupt";
    case console::KeyKind::Other: return "Other";
    case console::KeyKind::Closed: return "Closed";
  }
  // Reached only for a value outside the enumerators listed above, since each of those returns
  // from its own case.
  return "?";
}

void draw_frame(console::Console& con) {
  con.clear_screen();
  con.print_line("Console demo");
  con.print_line(std::string(20, console::HALF_BLOCK));
  con.locate(25, 1);
  std::string bottom = "Row 25 stays put";
  // The text has 16 characters, so 80 - 16 - 1 = 63 dots follow and the '#' lands in column 80.
  // Keep the text under 80 characters, or the unsigned subtraction wraps to a huge count.
  bottom += std::string(80 - bottom.size() - 1, '.');
  bottom += '#';
  con.print_text(bottom);
}

void name_keys(console::Console& con) {
  con.locate(4, 1);
  con.print_line("Press keys, q ends");
  for (;;) {
    // The read goes straight to the terminal, so the lines printed in the previous turn are
    // presented before it.
    con.present();
    console::Key key = con.terminal().read_key();
    if (key.kind == console::KeyKind::Closed) throw console::ProgramExit{key.exit_status};
    if (key.kind == console::KeyKind::Character && key.ch == 'q') return;
    std::string line = kind_name(key.kind);
    if (key.kind == console::KeyKind::Character) line += std::string(" ") + key.ch;
    con.print_line(line);
  }
}

}  // namespace

void console_demo(console::Console& con, std::string_view variant) {
  draw_frame(con);
  // A variant not named here or below, not just the empty one, runs the prompts.
  if (variant == "keys") {
    name_keys(con);
    return;
  }
  con.locate(4, 1);
  if (variant == "abort" || variant == "throw" || variant == "exit") {
    con.print_text("Press a key to fail");
    con.wait_any_key();
    // The endings differ in clean-up: abort() runs no destructors, exit(3) destroys static objects
    // but no locals, and the exception unwinds the stack if something catches it.
    if (variant == "abort") std::abort();
    if (variant == "exit") std::exit(3);
    throw std::runtime_error("demo failure");
  }
  std::string name = con.prompt_text("Your name: ", false);
  con.print_line("Hello, " + name + ".");
  std::int16_t n = con.prompt_number("A number: ", false);
  con.print_text("Twice that is");
  con.print_line(console::Console::format_number(static_cast<std::int16_t>(n * 2)));
  con.print_text("Press any key to finish");
  con.wait_any_key();
  con.print_line();
  con.print_text("Goodbye");
}
