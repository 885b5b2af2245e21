// What a user or a terminal may throw at a prompt: a long paste, and bursts
// of escape sequences, control bytes and non-ASCII characters. Each key
// sequence is one key press; nothing is echoed raw and nothing disturbs the
// layout; the screens equal the in-memory run of the decoded keys.
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/pty/fault_driver.h"
#include "tests/support/key_script.h"

namespace {

using console::Key;
using console::KeyKind;
using faults::Driven;
using faults::Place;
using key_script::answer;
using key_script::enter;
using program_model::Program;
namespace keys = pty_driver::keys;

// A wait, and keys typed there afterwards to see that the session goes on.
struct PromptCase {
  Place place;
  std::string next;
};

void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.place.name; }

template <typename Case>
std::string prompt_name(const testing::TestParamInfo<Case>& info) {
  return info.param.place.name;
}

// --- a paste of 1000 characters ---

constexpr std::size_t PASTE_LENGTH = 1000;

// What is pasted: digits at a number prompt, words at a text prompt.
enum class Pasted { Digits, Words };

struct PasteCase {
  Place place;
  Pasted pasted;
  std::string next;  // typed after the paste
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.place.name; }

std::string paste_for(const PasteCase& c) {
  std::string pattern = c.pasted == Pasted::Digits ? "1234567890" : "Paste me in! ";
  std::string paste;
  while (paste.size() < PASTE_LENGTH) paste += pattern;
  paste.resize(PASTE_LENGTH);
  return paste;
}

class Paste : public testing::TestWithParam<PasteCase> {};

// Bells a burst of refused keys may ring: one when it starts and at most
// one more for each fifth of a second it lasts.
int burst_bell_limit(std::chrono::steady_clock::duration lasted) {
  return 2 + static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(lasted).count() / 200);
}

long bel_bytes(const std::string& output, std::size_t from) {
  return std::count(output.begin() + static_cast<std::ptrdiff_t>(from), output.end(), '\a');
}

// The first 255 characters are echoed, the ones after them are dropped and
// ring the bell, once for the burst rather than once for each key; Enter
// then takes the 255-character answer.
TEST_P(Paste, StopsAt255CharactersAndRingsForTheRest) {
  const PasteCase& c = GetParam();
  Driven run(c.place);
  ASSERT_TRUE(run.reached);
  int bells_before = run.app.bells();
  std::size_t mark = run.app.output().size();
  std::string paste = paste_for(c);

  auto sent = std::chrono::steady_clock::now();
  run.app.send(paste);
  EXPECT_TRUE(run.app.wait_until([&] { return run.app.bells() > bells_before; })) << "no bell for the refused keys";
  std::string held = faults::model_after(c.place.program, c.place.keys + paste.substr(0, console::MAX_ANSWER));
  EXPECT_TRUE(faults::shows(run.app, held)) << "the screen with the first 255 characters echoed";
  EXPECT_TRUE(run.app.wait_quiet());
  EXPECT_LE(run.app.bells() - bells_before, burst_bell_limit(std::chrono::steady_clock::now() - sent));
  EXPECT_EQ(bel_bytes(run.app.output(), mark), run.app.bells() - bells_before) << "BEL bytes written";

  run.app.send(c.next);
  EXPECT_TRUE(faults::shows(run.app, faults::model_after(c.place.program, c.place.keys + paste + c.next)));
}

// The keys lead from the title: Enter at the title, at the help prompt and
// at the first guidance page reach the method prompt.
const PasteCase PASTE_PROMPTS[] = {
    {{"ombru_title_prompt", Program::Ombru, {}}, Pasted::Words, enter()},
    {{"ombru_help_prompt", Program::Ombru, enter()}, Pasted::Words, enter()},
    {{"ombru_primary_number_prompt", Program::Ombru, enter(3).answer("x")}, Pasted::Digits, enter()},
    {{"sorvel_method_prompt", Program::Sorvel, enter(3)}, Pasted::Words, enter()},
    {{"sorvel_heads_prompt", Program::Sorvel, enter(3).answer("y")}, Pasted::Digits, enter()},
};

INSTANTIATE_TEST_SUITE_P(Programs, Paste, testing::ValuesIn(PASTE_PROMPTS), prompt_name<PasteCase>);

