// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console: the screen grid, the colour scheme, key reading, and the scoped pop-ups and saved screens.
#include <vector>

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/terminal.h"
#include "ui/screen.h"

namespace ui {

enum class Wipe { Upward, Downward, FromRight, FromLeft };

class Console {
 public:
  // The colour scheme is chosen here, once, from whether the terminal has colours.
  explicit Console(platform::Terminal& terminal);

  Screen screen;

  platform::Terminal& terminal() { return terminal_; }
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

  // How many pop-ups (Popup) and saved screens (SavedScreen) are open at the moment.
  int popupDepth() const { return popups_; }
  int savedScreens() const { return savedScreens_; }

  // Slides a whole screen into view: upward from the bottom edge and downward from the top edge one row
  // per step with 50 ms between steps; from the right or from the left edge one column per step without
  // pauses.
  void wipeIn(const Screen& picture, Wipe wipe);

 private:
  friend class Popup;
  friend class SavedScreen;

  platform::Terminal& terminal_;
  bool colour_;
  int popups_ = 0;
  int savedScreens_ = 0;
};

// A pop-up: the cells of its rectangle (clipped to the screen) are saved when it opens and given back
// when it closes, at the end of its scope or earlier with close(). Pop-ups nest as their scopes do, so
// none is left open and none is closed twice.
class [[nodiscard]] Popup {
 public:
  Popup(Console& console, const Rect& area);
  Popup(Popup&& other) noexcept;
  Popup(const Popup&) = delete;
  Popup& operator=(const Popup&) = delete;
  Popup& operator=(Popup&&) = delete;
  ~Popup() { close(); }

  void close();
  bool open() const { return console_ != nullptr; }

 private:
  Console* console_;
  Rect area_;
  std::vector<platform::Cell> saved_;
};

// The whole screen saved, to be put back at once or with a wipe; put back at once at the end of its scope
// unless it was already. The cursor stays as the screen has it when the picture comes back.
class [[nodiscard]] SavedScreen {
 public:
  explicit SavedScreen(Console& console);
  SavedScreen(const SavedScreen&) = delete;
  SavedScreen& operator=(const SavedScreen&) = delete;
  ~SavedScreen() { restore(); }

  void restore();
  void restore(Wipe wipe);
  bool restored() const { return restored_; }

 private:
  void release();

  Console& console_;
  Screen picture_;
  bool restored_ = false;
};

// Chooses one of the four wipes with equal chance. The generator goes on from where it stands: it is
// seeded once at start-up, and seeding it again from the clock here would make the next numbers drawn
// repeat those of any other draw made within the same second.
Wipe RandomWipe(platform::Random& random);

}  // namespace ui
