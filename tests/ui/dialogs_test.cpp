// SPDX-License-Identifier: GPL-3.0-or-later
// The standard background, the message boxes and the program's text conversions.
#include <gtest/gtest.h>

#include "support/widgets.h"
#include "ui/dialogs.h"
#include "platform/keys.h"
#include "text/numbers.h"
#include "text/names.h"
#include "ui/time_texts.h"

namespace {

using testing_support::ConsoleRig;
using testing_support::DrawPattern;
using testing_support::Filled;
using testing_support::Shows;
using platform::Attr;
using platform::Cell;

// The same colours are expected on both kinds of terminal: the background does not switch to a
// second colour pair as the message boxes do.
TEST(StandardBackground, ShadeInsideADoubleFrameOnRowsOneToTwentyFour) {
  for (bool colour : {true, false}) {
    ConsoleRig rig(colour);
    DrawPattern(rig.console.screen);
    const ui::Screen before = rig.console.screen;
    ui::DrawStandardBackground(rig.console);
    const ui::Screen& s = rig.console.screen;
    const std::uint8_t frame = Attr(platform::kLightGrey, platform::kBlue);
    // Filled takes left, top, right and bottom, with the bounds included. Columns 2 to 79 and rows
    // 2 to 23 are what the frame on columns 1 and 80 and rows 1 and 24 encloses.
    EXPECT_TRUE(Filled(s, 2, 2, 79, 23, 176, Attr(platform::kBlack, platform::kBlue))) << colour;
    EXPECT_EQ(s.at(1, 1), (Cell{201, frame}));
    EXPECT_EQ(s.at(80, 24), (Cell{188, frame}));
    EXPECT_TRUE(Filled(s, 2, 1, 79, 1, 205, frame));
    EXPECT_TRUE(Filled(s, 1, 2, 1, 23, 186, frame));
    EXPECT_EQ(s.rowText(25), before.rowText(25)) << "row 25 is not part of the background";
  }
}

TEST(MessageBoxes, PlaceColourBeepWaitAndRestore) {
  struct Case {
    bool errorBox;
    bool colour;
    int left, top, right, bottom;
    std::uint8_t attr;
  };
  // The terminal decides the colours and the kind of box decides the place: the error box sits
  // three rows higher and reaches two columns further right. Both are five rows high, a frame
  // around three lines of text.
  const Case cases[] = {
      {false, true, 20, 19, 61, 23, Attr(platform::kWhite, platform::kGreen)},
      {false, false, 20, 19, 61, 23, Attr(platform::kBlack, platform::kLightGrey)},
      {true, true, 20, 16, 63, 20, Attr(platform::kWhite, platform::kGreen)},
      {true, false, 20, 16, 63, 20, Attr(platform::kBlack, platform::kLightGrey)},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.errorBox ? "ErrorBox" : "MessageBox") + (c.colour ? " colour" : " mono");
    ConsoleRig rig(c.colour);
    DrawPattern(rig.console.screen);
    // The cursor is turned on first so that the check after the box can tell whether it is handed
    // back visible.
    rig.console.showCursor();
    const ui::Screen before = rig.console.screen;
    rig.terminal.keepScreensAtKeys = true;
    rig.terminal.keys({'x'});

    if (c.errorBox) {
      ui::ErrorBox(rig.console, "There was an error reading the", "number systems file.",
                   "Press any key to return to the menu...");
    } else {
      ui::MessageBox(rig.console, "There was an error reading the", "drive.", "Press any key to return...");
    }

    // This has to stop the test on failure, because the next line reads the first kept screen,
    // which would not exist if no key had been read.
    ASSERT_EQ(rig.terminal.atKey.size(), 1u) << name;
    const ui::Screen& shown = rig.terminal.atKey[0];
    EXPECT_EQ(shown.at(c.left, c.top), (Cell{218, c.attr})) << name;
    EXPECT_EQ(shown.at(c.right, c.bottom), (Cell{217, c.attr})) << name;
    // Text starts at column 22, two to the right of the frame, and the blank column 21 between
    // them is checked below.
    EXPECT_TRUE(Shows(shown, 22, c.top + 1, "There was an error reading the", c.attr)) << name;
    EXPECT_TRUE(Shows(shown, 22, c.top + 2, c.errorBox ? "number systems file." : "drive.", c.attr)) << name;
    EXPECT_TRUE(Shows(shown, 22, c.top + 3, c.errorBox ? "Press any key to return to the menu..."
                                                       : "Press any key to return...", c.attr))
        << name;
    EXPECT_EQ(shown.at(c.left + 1, c.top + 1), (Cell{' ', c.attr})) << name << ": the inside is cleared";
    EXPECT_EQ(shown.at(c.left - 1, c.top), before.at(c.left - 1, c.top)) << name;

    const std::vector<std::pair<int, int>> beep = {{800, 150}, {600, 100}};
    EXPECT_EQ(rig.terminal.tones, beep) << name;
    // The comparison is with a screen covered by a pattern, so a box that left blanks behind would
    // show up here.
    EXPECT_EQ(rig.console.screen, before) << name << ": the box is gone after the key";
    EXPECT_TRUE(rig.console.screen.cursor.visible) << name;
    EXPECT_EQ(rig.console.popupDepth(), 0) << name;
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << name;
  }
}