// A paste far beyond any answer is held back by the kernel's buffer until
// the program is ready for the next key, so its memory stays flat and it
// rings a bounded number of bells; Ctrl+C typed behind the paste ends the
// program at once, with "*Break*" behind the 255 characters taken.
TEST(HugePaste, CtrlCBehindItEndsTheProgramAtOnceWithMemoryAndBellsBounded) {
  const Place title{"ombru_title_prompt", Program::Ombru, {}};
  // Under AddressSanitizer freed memory is held back in a quarantine, which
  // would make every frame drawn count as growth.
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string no_quarantine = "ASAN_OPTIONS=quarantine_size_mb=0";
  if (asan != nullptr && *asan != '\0') no_quarantine += std::string(":") + asan;
  Driven run(title, pty_driver::Options().with_env(no_quarantine));
  ASSERT_TRUE(run.reached);
  pid_t pid = run.app.pid();
  long peak_before = faults::peak_memory_kib(pid);
  ASSERT_GT(peak_before, 0) << "/proc/<pid>/status tells no VmHWM";
  std::size_t mark = run.app.output().size();

  auto sent = std::chrono::steady_clock::now();
  run.app.send(std::string(500000, 'a'));
  auto pasted = std::chrono::steady_clock::now();
  long peak_pasted = faults::peak_memory_kib(pid);
  run.app.send(keys::CTRL_C);
  std::optional<pty_driver::ExitStatus> status = run.app.wait_exit(pty_driver::Duration(2000));
  ASSERT_TRUE(status) << "still running 2 s after the Ctrl+C";
  EXPECT_EQ(*status, pty_driver::ExitStatus::exited(130));
  EXPECT_LT(peak_pasted - peak_before, 2048) << "KiB the peak memory grew by during the paste";
  long bells = bel_bytes(run.app.output(), mark);
  EXPECT_GE(bells, 1);
  EXPECT_LE(bells, burst_bell_limit(pasted - sent))
      << "BEL bytes for a paste that took "
      << std::chrono::duration_cast<std::chrono::milliseconds>(pasted - sent).count() << " ms";
  std::string broken = program_model::run_model(Program::Ombru, [](console::MemoryTerminal& term) {
                         term.type(std::string(300, 'a')).type("\x03");
                       }).last.picture;
  std::string last = program_model::after_fresh_row(broken);
  EXPECT_EQ(run.app.picture(), last) << program_model::side_by_side(last, run.app.picture());
}

// --- bursts of keys that are not characters ---

struct Press {
  std::string bytes;  // what the terminal sends
  Key key;            // the one key press it is
};

Key other() { return Key::of(KeyKind::Other); }

std::vector<Press> burst() {
  std::vector<Press> presses = {
      {std::string(keys::UP), other()},
      {std::string(keys::DOWN), other()},
      {std::string(keys::LEFT), Key::of(KeyKind::Left)},
      {std::string(keys::RIGHT), Key::of(KeyKind::Right)},
      {std::string(keys::HOME), Key::of(KeyKind::Home)},
      {"\x1b[4~", Key::of(KeyKind::End)},
      {"\x1bOH", Key::of(KeyKind::Home)},
      {std::string(keys::DELETE), Key::of(KeyKind::Delete)},
      {std::string(keys::INSERT), other()},
      {std::string(keys::PAGE_UP), other()},
      {std::string(keys::PAGE_DOWN), other()},
      {std::string(keys::F1), other()},
      {"\x1bOS", other()},  // F4
      {std::string(keys::F5), other()},
      {std::string(keys::F12), other()},
      {"\x1b[[A", other()},           // F1 on the Linux console
      {"\x1b[1;5A", other()},         // Ctrl+Up
      {"\x1b[15;2~", other()},        // Shift+F5
      {"\x1bx", other()},             // Alt+x
      {"\x1b\x1b[A", other()},        // Alt+Up
      {"\xc3\xa9", other()},          // e acute
      {"\xe2\x82\xac", other()},      // euro sign
      {"\xf0\x9f\x98\x80", other()},  // a four-byte character
  };
  // Ctrl+A to Ctrl+Y but Ctrl+C (break), Ctrl+H (Backspace) and Ctrl+J,
  // Ctrl+M (Enter); Ctrl+Z suspends.
  for (char c = 0x01; c <= 0x19; ++c) {
    if (c != 0x03 && c != 0x08 && c != '\n' && c != '\r') presses.push_back({std::string(1, c), other()});
  }
  presses.push_back({std::string(keys::ESC), other()});  // last: a lone Esc ends with the silence after it
  return presses;
}

class Burst : public testing::TestWithParam<PromptCase> {};

TEST_P(Burst, IsDecodedKeyByKeyAndEchoesNothing) {
  const PromptCase& c = GetParam();
  Driven run(c.place);
  ASSERT_TRUE(run.reached);
  std::vector<Press> presses = burst();
  program_model::ModelRun model = program_model::run_model(c.place.program, [&](console::MemoryTerminal& term) {
    term.type(c.place.keys);
    for (const Press& p : presses) term.press(p.key);
    term.snap("after the burst").type(c.next).snap("next");
  });
  ASSERT_EQ(model.waits.size(), 2u);
  const console::Snapshot& after = model.waits[0];
  ASSERT_GT(after.bells, 0) << "keys the prompt refuses ring the bell";

  std::string bytes;
  for (const Press& p : presses) bytes += p.bytes;
  int bells_before = run.app.bells();
  auto sent = std::chrono::steady_clock::now();
  run.app.send(bytes);  // in one write, as a terminal sends a fast burst
  EXPECT_TRUE(faults::shows(run.app, after.picture));
  EXPECT_TRUE(run.app.wait_quiet());
  // The refused keys ring as one burst.
  int rung = run.app.bells() - bells_before;
  EXPECT_GE(rung, 1);
  EXPECT_LE(rung, std::min(after.bells, burst_bell_limit(std::chrono::steady_clock::now() - sent)));

  run.app.send(c.next);
  EXPECT_TRUE(faults::shows(run.app, model.waits[1].picture));
}

