// The whole sorvel program under an arbitrary key stream.

#include "sorvel/run.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::run_program(data, size, sorvel::run);
}
