#pragma once
// The console: the screen grid, the colour scheme, nested pop-ups, whole-screen save slots and key reading.
#include <map>
#include <vector>

#include "ui/platform/clock.h"
#include "ui/platform/platform.h"
#include "ui/platform/random.h"
#include "ui/platform/terminal.h"
#include "ui/screen.h"

namespace ui {

enum class Wipe { Upward, Downward, FromRight, FromLeft };

class Console {
 public:
  // The colour scheme is chosen here, once, from whether the terminal has colours.
  explicit Console(Terminal& terminal);

  Screen screen;

  Terminal& terminal() { return terminal_; }
  bool colour() const { return colour_; }
  // One of two attributes by the colour scheme.
  std::uint8_t pick(std::uint8_t colourAttr, std::uint8_t monoAttr) const { return colour_ ? colourAttr : monoAttr; }

  // Shows the grid, then waits for a key.
  int readKey();
  // Where the mouse button that gave the last key was pressed (see Terminal::lastClick).
  bool lastClick(int& col, int& row) const { return terminal_.lastClick(col, row); }
  void reportPointerMoves(bool on) { terminal_.reportPointerMoves(on); }
  void present();
  void pause(int ms);
  // The error beep: 800 Hz for 150 ms, then 600 Hz for 100 ms.
  void beep();

  void showCursor() { screen.cursor.visible = true; }
  void hideCursor() { screen.cursor.visible = false; }
  void placeCursor(int col, int row) { screen.cursor.col = col; screen.cursor.row = row; }

  // Pop-ups nest: each saves the cells of its rectangle (clipped to the screen) and closing the most
  // recent gives them back. Closing with none open does nothing.
  void openPopup(int left, int top, int right, int bottom);
  void openPopup(const Rect& r) { openPopup(r.left, r.top, r.right, r.bottom); }
  void closePopup();
  int popupDepth() const { return static_cast<int>(popups_.size()); }

  // Whole-screen save slots by number.
  void saveSlot(int slot);
  bool hasSlot(int slot) const { return slots_.count(slot) != 0; }
  // Puts a saved screen back at once, or with a wipe: upward from the bottom edge and downward from
  // the top edge one row per step with 50 ms between steps; from the right or from the left edge one
  // column per step without pauses. A missing slot does nothing.
  void restoreSlot(int slot);
  void restoreSlot(int slot, Wipe wipe);
  void freeSlot(int slot) { slots_.erase(slot); }

 private:
  struct Popup {
    int left, top, right, bottom;
    std::vector<Cell> saved;
  };

  Terminal& terminal_;
  bool colour_;
  std::vector<Popup> popups_;
  std::map<int, Screen> slots_;
};

// Chooses one of the four wipes with equal chance. The generator goes on from where it stands: it is
// seeded once at start-up, and seeding it again from the clock here would make the next numbers drawn
// repeat those of any other draw made within the same second.
Wipe RandomWipe(Random& random);

}  // namespace ui
