// SPDX-License-Identifier: GPL-3.0-or-later
// The Statistics function as a user meets it: entry, the menu, the way back, and entries that fail.
#include <gtest/gtest.h>

#include "stats/session.h"
#include "stats/stats_rig.h"

namespace stats_test {
namespace {

// Shows compares the attribute of each cell as well as its character, so these values must match
// what the menu draws exactly. Item and title share the blue background and differ only in the
// foreground.
const std::uint8_t kMenuItem = Attr(platform::kLightGrey, platform::kBlue);
const std::uint8_t kHighlight = Attr(platform::kWhite, platform::kRed);
const std::uint8_t kMenuTitle = Attr(platform::kWhite, platform::kBlue);

// DailyLottery dates these one a day from 01/01/89, so the count of 3 and the last date 01/03/89
// both appear in the row 25 picture below. Adding or removing a drawing changes that picture.
Lottery ThreeDrawings() { return DailyLottery({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 8, 20, 30, 40, 49}}); }

// The column where a text stands on a row, or 0.
int ColumnOf(const ui::Screen& screen, int row, const std::string& text) {
  // The find offset counts from 0 and screen columns from 1, which leaves 0 free to mean "not
  // found". The first menu item is at offset 29 of its row, giving column 30.
  const std::size_t at = screen.rowText(row).find(text);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

TEST(StatisticsMenu, OpensOnTheStatisticsScreenAndEscEnterGivesTheScreenBack) {
  Rig rig;
  StartWith(rig, ThreeDrawings());
  // Taken after StartWith, which draws the background and the status row, and before the run, so
  // the comparison at the end covers only what the statistics changed.
  const ui::Screen before = rig.console.screen;
  // Two keys are enough to leave: Esc moves the highlight to the last item and Enter then chooses
  // it.
  RunStatistics(rig, {kEsc, kEnter});

  // Screens are recorded as keys are read, counted from 0: index 0 is the menu waiting for its
  // first key, index 1 the menu after Esc has acted.
  const ui::Screen& menu = AtKey(rig, 0);
  // The menu box on the statistics screen's own background, title and lottery over the rule, the items
  // with the first highlighted; the StatusLine on row 25.
  EXPECT_EQ(testing_support::Picture(menu, testing_support::kWholeScreen), testing_support::Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░        Statistics Menu        ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░         Ohio Lottery          ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░───────────────────────────────░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░                               ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░     1    Drawing history      ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░     2    Number frequency     ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░     3    Hot numbers          ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░     4    Cold numbers         ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░     5    Overdue numbers      ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░     6    Drawing summary      ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░     7    Quit                 ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░                               ░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
╚══════════════════════════════════════════════════════════════════════════════╝
  3 Drawings on file         Last drawing: 01/03/89           History Off       
)"));
  // i items (and the background's frame), H highlight, T title, c rule, . background, R and L row 25.
  const testing_support::AttrLegend legend = {{'i', kMenuItem},
                                              {'H', kHighlight},
                                              {'T', kMenuTitle},
                                              {'c', Attr(platform::kLightCyan, platform::kBlue)},
                                              {'.', Attr(platform::kBlack, platform::kBlue)},
                                              {'R', kRed},
                                              {'L', kListing}};
  // Each letter stands for the colour of the cell at the same place in the picture above. The
  // highlight bar is 21 cells wide, the length of "2    Number frequency", so it runs one cell
  // past the 20 characters of the first item.
  EXPECT_EQ(testing_support::AttrPicture(menu, testing_support::kWholeScreen, legend), testing_support::Drawn(R"(
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
i..............................................................................i
i..............................................................................i
i..............................................................................i
i.......................iiiiiiiiTTTTTTTTTTTTTTTiiiiiiii........................i
i.......................iiiiiiiiiTTTTTTTTTTTTiiiiiiiiii........................i
i.......................ccccccccccccccccccccccccccccccc........................i
i.......................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii........................i
i.......................iiiiiHHHHHHHHHHHHHHHHHHHHHiiiii........................i
i.......................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii........................i
i.......................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii........................i
i.......................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii........................i
i.......................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii........................i
i.......................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii........................i
i.......................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii........................i
i.......................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii........................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
LLRRRRRRRRRRRRRRRRRRLLLLLLLLLRRRRRRRRRRRRRRRRRRRRRRLLLLLLLLLLLRRRRRRRRRRRRRRRRRL
)"));
  // The items share one starting column, so the column found for the first also serves to check
  // the last. The assertion stops the test before a miss, 0, could be used as a screen position.
  const int col = ColumnOf(menu, 9, "1    Drawing history");
  ASSERT_NE(col, 0);

  EXPECT_TRUE(Shows(AtKey(rig, 1), col, 15, "7    Quit", kHighlight));  // Esc only moves to Quit
  EXPECT_EQ(rig.console.screen, before);
  EXPECT_FALSE(rig.program.data.file.isOpen());
  EXPECT_EQ(rig.console.popupDepth(), 1);  // the StatusLine's row again
}

// Names come from file names, which can be long or in another character set; titles must keep their layout.
TEST(StatisticsMenu, ALongOrForeignNameIsShownPrintableAndCut) {
  Rig rig;
  // No lottery file is needed here, since only the name in the configuration is read.
  stats::Session session(rig.program);
  rig.program.lottery.config.name = "Oh\xc3\xa9" + std::string(200, 'o');
  // The accented letter is two bytes in UTF-8 and each becomes its own question mark. With "Oh"
  // and 16 of the 200 letters that makes 20 characters, where the name is cut.
  EXPECT_EQ(session.lotteryName(), "Oh??" + std::string(16, 'o'));
  rig.program.lottery.config.name = "Ohio";
  // The same session must give the new name, so the name has to follow the configuration and not
  // be fixed when the session is made.
  EXPECT_EQ(session.lotteryName(), "Ohio");
}

TEST(StatisticsMenu, ADigitStartsItsReportAtOnceAndTheHighlightComesBackToIt) {
  Rig rig;
  StartWith(rig, ThreeDrawings());
  const ui::Screen before = rig.console.screen;
  // The screens by index are the menu, the report, the menu again after Esc, and the menu after
  // Down. No Enter follows the 4 or the 7, as a digit both selects and starts.
  RunStatistics(rig, {'4', kEsc, platform::key::kDown, '7'});

  EXPECT_NE(ColumnOf(AtKey(rig, 1), 2, "Ohio Lottery Cold Numbers"), 0);
  const ui::Screen& back = AtKey(rig, 2);
  // Item n stands on row 8 + n, so item 4 is on row 12 and item 5 on row 13.
  const int col = ColumnOf(back, 12, "4    Cold numbers");
  ASSERT_NE(col, 0);
  EXPECT_TRUE(Shows(back, col, 12, "4    Cold numbers", kHighlight));
  // Down moves on from item 4, which shows that the menu's selection itself came back to the
  // report and not just its colour.
  EXPECT_TRUE(Shows(AtKey(rig, 3), col, 13, "5    Overdue numbers", kHighlight));
  EXPECT_EQ(rig.console.screen, before);
}

// Each report, left with Esc at its end, leaves the menu screen as it found it: Home then puts the highlight
// back where it started and the screen is the one the menu first showed.
TEST(StatisticsMenu, EveryReportGivesTheMenuScreenBackAsItWas) {
  const Lottery lottery = DailyLottery({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
  // Item 7 is Quit, so the reports end at 6.
  for (int report = 1; report <= 6; ++report) {
    Rig rig;
    StartWith(rig, lottery);
    // Adding the report number to '0' gives the key code of its digit, for example '3' for report
    // 3.
    RunStatistics(rig, {'0' + report, kEsc, platform::key::kHome, '7'});
    // Four screens mean that the report read just the one Esc. A report that asked for another key
    // would take Home from the menu and shift the indexes compared below.
    ASSERT_EQ(rig.terminal.atKey.size(), 4u) << report;
    EXPECT_EQ(AtKey(rig, 3), AtKey(rig, 0)) << report;
    EXPECT_EQ(rig.console.popupDepth(), 1) << report;
  }
}

TEST(StatisticsMenu, EntriesThatFailLeaveTheMainScreenAsItWas) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each gets the rig it
    // has to change as its argument.
    void (*spoil)(Rig&);
    const char* message;
    int row;
  };
  // A null message means that the text is not checked for that case, while the checks on keys,
  // screen and file still apply.
  const Case cases[] = {
      {"drive not ready", [](Rig& rig) { rig.files.directoryUnreadable(true); }, "There was an error reading the", 20},
      {"data file gone", [](Rig&) { std::remove("OHIO.DAT"); }, nullptr, 0},
      {"no memory for the drawings", [](Rig& rig) { rig.memory.largestBlock = 33; }, "Not enough memory.", 18},
  };
  for (const Case& c : cases) {
    Rig rig;
    // This writes OHIO.DAT again on each pass, so the third case has its file although the second
    // removed it.
    StartWith(rig, ThreeDrawings());
    const ui::Screen before = rig.console.screen;
    // The fault comes after StartWith because StartWith itself opens the file and loads the
    // drawings with the rig's memory. Set earlier, it would upset the preparation and not the
    // entry under test.
    c.spoil(rig);
    RunStatistics(rig, {' '});
    // One recorded screen means that the failed entry waited for a single key and then returned,
    // without a menu that reads keys of its own.
    ASSERT_EQ(rig.terminal.atKey.size(), 1u) << c.name;
    if (c.message != nullptr) {
      EXPECT_NE(ColumnOf(AtKey(rig, 0), c.row, c.message), 0) << c.name;
    }
    // Equality here also requires that a message shown on the way has been taken off the screen
    // again.
    EXPECT_EQ(rig.console.screen, before) << c.name;
    EXPECT_FALSE(rig.program.data.file.isOpen()) << c.name;
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << c.name;
  }
}

}  // namespace
}  // namespace stats_test
