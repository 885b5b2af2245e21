#include "console/key_decoder.h"

#include "console/sequences.h"

namespace console {
namespace {

constexpr auto ESC_BYTE = static_cast<unsigned char>(ESC);
constexpr std::size_t X10_REPORT_BYTES = 3;  // button, column, row after ESC [ M
constexpr std::size_t MAX_PARAMS = 16;       // longer sequences are kept short

bool is_param_byte(unsigned char b) { return b >= 0x30 && b <= 0x3f; }
bool is_intermediate_byte(unsigned char b) { return b >= 0x20 && b <= 0x2f; }
bool is_final_byte(unsigned char b) { return b >= 0x40 && b <= 0x7e; }
bool is_continuation_byte(unsigned char b) { return (b & 0xc0) == 0x80; }
// Bytes no sequence holds: C0 controls and DEL. Each is a key of its own.
bool is_control_byte(unsigned char b) { return b < 0x20 || b == 0x7f; }

// Continuation bytes after a UTF-8 lead byte; -1 for a byte that starts no
// character.
int utf8_tail_length(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return 1;
  if (lead >= 0xe0 && lead <= 0xef) return 2;
  if (lead >= 0xf0 && lead <= 0xf4) return 3;
  return -1;
}

// The number at the start of a parameter string such as "3;5"; 1 when absent.
int leading_number(std::string_view params) {
  int value = 0;
  bool any = false;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    any = true;
    if (value < 10000) value = value * 10 + (c - '0');
  }
  return any ? value : 1;
}

int first_param(const std::string& params) { return leading_number(params); }

// The second number of "3;5"; 0 when there is none.
int second_param(const std::string& params) {
  std::size_t semicolon = params.find(';');
  if (semicolon == std::string::npos) return 0;
  return leading_number(std::string_view(params).substr(semicolon + 1));
}

// Keys of the "ESC [ n ~" family (VT220, Linux console; rxvt ends with
// '^', '$' or '@' for Ctrl, Shift and both).
Key tilde_key(int n) {
  switch (n) {
    case 1:
    case 7: return Key::of(KeyKind::Home);
    case 4:
    case 8: return Key::of(KeyKind::End);
    case 3: return Key::of(KeyKind::Delete);
    default: return Key::of(KeyKind::Other);  // Insert, PageUp/Down, F-keys
  }
}

// Final letters shared by the CSI and SS3 forms.
Key letter_key(unsigned char final_byte) {
  switch (final_byte) {
    case 'C': return Key::of(KeyKind::Right);
    case 'D': return Key::of(KeyKind::Left);
    case 'H': return Key::of(KeyKind::Home);
    case 'F': return Key::of(KeyKind::End);
    default: return Key::of(KeyKind::Other);  // Up, Down, F1-F4, keypad
  }
}

}  // namespace

KeyDecoder::KeyDecoder(int erase_byte) : erase_byte_(erase_byte) {
  // Only a control byte may stand for Backspace, and none of those that
  // already mean something else.
  bool control = erase_byte == 0x7f || (erase_byte >= 0 && erase_byte < 0x20);
  bool taken =
      erase_byte == 0x03 || erase_byte == '\r' || erase_byte == '\n' || erase_byte == 0x1a || erase_byte == ESC_BYTE;
  if (!control || taken) erase_byte_ = -1;
}

void KeyDecoder::push(std::string_view bytes, std::int64_t now_ms) {
  for (char c : bytes) push(static_cast<unsigned char>(c), now_ms);
}

std::optional<std::int64_t> KeyDecoder::deadline() const {
  if (state_ == State::Ground) return std::nullopt;
  return last_byte_ms_ + ESCAPE_TIMEOUT_MS;
}

void KeyDecoder::tick(std::int64_t now_ms) {
  if (state_ != State::Ground && now_ms >= last_byte_ms_ + ESCAPE_TIMEOUT_MS) emit_sequence_end();
}

