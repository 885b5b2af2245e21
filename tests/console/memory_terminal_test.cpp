// The in-memory terminal takes typed bytes as the real terminal does: one
// decoder turns them into keys, so a key script means the same on both.
#include "console/memory_terminal.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace console {
namespace {

const Key ENTER = Key::of(KeyKind::Enter);
const Key OTHER = Key::of(KeyKind::Other);

// The keys the program reads, up to the end of the script.
std::vector<Key> keys_read(MemoryTerminal& term) {
  std::vector<Key> keys;
  for (Key key = term.read_key(); key.kind != KeyKind::Closed; key = term.read_key()) keys.push_back(key);
  return keys;
}

TEST(MemoryTerminal, TypedBytesAreTheKeysARealTerminalSends) {
  struct Case {
    const char* why;
    std::vector<std::string> typed;  // one type() call each
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"an editing key and CR LF", {"\x1b[D\r\n"}, {Key::of(KeyKind::Left), ENTER}},
      {"CR NUL, LF alone", {std::string("\r\0\n", 3)}, {ENTER, ENTER}},
      {"the other editing keys",
       {"\x1b[3~\x1bOH\x1b[4~\x1b[C\x7f\b"},
       {Key::of(KeyKind::Delete), Key::of(KeyKind::Home), Key::of(KeyKind::End), Key::of(KeyKind::Right),
        Key::of(KeyKind::Backspace), Key::of(KeyKind::Backspace)}},
      {"a character of two bytes is one key", {"\xc3\xa9z"}, {OTHER, Key::character('z')}},
      {"Alt+x is one key", {"\x1bx"}, {OTHER}},
      {"a lone Esc at the end of the typing ends with its silence", {"a\x1b"}, {Key::character('a'), OTHER}},
      {"the silence between two calls ends the Esc", {"\x1b", "x"}, {OTHER, Key::character('x')}},
      {"a sequence cut off at the end is one key", {"\x1b[1;", "D"}, {OTHER, Key::character('D')}},
      {"Ctrl+Z suspends and is no key",
       {"a\x1a"
        "b"},
       {Key::character('a'), Key::character('b')}},
      {"Ctrl+C", {"\x03"}, {Key::of(KeyKind::Interrupt)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    MemoryTerminal term;
    for (const std::string& bytes : c.typed) term.type(bytes);
    EXPECT_EQ(term.keys_left(), c.keys.size());
    EXPECT_EQ(keys_read(term), c.keys);
  }
}

}  // namespace
}  // namespace console
