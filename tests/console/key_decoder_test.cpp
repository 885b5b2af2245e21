// Bytes from the terminal in, key presses out: the encodings of xterm, the
// VT220 family, rxvt and the Linux console, sequences cut across reads, the
// lone Esc told apart by its silence, UTF-8 and control bytes.
#include "console/key_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace console {
namespace {

// Feeds bytes to a KeyDecoder together with millisecond times written into the tests, then
// compares the queued keys and terminal answers with tables. Time reaches the decoder just through
// the arguments of push and tick, so no test sleeps. Cases about the bytes alone go through
// decode, which ends with a long enough silence; cases about timing call push and tick themselves
// and probe one millisecond either side of ESCAPE_TIMEOUT_MS. Every run builds a fresh decoder,
// because an unfinished sequence or an awaited report would otherwise carry over into the next
// case.
const Key OTHER = Key::of(KeyKind::Other);
const Key LEFT = Key::of(KeyKind::Left);
const Key RIGHT = Key::of(KeyKind::Right);
const Key HOME = Key::of(KeyKind::Home);
const Key END = Key::of(KeyKind::End);
const Key DEL = Key::of(KeyKind::Delete);
const Key ENTER = Key::of(KeyKind::Enter);
const Key BACKSPACE = Key::of(KeyKind::Backspace);

// Empties the key queue but keeps just the key of each DecodedKey. A test that cares about the
// flag beside it has to pop for itself, as the Ctrl+Z test does.
std::vector<Key> drain(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (auto decoded = decoder.pop()) keys.push_back(decoded->key);
  return keys;
}

// All bytes at once, then a long silence.
std::vector<Key> decode(std::string_view bytes, int erase = -1) {
  KeyDecoder decoder(erase);
  // All bytes share one time, so no silence can fall between them: an Esc inside the string is
  // joined with what follows it.
  decoder.push(bytes, 1000);
  // Ends whatever is still unfinished. Without this tick a case such as "\x1b[" would give no key
  // at all, since its last byte leaves the sequence open.
  decoder.tick(1000 + ESCAPE_TIMEOUT_MS);
  return drain(decoder);
}

struct Case {
  const char* name;
  // A std::string rather than a plain literal, so that a row can hold NUL bytes; such rows must
  // give their length, or the string would stop at the first NUL.
  std::string bytes;
  std::vector<Key> keys;
};

TEST(KeyDecoder, EachByteSequenceGivesItsKeyPresses) {
  // Some literals are cut in two because a hex escape takes every hex digit after it: "\x1b"
  // followed directly by 5 would read as one escape, and likewise \x03 before c. Rows may give
  // fewer keys than sequences: of the two private-marker reports the first is a device attributes
  // answer and leaves the keys, so one Other remains. In the X10 row three payload bytes follow
  // each M, " !!" and then "#\xff\x80", which leaves z as a key of its own.
  const std::vector<Case> cases = {
      {"printable ASCII", "aZ ~", {Key::character('a'), Key::character('Z'), Key::character(' '), Key::character('~')}},
      {"CR alone and LF alone are Enter", "\ra\n", {ENTER, Key::character('a'), ENTER}},
      {"CR LF and CR NUL are one Enter each", std::string("\r\n\r\0", 4), {ENTER, ENTER}},
      {"LF CR, CR CR and LF LF are two Enters each",
       "\n\r\r\rx\n\n",
       {ENTER, ENTER, ENTER, ENTER, Key::character('x'), ENTER, ENTER}},
      {"only the byte right after a CR is taken with it", "\rx\n", {ENTER, Key::character('x'), ENTER}},
      {"DEL and BS are Backspace", "\x7f\b", {BACKSPACE, BACKSPACE}},
      {"Ctrl+C", "\x03", {Key::of(KeyKind::Interrupt)}},
      {"other control bytes", std::string("\x01\t\x1f\x00", 4), {OTHER, OTHER, OTHER, OTHER}},
      {"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {OTHER, OTHER, RIGHT, LEFT}},
      {"application-mode arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {OTHER, OTHER, RIGHT, LEFT}},
      {"xterm Home and End", "\x1b[H\x1b[F\x1bOH\x1bOF", {HOME, END, HOME, END}},
      {"VT220 editing keys", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~", {HOME, OTHER, DEL, END, OTHER, OTHER}},
      {"rxvt Home and End", "\x1b[7~\x1b[8~", {HOME, END}},
      {"rxvt modified keys", "\x1b[7^\x1b[8$\x1b[3@\x1b[2$", {HOME, END, DEL, OTHER}},
      {"a tilde without a number is no key of the family", "\x1b[~\x1b[$", {OTHER, OTHER}},
      {"xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {OTHER, OTHER, OTHER, OTHER}},
      {"VT220 F1-F12", "\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~", {OTHER, OTHER, OTHER, OTHER, OTHER, OTHER}},
      {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[E", {OTHER, OTHER, OTHER}},
      {"modified arrows keep their kind", "\x1b[1;5D\x1b[1;2C\x1b[1;3H\x1b[1;5F", {LEFT, RIGHT, HOME, END}},
      {"modified Delete and F5", "\x1b[3;5~\x1b[15;2~", {DEL, OTHER}},
      {"modified F1 in both forms", "\x1b[1;2P\x1bO5P", {OTHER, OTHER}},
      {"Shift+Tab", "\x1b[Z", {OTHER}},
      {"keypad Enter", "\x1bOM", {ENTER}},
      {"private-marker reports other than a device attributes answer", "\x1b[?1;2c\x1b[>0;95;0c", {OTHER}},
      {"Alt+letter",
       "\x1bx\x1b"
       "5",
       {OTHER, OTHER}},
      {"Esc then a control key at once is Esc and the key",
       "\x1b\r\x1b\x7f\x1b\b",
       {OTHER, ENTER, OTHER, BACKSPACE, OTHER, BACKSPACE}},
      {"Ctrl+C right after Esc is Ctrl+C", "\x1b\x03", {Key::of(KeyKind::Interrupt)}},
      {"a control key breaks off every unfinished sequence",
       "\x1b[1\r\x1bO\r\x1b[[\r\x1b\x1b\r\xe2\r",
       {OTHER, ENTER, OTHER, ENTER, OTHER, ENTER, OTHER, ENTER, OTHER, ENTER}},
      {"X10 mouse reports are one key each, payload and all",
       "\x1b[M !!\x1b[M#\xff\x80z",
       {OTHER, OTHER, Key::character('z')}},
      {"an X10 report cut short by a control key", "\x1b[M \r", {OTHER, ENTER}},
      {"Ctrl+C drops every key typed before it, a sequence cut short too",
       "ab\x1b[D\x1b[1\x03"
       "c",
       {Key::of(KeyKind::Interrupt), Key::character('c')}},
      {"SGR mouse reports are one key each", "\x1b[<0;12;5M\x1b[<0;12;5m", {OTHER, OTHER}},
      {"Alt+arrow with a double Esc", "\x1b\x1b[D", {OTHER}},
      {"Alt+[ and Alt+O at the end of input", "\x1b[", {OTHER}},
      {"two-byte UTF-8", "\xc3\xa9", {OTHER}},
      {"three-byte UTF-8 between letters",
       "a\xe2\x82\xac"
       "b",
       {Key::character('a'), OTHER, Key::character('b')}},
      {"four-byte UTF-8", "\xf0\x9f\x98\x80", {OTHER}},
      {"Alt with a UTF-8 character", "\x1b\xc3\xa9", {OTHER}},
      {"stray continuation and invalid bytes", "\x80\xff", {OTHER, OTHER}},
      {"UTF-8 cut short by ASCII", "\xe2\x82z", {OTHER, Key::character('z')}},
      {"a sequence broken by a control byte", "\x1b[1\r", {OTHER, ENTER}},
      {"an overlong sequence is still one key", "\x1b[" + std::string(40, '1') + "~x", {OTHER, Key::character('x')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
  }
}

TEST(KeyDecoder, SequencesCutAcrossReadsAreStillOneKey) {
  // Each entry must be a single key whose every shorter beginning is still unfinished, since the
  // loop expects no key after the first part.
  const std::string sequences[] = {"\x1b[1;5D", "\x1b[3~", "\x1bOH", "\x1b[[B", "\xe2\x96\x80", "\x1b[M !!"};
  for (const std::string& whole : sequences) {
    // Both parts are non-empty: the four bytes of "\x1b[3~" are cut after 1, 2 and 3.
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
      KeyDecoder decoder;
      decoder.push(whole.substr(0, cut), 0);
      EXPECT_FALSE(decoder.has_key()) << "cut " << cut << " of " << whole.size();
      // The latest millisecond at which the rest still belongs to the first part.
      decoder.push(whole.substr(cut), ESCAPE_TIMEOUT_MS - 1);
      // Long past any deadline, so a leftover wrongly kept back would show up as an extra key.
      decoder.tick(ESCAPE_TIMEOUT_MS * 10);
      EXPECT_EQ(drain(decoder), decode(whole)) << "cut " << cut << " of " << whole.size();
      // Comparing the two decodings is not enough: both could split the sequence into the same
      // several keys.
      EXPECT_EQ(decode(whole).size(), 1u);
    }
  }
}

TEST(KeyDecoder, LoneEscEndsAfterItsSilence) {
  KeyDecoder decoder;
  // With nothing unfinished there is no deadline to wait for.
  EXPECT_FALSE(decoder.deadline());
  decoder.push(0x1b, 100);
  ASSERT_EQ(decoder.deadline(), 100 + ESCAPE_TIMEOUT_MS);
  // The limit is inclusive: one millisecond short the Esc is still open, and at the deadline
  // itself it becomes a key.
  decoder.tick(100 + ESCAPE_TIMEOUT_MS - 1);
  EXPECT_FALSE(decoder.has_key());
  decoder.tick(100 + ESCAPE_TIMEOUT_MS);
  EXPECT_EQ(drain(decoder), std::vector<Key>{OTHER});
  EXPECT_FALSE(decoder.deadline());
}

TEST(KeyDecoder, KeyAfterTheSilenceIsNotPartOfTheEsc) {
  // Esc, a pause, then "[D": the user pressed Esc, then [ and D.
  KeyDecoder decoder;
  decoder.push(0x1b, 0);
  // No tick comes between the two pushes, so push must itself end the Esc, judging by its own
  // time, before it takes the new bytes.
  decoder.push("[D", ESCAPE_TIMEOUT_MS + 5);
  EXPECT_EQ(drain(decoder), (std::vector<Key>{OTHER, Key::character('['), Key::character('D')}));
}

TEST(KeyDecoder, SilenceCountsFromTheLastByte) {
  KeyDecoder decoder;
  decoder.push(0x1b, 0);
  // The steps of 40 ms have to stay shorter than ESCAPE_TIMEOUT_MS, or the sequence would break up
  // here.
  decoder.push('[', 40);
  decoder.push('1', 80);
  // Counted from the Esc at 0 or the bracket at 40, the silence would be over by now; counted from
  // the 1 at 80, a millisecond is left, so the tilde can still complete Home.
  decoder.tick(80 + ESCAPE_TIMEOUT_MS - 1);
  EXPECT_FALSE(decoder.has_key());
  decoder.push('~', 80 + ESCAPE_TIMEOUT_MS - 1);
  EXPECT_EQ(drain(decoder), std::vector<Key>{HOME});
}

TEST(KeyDecoder, CutOffUtf8EndsAfterTheSilence) {
  KeyDecoder decoder;
  // Two bytes of a three-byte character: together they end as one key, not one each.
  decoder.push("\xe2\x96", 0);
  decoder.tick(ESCAPE_TIMEOUT_MS);
  EXPECT_EQ(drain(decoder), std::vector<Key>{OTHER});
  // The broken character must leave nothing behind that would swallow or change the next byte.
  decoder.push('a', ESCAPE_TIMEOUT_MS + 1);
  EXPECT_EQ(drain(decoder), std::vector<Key>{Key::character('a')});
}

TEST(KeyDecoder, TerminalEraseCharacterIsBackspace) {
  EXPECT_EQ(decode("\x17", 0x17), std::vector<Key>{BACKSPACE});  // ^W set as erase
  // The same byte with no erase character given, which shows that the Backspace above comes from
  // the argument.
  EXPECT_EQ(decode("\x17"), std::vector<Key>{OTHER});
  // A printable erase character, or one that already means something, keeps its meaning.
  EXPECT_EQ(decode("#", '#'), std::vector<Key>{Key::character('#')});
  EXPECT_EQ(decode("\x03", 0x03), std::vector<Key>{Key::of(KeyKind::Interrupt)});
  EXPECT_EQ(decode("\r", '\r'), std::vector<Key>{ENTER});
}

// Ctrl+Z stops the program before the keys typed ahead of it are worked
// through; they come after it, in their order.
TEST(KeyDecoder, CtrlZGoesAheadOfTheKeysTypedBeforeIt) {
  struct SuspendCase {
    const char* name;
    std::string_view bytes;
    std::vector<DecodedKey> keys;
  };
  // In the first row the flagged entry stands for Ctrl+Z and the Esc typed before it follows
  // unflagged. In the last, Ctrl+C drops the a before it and the Ctrl+Z after it leaves no entry,
  // so a single Interrupt remains.
  const std::vector<SuspendCase> cases = {
      {"right after Esc", "\x1b\x1a", {{OTHER, true}, {OTHER, false}}},
      {"between keys",
       "a\x1a"
       "b",
       {{OTHER, true}, {Key::character('a'), false}, {Key::character('b'), false}}},
      {"after a Ctrl+C it means nothing", "a\x03\x1a", {{Key::of(KeyKind::Interrupt), false}}},
  };
  for (const SuspendCase& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    // No tick follows: the Ctrl+Z has to end the open Esc by itself.
    decoder.push(c.bytes, 0);
    std::vector<DecodedKey> got;
    while (auto key = decoder.pop()) got.push_back(*key);
    EXPECT_EQ(got, c.keys);
  }
}

// The terminal's answers never become keys: every device attributes
// answer, and the cursor report asked for on its row (a report for row 1
// is also Shift+F3, and one not asked for is a key), also when one comes
// right behind an Esc typed alone, which stays a key.
TEST(KeyDecoder, TakesTheAnswersAskedForOutOfTheKeys) {
  struct AnswerCase {
    const char* name;
    int report_row;  // the cursor report asked for; 0 none
    std::string_view bytes;
    std::vector<Key> keys;
    std::vector<TerminalAnswer> answers;
  };
  // This answer carries no position, so its row and column are 0.
  const TerminalAnswer device_attributes{AnswerKind::DeviceAttributes, 0, 0};
  // With row 2 awaited, "\x1b[1;2R" names row 1 and stays a key, while "\x1b[2;2R" is taken as the
  // answer. Taking it uses up the request, so a second identical report is a key again.
  const std::vector<AnswerCase> cases = {
      {"device attributes between keys",
       0,
       "a\x1b[?1;2cb",
       {Key::character('a'), Key::character('b')},
       {device_attributes}},
      {"a long device attributes answer", 0, "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", {}, {device_attributes}},
      {"the report asked for", 2, "\x1b[2;3R", {}, {{AnswerKind::CursorPosition, 2, 3}}},
      {"Shift+F3 while a report on row 2 is awaited",
       2,
       "\x1b[1;2R\x1b[2;2R",
       {OTHER},
       {{AnswerKind::CursorPosition, 2, 2}}},
      {"a report not asked for", 0, "\x1b[2;3R", {OTHER}, {}},
      {"only one report is taken", 2, "\x1b[2;2R\x1b[2;2R", {OTHER}, {{AnswerKind::CursorPosition, 2, 2}}},
      {"right behind an Esc typed alone", 0, "\x1b\x1b[?1;2c", {OTHER}, {device_attributes}},
      {"the report asked for right behind an Esc", 2, "\x1b\x1b[2;3R", {OTHER}, {{AnswerKind::CursorPosition, 2, 3}}},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    // Set before the bytes go in, since a report is judged against the awaited row as it is
    // decoded.
    decoder.expect_cursor_report(c.report_row);
    // With no tick, the Esc typed alone must come out because an answer follows it; before an
    // arrow sequence the same double Esc is one key.
    decoder.push(c.bytes, 0);
    std::vector<Key> keys;
    while (auto key = decoder.pop()) keys.push_back(key->key);
    std::vector<TerminalAnswer> answers;
    while (auto answer = decoder.pop_answer()) answers.push_back(*answer);
    EXPECT_EQ(keys, c.keys);
    // Keys and answers are popped from separate queues, so their order relative to each other is
    // not checked.
    EXPECT_EQ(answers, c.answers);
  }
}

}  // namespace
}  // namespace console