std::optional<TerminalAnswer> KeyDecoder::pop_answer() {
  if (answers_.empty()) return std::nullopt;
  TerminalAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

// Ctrl+C ends the program: what was typed before it no longer matters.
void KeyDecoder::emit_interrupt() {
  ready_.clear();
  emit(Key::of(KeyKind::Interrupt));
}

// Ctrl+Z stops the program before the keys typed ahead of it are worked
// through; they wait until it is continued. After a Ctrl+C it means nothing.
void KeyDecoder::emit_suspend() {
  if (interrupt_next()) return;
  ready_.push_front({Key::of(KeyKind::Other), true});
}

std::optional<DecodedKey> KeyDecoder::pop() {
  if (ready_.empty()) return std::nullopt;
  DecodedKey key = ready_.front();
  ready_.pop_front();
  return key;
}

// An unfinished or unknown sequence (a lone Esc, Alt+[, a cut-off UTF-8
// character) is one Other key.
void KeyDecoder::emit_sequence_end() {
  emit(Key::of(KeyKind::Other));
  reset();
}

void KeyDecoder::push(unsigned char byte, std::int64_t now_ms) {
  tick(now_ms);
  last_byte_ms_ = now_ms;
  switch (state_) {
    case State::Ground: ground(byte); return;

    case State::Escape:
      if (byte == '[') {
        state_ = State::Csi;
      } else if (byte == 'O') {
        state_ = State::Ss3;
      } else if (byte == ESC_BYTE && !meta_) {
        meta_ = true;  // Alt+Esc, or Alt with a key that sends a sequence
      } else if (byte == ESC_BYTE) {
        emit(Key::of(KeyKind::Other));  // two Esc presses, a third begins
        meta_ = false;
      } else if (is_control_byte(byte)) {
        // No Alt key is made with a control key: the Esc was a key of its
        // own, and Ctrl+C, Ctrl+Z, Enter or Backspace keeps its meaning.
        emit_sequence_end();
        ground(byte);
      } else if (utf8_tail_length(byte) > 0) {
        meta_ = true;
        utf8_left_ = utf8_tail_length(byte);
        state_ = State::Utf8;
      } else {
        emit_sequence_end();  // Alt+key
      }
      return;

    case State::Csi:
      if (params_.empty() && byte == '[') {
        state_ = State::CsiLinux;
      } else if (params_.empty() && byte == 'M' && !meta_) {
        state_ = State::X10Mouse;  // the report's three bytes follow, whatever they are
        x10_left_ = X10_REPORT_BYTES;
      } else if (byte == '$' || is_final_byte(byte)) {
        finish_csi(byte);
      } else if (is_param_byte(byte) || is_intermediate_byte(byte)) {
        if (params_.size() < MAX_PARAMS) params_ += static_cast<char>(byte);
      } else {
        emit_sequence_end();  // broken off by a byte that has no place here
        ground(byte);
      }
      return;

    case State::CsiLinux:  // ESC [ [ A..E: F1-F5 on the Linux console
      emit_sequence_end();
      if (is_control_byte(byte)) ground(byte);
      return;

    case State::X10Mouse:  // each byte is 32 + a value, so a C0 control byte is typed
      if (byte < 0x20) {
        emit_sequence_end();
        ground(byte);
      } else if (--x10_left_ == 0) {
        emit_sequence_end();  // one report, one key that means nothing
      }
      return;

    case State::Ss3:
      if (is_final_byte(byte)) {
        finish_ss3(byte);
      } else if (is_param_byte(byte)) {
        if (params_.size() < MAX_PARAMS) params_ += static_cast<char>(byte);
      } else {
        emit_sequence_end();
        ground(byte);
      }
      return;

    case State::Utf8:
      if (is_continuation_byte(byte)) {
        if (--utf8_left_ == 0) emit_sequence_end();  // one non-ASCII key
      } else {
        emit_sequence_end();
        ground(byte);
      }
      return;
  }
}

void KeyDecoder::ground(unsigned char byte) {
  // Enter sent as CR LF or CR NUL is one key; the byte after a CR only.
  bool after_cr = after_cr_;
  after_cr_ = false;
  if (after_cr && (byte == '\n' || byte == 0)) return;
  if (byte == ESC_BYTE) {
    state_ = State::Escape;
    return;
  }
  if (byte >= 0x80) {
    int tail = utf8_tail_length(byte);
    if (tail < 0) {
      emit(Key::of(KeyKind::Other));
    } else {
      utf8_left_ = tail;
      state_ = State::Utf8;
    }
    return;
  }
  if (byte == 0x1a) {
    emit_suspend();
    return;
  }
  if (byte == erase_byte_) {
    emit(Key::of(KeyKind::Backspace));
    return;
  }
  switch (byte) {
    case '\r':
      after_cr_ = true;
      emit(Key::of(KeyKind::Enter));
      return;
    case '\n': emit(Key::of(KeyKind::Enter)); return;
    case 0x08:
    case 0x7f: emit(Key::of(KeyKind::Backspace)); return;
    case 0x03: emit_interrupt(); return;
    default: break;
  }
  if (byte >= 0x20 && byte <= 0x7e) {
    emit(Key::character(static_cast<char>(byte)));
  } else {
    emit(Key::of(KeyKind::Other));
  }
}

// A report the program asked for, or any device attributes report. No key
// sends either, with Alt or without: after an Esc (meta_) it is the
// answer coming right behind an Esc typed on its own, a key of its own.
bool KeyDecoder::take_answer(unsigned char final_byte) {
  if (final_byte == 'c' && !params_.empty() && params_[0] == '?') {
    answers_.push_back({AnswerKind::DeviceAttributes, 0, 0});
  } else if (final_byte == 'R' && report_row_ >= 2 && !params_.empty() && params_[0] != '?' &&
             first_param(params_) == report_row_ && second_param(params_) > 0) {
    answers_.push_back({AnswerKind::CursorPosition, report_row_, second_param(params_)});
    report_row_ = 0;
  } else {
    return false;
  }
  if (meta_) emit(Key::of(KeyKind::Other));
  return true;
}

void KeyDecoder::finish_csi(unsigned char final_byte) {
  if (take_answer(final_byte)) {
    reset();
    return;
  }
  Key key = Key::of(KeyKind::Other);
  bool private_marker =
      !params_.empty() && (params_[0] == '<' || params_[0] == '=' || params_[0] == '>' || params_[0] == '?');
  if (!meta_ && !private_marker) {
    if (final_byte == '~' || final_byte == '^' || final_byte == '$' || final_byte == '@') {
      if (!params_.empty()) key = tilde_key(first_param(params_));
    } else {
      key = letter_key(final_byte);
    }
  }
  emit(key);
  reset();
}

void KeyDecoder::finish_ss3(unsigned char final_byte) {
  Key key = Key::of(KeyKind::Other);
  if (!meta_) key = final_byte == 'M' ? Key::of(KeyKind::Enter) : letter_key(final_byte);
  emit(key);
  reset();
}

}  // namespace console
