#include "core/drawing/figure_notes.h"

#include <string>

namespace core {

using console::Console;

namespace {
constexpr std::size_t BANNER_WIDTH = 79;  // column 80 of row 25 stays empty
}  // namespace

void show_no_moving_note(Console& con, std::span<const std::string_view> closing_rows) {
  con.print_line();
  con.print_spaces(35);
  con.print_line("@@@@@@@@");
  con.print_line("  Your primary hexagram has no moving lines, therefore  no evolved hexagram.");
  for (std::string_view row : closing_rows) con.print_line(row);
}

// Row 25 first and without an end of row, so nothing scrolls.
void show_cast_record(Console& con, const Cast& cast, std::string_view label, std::string_view banner) {
  con.locate(25, 1);
  con.print_text((std::string(banner) + std::string(BANNER_WIDTH, ' ')).substr(0, BANNER_WIDTH));
  con.locate(24, 1);
  con.print_text(label);
  con.print_text(coin_throw_record(cast));
}

}  // namespace core
