/*
 * Plays a scripted session: type(), press() and snap() append to one queue in call order, and
 * read_key() consumes it from the front. Marks are recorded only there, so each shows the frame
 * last presented before that read. key_waiting() and keys_left() look past marks without consuming
 * them.
 */
#include "console/memory_terminal.h"

namespace console {

std::string screen_picture(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= ROWS; ++row) {
    out += '|';
    for (int column = 1; column <= COLUMNS; ++column) out += cell_glyph(screen.cell(row, column));
    out += "|\n";
  }
  out += "cursor " + std::to_string(screen.row()) + "," + std::to_string(screen.column());
  if (screen.pending_wrap()) out += " wrap";
  out += '\n';
  return out;
}

MemoryTerminal& MemoryTerminal::type(std::string_view bytes) {
  decoder_.push(bytes, typed_ms_);
  // The clock moves on before tick(), so an Esc ending this call cannot join the next call's
  // bytes.
  typed_ms_ += ESCAPE_TIMEOUT_MS;
  decoder_.tick(typed_ms_);
  while (auto decoded = decoder_.pop()) {
    if (!decoded->suspend) script_.emplace_back(decoded->key);
  }
  return *this;
}

MemoryTerminal& MemoryTerminal::press(Key key) {
  script_.emplace_back(key);
  return *this;
}

MemoryTerminal& MemoryTerminal::snap(std::string name) {
  script_.emplace_back(std::move(name));
  return *this;
}

void MemoryTerminal::take_snapshots() {
  while (!script_.empty() && std::holds_alternative<std::string>(script_.front())) {
    snapshots_.push_back({std::get<std::string>(script_.front()), screen_picture(shown_), bells_});
    script_.pop_front();
  }
}

Key MemoryTerminal::read_key() {
  // Once leading marks are gone the front is a Key or the script is empty, so std::get below
  // cannot throw.
  take_snapshots();
  if (script_.empty()) {
    exhausted_ = true;
    return Key::closed(99);
  }
  Key key = std::get<Key>(script_.front());
  script_.pop_front();
  return key;
}

bool MemoryTerminal::key_waiting() {
  for (const auto& item : script_) {
    if (std::holds_alternative<Key>(item)) return true;
  }
  return false;
}

std::size_t MemoryTerminal::keys_left() const {
  std::size_t n = 0;
  for (const auto& item : script_) n += std::holds_alternative<Key>(item) ? 1u : 0u;
  return n;
}

}  // namespace console
