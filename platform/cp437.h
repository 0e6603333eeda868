// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The glyphs of the PC character set (code page 437) as Unicode, for drawing the grid on a modern terminal.
#include <cstdint>

namespace platform {

// The Unicode character that shows a CP437 code. Codes 1-31 and 127 give their PC glyphs (16 is a right
// pointer, 24 an up arrow); 0 and 32 are blanks.
char32_t Cp437ToUnicode(std::uint8_t code);

// A plain ASCII stand-in for a terminal that cannot show Unicode: frames become + - |, shades #.
char Cp437ToAscii(std::uint8_t code);

}  // namespace platform
