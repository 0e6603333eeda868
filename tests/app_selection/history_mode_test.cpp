// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_mode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "frame/conventions.h"
#include "lottery_fixture.h"
#include "support/picture.h"
#include "support/rig.h"
#include "support/widgets.h"
#include "ui/colours.h"
#include "platform/keys.h"

namespace {

using namespace selection_tests;
using testing_support::Rig;
using platform::Attr;
namespace key = platform::key;

// Drives app::HistoryMode with scripted keys against a generated Ohio lottery and checks what it
// leaves behind: the depth and its text, the last visible drawing, row 25 and the rest of the
// screen. A rig writes the data file, takes the loaded values and draws the main screen; the test
// then queues its keys, runs the mode and compares. The keys must be queued before the run, since
// nothing can be typed during the call. Screens kept at key reads show the prompt, while a box
// shown between keys needs the recording program.
constexpr int kDrawings = 120;

// OHIO.DAT with 120 drawings loaded as start-up leaves it, the main screen drawn.
struct HistoryRig {
  // The order matters: the status line is drawn from the loaded values, so these come before the
  // main screen. Keeping screens starts last, so atKey[0] is the first screen at which the code
  // under test reads a key.
  explicit HistoryRig(bool colour = true) : rig(colour) {
    WriteLotteryFile("OHIO.DAT", kDrawings);
    TakeLoadedValues(rig.program, "Ohio", kDrawings);
    DrawMainScreen(rig.program);
    rig.terminal.keepScreensAtKeys = true;
  }
  void run() { app::HistoryMode(rig.program); }
  // Asks the console for the colour, so the expected attribute follows the scheme the rig was
  // built with.
  std::uint8_t key() const { return ui::Colour(rig.console, ui::Role::KeyName); }

  Rig rig;
};

// One prompt session: the state before, the keys, and the values expected after. The visible count
// is the file's count less the depth, so 120 drawings and depth 5 leave 115.
struct DepthCase {
  const char* label;
  int startDepth;           // History Mode before (0 = off)
  const char* startTyped;   // the text typed then
  std::vector<int> keys;    // what the user does at the prompt
  int depth;
  int visible;              // the count shown; the drawing whose date and numbers become current
  const char* historyText;
};

// The depth is limited to the drawing count, but the text keeps what was typed: 150 gives depth
// 120, nothing visible and "On (-150) ". Likewise 007 gives depth 7 and 113 visible, with its
// zeros kept. The last row also shows that the first digit typed replaces the old field text: 5
// over 150 gives 5, not 1505.
const DepthCase kDepthCases[] = {
    {"five", 0, "", {'5', key::kEnd}, 5, 115, "On (-5) "},
    {"zero", 0, "", {'0', key::kEnd}, 0, 120, "Off      "},
    {"cleared field", 5, "5", {key::kAltD, key::kEnd}, 0, 120, "Off      "},
    {"leading zeros kept as typed", 0, "", {'0', '0', '7', key::kEnd}, 7, 113, "On (-007) "},
    {"Enter alone keeps the depth", 5, "5", {key::kEnter}, 5, 115, "On (-5) "},
    {"Tab accepts", 0, "", {'1', '2', key::kTab}, 12, 108, "On (-12) "},
    {"depth equal to the count", 0, "", {'1', '2', '0', key::kEnd}, 120, 0, "On (-120) "},
    {"depth above the count", 0, "", {'1', '5', '0', key::kEnd}, 120, 0, "On (-150) "},
    {"negative counts as off", 0, "", {'-', '5', key::kEnd}, 0, 120, "Off      "},
    {"not a number counts as off", 0, "", {'1', '.', '5', key::kEnd}, 0, 120, "Off      "},
    // A shorter text over a longer one must leave nothing of the old one behind.
    {"shorter over longer", 120, "150", {'5', key::kEnd}, 5, 115, "On (-5) "},
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes, so it has to stay in the namespace of DepthCase.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.label; }

class HistoryDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(HistoryDepth, DerivesTheValuesAndRewritesRow25InPlace) {
  const DepthCase& c = GetParam();
  HistoryRig h;
  frame::Program& program = h.rig.program;
  // The rig leaves the mode off. A case that starts with it on needs row 25 redrawn too, so that
  // the old text is really on the screen to be overwritten.
  if (c.startDepth > 0) {
    TakeHistoryValues(program, c.startDepth, c.startTyped);
    frame::DrawStatusLine(program);
  }
  // The fixture's loading step does not touch this flag. Setting it here makes the later check
  // prove that a change of depth does not clear it.
  program.stats.summaryReady = true;
  // Taken after the redraw above; rows 1 to 24 are compared with it, as row 25 is meant to change.
  const ui::Screen before = h.rig.console.screen;
  for (int k : c.keys) h.rig.terminal.keys({k});

