// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing summary as a user sees it, pages it and prints it; its percentages stay for Quick Picks.
#include <gtest/gtest.h>

#include "stats/stats_rig.h"

namespace stats_test {
namespace {

// 13 pick-5 drawings: the first ten draw every number of 1 to 49 once (10 to 40 twice); the 11th has three
// hot and two last numbers; the 12th three hot, one last and 41, drawn only in the first, overdue (M = 2,
// J = 1 >= 1); the 13th two last and 11, 21 and 12 cold (M = 3, J = 1 < 2).
Lottery ThirteenDrawings() {
  std::vector<std::vector<int>> numbers;
  for (int k = 1; k <= 9; ++k) numbers.push_back({k, 10 + k, 20 + k, 30 + k, 40 + k});
  numbers.push_back({10, 20, 30, 40, 49});
  // 10 and 20 come straight from the tenth drawing, so they count as last; 1, 25 and 44 were drawn
  // in the first, fifth and fourth, within the ten before this one, so they are hot.
  numbers.push_back({1, 10, 20, 25, 44});
  // The ten drawings before this one are numbers 2 to 11. That keeps 2, 3 and 4 hot, makes 1 last,
  // and leaves 41, drawn only in the first, outside the window.
  numbers.push_back({1, 2, 3, 4, 41});
  // The window is now drawings 3 to 12, so 11 and 21 (first drawing) and 12 (second) have dropped
  // out of it, while 2 and 41 repeat from the twelfth.
  numbers.push_back({11, 21, 2, 41, 12});
  return DailyLottery(numbers, 5);
}

using testing_support::kWholeScreen;
// The range columns average over all 13 rows (21 / 13 = 1.6, 22 / 13 = 1.7), the class columns
// only over the last three, which are the ones with classes: hot 6 / 3 = 2.0, last 5 / 3 = 1.7,
// overdue 1 / 3 = 0.3.
const char* const kAverage = " Average:       1.6       1.7       1.7        2.0     1.7     1.0    0.3";
// Shares of the numbers drawn: 65 for the ranges, 15 for the classes. A class percent below ten is
// filled with a zero, so 1 / 15 reads 06.7.
const char* const kPercent = " Percent:      32.3      33.8      33.8       40.0    33.3    20.0   06.7";

// A listed line as written, without the dividers drawn over its blanks.
std::string Listed(const ui::Screen& screen, int row, int length) {
  std::string text = Text(screen, 3, row, length);
  for (char& c : text) {
    // 179 is the vertical line of code page 437. Where char is signed it is stored as a negative
    // value, and without the cast the comparison would never hold.
    if (static_cast<unsigned char>(c) == 179) c = ' ';
  }
  return text;
}

// n pick-6 drawings of the same six numbers.
Lottery SameDrawings(int n) {
  // All six numbers lie in 1 to 12, so each row adds 6 to the low range and nothing to the other
  // two; tests that only care about the number of rows can vary n freely.
  return DailyLottery(std::vector<std::vector<int>>(static_cast<std::size_t>(n), {1, 2, 3, 4, 5, 6}));
}

TEST(DrawingSummary, ListsTheRowsUnderTheHeadsWithTheClosingLines) {
  Rig rig;
  StartWith(rig, ThirteenDrawings());
  RunStatistics(rig, {'6', kEsc, '7'});
  // Screens are counted from zero, one for each key waited for: 0 is the menu before '6', 1 the
  // finished listing before Esc.
  const ui::Screen& shown = AtKey(rig, 1);
  // The column heads on row 2 between dividers that hang from the frame, cross the rule and stand on the
  // bottom edge; a row a drawing, a blank row, the average and the percent rows.
  EXPECT_EQ(testing_support::Picture(shown, kWholeScreen), testing_support::Drawn(R"(
╔═════════════╤════════╤═════════╤═══════════╤═══════╤═══════╤═══════╤═════════╗
║ Drawing Date│ 1 to 12│ 13 to 31│ 32 to 49  │   Hot │  Last │  Cold │ Overdue ║
╟─────────────┼────────┼─────────┼───────────┼───────┼───────┼───────┼─────────╢
║  01/01/89   │   2    │    2    │    1      │   0   │   0   │   0   │  0      ║
║  01/02/89   │   2    │    1    │    2      │   0   │   0   │   0   │  0      ║
║  01/03/89   │   1    │    2    │    2      │   0   │   0   │   0   │  0      ║
║  01/04/89   │   1    │    2    │    2      │   0   │   0   │   0   │  0      ║
║  01/05/89   │   1    │    2    │    2      │   0   │   0   │   0   │  0      ║
║  01/06/89   │   1    │    2    │    2      │   0   │   0   │   0   │  0      ║
║  01/07/89   │   1    │    2    │    2      │   0   │   0   │   0   │  0      ║
║  01/08/89   │   1    │    2    │    2      │   0   │   0   │   0   │  0      ║
║  01/09/89   │   1    │    2    │    2      │   0   │   0   │   0   │  0      ║
║  01/10/89   │   1    │    2    │    2      │   0   │   0   │   0   │  0      ║
║  01/11/89   │   2    │    2    │    1      │   3   │   2   │   0   │  0      ║
║  01/12/89   │   4    │    0    │    1      │   3   │   1   │   0   │  1      ║
║  01/13/89   │   3    │    1    │    1      │   0   │   2   │   3   │  0      ║
║             │        │         │           │       │       │       │         ║
║  Average:   │   1.6  │    1.7  │    1.7    │   2.0 │   1.7 │   1.0 │  0.3    ║
║  Percent:   │  32.3  │   33.8  │   33.8    │  40.0 │  33.3 │  20.0 │ 06.7    ║
║             │        │         │           │       │       │       │         ║
║             │        │         │           │       │       │       │         ║
║             │        │         │           │       │       │       │         ║
║             │        │         │           │       │       │       │         ║
╚═════════════╧════════╧═════════╧═══════════╧═══════╧═══════╧═══════╧═════════╝
  Esc-Exit  F10-Print                                                           
)"));
  // L listing and the actions of row 25, R heads and key names, b frame, rule and dividers.
  const testing_support::AttrLegend legend = {{'L', kListing}, {'R', kRed}, {'b', kFrame}};
  // Colours are compared apart from the characters. The red of the heads starts one cell inside
  // the frame and stops one cell short of it, so both end cells of row 2 keep the listing colour.
  EXPECT_EQ(testing_support::AttrPicture(shown, kWholeScreen, legend), testing_support::Drawn(R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLRRRRRRRRRRRRbRRRRRRRRbRRRRRRRRRbRRRRRRRRRRRbRRRRRRRbRRRRRRRbRRRRRRRbRRRRRRRRLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bLLLLLLLLLLLLLbLLLLLLLLbLLLLLLLLLbLLLLLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLbLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
LLRRRLLLLLLLRRRLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
)"));

  // The figures outlive the report: they are read after Esc and '7'. They are kept unrounded, so
  // 21 of 65 is checked as 32.307..., not as the 32.3 on the screen.
  const stats::StatsState& state = rig.program.stats;
  EXPECT_TRUE(state.summaryReady);
  EXPECT_NEAR(state.summaryPercents[stats::kLowRange], 100.0 * 21 / 65, 1e-9);
  EXPECT_NEAR(state.summaryPercents[stats::kMidRange], 100.0 * 22 / 65, 1e-9);
  EXPECT_NEAR(state.summaryPercents[stats::kHighRange], 100.0 * 22 / 65, 1e-9);
  EXPECT_NEAR(state.summaryPercents[stats::kHot], 40.0, 1e-9);
  EXPECT_NEAR(state.summaryPercents[stats::kCold], 20.0, 1e-9);
  EXPECT_NEAR(state.summaryPercents[stats::kLast], 100.0 / 3, 1e-9);
  EXPECT_NEAR(state.summaryPercents[stats::kOverdue], 20.0 / 3, 1e-9);
}

TEST(DrawingSummary, PrintedWithColumnHeadsAndRule) {
  Rig rig;
  StartWith(rig, ThirteenDrawings());
  // F10 takes the place of Esc: once the report is printed the menu is back, and the next key,
  // '7', is already meant for it.
  RunStatistics(rig, {'6', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string indent(7, ' ');
  std::string expected = PrintedLines({"", TimeDateLine(), "", std::string(28, ' ') + "Ohio Lottery Drawing Summary", "",
                                       indent + "Drawing Date  1 to 12  13 to 31  32 to 49      Hot    Last  Cold  Overdue",
                                       indent + std::string(73, '-'), ""});
  // The 13 drawings fill screen rows 4 to 16. Taking them from the screen ties the print to the
  // listing, with blanks for the dividers and seven more in front.
  for (int row = 4; row <= 16; ++row) expected += indent + Listed(AtKey(rig, 1), row, 71) + "\r\n";
  // The closing lines are set off by six blanks, one less than the rows, and a form feed ends the
  // report.
  expected += PrintedLines({"", std::string(6, ' ') + kAverage, std::string(6, ' ') + kPercent}) + "\f\r\n";
  EXPECT_EQ(rig.printer.printed[0], expected);
}

// The closing lines need three free rows: past row 20 they wait for a key and take a page of their own.
TEST(DrawingSummary, ClosingLinesOnTheLastPage) {
  struct Case {
    int drawings;
    bool pause;         // "Press any key to continue" before the closing lines
    bool pagePrompt;    // a full page first
    int averageRow;
  };
  // Rows 4 to 23 hold 20 drawings. With 16 the last is on row 19, so the blank row is 20 and the
  // average 21. With 17 the next free row is 21, too late, and the closing lines start over at
  // blank row 4 and average row 5. With 21 one drawing goes over to row 4 and pushes the average
  // to 6.
  const Case cases[] = {
      {16, false, false, 21}, {17, true, false, 5}, {19, true, false, 5}, {20, false, true, 5}, {21, false, true, 6},
  };
  for (const Case& c : cases) {
    Rig rig;
    StartWith(rig, SameDrawings(c.drawings));
    rig.terminal.keys({'6'});
    if (c.pause || c.pagePrompt) rig.terminal.keys({' '});
    RunStatistics(rig, {kEsc, '7'});
    // A pause or page prompt takes one key more before the closing lines, which moves their screen
    // from 1 to 2. The menu that follows is the last screen, hence endKey + 2 in all.
    const std::size_t endKey = (c.pause || c.pagePrompt) ? 2 : 1;
    ASSERT_EQ(rig.terminal.atKey.size(), endKey + 2) << c.drawings;
    const ui::Screen& atPause = AtKey(rig, 1);
    // Comparing with the flag also proves that the prompt is missing in the cases that should not
    // have it.
    EXPECT_EQ(Shows(atPause, 3, 25, "Press any key to continue                        ", kRed), c.pause) << c.drawings;
    EXPECT_EQ(Shows(atPause, 24, 25, "Any other key", kRed), c.pagePrompt) << c.drawings;
    const ui::Screen& atEnd = AtKey(rig, endKey);
    EXPECT_EQ(Text(atEnd, 3, c.averageRow, 9), " Average:") << c.drawings;
    EXPECT_EQ(Text(atEnd, 3, c.averageRow + 1, 9), " Percent:") << c.drawings;
    // Column 70 is the divider before Overdue. On the short last pages row 12 holds no drawing, so
    // this shows that the dividers are drawn over empty rows too.
    EXPECT_EQ(atEnd.at(70, 12).ch, 179) << c.drawings;
  }
}

// Drawings 2 to 10 repeat their predecessor in full and still get no last numbers, as ten earlier
// drawings are needed first. The class figures must then be 0.0 although there is no classified
// row to divide by.
TEST(DrawingSummary, FewerThanElevenDrawingsHaveNoClasses) {
  Rig rig;
  StartWith(rig, SameDrawings(10));
  RunStatistics(rig, {'6', kEsc, '7'});
  EXPECT_EQ(Listed(AtKey(rig, 1), 15, 73), " Average:       6.0       0.0       0.0        0.0     0.0     0.0    0.0");
  EXPECT_EQ(rig.program.stats.summaryPercents[stats::kHot], 0.0);
}

TEST(DrawingSummary, F10AtAPagePromptPrintsEveryRowOnPagesOfFortyNine) {
  Rig rig;
  StartWith(rig, SameDrawings(50));
  // F10 is pressed at the first page prompt, with 20 of the 50 drawings listed; the print must
  // hold the other 30 as well.
  RunStatistics(rig, {'6', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string& printed = rig.printer.printed[0];
  const std::string secondPage = PrintedLines({"\f", "", TimeDateLine()});
  const std::size_t pageBreak = printed.find(secondPage);
  ASSERT_NE(pageBreak, std::string::npos);
  EXPECT_EQ(printed.substr(0, pageBreak).find(" 02/22/89 "), std::string::npos);  // the 50th drawing
  EXPECT_NE(printed.find(" 02/21/89 "), std::string::npos);                      // the 49th, on page one
  // On the second page the rule has 72 dashes, one less than on the first. The line end in the
  // search text keeps a rule of 73 from matching.
  EXPECT_NE(printed.find(std::string(7, ' ') + std::string(72, '-') + "\r\n", pageBreak), std::string::npos);
  EXPECT_NE(printed.find(" 02/22/89 ", pageBreak), std::string::npos);
  EXPECT_NE(printed.find(" Percent:", pageBreak), std::string::npos);
  EXPECT_TRUE(rig.program.stats.summaryReady);
  // Menu, page prompt and menu again: printing asks for no further key, and the rest of the
  // listing is not paged through.
  ASSERT_EQ(rig.terminal.atKey.size(), 3u);
}

TEST(DrawingSummary, OnlyForPickFiveToSeven) {
  Rig rig;
  StartWith(rig, DailyLottery({{1, 2, 3, 4}}, 4));
  RunStatistics(rig, {'6', ' ', '7'});
  EXPECT_NE(AtKey(rig, 1).rowText(20).find("This function is for Pick 5, 6 or 7 games only."), std::string::npos);
  EXPECT_FALSE(rig.program.stats.summaryReady);
  EXPECT_NE(AtKey(rig, 2).rowText(5).find("Statistics Menu"), std::string::npos);
}

TEST(DrawingSummary, NoMemoryForTheRowsGoesBackToTheMenu) {
  Rig rig;
  StartWith(rig, SameDrawings(30));
  // The limit goes with the 30 drawings above: they must still fit, so that it is the summary's
  // own rows that are refused.
  rig.memory.largestBlock = 31 * 33;  // room for the drawings only
  // The blank answers the message. Home comes before the last screen is taken, so that the menu
  // can be compared whole with the one at the start.
  RunStatistics(rig, {'6', ' ', platform::key::kHome, '7'});
  EXPECT_NE(AtKey(rig, 1).rowText(18).find("Not enough memory."), std::string::npos);
  EXPECT_FALSE(rig.program.stats.summaryReady);
  EXPECT_EQ(AtKey(rig, 3), AtKey(rig, 0));
}

}  // namespace
}  // namespace stats_test
