// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where Quick Picks draws; its colours are roles of ui/colours.h.
#include "quickpick/number_ranges.h"
#include "quickpick/sources.h"
#include "ui/console.h"

namespace quickpick {

namespace layout {

constexpr ui::Rect kForm{4, 3, 77, 21};
constexpr int kTitleRow = 4;
constexpr int kLotteryRow = 5;
constexpr int kRuleRow = 6;
constexpr int kLabelCol = 6;
constexpr int kFieldCol = 24;
constexpr int kHelpCol = 6;
constexpr int kHelpRow = 21;  // on the box's bottom edge
constexpr int kTotalRow = 8;
constexpr int kRemainingRow = 12;
constexpr int kMomentRow = 12;

// Placed numbers: from column 27, three columns apart, at most this many shown on a row.
constexpr int kFirstNumberCol = 27;
constexpr int kNumberStep = 3;
constexpr int kShownPerRow = 17;

constexpr int RangeRow(Range range) { return 9 + Index(range); }
constexpr int SourceRow(Source source) { return 14 + Index(source); }
constexpr int NumberCol(int placeInRow) { return kFirstNumberCol + kNumberStep * (placeInRow - 1); }

// The favourite entry and its boxes share one window.
constexpr ui::Rect kFavourite{23, 20, 57, 24};
constexpr int kFavouritePromptCol = 25;
constexpr int kFavouriteRow = 22;
constexpr int kFavouriteFieldCol = 53;
constexpr int kFavouriteHelpCol = 23;
constexpr int kFavouriteHelpRow = 24;
constexpr int kNoticeCol = 27;
constexpr int kNoticeFirstRow = 21;
constexpr int kNoticeSecondRow = 23;

// The save dialogue.
constexpr ui::Rect kSaveQuestion{22, 21, 65, 23};
constexpr int kQuestionCursorCol = 64;
constexpr int kQuestionCursorRow = 22;
constexpr ui::Rect kNameBox{22, 21, 63, 23};
constexpr int kNamePromptCol = 23;
constexpr int kNameRow = 22;
constexpr int kNameFieldCol = 55;
constexpr int kNameWidth = 8;

// Row 25 while the dialogue runs.
constexpr int kLegendRow = 25;
constexpr int kEscCol = 3;
constexpr int kAbortCol = 6;
constexpr int kF1Col = 14;
constexpr int kHelpKeyCol = 16;
constexpr int kLastDrawingCol = 30;
constexpr int kHistoryCol = 63;

}  // namespace layout

}  // namespace quickpick
