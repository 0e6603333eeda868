#pragma once
// A terminal for tests: keys come from a queue, tones and pauses are recorded and take no time.
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/terminal.h"

namespace ui {

// Thrown when a test's flow asks for a key the script does not have: the test fails at once instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the scripted terminal ran out of keys") {}
};

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(bool colour = true) : colour_(colour) {}

  void present(const Screen& screen) override;
  int readKey() override;
  void tone(int hz, int ms) override { tones.emplace_back(hz, ms); }
  void pause(int ms) override { pauses.push_back(ms); }
  bool hasColour() const override { return colour_; }

  // Queue keys: codes, or each character of a text as its own key.
  ScriptedTerminal& keys(std::initializer_list<int> codes);
  ScriptedTerminal& type(const std::string& text);
  std::size_t pendingKeys() const { return queue_.size(); }

  // What the program showed: the last presented grid, and the grid at the moment of every key read.
  Screen shown;
  std::vector<Screen> atKey;
  bool keepScreensAtKeys = false;
  std::vector<std::pair<int, int>> tones;
  std::vector<int> pauses;
  int presents = 0;

 private:
  bool colour_;
  std::deque<int> queue_;
};

}  // namespace ui
