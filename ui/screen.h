// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 80 x 25 text screen the program draws on: text, centred text, fills, frames and shadows on the grid.
#include <cstdint>
#include <string>
#include <string_view>

#include "text/strings.h"
#include "platform/grid.h"

namespace ui {

enum class FrameStyle { Single, Double };

// A rectangle of the screen, its edges included: a box, a pop-up, a row.
struct Rect {
  int left = 1;
  int top = 1;
  int right = 1;
  int bottom = 1;
  constexpr int width() const { return right - left + 1; }
  bool operator==(const Rect&) const = default;
};

// CP437 codes the program draws with.
namespace cp437 {
constexpr std::uint8_t kLightShade = 176;
constexpr std::uint8_t kTeeRight = 195;  // single frame, joins a rule on the left edge
constexpr std::uint8_t kTeeLeft = 180;   // single frame, joins a rule on the right edge
constexpr std::uint8_t kHorizontal = 196;
constexpr std::uint8_t kDoubleHorizontal = 205;
constexpr std::uint8_t kArrowRight = 16;
constexpr std::uint8_t kArrowLeft = 17;
constexpr std::uint8_t kArrowUp = 24;
constexpr std::uint8_t kArrowDown = 25;
constexpr std::uint8_t kMiddleDot = 250;
}  // namespace cp437

// The grid with the drawing operations of the program's screens.
class Screen : public platform::Grid {
 public:
  Screen() = default;
  explicit Screen(const platform::Grid& grid) : platform::Grid(grid) {}

  // Writes text bytes (CP437 codes) from a column, clipped at column 80.
  void write(int col, int row, std::string_view text, std::uint8_t attr);
  // Writes text centred between two columns (inclusive): starts at left + (width - length) / 2,
  // a text longer than the width is cut to it.
  void writeCentred(int left, int right, int row, std::string_view text, std::uint8_t attr);
  // Centred between the box's left and right edges.
  void writeCentred(const Rect& box, int row, std::string_view text, std::uint8_t attr) {
    writeCentred(box.left, box.right, row, text, attr);
  }
  void fill(int left, int top, int right, int bottom, std::uint8_t ch, std::uint8_t attr);
  void fill(const Rect& r, std::uint8_t ch, std::uint8_t attr) { fill(r.left, r.top, r.right, r.bottom, ch, attr); }
  // Frame lines only; the inside is left alone.
  void frame(int left, int top, int right, int bottom, FrameStyle style, std::uint8_t attr);
  void frame(const Rect& r, FrameStyle style, std::uint8_t attr) { frame(r.left, r.top, r.right, r.bottom, style, attr); }
  // Blank cells in light grey on black: the column left of the box from top + 1 to bottom + 1, and the
  // row under the box from left over (right - left - 1) columns.
  void shadow(int left, int top, int right, int bottom);
  void shadow(const Rect& r) { shadow(r.left, r.top, r.right, r.bottom); }
};

// Text helpers over CP437 bytes, for the screens as for the engine.
using text::Cut;
using text::Fit;
using text::PadLeft;
using text::PadRight;
using text::UpperCase;

// A name (of a file, a directory, a lottery) as the screen shows it: every byte outside printable ASCII
// becomes "?", so a name in another character set shows the same wherever it is shown.
std::string Printable(std::string_view text);
// A name in the room the screen gives it, followed by `rest` (" Lottery"): the name is cut so that both
// fit, and `rest` is cut only when it alone is wider than the room.
std::string ShownName(std::string_view name, std::size_t room, std::string_view rest = {});

}  // namespace ui
