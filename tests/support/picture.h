// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A screen rectangle as a picture a reviewer can read: its characters as CP437 glyphs, or its attributes
// as letters, one line per row.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/grid.h"
#include "ui/screen.h"

namespace testing_support {

// All 25 rows of the screen.
inline constexpr ui::Rect kWholeScreen{1, 1, ui::Screen::kCols, ui::Screen::kRows};

// Each row of the rectangle, its codes shown as the glyphs the terminal draws, followed by a newline.
std::string Picture(const platform::Grid& grid, const ui::Rect& area);

// The letters that stand for attributes in an attribute picture.
using AttrLegend = std::vector<std::pair<char, std::uint8_t>>;
// Each row of the rectangle, every cell's attribute shown as its letter in the legend ('?' for one the
// legend does not name), followed by a newline.
std::string AttrPicture(const platform::Grid& grid, const ui::Rect& area, const AttrLegend& legend);

// A screen text without its trailing blanks.
inline std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A picture written as a raw string literal that starts on the line after its opening quote.
inline std::string Drawn(const char* raw) {
  std::string text(raw);
  if (!text.empty() && text.front() == '\n') text.erase(0, 1);
  return text;
}

}  // namespace testing_support
