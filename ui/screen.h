#pragma once
// The 80 x 25 text screen: CP437 codes and DOS attribute bytes, 1-based columns and rows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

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

enum class FrameStyle { Single, Double };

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
}  // namespace cp437

struct Cursor {
  bool visible = false;
  int col = 1;
  int row = 1;
};

class Screen {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;

  Screen();

  // Out-of-range positions read as a blank cell and ignore writes, so callers never index out of bounds.
  Cell at(int col, int row) const;
  void put(int col, int row, Cell cell);

  // Writes text bytes (CP437 codes) from a column, clipped at column 80.
  void write(int col, int row, std::string_view text, std::uint8_t attr);
  // Writes text centred between two columns (inclusive): starts at left + (width - length) / 2,
  // a text longer than the width is cut to it.
  void writeCentred(int left, int right, int row, std::string_view text, std::uint8_t attr);
  void fill(int left, int top, int right, int bottom, std::uint8_t ch, std::uint8_t attr);
  // Frame lines only; the inside is left alone.
  void frame(int left, int top, int right, int bottom, FrameStyle style, std::uint8_t attr);
  // Blank cells in light grey on black: the column left of the box from top + 1 to bottom + 1, and the
  // row under the box from left over (right - left - 1) columns.
  void shadow(int left, int top, int right, int bottom);
  void clear(std::uint8_t attr = Attr(kLightGrey, kBlack));

  // The characters of a row from a column, for tests and for saving.
  std::string text(int col, int row, int length) const;
  std::string rowText(int row) const { return text(1, row, kCols); }

  Cursor cursor;

  bool operator==(const Screen& other) const { return cells_ == other.cells_; }

 private:
  std::array<Cell, kCols * kRows> cells_;
};

// Text helpers over CP437 bytes.
std::string PadRight(std::string_view text, std::size_t width, char fill = ' ');
std::string PadLeft(std::string_view text, std::size_t width, char fill = ' ');
std::string Cut(std::string_view text, std::size_t width);
std::string Fit(std::string_view text, std::size_t width);  // cut or padded to exactly width
std::string UpperCase(std::string_view text);

}  // namespace ui
