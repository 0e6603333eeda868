// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line text reader, the prompt box and the growing box.
#include <gtest/gtest.h>

#include "support/widgets.h"
#include "ui/boxes.h"
#include "platform/keys.h"

namespace {

using namespace platform::key;
using testing_support::ConsoleRig;
using testing_support::DrawPattern;
using testing_support::Filled;
using testing_support::Shows;
using platform::Attr;
using platform::Cell;

// The two attributes differ in their second colour, so comparing a cell's attribute tells whether
// the box or the entry field was drawn there.
constexpr std::uint8_t kBox = Attr(platform::kWhite, platform::kGreen);
constexpr std::uint8_t kEntry = Attr(platform::kWhite, platform::kRed);

// The pick file's name box.
ui::LineReader NameReader() {
  ui::LineReader reader;
  reader.left = 22;
  reader.top = 21;
  reader.right = 63;
  reader.bottom = 23;
  reader.boxAttr = kBox;
  reader.fieldAttr = kEntry;
  reader.prompt = "Save numbers to what file name? ";
  reader.promptCol = 23;
  reader.promptRow = 22;
  // The prompt's 32 characters fill columns 23 to 54, so the field starts at 55 and its 8 places
  // end at 62, just inside the frame at 63. A change to the prompt or the width needs these
  // columns moved together.
  reader.fieldCol = 55;
  reader.fieldRow = 22;
  reader.width = 8;
  reader.fill = '_';
  return reader;
}

TEST(ReadLine, ShowsBoxPromptAndFilledFieldThenGivesTheScreenBack) {
  ConsoleRig rig;
  DrawPattern(rig.console.screen);
  const ui::Screen before = rig.console.screen;
  // ReadLine has given the screen back by the time it returns, so the box can be checked only on
  // the screens kept at each key read. Entry i is the screen shown before key i was handled.
  rig.terminal.keepScreensAtKeys = true;
  // The whole answer is queued before the call, since ReadLine does not return until Enter or Esc
  // is read.
  rig.terminal.type("lu").keys({kEnter});
  std::string text;
  EXPECT_TRUE(ui::ReadLine(rig.console, NameReader(), text));
  EXPECT_EQ(text, "LU");

  const ui::Screen& first = rig.terminal.atKey[0];
  EXPECT_EQ(first.at(22, 21), (Cell{218, kBox}));
  EXPECT_EQ(first.at(63, 23), (Cell{217, kBox}));
  EXPECT_TRUE(Shows(first, 23, 22, "Save numbers to what file name? ", kBox));
  EXPECT_TRUE(Shows(first, 55, 22, "________", kEntry));
  // Column 63 directly follows the last place of the field, so this catches a fill that runs one
  // character too far.
  EXPECT_EQ(first.at(63, 22), (Cell{179, kBox}));
  EXPECT_EQ(first.cursor.col, 55);
  EXPECT_EQ(first.cursor.row, 22);
  // Index 2 is the read of Enter: both letters are in, the other six places still show the fill,
  // and the cursor has gone from 55 to 57.
  const ui::Screen& third = rig.terminal.atKey[2];
  EXPECT_TRUE(Shows(third, 55, 22, "LU______", kEntry));
  EXPECT_EQ(third.cursor.col, 57);

  EXPECT_EQ(rig.console.screen, before);
  EXPECT_EQ(rig.console.popupDepth(), 0);
}

TEST(ReadLine, EditingCases) {
  struct Case {
    const char* name;
    std::string initial;
    std::string typed;
    std::vector<int> keysAfter;
    bool capitals;
    bool accepted;
    std::string result;
  };
  // The field has 8 places, so "abcdefghij" loses its last two letters and does not overwrite the
  // eighth. In the Backspace case "abc" becomes "ab", and the x then gives "ABX".
  const Case cases[] = {
      {"capitals as typed", "", "lucky", {kEnter}, true, true, "LUCKY"},
      {"as typed without capitals", "", "Lucky", {kEnter}, false, true, "Lucky"},
      {"no more than the width", "", "abcdefghij", {kEnter}, true, true, "ABCDEFGH"},
      {"Backspace", "", "abc", {kBackspace, 'x', kEnter}, true, true, "ABX"},
      {"Backspace on an empty field", "", "", {kBackspace, kEnter}, true, true, ""},
      {"starts from the given text", "LUCKY", "", {kBackspace, '2', kEnter}, true, true, "LUCK2"},
      {"a long given text is cut", "ABCDEFGHIJ", "", {kEnter}, true, true, "ABCDEFGH"},
      {"every printable character", "", "a.b-1 ~", {kEnter}, true, true, "A.B-1 ~"},
      {"other keys are ignored", "", "a", {kF1, kLeft, kTab, 1, kDel, 'b', kEnter}, true, true, "AB"},
      {"Esc leaves the text alone", "OLD", "new", {kEsc}, true, false, "OLD"},
      {"an empty answer", "", "", {kEnter}, true, true, ""},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps unread keys and open boxes of one case out of the next.
    ConsoleRig rig;
    ui::LineReader reader = NameReader();
    reader.capitals = c.capitals;
    rig.terminal.type(c.typed);
    for (int k : c.keysAfter) rig.terminal.keys({k});
    std::string text = c.initial;
    // The text goes in as the starting value and comes out as the answer. On Esc it must still
    // hold what went in: "OLD" stays although "new" was typed.
    EXPECT_EQ(ui::ReadLine(rig.console, reader, text), c.accepted) << c.name;
    EXPECT_EQ(text, c.result) << c.name;
    // An empty queue shows that the ignored keys were read and dropped, and that the line did not
    // end before its closing key.
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << c.name;
    EXPECT_EQ(rig.console.popupDepth(), 0) << c.name;
  }
}

TEST(ReadLine, MonochromeFillCharacterAndFullFieldCursor) {
  ConsoleRig rig(false);
  ui::LineReader reader = NameReader();
  // 250 does not fit a signed char and may be negative once stored. The cell must still hold 250,
  // so the fill has to be widened as an unsigned character.
  reader.fill = static_cast<char>(250);
  reader.boxAttr = Attr(platform::kWhite, platform::kBlack);
  reader.fieldAttr = Attr(platform::kBlack, platform::kLightGrey);
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.type("abcdefgh").keys({kEnter});
  std::string text;
  ASSERT_TRUE(ui::ReadLine(rig.console, reader, text));
  // One letter is in at this read, so column 55 holds it and column 56 is the first place that
  // still shows the fill.
  EXPECT_EQ(rig.terminal.atKey[1].at(56, 22), (Cell{250, Attr(platform::kBlack, platform::kLightGrey)}));
  // Eight letters fill columns 55 to 62; a cursor that simply followed the text would stand at 63,
  // on the frame.
  EXPECT_EQ(rig.terminal.atKey[8].cursor.col, 62) << "a full field keeps the cursor on its last place";
}

TEST(PromptBox, FramedTextOneKeyAndTheScreenBack) {
  for (ui::FrameStyle frame : {ui::FrameStyle::Single, ui::FrameStyle::Double}) {
    ConsoleRig rig;
    DrawPattern(rig.console.screen);
    const ui::Screen before = rig.console.screen;
    rig.terminal.keepScreensAtKeys = true;
    rig.terminal.keys({'y'});
    // The text is 42 characters with its two closing blanks and exactly fills the inside, columns
    // 23 to 64.
    EXPECT_EQ(ui::PromptBox(rig.console, 22, 21, 65, 23, "Do you want to save these numbers? (y/n)  ", kBox, frame),
              'y');
    const ui::Screen& shown = rig.terminal.atKey.at(0);
    EXPECT_EQ(shown.at(22, 21).ch, frame == ui::FrameStyle::Single ? 218 : 201);
    EXPECT_EQ(shown.at(65, 23).attr, kBox);
    EXPECT_TRUE(Shows(shown, 23, 22, "Do you want to save these numbers? (y/n)  ", kBox));
    EXPECT_EQ(shown.at(65, 22).ch, frame == ui::FrameStyle::Single ? 179 : 186);
    EXPECT_EQ(rig.console.screen, before);
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  }
}

TEST(PromptBox, ReturnsAnyKeyAndCutsATextWiderThanTheBox) {
  ConsoleRig rig;
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kEsc});
  EXPECT_EQ(ui::PromptBox(rig.console, 10, 10, 15, 12, "a long prompt", kBox), kEsc);
  // The inside runs from column 11 to 14, which leaves room for four characters of the text.
  EXPECT_TRUE(Shows(rig.terminal.atKey[0], 11, 11, "a lo", kBox));
  EXPECT_EQ(rig.terminal.atKey[0].at(15, 11).ch, 179) << "the frame is not overwritten";
}

