#include "ui/console.h"

#include <algorithm>

namespace ui {

Console::Console(Terminal& terminal) : terminal_(terminal), colour_(terminal.hasColour()) {}

void Console::present() { terminal_.present(screen); }

int Console::readKey() {
  present();
  return terminal_.readKey();
}

void Console::pause(int ms) { terminal_.pause(ms); }

void Console::beep() {
  present();
  terminal_.tone(800, 150);
  terminal_.tone(600, 100);
}

void Console::openPopup(int left, int top, int right, int bottom) {
  Popup popup{std::max(left, 1), std::max(top, 1), std::min(right, Screen::kCols), std::min(bottom, Screen::kRows), {}};
  for (int r = popup.top; r <= popup.bottom; ++r) {
    for (int c = popup.left; c <= popup.right; ++c) popup.saved.push_back(screen.at(c, r));
  }
  popups_.push_back(std::move(popup));
}

void Console::closePopup() {
  if (popups_.empty()) return;
  const Popup& popup = popups_.back();
  std::size_t i = 0;
  for (int r = popup.top; r <= popup.bottom; ++r) {
    for (int c = popup.left; c <= popup.right; ++c) screen.put(c, r, popup.saved[i++]);
  }
  popups_.pop_back();
}

void Console::saveSlot(int slot) { slots_[slot] = screen; }

void Console::restoreSlot(int slot) {
  auto it = slots_.find(slot);
  if (it == slots_.end()) return;
  Cursor cursor = screen.cursor;
  screen = it->second;
  screen.cursor = cursor;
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

void Console::restoreSlot(int slot, Wipe wipe) {
  auto it = slots_.find(slot);
  if (it == slots_.end()) return;
  const Screen saved = it->second;
  const bool vertical = wipe == Wipe::Upward || wipe == Wipe::Downward;
  const int steps = vertical ? Screen::kRows : Screen::kCols;
  for (int k = 1; k <= steps; ++k) {
    // After step k the saved image has slid k rows (or columns) into view from its edge.
    for (int i = 1; i <= k; ++i) {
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

Wipe RandomWipe(Random& random) {
  switch (random.uniform(0, 3)) {
    case 0: return Wipe::Upward;
    case 1: return Wipe::Downward;
    case 2: return Wipe::FromRight;
    default: return Wipe::FromLeft;
  }
}

}  // namespace ui
