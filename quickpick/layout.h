#pragma once
// Where Quick Picks draws, and in which colours.
#include <cstdint>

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

// The colours of Quick Picks on the console's scheme, each from its role in ui/colours.h: the shared
// roles where Quick Picks looks like the rest of the program, its own where it does not.
struct QuickPickColours {
  std::uint8_t box;         // the box and its labels
  std::uint8_t title;       // title lines, key names on row 25
  std::uint8_t action;      // what the keys on row 25 do
  std::uint8_t count;       // counts shown outside a running prompt, "__" placeholders
  std::uint8_t editing;     // the count being typed
  std::uint8_t help;        // the help line of the prompt
  std::uint8_t window;      // the favourite entry and its boxes
  std::uint8_t number;      // numbers placed in the set; the save question
  std::uint8_t moment;      // "One moment please..."
  std::uint8_t nameBox;     // frame and prompt of the file name box
  std::uint8_t nameField;
};

QuickPickColours ColoursOf(const ui::Console& console);

}  // namespace quickpick
