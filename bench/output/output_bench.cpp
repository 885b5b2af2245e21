// Bytes on the wire for whole consultations of both programs: the
// renderer against ncurses and against a lower bound, on the same frames.
// The frames are every screen the program presents (each key's echo
// included), recorded from the in-memory run of the consultation; each
// side's bytes are played into a terminal emulator and must show every
// frame exactly.
//
//   bench/install-deps && cmake --build build --target output_bench && build/bin/output_bench [--bytes]
//
// It also gives the renderer's time a frame: the mean and the slowest,
// each frame's least over 20 runs.
//
// --bytes also prints the bytes both sides sent for each frame where
// ncurses sent fewer, and the renderer's for each frame above the bound.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bench/output/lower_bound.h"
#include "bench/output/ncurses_replay.h"
#include "console/memory_terminal.h"
#include "console/sequences.h"
#include "console/tty/tty_renderer.h"
#include "console/tty/tty_session.h"
#include "ombru/run.h"
#include "sorvel/run.h"
#include "tests/pty/pty_driver.h"
#include "tests/support/golden.h"
#include "tests/support/program_model.h"

namespace {

using console::Screen;
using program_model::Program;

class RecordingTerminal : public console::MemoryTerminal {
 public:
  void present(const Screen& screen) override {
    MemoryTerminal::present(screen);
    frames.push_back(screen);
  }
  console::Key read_key() override {
    shown_at_key.push_back(frames.size() - 1);
    return MemoryTerminal::read_key();
  }
  std::vector<Screen> frames;
  std::vector<std::size_t> shown_at_key;  // the frame shown when each key was read
};

struct Consultation {
  const char* name;
  Program program;
  std::vector<std::string> keys;  // typed at each wait, from the title screen to the closing "n"
};

struct Recording {
  std::vector<Screen> frames;  // every frame, one a key read
  std::vector<Screen> waits;   // the screen at each wait, before its first key
};

// The frames of the consultation; empty when the keys did not carry the
// program to its end.
Recording record(const Consultation& consultation) {
  RecordingTerminal term;
  term.set_clock(36000.0);
  for (const std::string& keys : consultation.keys) term.type(keys);
  term.type(" ");  // the notice, when it is the farewell, waits for a key
  int status = testing_support::run_on(term, consultation.program == Program::Ombru ? ombru::run : sorvel::run);
  if (status != 0) return {};
  Recording recording{term.frames, {}};
  std::size_t key = 0;
  for (const std::string& keys : consultation.keys) {
    if (key < term.shown_at_key.size()) recording.waits.push_back(term.frames[term.shown_at_key[key]]);
    key += keys.size();
  }
  recording.waits.push_back(term.frames.back());
  return recording;
}

// Frames in which the bytes set a scroll region, that is scroll the terminal.
int scrolling_frames(const std::vector<std::string>& bytes) {
  int frames = 0;
  for (const std::string& frame : bytes) {
    const std::string_view csi = console::seq::view(console::seq::CSI);
    for (std::size_t at = frame.find(csi); at != std::string::npos; at = frame.find(csi, at + 1)) {
      std::size_t end = frame.find_first_not_of("0123456789;", at + 2);
      if (end != std::string::npos && end > at + 2 && frame[end] == console::seq::DECSTBM) {
        ++frames;
        break;
      }
    }
  }
  return frames;
}

std::string model_picture(const Screen& screen) {
  return pty_driver::without_wrap_marker(console::screen_picture(screen));
}

// How many frames the bytes fail to show exactly, played in order from `start`.
int wrong_frames(const std::vector<Screen>& frames, const std::vector<std::string>& bytes, std::string_view start) {
  pty_driver::Emulator emulator;
  emulator.feed(start);
  int wrong = 0;
  for (std::size_t i = 0; i < frames.size() && i < bytes.size(); ++i) {
    emulator.feed(bytes[i]);
    if (emulator.picture() != model_picture(frames[i])) ++wrong;
  }
  return wrong;
}

std::string visible(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b == 0x1b) {
      out += "\\e";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\b') {
      out += "\\b";
    } else if (b < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// The rows a frame changed, as "3-5,24".
std::string changed_rows(const Screen* before, const Screen& after) {
  std::string out;
  int first = 0;
  auto flush = [&](int last) {
    if (first == 0) return;
    if (!out.empty()) out += ',';
    out += std::to_string(first);
    // Appended, not "-" + ...: GCC 12 at -O3 reports a false -Wrestrict on that.
    if (last > first) out.append("-").append(std::to_string(last));
    first = 0;
  };
  for (int row = 1; row <= console::ROWS; ++row) {
    bool changed = before == nullptr || before->row_text(row) != after.row_text(row);
    if (changed && first == 0) first = row;
    if (!changed) flush(row - 1);
  }
  flush(console::ROWS);
  return out.empty() ? "none (cursor only)" : out;
}

// frame_bound, each pair of screens worked out once: the frames at the
// waits are mostly frames of the consultation typed key by key as well.
std::size_t bound_of(const Screen* before, const Screen& after) {
  static std::map<std::string, std::size_t> known;
  std::string key;
  for (const Screen* screen : {before, &after}) {
    if (screen == nullptr) {
      key += '-';
      continue;
    }
    for (int row = 1; row <= console::ROWS; ++row) {
      for (int column = 1; column <= console::COLUMNS; ++column) key += static_cast<char>(screen->cell(row, column));
    }
    key += static_cast<char>(screen->row());
    key += static_cast<char>(screen->column());
  }
  const auto [at, added] = known.try_emplace(key, 0);
  if (added) at->second = output_bench::frame_bound(before, after);
  return at->second;
}

double percent(std::size_t part, std::size_t whole) {
  return 100.0 * (static_cast<double>(part) - static_cast<double>(whole)) / static_cast<double>(whole);
}

// The renderer's time for each frame, the least of `rounds` runs of the
// whole consultation (the least drops what other work on the machine adds).
std::vector<double> renderer_milliseconds(const std::vector<Screen>& frames, int rounds) {
  std::vector<double> least(frames.size(), std::numeric_limits<double>::max());
  for (int round = 0; round < rounds; ++round) {
    console::tty::TtyRenderer renderer;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      const std::string bytes = renderer.frame(frames[i]);
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      least[i] = std::min(least[i], took.count());
    }
  }
  return least;
}

bool measure(const char* name, const std::vector<Screen>& frames, bool show_bytes) {
  std::vector<std::string> ours;
  ours.reserve(frames.size());
  console::tty::TtyRenderer renderer;
  for (const Screen& screen : frames) ours.push_back(renderer.frame(screen));
  const std::vector<double> times = renderer_milliseconds(frames, 20);
  std::vector<std::string> theirs = output_bench::ncurses_frames(frames);
  if (theirs.size() != frames.size()) {
    std::printf("  %s: ncurses could not start on a terminal of type xterm-256color\n", name);
    return false;
  }
  std::size_t renderer_bytes = 0;
  std::size_t ncurses_bytes = 0;
  std::size_t bound_bytes = 0;
  std::vector<std::size_t> bounds;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    bounds.push_back(bound_of(i == 0 ? nullptr : &frames[i - 1], frames[i]));
    renderer_bytes += ours[i].size();
    ncurses_bytes += theirs[i].size();
    bound_bytes += bounds.back();
  }
  int ours_wrong = wrong_frames(frames, ours, console::TTY_ENTER);
  int theirs_wrong = wrong_frames(frames, theirs, "");
  std::printf(
      "  %s\n         %zu frames: renderer %zu bytes (%+.1f %% against the bound), ncurses %zu bytes (%+.1f %%), "
      "bound %zu bytes\n",
      name, frames.size(), renderer_bytes, percent(renderer_bytes, bound_bytes), ncurses_bytes,
      percent(ncurses_bytes, bound_bytes), bound_bytes);
  double ratio = static_cast<double>(renderer_bytes) / static_cast<double>(bound_bytes);
  std::printf("         targets: at most 1.003 of the bound (%.3f) %s, fewer than ncurses %s\n", ratio,
              ratio <= 1.003 ? "met" : "MISSED", renderer_bytes < ncurses_bytes ? "met" : "MISSED");
  std::printf("         frames that scroll the terminal: renderer %d, ncurses %d\n", scrolling_frames(ours),
              scrolling_frames(theirs));
  double total_time = 0.0;
  for (double t : times) total_time += t;
  std::printf("         renderer time: %.2f ms a frame, %.2f ms the slowest\n",
              total_time / static_cast<double>(times.size()), *std::max_element(times.begin(), times.end()));
  if (ours_wrong != 0 || theirs_wrong != 0) {
    std::printf("         frames shown wrongly on the emulator: renderer %d, ncurses %d\n", ours_wrong, theirs_wrong);
  }
  int ncurses_wins = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (theirs[i].size() >= ours[i].size()) continue;
    ++ncurses_wins;
    const Screen* before = i == 0 ? nullptr : &frames[i - 1];
    std::printf(
        "         frame %zu (rows %s, model scrolled %llu): ncurses %zu bytes, renderer %zu, bound %zu\n", i + 1,
        changed_rows(before, frames[i]).c_str(),
        static_cast<unsigned long long>(before == nullptr ? 0 : frames[i].scroll_count() - before->scroll_count()),
        theirs[i].size(), ours[i].size(), bounds[i]);
    if (show_bytes) {
      std::printf("           ncurses:  %s\n", visible(theirs[i]).c_str());
      std::printf("           renderer: %s\n", visible(ours[i]).c_str());
    }
  }
  std::printf("         frames where ncurses sent fewer bytes: %d\n", ncurses_wins);
  int over_bound = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (ours[i].size() <= bounds[i]) continue;
    ++over_bound;
    if (show_bytes) {
      std::printf("         frame %zu above the bound (%zu bytes, bound %zu):\n           renderer: %s\n", i + 1,
                  ours[i].size(), bounds[i], visible(ours[i]).c_str());
    }
  }
  std::printf("         frames where the renderer sent more than the bound: %d\n", over_bound);
  // A correct frame below the bound shows the bound wrong.
  int under_bound = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (ours[i].size() >= bounds[i]) continue;
    ++under_bound;
    std::printf("         frame %zu BELOW the bound (%zu bytes, bound %zu): the bound is wrong\n", i + 1,
                ours[i].size(), bounds[i]);
    if (show_bytes) std::printf("           renderer: %s\n", visible(ours[i]).c_str());
  }
  return ours_wrong == 0 && under_bound == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool show_bytes = argc > 1 && std::strcmp(argv[1], "--bytes") == 0;
  bool ok = true;
  std::vector<std::string> ombru_63_to_64 = program_model::whole_consultation(Program::Ombru);
  ombru_63_to_64[4] = "63\r";
  ombru_63_to_64[5] = "64\r";
  const std::vector<Consultation> consultations = {
      {"ombru, direct entry 1 changing to 2", Program::Ombru, program_model::whole_consultation(Program::Ombru)},
      {"ombru, direct entry 63 changing to 64", Program::Ombru, ombru_63_to_64},
      {"sorvel, real coins 3 1 1 1 1 1", Program::Sorvel, program_model::whole_consultation(Program::Sorvel)},
  };
  std::vector<Recording> recordings;
  for (const Consultation& consultation : consultations) {
    recordings.push_back(record(consultation));
    if (recordings.back().frames.empty()) {
      std::printf("%s: the keys did not carry the program to its end\n", consultation.name);
      return 1;
    }
  }
  std::printf("output_bench: bytes for every frame of a whole consultation, one frame a key as typed\n");
  for (std::size_t i = 0; i < consultations.size(); ++i) {
    ok = measure(consultations[i].name, recordings[i].frames, show_bytes) && ok;
  }
  std::printf("the same consultations, only the screen at each wait (typed echo left out)\n");
  for (std::size_t i = 0; i < consultations.size(); ++i) {
    ok = measure(consultations[i].name, recordings[i].waits, show_bytes) && ok;
  }
  return ok ? 0 : 1;
}
