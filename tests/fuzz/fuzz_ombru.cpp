// The whole ombru program under an arbitrary key stream.

#include "ombru/run.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::run_program(data, size, ombru::run);
}
