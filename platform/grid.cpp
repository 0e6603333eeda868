// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/grid.h"

namespace platform {

namespace {
// Keeps the screen cells row by row in one array, with each access by position checked against the
// 1-based bounds first.
bool Inside(int col, int row) { return col >= 1 && col <= Grid::kCols && row >= 1 && row <= Grid::kRows; }
// Column 80 of row 25 gives 24 * 80 + 79 = 1999, the last cell.
std::size_t IndexOf(int col, int row) { return static_cast<std::size_t>((row - 1) * Grid::kCols + (col - 1)); }
}  // namespace

Grid::Grid() { cells_.fill(Cell{}); }

Cell Grid::at(int col, int row) const { return Inside(col, row) ? cells_[IndexOf(col, row)] : Cell{}; }

void Grid::put(int col, int row, Cell cell) {
  if (Inside(col, row)) cells_[IndexOf(col, row)] = cell;
}

void Grid::clear(std::uint8_t attr) { cells_.fill(Cell{' ', attr}); }

// Past column 80 this yields blanks, not the next row.
std::string Grid::text(int col, int row, int length) const {
  std::string out;
  for (int i = 0; i < length; ++i) out.push_back(static_cast<char>(at(col + i, row).ch));
  return out;
}

}  // namespace platform
