#include "core/drawing/cast_record.h"

#include <string>

namespace core::drawing {
namespace {
constexpr std::size_t BANNER_WIDTH = 79;  // column 80 of row 25 stays empty
}  // namespace

// Row 25 first and without an end of row, so nothing scrolls.
void show_cast_record(console::Console& con, const core::Cast& cast, std::string_view label, std::string_view banner) {
  con.locate(25, 1);
  con.print_text((std::string(banner) + std::string(BANNER_WIDTH, ' ')).substr(0, BANNER_WIDTH));
  con.locate(24, 1);
  con.print_text(label);
  con.print_text(core::coin_throw_record(cast));
}

}  // namespace core::drawing
