// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a DOS attribute byte looks on a curses terminal: colour numbers, bold, blink and reverse.
// Pure functions, so the mapping can be checked without a terminal.
#include <array>
#include <cstdint>

namespace platform::curses_colours {

struct CellLook {
  int foreground = -1;  // curses colour numbers; -1 where the terminal draws without colours
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};

// The curses colour number of a DOS colour 0-7 (DOS 1 is blue where ANSI 1 is red).
int CursesColour(int dosColour);

// On a colour terminal: 16 foregrounds where it has at least 16 colours (bright ones as colour + 8),
// otherwise the dark colour in bold.
CellLook ColourLook(std::uint8_t attr, int terminalColours);
// Without colours: cells on light grey in reverse video, bright foregrounds bold, blink as blink.
CellLook MonoLook(std::uint8_t attr);

// Colour pairs handed out one per (foreground, background) combination from pair 1 up, as the screen
// first needs them. Pair 0 (the terminal's own default colours) is never handed out.
class PairTable {
 public:
  // pairs: how many pairs the terminal has, pair 0 included.
  explicit PairTable(int pairs) : limit_(pairs) {}

  struct Lookup {
    int pair = 1;
    bool fresh = false;  // new: the caller must define it (init_pair) before use
  };
  // foreground 0-15 and background 0-7 as curses colour numbers.
  Lookup pairFor(int foreground, int background);

 private:
  static constexpr int kForegrounds = 16;
  static constexpr int kBackgrounds = 8;
  int limit_;
  int next_ = 1;
  std::array<int, kForegrounds * kBackgrounds> assigned_{};
};

}  // namespace platform::curses_colours