  h.run();

  EXPECT_EQ(program.history.depth, c.depth);
  EXPECT_EQ(program.history.text, c.historyText);
  EXPECT_EQ(frame::CountText(program), std::to_string(c.visible));
  // The full count stays at 120 whatever the depth; the reduced count appears in CountText alone.
  EXPECT_EQ(program.lottery.drawingCount, kDrawings);
  const bool anyVisible = c.visible > 0;
  // With nothing visible there is no date. For 115 the generator gives 02/07/00: 114 is 34 into
  // the third run of 40, so month 2, day 7, and 98 + 2 wraps to 00.
  const std::string date = anyVisible ? DateOf(c.visible) : "";
  EXPECT_EQ(program.lottery.historyLast.date, date);
  EXPECT_EQ(program.lottery.currentNumbers, anyVisible ? DrawingOf(c.visible).numbers : kNoNumbers);
  EXPECT_EQ(program.lottery.latest.date, DateOf(kDrawings)) << "LatestDrawing is not History Mode's";
  EXPECT_TRUE(program.stats.summaryReady);

  const std::uint8_t key = h.key();
  EXPECT_TRUE(h.rig.shows(3, 25, std::to_string(c.visible) + " Drawings on file ", key));
  // Eight blanks stand where a date such as 02/07/00 would be, so a date shown earlier has to be
  // wiped.
  EXPECT_TRUE(h.rig.shows(30, 25, anyVisible ? "Last drawing: " + date : "Last drawing:         ", key));
  EXPECT_TRUE(h.rig.shows(63, 25, std::string("History ") + c.historyText, key));
  // The helper redraws the line, reads it and puts the screen back, so the row checks below still
  // see what the run left.
  EXPECT_EQ(h.rig.row(25), FreshStatusLineText(program)) << "row 25 must read as a fresh StatusLine";

