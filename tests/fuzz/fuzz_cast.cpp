// Any key stream into the casting of either program: every casting that
// completes leaves a consistent Cast record.

#include "core/casting.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  core::Program program = (data[0] & 1) ? core::Program::Sorvel : core::Program::Ombru;
  fuzz::CheckingTerminal term(data + 1, size - 1);
  term.set_clock((data[0] >> 1) * 123.45);
  console::Console con(term);
  con.seed_random();
  core::Cast cast;
  try {
    for (;;) {
      con.clear_screen();
      con.locate(12, 1);
      core::cast_hexagram(con, cast, program);
      // Direct entry without an evolved number leaves the evolved side as
      // it was; with a moving line every field must agree.
      if (!core::cast_is_consistent(cast, cast.has_moving == 0)) fuzz::fail("inconsistent Cast record after a casting");
    }
  } catch (const console::ProgramExit&) {
  }
  return 0;
}
