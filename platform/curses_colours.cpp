// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curses_colours.h"

#include "platform/grid.h"

namespace platform::curses_colours {
namespace {

// DOS numbers blue, green, cyan, red, magenta, brown, light grey against curses' ANSI order
// (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int, 8> kCursesOfDos = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kBright = 8;

bool IsBright(int dosColour) { return dosColour >= kBright; }

}  // namespace

int CursesColour(int dosColour) { return kCursesOfDos[static_cast<std::size_t>(dosColour & 7)]; }

CellLook ColourLook(std::uint8_t attr, int terminalColours) {
  const int fg = Foreground(attr);
  CellLook look;
  look.background = CursesColour(Background(attr));
  look.foreground = CursesColour(fg);
  if (IsBright(fg)) {
    if (terminalColours >= 16) {
      look.foreground += kBright;
    } else {
      look.bold = true;
    }
  }
  look.blink = Blinks(attr);
  return look;
}

CellLook MonoLook(std::uint8_t attr) {
  CellLook look;
  look.reverse = Background(attr) == kLightGrey;
  look.bold = IsBright(Foreground(attr));
  look.blink = Blinks(attr);
  return look;
}

PairTable::Lookup PairTable::pairFor(int foreground, int background) {
  const std::size_t index =
      static_cast<std::size_t>((foreground & (kForegrounds - 1)) * kBackgrounds + (background & (kBackgrounds - 1)));
  if (assigned_[index] != 0) return {assigned_[index], false};
  // Out of pairs: fall back on the first one rather than on the terminal's defaults.
  if (next_ >= limit_) return {1, false};
  assigned_[index] = next_++;
  return {assigned_[index], true};
}

}  // namespace platform::curses_colours
