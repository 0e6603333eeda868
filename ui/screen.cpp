// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen.h"

#include <algorithm>

namespace ui {

void Screen::write(int col, int row, std::string_view text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast keeps codes above 127 as they are where char is signed.
    put(col + static_cast<int>(i), row, platform::Cell{static_cast<std::uint8_t>(text[i]), attr});
  }
}

void Screen::writeCentred(int left, int right, int row, std::string_view text, std::uint8_t attr) {
  int width = right - left + 1;
  // Reversed edges leave no columns, and a negative width would become a huge length in substr.
  if (width <= 0) return;
  std::string_view shown = text.substr(0, static_cast<std::size_t>(width));
  // Seven characters between columns 21 and 60 start at 21 + (40 - 7) / 2 = 37, so an odd blank
  // falls on the right.
  write(left + (width - static_cast<int>(shown.size())) / 2, row, shown, attr);
}

void Screen::fill(int left, int top, int right, int bottom, std::uint8_t ch, std::uint8_t attr) {
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) put(c, r, platform::Cell{ch, attr});
  }
}

void Screen::frame(int left, int top, int right, int bottom, FrameStyle style, std::uint8_t attr) {
  // The four corners need at least two columns and two rows, so a smaller box draws nothing.
  if (right <= left || bottom <= top) return;
  const bool dbl = style == FrameStyle::Double;
  const std::uint8_t h = dbl ? 205 : 196, v = dbl ? 186 : 179;
  const std::uint8_t tl = dbl ? 201 : 218, tr = dbl ? 187 : 191, bl = dbl ? 200 : 192, br = dbl ? 188 : 217;
  // Both edge loops leave out the corners, which get their own characters at the end.
  for (int c = left + 1; c < right; ++c) {
    put(c, top, platform::Cell{h, attr});
    put(c, bottom, platform::Cell{h, attr});
  }
  for (int r = top + 1; r < bottom; ++r) {
    put(left, r, platform::Cell{v, attr});
    put(right, r, platform::Cell{v, attr});
  }
  put(left, top, platform::Cell{tl, attr});
  put(right, top, platform::Cell{tr, attr});
  put(left, bottom, platform::Cell{bl, attr});
  put(right, bottom, platform::Cell{br, attr});
}

void Screen::shadow(int left, int top, int right, int bottom) {
  const std::uint8_t attr = platform::Attr(platform::kLightGrey, platform::kBlack);
  fill(left - 1, top + 1, left - 1, bottom + 1, ' ', attr);
  // A box from column 21 to 60 gets this row from 21 to 58, which is 38 cells. The test skips
  // boxes too narrow to have any.
  if (right - left - 1 > 0) fill(left, bottom + 1, right - 2, bottom + 1, ' ', attr);
}

std::string Printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    // Each byte is replaced by exactly one character, so the length stays the same.
    if (byte < 32 || byte >= 127) c = '?';
  }
  return shown;
}

std::string ShownName(std::string_view name, std::size_t room, std::string_view rest) {
  // In a room of 20, a rest of 8 characters leaves 12 for the name. The comparison guards the
  // unsigned subtraction, which would wrap when rest is longer than the room.
  const std::size_t nameRoom = room > rest.size() ? room - rest.size() : 0;
  return Cut(Printable(Cut(name, nameRoom)) + std::string(rest), room);
}

}  // namespace ui
