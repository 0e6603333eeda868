// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A terminal for tests: keys come from a queue, tones and pauses are recorded and take no time.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "platform/terminal.h"
#include "ui/screen.h"

namespace platform {

// Thrown when a test's flow asks for a key the script does not have: the test fails at once instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the scripted terminal ran out of keys") {}
};

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(bool colour = true) : colour_(colour) {}

  void present(const Grid& grid) override;
  int readKey() override;
  void tone(int hz, int ms) override { tones.emplace_back(hz, ms); }
  void pause(int ms) override { pauses.push_back(ms); }
  bool hasColour() const override { return colour_; }
  bool lastClick(int& col, int& row) const override;
  void reportPointerMoves(bool on) override {
    pointerMoves = on;
    pointerMoveSwitches.push_back(on);
  }

  // Queue keys: codes, or each character of a text as its own key.
  ScriptedTerminal& keys(std::initializer_list<int> codes);
  ScriptedTerminal& type(const std::string& text);
  // Queue a mouse button (left or right) pressed on the screen cell col, row (1-based).
  ScriptedTerminal& click(int col, int row, int button = key::kLeftButton);
  // Queue something to happen between two keys: it runs when the program asks for the next key after
  // the ones queued before it (another program writing a file, say). It is no key: pendingKeys leaves it out.
  ScriptedTerminal& then(std::function<void()> action);
  std::size_t pendingKeys() const;

  // What the program showed: the last presented grid, and the grid at the moment of every key read.
  ui::Screen shown;
  std::vector<ui::Screen> atKey;
  bool keepScreensAtKeys = false;
  std::vector<std::pair<int, int>> tones;
  std::vector<int> pauses;
  int presents = 0;
  // Whether pointer moves are asked for now, and every switch the program made, in order.
  bool pointerMoves = false;
  std::vector<bool> pointerMoveSwitches;

 private:
  struct Scripted {
    int code;
    bool clicked;  // a button with the cell it was pressed on
    int col;
    int row;
    std::function<void()> action;  // set: no key, something to do before the next one
  };

  bool colour_;
  std::deque<Scripted> queue_;
  Scripted last_{0, false, 0, 0, {}};
};

}  // namespace platform
