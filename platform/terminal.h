// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program needs of a terminal. The ncurses one runs the real program; the scripted one runs tests.
#include <memory>

#include "platform/grid.h"

namespace platform {

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the grid and its cursor. The terminal keeps a copy to redraw after a resize.
  virtual void present(const Grid& grid) = 0;
  // Blocks until a key (a code of ui/keys.h) is pressed, asleep meanwhile: only input or a signal (a
  // resize among them) wakes the program.
  virtual int readKey() = 0;
  virtual void tone(int hz, int ms) = 0;
  virtual void pause(int ms) = 0;
  // A terminal with colours plays the part of the colour adapter.
  virtual bool hasColour() const = 0;
  // The screen cell (1-based) of the button press that gave the last key read, when that key was a
  // mouse button (132 or 133) and the terminal can tell where it was pressed.
  virtual bool lastClick(int& /*col*/, int& /*row*/) const { return false; }
  // Pointer moves arrive as keys 128-131 only while this is on (it starts off), so that merely moving
  // the mouse answers no "press any key". Buttons and the wheel are reported always.
  virtual void reportPointerMoves(bool /*on*/) {}
};

// The real terminal on ncursesw. Returns null (with a message on stderr) when no terminal can be opened.
std::unique_ptr<Terminal> OpenCursesTerminal();
// Puts the terminal back as the shell had it. Safe to call more than once.
void CloseCursesTerminal();

}  // namespace platform
