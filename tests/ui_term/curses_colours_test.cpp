// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curses_colours.h"

#include <gtest/gtest.h>

// Checks how a DOS text attribute becomes a curses look, and how curses colour pairs are numbered.
// ColourLook and MonoLook turn an attribute into a CellLook, for a terminal with a given number of
// colours or with none; PairTable gives each combination of foreground and background a pair
// number. No curses screen is started: the tests use only constants from curses.h. The macro must
// be set before that header is read, to keep its function-like macros away from C++ names.
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <set>

#include "ui/screen.h"

namespace {

using platform::Attr;
using platform::curses_colours::CellLook;
using platform::curses_colours::ColourLook;
using platform::curses_colours::CursesColour;
using platform::curses_colours::MonoLook;
using platform::curses_colours::PairTable;

// The two systems number colours differently: blue is 1 in DOS and 4 in curses, red the other way
// round, so the number cannot be passed through.
TEST(CursesColours, DosColoursMapToTheirCursesNames) {
  EXPECT_EQ(CursesColour(platform::kBlack), COLOR_BLACK);
  EXPECT_EQ(CursesColour(platform::kBlue), COLOR_BLUE);
  EXPECT_EQ(CursesColour(platform::kGreen), COLOR_GREEN);
  EXPECT_EQ(CursesColour(platform::kCyan), COLOR_CYAN);
  EXPECT_EQ(CursesColour(platform::kRed), COLOR_RED);
  EXPECT_EQ(CursesColour(platform::kMagenta), COLOR_MAGENTA);
  EXPECT_EQ(CursesColour(platform::kBrown), COLOR_YELLOW);
  EXPECT_EQ(CursesColour(platform::kLightGrey), COLOR_WHITE);
}

TEST(CursesColours, BrightForegroundsUseTheUpperEightOrBold) {
  // White on red (the title box) and yellow on blue.
  EXPECT_EQ(ColourLook(Attr(platform::kWhite, platform::kRed), 256), (CellLook{COLOR_WHITE + 8, COLOR_RED, false, false, false}));
  // With 16 colours the bright half lies eight above the dark one: yellow is 3 + 8 = 11.
  EXPECT_EQ(ColourLook(Attr(platform::kYellow, platform::kBlue), 16), (CellLook{COLOR_YELLOW + 8, COLOR_BLUE, false, false, false}));
  EXPECT_EQ(ColourLook(Attr(platform::kWhite, platform::kRed), 8), (CellLook{COLOR_WHITE, COLOR_RED, true, false, false}));
  // Dark grey is bright black, so with eight colours it becomes black with bold.
  EXPECT_EQ(ColourLook(Attr(platform::kDarkGrey, platform::kBlack), 8), (CellLook{COLOR_BLACK, COLOR_BLACK, true, false, false}));
  // Dark foregrounds stay as they are on both kinds.
  EXPECT_EQ(ColourLook(Attr(platform::kRed, platform::kLightGrey), 8), (CellLook{COLOR_RED, COLOR_WHITE, false, false, false}));
}

TEST(CursesColours, BlinkBitBlinks) {
  // The blink bit is added to the foreground and has to be taken off before the colour is looked
  // up, which still gives bright white.
  const std::uint8_t prompt = Attr(platform::kWhite + platform::kBlink, platform::kGreen);
  EXPECT_EQ(ColourLook(prompt, 256), (CellLook{COLOR_WHITE + 8, COLOR_GREEN, false, true, false}));
  EXPECT_TRUE(MonoLook(Attr(platform::kLightGrey + platform::kBlink, platform::kBlack)).blink);
}

TEST(CursesColours, MonochromeReversesLightGreyCells) {
  EXPECT_EQ(MonoLook(Attr(platform::kBlack, platform::kLightGrey)), (CellLook{-1, -1, false, false, true}));
  EXPECT_EQ(MonoLook(Attr(platform::kLightGrey, platform::kBlack)), (CellLook{-1, -1, false, false, false}));
  EXPECT_EQ(MonoLook(Attr(platform::kWhite, platform::kBlack)), (CellLook{-1, -1, true, false, false}));
  // Dark text alone does not reverse a cell; the light grey background does.
  EXPECT_EQ(MonoLook(Attr(platform::kBlack, platform::kBlue)), (CellLook{-1, -1, false, false, false}));
}

TEST(CursesColours, PairsAreHandedOutFromOneUpOncePerCombination) {
  // Curses keeps pair 0 for the terminal's default colours, so numbering starts at 1.
  PairTable pairs(256);
  EXPECT_EQ(pairs.pairFor(COLOR_WHITE, COLOR_BLACK).pair, 1);
  EXPECT_TRUE(pairs.pairFor(COLOR_WHITE, COLOR_BLUE).fresh);
  const PairTable::Lookup again = pairs.pairFor(COLOR_WHITE, COLOR_BLACK);
  EXPECT_EQ(again.pair, 1);
  EXPECT_FALSE(again.fresh);
  // Every combination of 16 foregrounds and 8 backgrounds gets a pair of its own, none of them 0.
  PairTable all(256);
  std::set<int> seen;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) seen.insert(all.pairFor(fg, bg).pair);
  }
  EXPECT_EQ(seen.size(), 128u);
  // A std::set is ordered, so its first element is the lowest pair given out.
  EXPECT_EQ(*seen.begin(), 1);
}

TEST(CursesColours, RunningOutOfPairsFallsBackOnPairOneNeverZero) {
  PairTable few(3);  // pairs 1 and 2 only
  EXPECT_EQ(few.pairFor(1, 0).pair, 1);
  EXPECT_EQ(few.pairFor(2, 0).pair, 2);
  // The borrowed pair must not count as fresh, since defining pair 1 again would recolour text
  // already drawn with it.
  const PairTable::Lookup over = few.pairFor(3, 0);
  EXPECT_EQ(over.pair, 1);
  EXPECT_FALSE(over.fresh);
}

}  // namespace
