// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/picture.h"

#include "platform/cp437.h"

namespace testing_support {

namespace {

// Appends one code point as UTF-8, six bits to each continuation byte. The line glyph U+2500 takes
// the three-byte branch and becomes 0xE2, 0x94, 0x80.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The first match wins, so when two letters name the same attribute the later one never appears.
char LetterOf(std::uint8_t attr, const AttrLegend& legend) {
  for (const auto& [letter, named] : legend) {
    if (named == attr) return letter;
  }
  return '?';
}

}  // namespace

std::string Picture(const platform::Grid& grid, const ui::Rect& area) {
  std::string out;
  for (int row = area.top; row <= area.bottom; ++row) {
    // Both ends of the rectangle are included. A glyph may take up to three bytes, so an offset in
    // the string is not a column.
    for (int col = area.left; col <= area.right; ++col) AppendUtf8(out, platform::Cp437ToUnicode(grid.at(col, row).ch));
    // The last row gets a newline too, so an expected picture must end with one.
    out.push_back('\n');
  }
  return out;
}

std::string AttrPicture(const platform::Grid& grid, const ui::Rect& area, const AttrLegend& legend) {
  std::string out;
  for (int row = area.top; row <= area.bottom; ++row) {
    // One byte per cell, so here offsets within a line do match columns.
    for (int col = area.left; col <= area.right; ++col) out.push_back(LetterOf(grid.at(col, row).attr, legend));
    out.push_back('\n');
  }
  return out;
}

}  // namespace testing_support