// Only a blank starts a new word, so the letter after the hyphen in "MC-DONALD" is lowered. A
// digit does not use up the capital: "4CAST" gives "4Cast". Repeated and leading blanks stay as
// they are.
TEST(CapitalisedName, LowersThenCapitalisesTheFirstLetterOfEachWord) {
  const std::pair<const char*, const char*> cases[] = {
      {"4CAST", "4Cast"},       {"TEXAS", "Texas"},   {"NEW YORK", "New York"}, {"OHIO", "Ohio"},
      {"6PACK", "6Pack"},       {"", ""},             {"new  york", "New  York"}, {" LOTTO", " Lotto"},
      {"MC-DONALD", "Mc-donald"}, {"123", "123"},     {"A B", "A B"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(text::CapitalisedName(in), out) << in;
}

// Hours 13 to 21 become one digit with a blank in front, as 13 gives " 1", while 9 in the morning
// has no blank and its text is one character shorter. Midnight is hour 0, not 12.
TEST(TimeText, HoursWithoutLeadingZeroBeforeNoonAndABlankAfter) {
  struct Case {
    int hour, minute, second;
    const char* text;
  };
  const Case cases[] = {
      {9, 5, 7, "9:05:07 a.m."},    {0, 0, 0, "0:00:00 a.m."},    {11, 59, 59, "11:59:59 a.m."},
      {12, 0, 0, "12:00:00 p.m."},  {13, 30, 0, " 1:30:00 p.m."}, {23, 59, 59, "11:59:59 p.m."},
      {21, 0, 9, " 9:00:09 p.m."},
  };
  for (const Case& c : cases) {
    platform::LocalTime t;
    t.hour = c.hour;
    t.minute = c.minute;
    t.second = c.second;
    EXPECT_EQ(ui::TimeText(t), c.text) << c.hour << ":" << c.minute;
  }
}

TEST(DateText, WeekdayMonthDayAndYear) {
  platform::LocalTime t;
  t.year = 1989;
  t.month = 7;
  t.day = 3;
  // Weekdays count from 0 for Sunday, so 1 is Monday and 6 is Saturday, while months count from 1.
  t.weekday = 1;
  EXPECT_EQ(ui::DateText(t), "Monday July 3, 1989");
  t.year = 2000;
  t.month = 12;
  t.day = 31;
  t.weekday = 0;
  EXPECT_EQ(ui::DateText(t), "Sunday December 31, 2000");
  // Day and year are kept from above. 31 January 2000 was really a Monday, so the expected
  // Saturday shows that the weekday is taken from its field and not worked out from the date.
  t.month = 1;
  t.weekday = 6;
  EXPECT_EQ(ui::DateText(t), "Saturday January 31, 2000");
}

// Blanks around the number are dropped but one inside spoils it: " 7 " gives 7 and "4 5" gives 0.
// Unlike DigitsValue, a minus sign is taken. A caller cannot tell a refused text from a real 0.
TEST(TextToInt, EmptyOrInvalidGivesZero) {
  const std::pair<const char*, int> cases[] = {
      {"4.", 0},  {"", 0},     {"-5", -5}, {"E", 0},   {"49", 49},          {" 7 ", 7},  {"07", 7},
      {"1E2", 0}, {"-", 0},    {".", 0},   {"4 5", 0}, {"99999999999", 0}, {"   ", 0}, {"120", 120},
  };
  // The variable named text does not hide the namespace here, because a name before :: is looked
  // up only among namespaces and types.
  for (auto [text, value] : cases) EXPECT_EQ(text::TextToInt(text), value) << '"' << text << '"';
}

// TwoDigitText starts from a number and ZeroPadTwo from a text, which is why only the second has
// an empty case; that one counts as zero.
TEST(TwoDigitTexts, LeadingZeroToTwoCharacters) {
  EXPECT_EQ(text::TwoDigitText(7), "07");
  EXPECT_EQ(text::TwoDigitText(0), "00");
  EXPECT_EQ(text::TwoDigitText(49), "49");
  EXPECT_EQ(text::ZeroPadTwo(""), "00");
  EXPECT_EQ(text::ZeroPadTwo("5"), "05");
  EXPECT_EQ(text::ZeroPadTwo("12"), "12");
  EXPECT_EQ(text::ZeroPadTwo("123"), "123") << "a longer text is left as it is";
}

TEST(ConsoleBeep, EightHundredThenSixHundredHertz) {
  ConsoleRig rig;
  rig.console.beep();
  const std::vector<std::pair<int, int>> beep = {{800, 150}, {600, 100}};
  EXPECT_EQ(rig.terminal.tones, beep);
  // The beep consists of its two tones alone, so tests that compare the list of pauses are not
  // disturbed by one.
  EXPECT_TRUE(rig.terminal.pauses.empty());
}

// The first argument of pick is the value for a colour terminal, the second the one for
// monochrome.
TEST(ConsoleScheme, ColourTerminalMeansTheColourPair) {
  ConsoleRig colour(true), mono(false);
  EXPECT_EQ(colour.console.pick(1, 2), 1);
  EXPECT_EQ(mono.console.pick(1, 2), 2);
}

TEST(ConsoleKeys, ReadingAKeyShowsTheGridFirst) {
  ConsoleRig rig;
  rig.terminal.keys({platform::key::kF1});
  // Writing changes only the console's grid. Reading a key sends the grid to the terminal first,
  // so a user is not asked for a key over an outdated screen.
  rig.console.screen.write(5, 5, "seen", Attr(platform::kWhite, platform::kRed));
  EXPECT_EQ(rig.console.readKey(), platform::key::kF1);
  EXPECT_EQ(rig.terminal.shown.text(5, 5, 4), "seen");
  // The one queued key is used up. A further read throws instead of waiting, so code that reads a
  // key too many fails its test and does not hang it.
  EXPECT_THROW(rig.console.readKey(), platform::ScriptExhausted);
}

}  // namespace
