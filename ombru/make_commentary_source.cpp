// Build tool: make_commentary_source <commentary.txt> <output.cpp>
// Checks the commentary texts and writes the source of the commentary
// store; a faulty text stops the build with the place and the fault.
#include <fstream>
#include <iostream>
#include <sstream>

#include "ombru/commentary_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_commentary_source <commentary.txt> <output.cpp>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ombru::CommentaryText commentary = ombru::parse_commentary_text(text.str(), argv[1]);
  if (!commentary.error.empty()) {
    std::cerr << commentary.error << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << ombru::commentary_store_source(commentary);
  if (!out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
