// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers every screen uses: the standard background and the message boxes.
#include <initializer_list>
#include <string>
#include <string_view>

#include "ui/console.h"

namespace ui {

// Rows 1 to 24 and row 25 of the screen.
inline constexpr Rect kWorkArea{1, 1, Screen::kCols, 24};
inline constexpr Rect kRow25{1, 25, Screen::kCols, 25};
// The MessageBox and the ErrorBox, and the column their lines start at.
inline constexpr Rect kMessageBox{20, 19, 61, 23};
inline constexpr Rect kErrorBox{20, 16, 63, 20};
inline constexpr int kBoxLinesCol = 22;

// Rows 1 to 24: the light shade (176) in black on blue inside a double frame in light grey on blue.
void DrawStandardBackground(Console& console);

// Opens a pop-up over the box, blanks its inside and frames it, all in one attribute; it closes when the
// caller's Popup does.
Popup OpenFramedPopup(Console& console, const Rect& box, FrameStyle style, std::uint8_t attr);
// Waits for a key with the cursor out of the way, giving the cursor back as it was.
int ReadKeyWithoutCursor(Console& console);

// Error beep; single-framed pop-up over columns 20-61, rows 19-23, white on green (black on light grey
// in monochrome); the lines at column 22 on rows 20-22; waits for any key; closes.
void MessageBox(Console& console, std::string_view line1, std::string_view line2, std::string_view line3);
// As MessageBox, over columns 20-63, rows 16-20, lines on rows 17-19.
void ErrorBox(Console& console, std::string_view line1, std::string_view line2, std::string_view line3);

struct CentredLine {
  int row;
  std::string_view text;
};
// Error beep; a single-framed pop-up over the box in one attribute, each line centred in the box on its
// row; waits for any key; closes.
void NoticeBox(Console& console, const Rect& box, std::uint8_t attr, std::initializer_list<CentredLine> lines);

}  // namespace ui
