// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console.h"

#include <algorithm>
#include <utility>

namespace ui {

// Joins the screen grid, where callers draw, to the terminal, which gets the grid through present.
// Popup and SavedScreen copy cells when built and put them back on closing or destruction, each
// keeping its count on the Console in step. A plain restore changes only the grid and shows at the
// next present, readKey or beep, whereas a wipe presents every step itself. Overlapping pop-ups
// must close in reverse order of opening, because each gives back the cells it found.
Console::Console(platform::Terminal& terminal) : terminal_(terminal), colour_(terminal.hasColour()) {}

void Console::present() { terminal_.present(screen); }

int Console::readKey() {
  present();
  return terminal_.readKey();
}

void Console::pause(int ms) { terminal_.pause(ms); }

void Console::beep() {
  // Drawing still pending is shown before the tones start.
  present();
  terminal_.tone(800, 150);
  terminal_.tone(600, 100);
}

Popup::Popup(Console& console, const Rect& area)
    : console_(&console),
      area_{std::max(area.left, 1), std::max(area.top, 1), std::min(area.right, Screen::kCols),
            std::min(area.bottom, Screen::kRows)} {
  // Cells are saved row by row, and close() relies on the same order. An area wholly off the
  // screen saves nothing but still counts as open.
  for (int r = area_.top; r <= area_.bottom; ++r) {
    for (int c = area_.left; c <= area_.right; ++c) saved_.push_back(console.screen.at(c, r));
  }
  ++console.popups_;
}

// Taking the console pointer leaves the other pop-up closed, so its destructor does nothing and
// the count falls once for the pair.
Popup::Popup(Popup&& other) noexcept
    : console_(std::exchange(other.console_, nullptr)), area_(other.area_), saved_(std::move(other.saved_)) {}

void Popup::close() {
  if (console_ == nullptr) return;
  std::size_t i = 0;
  for (int r = area_.top; r <= area_.bottom; ++r) {
    for (int c = area_.left; c <= area_.right; ++c) console_->screen.put(c, r, saved_[i++]);
  }
  --console_->popups_;
  console_ = nullptr;
}

SavedScreen::SavedScreen(Console& console) : console_(console), picture_(console.screen) { ++console.savedScreens_; }

void SavedScreen::release() {
  // Once set, this keeps the destructor from restoring again and lowering the count twice.
  restored_ = true;
  --console_.savedScreens_;
}

void SavedScreen::restore() {
  if (restored_) return;
  // The saved picture carries its own cursor, which the assignment would bring back, so the
  // present one is set aside.
  const platform::Cursor cursor = console_.screen.cursor;
  console_.screen = picture_;
  console_.screen.cursor = cursor;
  release();
}

void SavedScreen::restore(Wipe wipe) {
  if (restored_) return;
  console_.wipeIn(picture_, wipe);
  release();
}

namespace {

// Screen row `row` shows saved row `from` (columns likewise); rows outside the saved range keep what is there.
void CopyRow(Screen& to, const Screen& from, int toRow, int fromRow) {
  for (int c = 1; c <= Screen::kCols; ++c) to.put(c, toRow, from.at(c, fromRow));
}
void CopyColumn(Screen& to, const Screen& from, int toCol, int fromCol) {
  for (int r = 1; r <= Screen::kRows; ++r) to.put(toCol, r, from.at(fromCol, r));
}

}  // namespace

void Console::wipeIn(const Screen& saved, Wipe wipe) {
  const bool vertical = wipe == Wipe::Upward || wipe == Wipe::Downward;
  const int steps = vertical ? Screen::kRows : Screen::kCols;
  for (int k = 1; k <= steps; ++k) {
    // After step k the saved image has slid k rows (or columns) into view from its edge.
    for (int i = 1; i <= k; ++i) {
      // With 25 rows and k = 3, Upward puts saved rows 1 to 3 on screen rows 23 to 25, and
      // Downward puts saved rows 23 to 25 on rows 1 to 3. All k lines are copied again because
      // each has moved by one.
      switch (wipe) {
        case Wipe::Upward: CopyRow(screen, saved, Screen::kRows - k + i, i); break;
        case Wipe::Downward: CopyRow(screen, saved, i, Screen::kRows - k + i); break;
        case Wipe::FromRight: CopyColumn(screen, saved, Screen::kCols - k + i, i); break;
        case Wipe::FromLeft: CopyColumn(screen, saved, i, Screen::kCols - k + i); break;
      }
    }
    present();
    if (vertical && k < steps) pause(50);
  }
}

Wipe RandomWipe(platform::Random& random) {
  switch (random.uniform(0, 3)) {
    case 0: return Wipe::Upward;
    case 1: return Wipe::Downward;
    case 2: return Wipe::FromRight;
    default: return Wipe::FromLeft;
  }
}

}  // namespace ui