  for (int r = 1; r <= 24; ++r) EXPECT_EQ(h.rig.row(r), before.rowText(r)) << "row " << r;
  EXPECT_EQ(h.rig.console.popupDepth(), 1) << "only the StatusLine pop-up stays open";
  EXPECT_FALSE(h.rig.console.screen.cursor.visible);
  EXPECT_FALSE(program.data.file.isOpen());
  // A prompt that closed too early would leave part of the script unread.
  EXPECT_EQ(h.rig.terminal.pendingKeys(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Prompt, HistoryDepth, ::testing::ValuesIn(kDepthCases),
                         [](const ::testing::TestParamInfo<DepthCase>& param) {
                           std::string name;
                           for (const char* p = param.param.label; *p; ++p) {
                             // Test names may hold letters, digits and underscores, so "cleared
                             // field" becomes cleared_field. The cast is needed because isalnum is
                             // undefined for negative char values. Two labels must not become
                             // equal this way, since names have to be unique.
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(HistoryModePrompt, ShowsTheBoxAndTheFieldWithTheCursorOnIt) {
  HistoryRig h;
  TakeHistoryValues(h.rig.program, 5, "5");
  h.rig.terminal.keys({key::kEsc});

  h.run();

  // An assertion that stops the test, because the next line indexes the list. One kept screen
  // means that Esc was the one key read.
  ASSERT_EQ(h.rig.terminal.atKey.size(), 1u);
  const ui::Screen& prompt = h.rig.terminal.atKey[0];
  const std::uint8_t box = Attr(platform::kWhite, platform::kGreen);
  // The box over columns 16 to 63, rows 21 to 23, on the background; the prompt from column 19, the
  // three-digit field at 59 holding the depth.
  constexpr ui::Rect kAroundBox{14, 20, 65, 24};
  EXPECT_EQ(testing_support::Picture(prompt, kAroundBox), testing_support::Drawn(R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░┌──────────────────────────────────────────────┐░░
░░│  Enter the number of drawings to go back 5   │░░
░░└──────────────────────────────────────────────┘░░
════════════════════════════════════════════════════
)"));
  // Each letter stands for one attribute. The three E cells are columns 59 to 61: the field keeps
  // its full width though it holds a single digit.
  const testing_support::AttrLegend legend = {{'W', box},
                                              {'E', Attr(platform::kWhite, platform::kRed)},
                                              {'.', Attr(platform::kBlack, platform::kBlue)},
                                              {'=', Attr(platform::kLightGrey, platform::kBlue)}};
  EXPECT_EQ(testing_support::AttrPicture(prompt, kAroundBox, legend), testing_support::Drawn(R"(
....................................................
..WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW..
..WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWEEEWW..
..WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW..
====================================================
)"));
  EXPECT_TRUE(prompt.cursor.visible);
  // The cursor stands on the first cell of the field, over the 5, not behind it.
  EXPECT_EQ(prompt.cursor.col, 59);
  EXPECT_EQ(prompt.cursor.row, 22);
}

TEST(HistoryModePrompt, StartsEmptyWhenHistoryModeIsOff) {
  HistoryRig h;
  h.rig.terminal.keys({key::kEsc});
  h.run();
  // The stored text is "Off      " at this point, and none of it may reach the field, which shows
  // three blanks in its own colour.
  EXPECT_TRUE(testing_support::Shows(h.rig.terminal.atKey.at(0), 59, 22, "   ", Attr(platform::kWhite, platform::kRed)));
}

TEST(HistoryModePrompt, UpDownAndShiftTabStayOnTheField) {
  HistoryRig h;
  // Tab accepts the entry, as the table above shows, but these three keys must neither change nor
  // drop the 3 before End accepts it.
  h.rig.terminal.keys({'3', key::kUp, key::kDown, key::kShiftTab, key::kEnd});
  h.run();
  EXPECT_EQ(h.rig.program.history.depth, 3);
  EXPECT_EQ(h.rig.program.history.text, "On (-3) ");
}

TEST(HistoryModePrompt, F1ShowsTheEditingKeysAndEscThereAbandonsThePrompt) {
  HistoryRig h;
  const ui::Screen before = h.rig.console.screen;
  h.rig.terminal.keys({'9', key::kF1, key::kEsc});
  h.run();
  // Screens are kept per key read: 0 before the 9, 1 before F1, 2 before Esc, so index 2 is the
  // one with the help. A single Esc then ends both help and prompt, and the 9 is dropped.
  EXPECT_TRUE(testing_support::Shows(h.rig.terminal.atKey.at(2), 20, 23, "Del Field    Alt-D",
                                     Attr(platform::kWhite, platform::kGreen)));
  EXPECT_EQ(h.rig.program.history.depth, 0);
  EXPECT_TRUE(h.rig.console.screen == before);
}

TEST(HistoryModeEsc, ChangesNothingNotEvenRow25) {
  HistoryRig h;
  TakeHistoryValues(h.rig.program, 5, "5");
  frame::DrawStatusLine(h.rig.program);
  const Values valuesBefore = ValuesOf(h.rig.program);
  const ui::Screen before = h.rig.console.screen;
  // Were the 99 taken over, 21 drawings would be visible instead of 115, so a leak would show in
  // the values as well as on row 25.
  h.rig.terminal.keys({'9', '9', key::kEsc});

  h.run();

  EXPECT_EQ(ValuesOf(h.rig.program), valuesBefore);
  EXPECT_TRUE(h.rig.console.screen == before);
  EXPECT_EQ(h.rig.console.popupDepth(), 1);
  EXPECT_FALSE(h.rig.console.screen.cursor.visible);
  EXPECT_FALSE(h.rig.program.data.file.isOpen());
}

// The wait box is gone again before another key is read, so the screens kept at keys cannot show
// it. The recording terminal keeps each frame it is given, and the frames are searched for the
// text and two opposite corners.
TEST(HistoryModeWaitBox, BlinksOnBothColourSchemes) {
  struct Scheme {
    bool colour;
    std::uint8_t text;
    std::uint8_t box;
  };
  // The blink bit belongs to the text alone; the frame has the same colours without it. Both
  // schemes blink here, unlike the loading box of the lottery selection.
  const Scheme schemes[] = {
      {true, Attr(platform::kWhite + platform::kBlink, platform::kGreen), Attr(platform::kWhite, platform::kGreen)},
      {false, Attr(platform::kBlack + platform::kBlink, platform::kLightGrey), Attr(platform::kBlack, platform::kLightGrey)},
  };
  for (const Scheme& scheme : schemes) {
    SCOPED_TRACE(scheme.colour ? "colour" : "monochrome");
    Rig rig(scheme.colour);
    WriteLotteryFile("OHIO.DAT", kDrawings);
    // Borrows the rig's files, clock and memory by reference, so the rig has to be declared first
    // and outlive it.
    RecordingProgram own(rig, scheme.colour);
    TakeLoadedValues(own.program, "Ohio", kDrawings);
    DrawMainScreen(own.program);
    own.terminal.type("5").keys({key::kEnd});

    app::HistoryMode(own.program);

    EXPECT_TRUE(AnyFrameShows(own.terminal.frames, 24, 22, "Please Wait - Calculating Values", scheme.text));
    EXPECT_TRUE(AnyFrameShows(own.terminal.frames, 20, 21, "\xDA", scheme.box));
    EXPECT_TRUE(AnyFrameShows(own.terminal.frames, 60, 23, "\xD9", scheme.box));
    EXPECT_FALSE(testing_support::Shows(own.console.screen, 24, 22, "Please", scheme.text)) << "closed after";
  }
}

TEST(HistoryModeFailures, NotEnoughMemoryShowsTheBoxAndChangesNothing) {
  HistoryRig h;
  // At 33 bytes a record the block holds 1650 bytes, while 121 records take 3993.
  h.rig.memory.largestBlock = 33 * 50;  // the table needs 121 records
  const Values valuesBefore = ValuesOf(h.rig.program);
  const ui::Screen before = h.rig.console.screen;
  h.rig.terminal.keys({key::kEnter});  // closes the box; no prompt follows

  h.run();

  EXPECT_TRUE(testing_support::Shows(h.rig.terminal.atKey.at(0), 31, 18, "Not enough memory.",
                                     Attr(platform::kWhite, platform::kGreen)));
  // One key read in all: the box was the first thing shown and the prompt never came up.
  EXPECT_EQ(h.rig.terminal.atKey.size(), 1u);
  EXPECT_EQ(ValuesOf(h.rig.program), valuesBefore);
  EXPECT_TRUE(h.rig.console.screen == before);
  EXPECT_FALSE(h.rig.program.data.file.isOpen());
}

TEST(HistoryModeFailures, UnreadableDriveShowsTheMessageAndChangesNothing) {
  HistoryRig h;
  h.rig.files.directoryUnreadable(true);
  const Values valuesBefore = ValuesOf(h.rig.program);
  const ui::Screen before = h.rig.console.screen;
  h.rig.terminal.keys({key::kEnter});

  h.run();

  const ui::Screen& message = h.rig.terminal.atKey.at(0);
  EXPECT_EQ(message.text(22, 20, 30), "There was an error reading the");
  EXPECT_EQ(message.text(22, 21, 6), "drive.");
  EXPECT_EQ(message.text(22, 22, 26), "Press any key to return...");
  EXPECT_EQ(ValuesOf(h.rig.program), valuesBefore);
  EXPECT_TRUE(h.rig.console.screen == before);
}

TEST(HistoryModeFailures, MissingDataFileShowsTheOpenErrorAndChangesNothing) {
  HistoryRig h;
  // Removed after the rig has taken its values, so the program still believes in 120 drawings. The
  // directory itself stays readable, which leads to the message about opening and not the one
  // about the drive.
  std::remove("OHIO.DAT");
  const Values valuesBefore = ValuesOf(h.rig.program);
  const ui::Screen before = h.rig.console.screen;
  h.rig.terminal.keys({key::kEnter});

  h.run();

  EXPECT_EQ(h.rig.terminal.atKey.at(0).text(22, 20, 30), "There was an error opening the");
  EXPECT_EQ(h.rig.terminal.atKey.size(), 1u);
  EXPECT_EQ(ValuesOf(h.rig.program), valuesBefore);
  EXPECT_TRUE(h.rig.console.screen == before);
}

TEST(HistoryModeReload, CountsTheDrawingsTheFileHoldsNow) {
  HistoryRig h;
  WriteLotteryFile("OHIO.DAT", 130);  // drawings added since the values were taken
  h.rig.terminal.keys({'1', '0', key::kEnd});

  h.run();

  // The file is counted anew: 130 - 10 leaves 120 visible. With the count held in memory it would
  // have been 110.
  EXPECT_EQ(h.rig.program.lottery.drawingCount, 130);
  EXPECT_EQ(frame::CountText(h.rig.program), "120");
  EXPECT_EQ(h.rig.program.lottery.historyLast.date, DateOf(120));
}

TEST(HistoryModeEmptyLottery, AnyDepthLeavesHistoryModeOff) {
  // Built by hand because HistoryRig writes 120 drawings. Here the depth of 5 is limited to a
  // count of 0, and a depth of 0 reads as off.
  Rig rig;
  WriteLotteryFile("OHIO.DAT", 0);
  TakeLoadedValues(rig.program, "Ohio", 0);
  DrawMainScreen(rig.program);
  rig.terminal.keys({'5', key::kEnd});

  app::HistoryMode(rig.program);

  EXPECT_EQ(rig.program.history.depth, 0);
  EXPECT_EQ(rig.program.history.text, "Off      ");
  EXPECT_EQ(frame::CountText(rig.program), "0");
  EXPECT_EQ(rig.program.lottery.currentNumbers, kNoNumbers);
  EXPECT_TRUE(rig.shows(30, 25, "Last drawing:         ", ui::Colour(rig.console, ui::Role::KeyName)));
}

}  // namespace
