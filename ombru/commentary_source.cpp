/*
 * Checks the commentary text line by line, then writes it out as a C++ table. The parser's state
 * is the growing entry list and the count of lines in its last entry, so the next heading due is
 * the list size plus one. The first problem found fills the error and ends the parse with the
 * entries read so far still in the result; callers must test the error first, because the
 * generator checks nothing.
 */
#include "ombru/commentary_source.h"

#include <charconv>

#include "core/model/hexagram.h"

namespace ombru {
namespace {

// Table names are padded to 25 characters; the blanks come off so that they compare equal to a
// heading. A number outside 1 to 64 throws.
std::string trimmed_name(int number) {
  std::string name(core::HexagramNames[number].view());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

bool only_blanks(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::string where(std::string_view file_name, int line_number) {
  return std::string(file_name) + ":" + std::to_string(line_number) + ": ";
}

// Escapes quotes and backslashes so the text survives as a C++ literal; the parser admits only
// printable ASCII, so nothing else needs it.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

CommentaryText parse_commentary_text(std::string_view text, std::string_view file_name) {
  CommentaryText result;
  int line_number = 0;
  int heading_line = 0;
  int lines_in_entry = 0;

  // The next heading or the end of the text closes an entry, so both places call this. It succeeds
  // when no entry has begun.
  auto entry_complete = [&]() {
    if (result.entries.empty() || lines_in_entry == COMMENTARY_LINES) return true;
    result.error = where(file_name, heading_line) + "the entry for hexagram " + std::to_string(result.entries.size()) +
                   " has " + std::to_string(lines_in_entry) + " lines; every entry needs exactly " +
                   std::to_string(COMMENTARY_LINES);
    return false;
  };

  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline is still read; start then passes the end and stops the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    // Drops the carriage return of Windows line ends, which would fail the printable check below.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The blank test must come first: it catches empty lines, on which front() is undefined.
    // Skipped lines still count, so errors give the real line number.
    if (only_blanks(line) || line.front() == '#') continue;

    if (line.rfind("==", 0) == 0) {
      // Checked before the new entry is added, while the count still describes the previous one.
      if (!entry_complete()) return result;
      int expected = static_cast<int>(result.entries.size()) + 1;
      std::string_view rest = line.substr(2);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      int number = 0;
      // Reading stops at the first character that is not a digit: "12 Blocked,Not Flowing" yields
      // 12, and after points to where the name part begins.
      auto [after, status] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
      std::string_view name(after, static_cast<std::size_t>(rest.data() + rest.size() - after));
      while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      if (status != std::errc() || number != expected) {
        result.error = where(file_name, line_number) + "expected the heading of hexagram " + std::to_string(expected) +
                       " (\"== " + std::to_string(expected) + " " +
                       (expected <= COMMENTARY_ENTRIES ? trimmed_name(expected) : std::string("?")) + "\"), found \"" +
                       std::string(line) + "\"";
        return result;
      }
      if (name != trimmed_name(number)) {
        result.error = where(file_name, line_number) + "hexagram " + std::to_string(number) + " is named \"" +
                       trimmed_name(number) + "\", the heading says \"" + std::string(name) + "\"";
        return result;
      }
      result.entries.emplace_back();
      heading_line = line_number;
      lines_in_entry = 0;
      continue;
    }

    if (result.entries.empty()) {
      result.error = where(file_name, line_number) + "text before the first heading \"== 1 " + trimmed_name(1) + "\"";
      return result;
    }
    int hexagram = static_cast<int>(result.entries.size());
    // Tested before storing, so a sixth line is reported instead of indexing past the five slots.
    if (lines_in_entry == COMMENTARY_LINES) {
      result.error = where(file_name, line_number) + "the entry for hexagram " + std::to_string(hexagram) +
                     " has more than " + std::to_string(COMMENTARY_LINES) + " lines";
      return result;
    }
    // The upper limit of 79 leaves at least one padding blank in the store's 80-character cell.
    if (line.size() < SHORTEST_COMMENTARY_LINE || line.size() > LONGEST_COMMENTARY_LINE) {
      result.error = where(file_name, line_number) + "line " + std::to_string(lines_in_entry + 1) + " of hexagram " +
                     std::to_string(hexagram) + " is " + std::to_string(line.size()) + " characters long; lines hold " +
                     std::to_string(SHORTEST_COMMENTARY_LINE) + " to " + std::to_string(LONGEST_COMMENTARY_LINE) +
                     " characters";
      return result;
    }
    // Where char is signed, bytes above 127 are negative and fail the first test; where it is
    // unsigned, they fail the second.
    for (char c : line) {
      if (c < ' ' || c > '~') {
        result.error = where(file_name, line_number) + "line " + std::to_string(lines_in_entry + 1) + " of hexagram " +
                       std::to_string(hexagram) +
                       " holds a character that is not printable ASCII (a tab or a non-ASCII letter?)";
        return result;
      }
    }
    result.entries.back().at(static_cast<std::size_t>(lines_in_entry)) = std::string(line);
    ++lines_in_entry;
  }

  if (!entry_complete()) return result;
  // With 10 entries read, the message names hexagram 11 as the first one missing.
  if (result.entries.size() != COMMENTARY_ENTRIES) {
    int missing = static_cast<int>(result.entries.size()) + 1;
    result.error = where(file_name, line_number) + "the entries end after hexagram " +
                   std::to_string(result.entries.size()) + "; the entry for hexagram " + std::to_string(missing) +
                   " (" + trimmed_name(missing) + ") and those after it are missing";
  }
  return result;
}

// Position alone ties an entry to its hexagram: the first entry written becomes index 1 of the
// table. The number and name go out only as a comment.
std::string commentary_store_source(const CommentaryText& commentary) {
  std::string out = "// Generated at build time from ombru/commentary.txt; edit that file instead.\n"
                    "#include \"ombru/commentary_store.h\"\n\n"
                    "namespace ombru {\n\n"
                    "const core::OffsetTable<CommentaryEntry, 1, 64> CommentaryStore{{{\n";
  for (std::size_t n = 0; n < commentary.entries.size(); ++n) {
    out +=
        "    // " + std::to_string(n + 1) + " " + trimmed_name(static_cast<int>(n + 1)) + "\n    CommentaryEntry{{\n";
    for (const std::string& line : commentary.entries[n]) out += "        " + quoted(line) + ",\n";
    out += "    }},\n";
  }
  out += "}}};\n\n}  // namespace ombru\n";
  return out;
}

}  // namespace ombru
