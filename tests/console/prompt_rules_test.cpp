// Prompts driven by key scripts: echo, editing, the answer limit, Redo and
// Overflow, stay_on_row, key waits and Ctrl+C.

#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/memory_terminal.h"
#include "tests/support/golden.h"

using console::Console;
using console::Key;
using console::KeyKind;
using console::MemoryTerminal;
using testing_support::run_on;

namespace {

// Drives prompts from key scripts typed ahead into an in-memory terminal, then checks the returned
// answer, the echoed rows, the cursor and the bells. A prompt takes keys up to the Enter it
// accepts and leaves the rest for the next read, so one script can serve several prompts or
// several attempts at one. Cases in which the program ends go through run_on, which turns that
// ending into a status the test can compare.
std::string row(const Console& con, int r) { return con.screen().row_text(r); }
// Removes only trailing blanks, so leading ones still show where the text started. A blank row
// becomes an empty string.
std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(PromptNumber, ReadsTheTypedValue) {
  struct Case {
    const char* keys;
    int value;
  };
  for (Case c : {Case{"\r", 0}, Case{"  12  \r", 12}, Case{"-1\r", -1}, Case{"2.6\r", 3}}) {
    MemoryTerminal term;
    term.type(c.keys);
    Console con(term);
    EXPECT_EQ(con.prompt_number("N? ", console::AfterAnswer::NextRow), c.value) << c.keys;
    // The Enter must be consumed too, or it would answer the next prompt.
    EXPECT_EQ(term.keys_left(), 0u);
  }
}

TEST(PromptNumber, UnreadableAnswerRunsRedoFromStart) {
  MemoryTerminal term;
  term.type("abc\r7\r");
  Console con(term);
  con.locate(3, 1);
  EXPECT_EQ(con.prompt_number("Number: ", console::AfterAnswer::NextRow), 7);
  EXPECT_EQ(trimmed(row(con, 3)), "Number: abc");
  // Enter has already moved the cursor to row 4, and the message starts one row further down,
  // which leaves this row blank. When the cursor stays on the answer's row, as in the next test,
  // there is no such gap.
  EXPECT_EQ(trimmed(row(con, 4)), "");
  EXPECT_EQ(trimmed(row(con, 5)), "Redo from start");
  EXPECT_EQ(trimmed(row(con, 6)), "Number: 7");
  EXPECT_EQ(con.screen().row(), 7);
  EXPECT_EQ(con.screen().column(), 1);
}

// 40000 is a number but lies above 32767, so Overflow comes before the redo message. "1,2" is two
// values where one is wanted and gets the redo message alone.
TEST(PromptNumber, OverflowThenRedo) {
  MemoryTerminal term;
  term.type("40000\r1,2\r5\r");
  Console con(term);
  con.locate(2, 1);
  EXPECT_EQ(con.prompt_number("? ", console::AfterAnswer::StayOnRow), 5);
  EXPECT_EQ(trimmed(row(con, 2)), "? 40000");
  EXPECT_EQ(trimmed(row(con, 3)), "Overflow");
  EXPECT_EQ(trimmed(row(con, 4)), "Redo from start");
  EXPECT_EQ(trimmed(row(con, 5)), "? 1,2");
  EXPECT_EQ(trimmed(row(con, 6)), "Redo from start");
  EXPECT_EQ(trimmed(row(con, 7)), "? 5");
  // stay_on_row: the cursor stands right behind the answer.
  EXPECT_EQ(con.screen().row(), 7);
  // The prompt takes two columns and the digit one, so the next free column is 4.
  EXPECT_EQ(con.screen().column(), 4);
}

TEST(PromptText, StayOnRowLetsARemarkFollowTheAnswer) {
  MemoryTerminal term;
  term.type("42\r");
  Console con(term);
  con.locate(10, 1);
  // The dots make visible which cells the prompt and the remark overwrite: "Heads: 42" takes 9 and
  // the remark 18, so dots remain from column 28.
  con.print_text(std::string(60, '.'));
  con.locate(10, 1);
  con.prompt_number("Heads: ", console::AfterAnswer::StayOnRow);
  con.print_line(" <<  (0 to 3 only)");
  // The rest of the row behind the answer is not cleared.
  EXPECT_EQ(trimmed(row(con, 10)), "Heads: 42 <<  (0 to 3 only)" + std::string(60 - 27, '.'));
  EXPECT_EQ(con.screen().row(), 11);
}

TEST(PromptText, AnswersAndTheirEcho) {
  MemoryTerminal term;
  // Four Enters serve three prompts, because the unquoted comma makes the second answer unreadable
  // and the prompt asks again. Quotes keep a comma inside the answer and are not part of the
  // result, though the echo shows them.
  term.type("  yes  \ryes, and more\r\"a, b\"\r\r");
  Console con(term);
  EXPECT_EQ(con.prompt_text("> ", console::AfterAnswer::NextRow), "yes");
  EXPECT_EQ(con.prompt_text("> ", console::AfterAnswer::NextRow), "a, b");
  EXPECT_EQ(con.prompt_text("> ", console::AfterAnswer::NextRow), "");
  EXPECT_EQ(trimmed(row(con, 1)), ">   yes");
  EXPECT_EQ(trimmed(row(con, 2)), "> yes, and more");
  EXPECT_EQ(trimmed(row(con, 3)), "");
  EXPECT_EQ(trimmed(row(con, 4)), "Redo from start");
  EXPECT_EQ(trimmed(row(con, 5)), "> \"a, b\"");
  EXPECT_EQ(trimmed(row(con, 6)), ">");
  EXPECT_EQ(con.screen().row(), 7);
}

// The prompt fills columns 50 to 73 and the answer 74 and 75, so nothing wraps. Only Enter leaves
// row 25, which scrolls rows 1 to 24 once while row 25 keeps its text.
TEST(PromptText, AnswerOnRow25ScrollsTheWindowOnce) {
  MemoryTerminal term;
  term.type("ok\r");
  Console con(term);
  con.locate(1, 1);
  con.print_text("top row");
  con.locate(25, 50);
  EXPECT_EQ(con.prompt_text("Press ENTER to continue ", console::AfterAnswer::NextRow), "ok");
  EXPECT_EQ(trimmed(row(con, 1)), "");  // "top row" scrolled away
  EXPECT_EQ(trimmed(row(con, 25)), std::string(49, ' ') + "Press ENTER to continue ok");
  EXPECT_EQ(con.screen().row(), 24);
  EXPECT_EQ(con.screen().column(), 1);
}

// Seven letters fit in columns 74 to 80. The eighth scrolls the window and lands on row 24, so the
// answer's end appears above its beginning.
TEST(PromptText, EchoWrapsFromRow25ToRow24) {
  MemoryTerminal term;
  term.type("abcdefghij\r");
  Console con(term);
  con.locate(25, 74);
  EXPECT_EQ(con.prompt_text("", console::AfterAnswer::StayOnRow), "abcdefghij");
  EXPECT_EQ(row(con, 25).substr(73), "abcdefg");
  EXPECT_EQ(trimmed(row(con, 24)), "hij");
  EXPECT_EQ(con.screen().row(), 24);
  EXPECT_EQ(con.screen().column(), 4);
}

TEST(PromptText, BackspaceAndLineEditing) {
  MemoryTerminal term;
  term.type("abd").press(Key::of(KeyKind::Left)).type("c");            // abcd, cursor before d
  term.press(Key::of(KeyKind::Home)).press(Key::of(KeyKind::Delete));  // bcd
  // The literal is split because a hex escape takes in every hex digit that follows, and e is one.
  term.press(Key::of(KeyKind::End))
      .type("\x7f"
            "e\r");  // bce
  Console con(term);
  con.locate(4, 1);
  EXPECT_EQ(con.prompt_text("> ", console::AfterAnswer::NextRow), "bce");
  EXPECT_EQ(trimmed(row(con, 4)), "> bce");
  EXPECT_EQ(term.bells(), 0);
}

TEST(PromptText, EditingAcrossTheWrapKeepsCellsInOrder) {
  MemoryTerminal term;
  std::string long_answer(10, 'x');
  term.type(long_answer);
  for (int i = 0; i < 5; ++i) term.press(Key::of(KeyKind::Left));
  term.type("ab");
  // The insertion made xxxxxabxxxxx, and this removes the b again. Of the 11 characters left, six
  // fit in columns 75 to 80 and five go on the next row.
  term.type("\b");
  term.type("\r");
  Console con(term);
  con.locate(24, 75);
  EXPECT_EQ(con.prompt_text("", console::AfterAnswer::NextRow), "xxxxxaxxxxx");
  // Echo from row 24 column 75 wrapped once (the window scrolled), then
  // the cursor left row 24 on Enter (it scrolled again).
  EXPECT_EQ(row(con, 22).substr(74), "xxxxxa");
  EXPECT_EQ(trimmed(row(con, 23)), "xxxxx");
}

TEST(PromptText, BackspaceAtTheStartAndBellPast255) {
  MemoryTerminal term;
  term.type("\b\b");
  term.type(std::string(256, 'k'));
  term.press(Key::of(KeyKind::Other));  // Esc, a function key, a control byte
  term.type("\r");
  Console con(term);
  std::string answer = con.prompt_text("", console::AfterAnswer::NextRow);
  EXPECT_EQ(answer, std::string(255, 'k'));
  // The two backspaces on an empty answer are ignored without a bell; otherwise the count would be
  // 4.
  EXPECT_EQ(term.bells(), 2);  // the 256th character and the Other key
}

// The keys after Ctrl+C would complete the answer if the prompt went on reading, so a prompt that
// returned would reach the failure line. Status 130 is the shell convention of 128 plus signal
// number 2.
TEST(PromptText, CtrlCShowsBreakAndEndsWith130) {
  MemoryTerminal term;
  term.type("ab").type("\x03"
                       "cd\r");
  int status = run_on(term, [](Console& con) {
    con.locate(5, 1);
    con.prompt_text("Q: ", console::AfterAnswer::NextRow);
    ADD_FAILURE() << "the prompt returned after Ctrl+C";
  });
  EXPECT_EQ(status, 130);
  // The console exists only inside the callback, so the final screen is read from the terminal.
  EXPECT_EQ(trimmed(term.shown().row_text(5)), "Q: ab*Break*");
}

// Exactly one key is taken, whatever its kind, and the cursor stays where it was.
TEST(WaitAnyKey, AnyKeyEndsItAndNothingIsEchoed) {
  for (Key key : {Key::character('q'), Key::of(KeyKind::Enter), Key::of(KeyKind::Left), Key::of(KeyKind::Other),
                  Key::character(' ')}) {
    MemoryTerminal term;
    term.press(key).type("z\r");
    Console con(term);
    con.locate(3, 3);
    con.wait_any_key();
    EXPECT_EQ(trimmed(row(con, 3)), "");
    EXPECT_EQ(con.screen().column(), 3);
    EXPECT_EQ(con.prompt_text("", console::AfterAnswer::NextRow), "z");  // the key typed ahead is still there
  }
}

TEST(WaitAnyKey, TerminalGoneEndsTheProgramQuietly) {
  MemoryTerminal term;  // no keys at all
  // With no key to wait for, the wait ends the program through run_on instead of returning to the
  // callback.
  int status = run_on(term, [](Console& con) { con.wait_any_key(); });
  EXPECT_EQ(status, 99);  // the in-memory terminal's status for an empty script
  EXPECT_TRUE(term.exhausted());
}

TEST(Beep, EachCallRingsOnce) {
  MemoryTerminal term;
  Console con(term);
  con.beep();
  con.beep();
  EXPECT_EQ(term.bells(), 2);
}

}  // namespace
