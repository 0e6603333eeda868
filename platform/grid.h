// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 80 x 25 grid the terminal shows: CP437 character codes and DOS attribute bytes, 1-based columns and
// rows, and the cursor.
#include <array>
#include <cstdint>
#include <string>

namespace platform {

// DOS text colours by number.
enum Colour : int {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6, kLightGrey = 7,
  kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kLightMagenta = 13,
  kYellow = 14, kWhite = 15,
};
constexpr int kBlink = 128;  // added to a foreground colour

// Attribute byte: foreground in bits 0-3, background in bits 4-6, blink in bit 7.
constexpr std::uint8_t Attr(int fg, int bg) {
  return static_cast<std::uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4) | ((fg & kBlink) ? 0x80 : 0));
}
constexpr int Foreground(std::uint8_t attr) { return attr & 0x0F; }
constexpr int Background(std::uint8_t attr) { return (attr >> 4) & 0x07; }
constexpr bool Blinks(std::uint8_t attr) { return (attr & 0x80) != 0; }

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = Attr(kLightGrey, kBlack);
  bool operator==(const Cell&) const = default;
};

struct Cursor {
  bool visible = false;
  int col = 1;
  int row = 1;
};

class Grid {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;

  Grid();

  // Out-of-range positions read as a blank cell and ignore writes, so callers never index out of bounds.
  Cell at(int col, int row) const;
  void put(int col, int row, Cell cell);
  void clear(std::uint8_t attr = Attr(kLightGrey, kBlack));

  // The characters of a row from a column, for tests and for saving.
  std::string text(int col, int row, int length) const;
  std::string rowText(int row) const { return text(1, row, kCols); }

  Cursor cursor;

  bool operator==(const Grid& other) const { return cells_ == other.cells_; }

 private:
  std::array<Cell, kCols * kRows> cells_;
};

}  // namespace platform
