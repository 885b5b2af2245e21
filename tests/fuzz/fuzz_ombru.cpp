// The whole ombru program under an arbitrary key stream.

#include "tests/fuzz/fuzz_support.h"
#include "ombru/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::run_program(data, size, ombru::run);
}
