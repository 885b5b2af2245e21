// Any key stream into the casting dialogs: every casting that completes
// leaves a consistent Cast record.

#include "core/drawing/casting.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view program_name = (data[0] & 1) ? "SORVEL" : "OMBRU";
  fuzz::CheckingTerminal term(data + 1, size - 1);
  term.set_clock((data[0] >> 1) * 123.45);
  console::Console con(term);
  con.seed_random();
  core::Cast cast;
  try {
    for (;;) {
      con.clear_screen();
      con.locate(12, 1);
      core::drawing::cast_hexagram(con, cast, program_name);
      // Direct entry without an evolved number leaves the evolved side as
      // it was; with a moving line every field must agree.
      if (!core::cast_is_consistent(cast, cast.has_moving == 0)) fuzz::fail("inconsistent Cast record after a casting");
    }
  } catch (const console::ProgramExit&) {
  }
  return 0;
}
