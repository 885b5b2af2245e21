// Key scripts as the user types them: `enter()`, `answer("x")`,
// `text("4")`, chained in the order of the waits, e.g.
//   enter().enter().enter().answer("x").text("4")
// is Enter at the title, at the help prompt and at the first guidance page,
// "x" and Enter at the method prompt, then a 4 typed at the primary number
// prompt. The same script feeds the in-memory terminal (`term.type(keys)`)
// and a pseudo-terminal (`app.send(keys)`), whole or one press at a time;
// both turn the bytes into keys with the same decoder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace key_script {

class Keys {
 public:
  // Enter, `times` times (ends an answer, passes a pause).
  Keys& enter(int times = 1) {
    for (int i = 0; i < times; ++i) press("\r");
    return *this;
  }
  // Each character of `typed` as one key press, without Enter.
  Keys& text(std::string_view typed) {
    for (char c : typed) press(std::string_view(&c, 1));
    return *this;
  }
  // The characters of `typed`, then Enter.
  Keys& answer(std::string_view typed) { return text(typed).enter(); }
  // One key press given as the bytes a terminal sends for it: a character,
  // an escape sequence, Ctrl+C.
  Keys& press(std::string_view bytes) {
    presses_.emplace_back(bytes);
    bytes_ += bytes;
    return *this;
  }
  // The presses of `more` after these.
  Keys& then(const Keys& more) {
    for (const std::string& next : more.presses_) press(next);
    return *this;
  }

  // Every press in order, as the bytes a terminal sends.
  const std::string& bytes() const { return bytes_; }
  // The presses one by one.
  const std::vector<std::string>& presses() const { return presses_; }

  // A script stands for its bytes wherever keys are typed or sent.
  operator const std::string&() const { return bytes_; }  // NOLINT(google-explicit-constructor)
  operator std::string_view() const { return bytes_; }    // NOLINT(google-explicit-constructor)

 private:
  std::vector<std::string> presses_;
  std::string bytes_;
};

// The first step of a script.
inline Keys enter(int times = 1) { return Keys().enter(times); }
inline Keys text(std::string_view typed) { return Keys().text(typed); }
inline Keys answer(std::string_view typed) { return Keys().answer(typed); }
inline Keys press(std::string_view bytes) { return Keys().press(bytes); }

}  // namespace key_script
