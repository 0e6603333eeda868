// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A console over a scripted terminal, for tests of the screen core and the widgets without a Program.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/console.h"
#include "testing/scripted_terminal.h"

namespace testing_support {

// Keeps every grid it is shown, so a test can follow a drawing step by step.
class FrameRecordingTerminal : public platform::ScriptedTerminal {
 public:
  explicit FrameRecordingTerminal(bool colour = true) : platform::ScriptedTerminal(colour) {}
  void present(const platform::Grid& screen) override {
    platform::ScriptedTerminal::present(screen);
    frames.push_back(ui::Screen(screen));
  }
  std::vector<ui::Screen> frames;
};

struct ConsoleRig {
  explicit ConsoleRig(bool colour = true) : terminal(colour), console(terminal) {}
  FrameRecordingTerminal terminal;
  ui::Console console;
};

// True when the text stands at the position in the attribute, every cell of it.
inline bool Shows(const ui::Screen& screen, int col, int row, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const platform::Cell cell = screen.at(col + static_cast<int>(i), row);
    if (cell.ch != static_cast<std::uint8_t>(text[i]) || cell.attr != attr) return false;
  }
  return true;
}

// Every cell of a rectangle holds the character in the attribute.
inline bool Filled(const ui::Screen& screen, int left, int top, int right, int bottom, std::uint8_t ch,
                   std::uint8_t attr) {
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      if (!(screen.at(c, r) == platform::Cell{ch, attr})) return false;
    }
  }
  return true;
}

// A screen where every cell differs from its neighbours, so a misplaced copy shows.
inline void DrawPattern(ui::Screen& screen, int seed = 0) {
  for (int r = 1; r <= ui::Screen::kRows; ++r) {
    for (int c = 1; c <= ui::Screen::kCols; ++c) {
      const int n = r * 131 + c * 7 + seed;
      screen.put(c, r, platform::Cell{static_cast<std::uint8_t>(33 + n % 90), static_cast<std::uint8_t>(n % 128)});
    }
  }
}

}  // namespace testing_support
