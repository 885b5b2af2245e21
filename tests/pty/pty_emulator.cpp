// The terminal emulator of the tests: libvterm's screen behind a small
// interface of bytes in and cells, cursor, bells and scrolls out.
#include <stdexcept>
#include <utility>

#include <vterm.h>

#include "tests/pty/pty_driver.h"

namespace pty_driver {
namespace {

// Turns the bytes a program writes into a screen that tests can query. feed() completes split
// characters and writes to libvterm, which calls back into EmulatorCallbacks during that write;
// the callbacks count bells and scrolls, track cursor visibility and hand answers to reply_. The
// readers keep no copy of the screen: they ask libvterm at each call, shifting its 0-based
// positions to 1-based ones, and row_text(), contains() and picture() are built on cell().
// libvterm holds the Emulator's address for its callbacks, so the object must stay where it was
// built.
void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    // For example U+2580 becomes 0xe2 0x96 0x80: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

}  // namespace

// The screen and state belong to vt and go with it, so only vt is freed.
struct Emulator::State {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  VTermState* state = nullptr;
  ~State() {
    if (vt != nullptr) vterm_free(vt);
  }
};

struct EmulatorCallbacks {
  static int bell(void* user) {
    ++static_cast<Emulator*>(user)->bells_;
    return 1;
  }
  // Rows moved up off the top row: a scroll of the whole terminal when the
  // bottom row moved too, otherwise of a scroll region above the bottom.
  static int move_rect(VTermRect dest, VTermRect src, void* user) {
    auto* emulator = static_cast<Emulator*>(user);
    bool full_width = dest.start_col == 0 && dest.end_col == emulator->size_.columns;
    // A downward scroll has src.start_row 0 and is not counted. End rows are exclusive: on 25
    // rows, a one-line scroll moves rows 1 to 25 onto row 0 and adds 1 to scrolled_rows_, while a
    // region of the top 10 rows gives src.end_row 10 and counts as a region scroll.
    if (!full_width || dest.start_row != 0 || src.start_row <= 0) return 0;
    if (src.end_row == emulator->size_.rows) {
      emulator->scrolled_rows_ += src.start_row;
    } else {
      emulator->region_scrolled_rows_ += src.start_row;
    }
    return 0;
  }
  static int set_property(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursor_visible_ = value->boolean != 0;
    return 1;
  }
  static void reply(const char* bytes, size_t length, void* user) {
    auto* emulator = static_cast<Emulator*>(user);
    // Without a reply function the answer is dropped.
    if (emulator->reply_) emulator->reply_(std::string_view(bytes, length));
  }
};

Emulator::Emulator(Size size, bool utf8) : state_(std::make_unique<State>()), size_(size), utf8_(utf8) {
  state_->vt = vterm_new(size.rows, size.columns);
  vterm_set_utf8(state_->vt, utf8 ? 1 : 0);
  vterm_output_set_callback(state_->vt, EmulatorCallbacks::reply, this);
  state_->screen = vterm_obtain_screen(state_->vt);
  state_->state = vterm_obtain_state(state_->vt);
  // Static because libvterm keeps the pointer to this table, not a copy of it.
  static const VTermScreenCallbacks callbacks = {nullptr,
                                                 EmulatorCallbacks::move_rect,
                                                 nullptr,
                                                 EmulatorCallbacks::set_property,
                                                 EmulatorCallbacks::bell,
                                                 nullptr,
                                                 nullptr,
                                                 nullptr};
  vterm_screen_set_callbacks(state_->screen, &callbacks, this);
  // The reset comes after the callbacks are set, so the properties it initialises reach
  // set_property too.
  vterm_screen_reset(state_->screen, 1);
}

// Defined here, where State is complete, as unique_ptr needs to delete it.
Emulator::~Emulator() = default;

// libvterm takes a UTF-8 character split between two writes for two broken
// ones, while a terminal's reader joins them: an unfinished character at
// the end of the bytes waits for the rest.
void Emulator::feed(std::string_view bytes) {
  std::string joined = std::exchange(unfinished_, std::string());
  // A character broken off for good (a control byte follows, as when
  // output was cut) is dropped, as terminals drop it.
  if (!joined.empty() && !bytes.empty() && (static_cast<unsigned char>(bytes.front()) & 0xc0) != 0x80) joined.clear();
  joined += bytes;
  std::size_t keep = 0;
  // An unfinished character has at most 3 bytes. With "\xe2\x96" at the end, back 1 finds a
  // continuation byte and back 2 a lead byte of length 3, so 2 bytes wait for the "\x80" to come.
  // Without UTF-8 the loop never runs and nothing is held back.
  for (std::size_t back = 1; utf8_ && back <= 3 && back <= joined.size(); ++back) {
    auto byte = static_cast<unsigned char>(joined[joined.size() - back]);
    if ((byte & 0xc0) == 0x80) continue;  // a continuation byte: look further back
    std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
    if (length > back) keep = back;
    break;
  }
  unfinished_ = joined.substr(joined.size() - keep);
  joined.resize(joined.size() - keep);
  vterm_input_write(state_->vt, joined.data(), joined.size());
}

void Emulator::resize(Size size) {
  // cell() checks its range against size_ and move_rect uses it to recognise whole-terminal
  // scrolls, so it must match libvterm's size.
  size_ = size;
  vterm_set_size(state_->vt, size.rows, size.columns);
}

// This also moves the emulator's cursor to row 1, column 1.
void Emulator::clear() { feed("\x1b[H\x1b[2J"); }

bool Emulator::autowrap() {
  std::string answer;
  auto program = std::exchange(reply_, [&answer](std::string_view bytes) { answer += bytes; });
  feed("\x1b[?7$p");
  // Restored before any return or throw, since the temporary function refers to the local answer.
  reply_ = std::move(program);
  if (answer == "\x1b[?7;1$y") return true;
  if (answer == "\x1b[?7;2$y") return false;
  throw std::runtime_error("pty_driver: unexpected answer to the autowrap request: " + answer.substr(1));
}

std::string Emulator::cell(int row, int column) const {
  VTermScreenCell c{};
  VTermPos pos{row - 1, column - 1};
  if (row < 1 || column < 1 || row > size_.rows || column > size_.columns ||
      vterm_screen_get_cell(state_->screen, pos, &c) == 0 || c.chars[0] == 0) {
    return " ";
  }
  std::string out;
  // A cell can hold a base character followed by combining ones; all of them belong to its text.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) append_utf8(out, c.chars[i]);
  return out;
}

std::string Emulator::row_text(int row) const {
  std::string out;
  for (int column = 1; column <= size_.columns; ++column) out += cell(row, column);
  return out;
}

bool Emulator::contains(std::string_view text) const {
  for (int row = 1; row <= size_.rows; ++row) {
    // Text that wraps from one row to the next is not found.
    if (row_text(row).find(text) != std::string::npos) return true;
  }
  return false;
}

int Emulator::cursor_row() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(state_->state, &pos);
  return pos.row + 1;
}

int Emulator::cursor_column() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(state_->state, &pos);
  return pos.col + 1;
}

std::string Emulator::picture() const {
  std::string out;
  for (int row = 1; row <= 25; ++row) {
    out += '|';
    // On a terminal smaller than 80 x 25, cell() gives blanks outside the screen, so the grid
    // keeps its shape.
    for (int column = 1; column <= 80; ++column) out += cell(row, column);
    out += "|\n";
  }
  out += "cursor " + std::to_string(cursor_row()) + "," + std::to_string(cursor_column()) + "\n";
  return out;
}

}  // namespace pty_driver
