// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The boxes of the Number Systems screens and the drawing they share; their colours are roles of
// ui/colours.h.
#include <cstdint>
#include <string>

#include "ui/colours.h"
#include "ui/console.h"

namespace systems {


inline constexpr ui::Rect kTicketNameBox{22, 19, 58, 21};
inline constexpr ui::Rect kHeaderFormBox{20, 13, 60, 21};
inline constexpr ui::Rect kSaveQuestionBox{22, 22, 65, 24};
// The listing and the ticket form: rows 4 to 23, inside the frame.
inline constexpr ui::Rect kListArea{3, 4, 79, 23};
inline constexpr int kWaitRow = 12;
inline constexpr int kMenuTopRow = 8;
inline constexpr int kSelectionTopRow = 4;
inline constexpr int kRow25 = 25;

// The work screen of Play and Edit: the report frame, the rule, the centred title.
void DrawWorkScreen(ui::Console& console, const std::string& title);
void DrawWorkTitle(ui::Console& console, const std::string& title);
// A single vertical line over the listing rows only, in the frame's colour: the rule above and the frame
// below keep their own glyphs.
void DrawListingLine(ui::Console& console, int col);

}  // namespace systems