TEST(GrowBox, GrowsFromTheCentreWithPausesAndEndsAsAPopup) {
  ConsoleRig rig;
  DrawPattern(rig.console.screen);
  const ui::Screen before = rig.console.screen;
  const std::uint8_t attr = Attr(platform::kLightGrey, platform::kGreen);
  ui::Popup box = ui::GrowBox(rig.console, 21, 20, 60, 22, ui::FrameStyle::Single, attr, 5, 20);

  // Five steps give five shown frames but four pauses: the pause lies between steps, and none
  // follows the full box.
  EXPECT_EQ(rig.terminal.pauses, (std::vector<int>{20, 20, 20, 20}));
  ASSERT_EQ(rig.terminal.frames.size(), 5u);
  const ui::Screen& first = rig.terminal.frames.front();
  EXPECT_NE(first.at(21, 20), (Cell{218, attr})) << "the first step is smaller than the box";
  EXPECT_EQ(first.at(21, 21), before.at(21, 21));
  // The middle of columns 21 to 60 is 40.5, so column 40 on the middle row must be covered from
  // the first step on.
  EXPECT_EQ(first.at(40, 21), (Cell{' ', attr})) << "the first step covers the centre";
  // Every step is at least as large as the one before.
  for (std::size_t i = 1; i < rig.terminal.frames.size(); ++i) {
    // Covered cells are counted by their attribute along the middle row, each comparison adding 0
    // or 1. The check asks for strict growth, so two steps of the same width would fail.
    int coveredBefore = 0, coveredNow = 0;
    for (int c = 21; c <= 60; ++c) {
      coveredBefore += rig.terminal.frames[i - 1].at(c, 21).attr == attr;
      coveredNow += rig.terminal.frames[i].at(c, 21).attr == attr;
    }
    EXPECT_GT(coveredNow, coveredBefore) << "step " << i;
  }

  const ui::Screen& s = rig.console.screen;
  EXPECT_EQ(s.at(21, 20), (Cell{218, attr}));
  EXPECT_EQ(s.at(60, 22), (Cell{217, attr}));
  EXPECT_TRUE(Filled(s, 22, 21, 59, 21, ' ', attr)) << "a cleared inside";
  EXPECT_EQ(s.at(20, 21), before.at(20, 21));
  EXPECT_EQ(s.at(61, 21), before.at(61, 21));
  // The grid and the terminal are separate, so this shows that the last step was sent out and not
  // only drawn in memory.
  EXPECT_EQ(rig.terminal.shown, s) << "the full box is shown";

  EXPECT_EQ(rig.console.popupDepth(), 1);
  // The returned popup holds the box open. Closing it gives back the screen from before the first
  // step, not that of a smaller step.
  box.close();
  EXPECT_EQ(rig.console.screen, before);
}

TEST(GrowBox, OneStepOrFewerHasNoPause) {
  // Zero and negative counts act like one step: the full box appears at once and the pause length
  // of 40 goes unused.
  for (int steps : {1, 0, -3}) {
    ConsoleRig rig;
    // The popup has to be kept in a variable; a discarded one would be destroyed at once, and the
    // box would be gone before the checks.
    const ui::Popup box = ui::GrowBox(rig.console, 10, 5, 30, 12, ui::FrameStyle::Double, kBox, steps, 40);
    EXPECT_TRUE(rig.terminal.pauses.empty()) << steps;
    EXPECT_EQ(rig.console.screen.at(10, 5), (Cell{201, kBox})) << steps;
    EXPECT_EQ(rig.console.screen.at(30, 12), (Cell{188, kBox})) << steps;
    EXPECT_EQ(rig.console.popupDepth(), 1);
  }
}

}  // namespace
