// Any byte stream through the key decoder: only printable ASCII becomes a
// character key, nothing is left half-read once the silence is over, how
// the bytes are split between reads does not change the key presses, and
// nothing typed before a Ctrl+C is left.

#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<console::DecodedKey> drain(console::KeyDecoder& decoder) {
  std::vector<console::DecodedKey> keys;
  while (auto key = decoder.pop()) keys.push_back(*key);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  console::KeyDecoder whole(0x7f);
  whole.push(bytes, 0);
  whole.tick(1000);
  if (whole.deadline().has_value()) fuzz::fail("decoder still waits after the escape timeout");
  std::vector<console::DecodedKey> at_once = drain(whole);

  // The same bytes pushed one by one, as reads of a byte each, and the keys
  // taken at the end: Ctrl+C and Ctrl+Z act on the keys not yet taken.
  console::KeyDecoder split(0x7f);
  for (std::size_t i = 0; i < size; ++i) split.push(static_cast<unsigned char>(data[i]), static_cast<std::int64_t>(i));
  split.tick(static_cast<std::int64_t>(size) + 1000);
  std::vector<console::DecodedKey> one_by_one = drain(split);

  if (at_once != one_by_one) fuzz::fail("key presses depend on how the bytes were split");
  for (std::size_t i = 1; i < at_once.size(); ++i) {
    if (at_once[i].key.kind == console::KeyKind::Interrupt) fuzz::fail("a key typed before a Ctrl+C is left");
  }
  for (const auto& decoded : at_once) {
    if (decoded.key.kind == console::KeyKind::Character && (decoded.key.ch < 32 || decoded.key.ch > 126))
      fuzz::fail("a non-printable byte became a character key");
  }
  return 0;
}