const PromptCase BURST_PROMPTS[] = {
    {{"ombru_title_text_prompt", Program::Ombru, {}}, enter()},
    {{"ombru_method_text_prompt", Program::Ombru, enter(3)}, answer("x")},
    {{"ombru_primary_number_prompt", Program::Ombru, enter(3).answer("x")}, answer("11")},
    {{"ombru_guidance_enter_pause", Program::Ombru, enter(2)}, enter()},
    // Help, its page and the explainer; the first key of the burst ends the
    // notice and the rest reach the disclaimer's pause.
    {{"ombru_notice_key_wait", Program::Ombru, enter().answer("?").enter().text(" ")}, enter()},
    {{"sorvel_help_text_prompt", Program::Sorvel, enter()}, enter()},
    // Direct entry of hexagram 1 without an evolved one, then the season.
    {{"sorvel_season_number_prompt", Program::Sorvel, enter(3).answer("x").answer("1").enter()}, answer("3")},
    {{"sorvel_guidance_enter_pause", Program::Sorvel, enter(2)}, enter()},
};

INSTANTIATE_TEST_SUITE_P(Programs, Burst, testing::ValuesIn(BURST_PROMPTS), prompt_name<PromptCase>);

// At the coin throws every key sequence, however long, is one key press
// and makes exactly one throw.
TEST(KeyWait, EachSequenceMakesOneCoinThrow) {
  Driven run({"ombru_key_wait_before_a_coin_throw", Program::Ombru, enter(4)});
  ASSERT_TRUE(run.reached);
  pty_driver::PtySession& app = run.app;
  const std::string prompt = "    PRESS ANY KEY FOR A COIN THROW:   ";
  const std::string presses[] = {std::string(keys::UP), "\x1b[15;2~", "\x1bx", "\xe2\x82\xac", std::string(keys::ESC)};
  int row = 4;
  for (const std::string& press : presses) {
    app.send(press);
    ++row;
    EXPECT_TRUE(app.wait_until([&] { return app.cursor_row() == row && app.row_text(row).starts_with(prompt); }))
        << "after " << row - 4 << " presses" << app.picture();
  }
  ASSERT_TRUE(app.wait_quiet());
  std::vector<std::string> shown = program_model::picture_rows(app.picture());
  std::vector<std::string> before = program_model::picture_rows(run.expected);
  for (int r = 1; r <= 25; ++r) {
    const std::string& text = shown[static_cast<std::size_t>(r - 1)];
    if (r >= 4 && r <= 8) {
      std::string value = text.substr(prompt.size(), 3);
      EXPECT_TRUE(value == " 6 " || value == " 7 " || value == " 8 " || value == " 9 ") << "row " << r << ": " << text;
      EXPECT_EQ(text.substr(0, prompt.size()), prompt);
      EXPECT_EQ(text.substr(prompt.size() + 3), std::string(80 - prompt.size() - 3, ' ')) << "row " << r;
    } else if (r == 9) {
      EXPECT_EQ(text, prompt + std::string(80 - prompt.size(), ' ')) << "the sixth throw waits";
    } else {
      EXPECT_EQ(text, before[static_cast<std::size_t>(r - 1)]) << "row " << r;
    }
  }
  EXPECT_EQ(app.cursor_row(), 9);
  EXPECT_EQ(app.cursor_column(), 39);
  EXPECT_EQ(app.bells(), 0);
}

}  // namespace

namespace {

// --- the two beeps of a range error ---

// Terminals merge bells that come too close together, so the two beeps of a
// refused number are sent a fifth of a second apart or more.
TEST(RangeError, TwoBeepsComeFarEnoughApartToSoundTwice) {
  Driven run({"ombru_primary_number_prompt", program_model::Program::Ombru, enter(3).answer("x")});
  ASSERT_TRUE(run.reached);
  int before = run.app.bells();
  auto sent = std::chrono::steady_clock::now();
  run.app.send(answer("0"));
  ASSERT_TRUE(run.app.wait_until([&] { return run.app.bells() - before >= 2; }));
  EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(200)) << "the second bell came at once";
  EXPECT_TRUE(
      faults::shows(run.app, faults::model_after(program_model::Program::Ombru, enter(3).answer("x").answer("0"))));
}

}  // namespace
