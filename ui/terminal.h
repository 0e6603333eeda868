#pragma once
// What the program needs of a terminal. The ncurses one runs the real program; the scripted one runs tests.
#include <memory>

#include "ui/screen.h"

namespace ui {

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the grid and its cursor. The terminal keeps a copy to redraw after a resize.
  virtual void present(const Screen& screen) = 0;
  // Blocks until a key (a code of ui/keys.h) is pressed.
  virtual int readKey() = 0;
  virtual void tone(int hz, int ms) = 0;
  virtual void pause(int ms) = 0;
  // A terminal with colours plays the part of the colour adapter.
  virtual bool hasColour() const = 0;
};

// The real terminal on ncursesw. Returns null (with a message on stderr) when no terminal can be opened.
std::unique_ptr<Terminal> OpenCursesTerminal();
// Puts the terminal back as the shell had it. Safe to call more than once.
void CloseCursesTerminal();

}  // namespace ui
