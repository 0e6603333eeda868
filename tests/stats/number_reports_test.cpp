// SPDX-License-Identifier: GPL-3.0-or-later
// Number frequency, Hot, Cold and Overdue numbers as a user sees and prints them.
#include <gtest/gtest.h>

#include "stats/stats_rig.h"

namespace stats_test {
namespace {

// Drives the statistics menu with scripted keys and checks four number reports, as screens and as
// printed text. Each test loads a lottery with StartWith, passes its keys to RunStatistics, and
// then looks at the screen kept for a given key with AtKey, at rig.printer.printed for the paper,
// or at both. Key 0 is the menu choice, so AtKey(rig, 1) is the first page of the report.
// ColdAndOverdue and ThirtyOverdue build histories whose counts and gaps can be worked out by
// hand, and the expected rows follow from those numbers, so a change to either history moves rows
// in the tests that use it.
bool ShowsPagePrompt(const ui::Screen& screen) {
  return Shows(screen, 24, 25, "Any other key", kRed) && Shows(screen, 37, 25, "-Continue scan", kListing);
}

// 17 pick-6 drawings: 40-45 in the latest 7 (TallyMax 7, OverdueThreshold 5); 10 drawn 5 times, last 12
// drawings ago (overdue); 11 and 1-4 drawn 4 times, 13 ago (cold); 5-9 once, 12 ago (cold); 21-38 within
// the latest 10; 12-20, 39 and 46-49 never.
Lottery ColdAndOverdue() {
  // Drawings are listed oldest first and fall on successive days from 01/01/89, so the position in
  // this list gives the date: these four are 01/01 to 01/04.
  std::vector<std::vector<int>> numbers(4, {10, 11, 1, 2, 3, 4});
  // Drawing 5 of 17 gives 10 its fifth draw and leaves it 17 - 5 = 12 drawings behind, the same
  // gap as 5 to 9, which are drawn only here.
  numbers.push_back({10, 5, 6, 7, 8, 9});
  // These are drawings 6 to 10. The latest ten start at drawing 8, so only the runs from 33, 21
  // and 27 that come last fall inside: 21 to 32 are drawn twice in all but once in the latest ten.
  for (int first : {21, 27, 33, 21, 27}) numbers.push_back({first, first + 1, first + 2, first + 3, first + 4, first + 5});
  // Seven draws set the highest count, and 3 * 7 / 4 = 5 in whole numbers is the bar for overdue:
  // 10 just reaches it with 5 draws, while 11 and 1 to 4 miss it with 4.
  for (int k = 0; k < 7; ++k) numbers.push_back({40, 41, 42, 43, 44, 45});
  return DailyLottery(numbers);
}

// Gives a column counted from 1. A title of 53 characters leaves 27 cells, half of that is 13 in
// whole numbers, and the text starts in column 14.
int CentredCol(const std::string& text) { return 1 + (80 - static_cast<int>(text.size())) / 2; }

// Paper is centred differently from the screen, around column 42: a full frequency line of 59
// characters gets 42 - 29 = 13 spaces, the same indent as the closing note about the mark.
std::string Centred(const std::string& line) { return std::string(42 - line.size() / 2, ' ') + line; }

using testing_support::AttrPicture;
using testing_support::Drawn;
using testing_support::Picture;

using testing_support::kWholeScreen;
// L listing and the actions of row 25, R title, key names and notes, b frame, rule and divider, W a message.
const testing_support::AttrLegend kLegend = {{'L', kListing}, {'R', kRed}, {'b', kFrame}, {'W', kGreenBox}};

std::string PrintedTitle(const std::string& title) {
  // The block that opens a printed report: an empty line, the time and date, an empty line, the
  // title and one more empty line before the first row.
  return PrintedLines({"", TimeDateLine(), "", Centred(title), ""});
}

TEST(NumberFrequency, ListsEveryNumberByTimesDrawnWithMarksOverThreePages) {
  Rig rig;
  StartWith(rig, ColdAndOverdue());
  // The two spaces turn to pages 2 and 3, Esc leaves the report and 7 is the last key, taken by
  // the menu. The 49 numbers at 20 a page make pages of 20, 20 and 9.
  RunStatistics(rig, {'2', ' ', ' ', kEsc, '7'});

  const ui::Screen& first = AtKey(rig, 1);
  // The title centred, a number a line from column 11 (the latest drawing's marked), the page prompt and
  // the mark's note on row 25.
  EXPECT_EQ(Picture(first, kWholeScreen), Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║            Ohio Lottery Number Frequency For The Last 17 Drawings            ║
╟──────────────────────────────────────────────────────────────────────────────╢
║         *40 has been drawn 007 times and was last drawn on 01/17/89          ║
║         *41 has been drawn 007 times and was last drawn on 01/17/89          ║
║         *42 has been drawn 007 times and was last drawn on 01/17/89          ║
║         *43 has been drawn 007 times and was last drawn on 01/17/89          ║
║         *44 has been drawn 007 times and was last drawn on 01/17/89          ║
║         *45 has been drawn 007 times and was last drawn on 01/17/89          ║
║          10 has been drawn 005 times and was last drawn on 01/05/89          ║
║          01 has been drawn 004 times and was last drawn on 01/04/89          ║
║          02 has been drawn 004 times and was last drawn on 01/04/89          ║
║          03 has been drawn 004 times and was last drawn on 01/04/89          ║
║          04 has been drawn 004 times and was last drawn on 01/04/89          ║
║          11 has been drawn 004 times and was last drawn on 01/04/89          ║
║          21 has been drawn 002 times and was last drawn on 01/09/89          ║
║          22 has been drawn 002 times and was last drawn on 01/09/89          ║
║          23 has been drawn 002 times and was last drawn on 01/09/89          ║
║          24 has been drawn 002 times and was last drawn on 01/09/89          ║
║          25 has been drawn 002 times and was last drawn on 01/09/89          ║
║          26 has been drawn 002 times and was last drawn on 01/09/89          ║
║          27 has been drawn 002 times and was last drawn on 01/10/89          ║
║          28 has been drawn 002 times and was last drawn on 01/10/89          ║
╚══════════════════════════════════════════════════════════════════════════════╝
  Esc-Exit  F10-Print  Any other key-Continue scan        * = Last drawing      
)"));
  // The same screen again with one letter for the colour of each cell, since the text picture
  // would still match if a prompt or title were drawn in the wrong colour.
  EXPECT_EQ(AttrPicture(first, kWholeScreen, kLegend), Drawn(R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
LLRRRLLLLLLLRRRLLLLLLLLRRRRRRRRRRRRRLLLLLLLLLLLLLLLLRRRRRRRRRRRRRRRRRRRRRRLLLLLL
)"));

  const ui::Screen& second = AtKey(rig, 2);
  EXPECT_EQ(Text(second, 11, 4, 59), " 29 has been drawn 002 times and was last drawn on 01/10/89");
  // 29 to 32 finish the numbers drawn twice in rows 4 to 7, so 05 leads those drawn once in row 8.
  // "time" is padded with a space to the width of "times", which keeps the dates in one column.
  EXPECT_EQ(Text(second, 11, 8, 59), " 05 has been drawn 001 time  and was last drawn on 01/05/89");

  const ui::Screen& last = AtKey(rig, 3);
  // 35 numbers have been drawn at least once, so 12 is the 36th in the list and the 16th on page
  // 2, in row 19. The 31 spaces stand where " and was last drawn on " and the date would be, 23 +
  // 8 characters.
  EXPECT_EQ(Text(second, 11, 19, 59), " 12 has been drawn 000 times" + std::string(31, ' '));
  // Page 2 ends with 16 in row 23. Page 3 holds 17 to 20, 39 and 46 to 49, which puts 49 in row
  // 12.
  EXPECT_EQ(Text(last, 11, 4, 59), " 17 has been drawn 000 times" + std::string(31, ' '));
  EXPECT_EQ(Text(last, 11, 12, 3), " 49");
  // The nine lines end in row 12, so a filled row 13 would mean that text of the page before had
  // been left behind.
  EXPECT_EQ(TrimRight(Text(last, 2, 13, 78)), "");
  // Nothing follows the last page, so the offer to continue must be gone while the note about the
  // mark stays.
  EXPECT_FALSE(ShowsPagePrompt(last));
  EXPECT_TRUE(Shows(last, 53, 25, "      * = Last drawing", kRed));
}

TEST(NumberFrequency, NoVisibleDrawingListsZerosWithoutMarks) {
  Rig rig;
  Lottery lottery = DailyLottery({{1, 2, 3, 4, 5, 6}});
  // Numbers 1 to 10 fit on one page, in rows 4 to 13.
  lottery.highest = 10;
  // A depth of 1 hides the only drawing, so the numbers 1 to 6 must show neither a count nor a
  // mark.
  StartWith(rig, lottery, 1);
  RunStatistics(rig, {'2', kF10, '7'});
  const ui::Screen& shown = AtKey(rig, 1);
  const std::string title = "Ohio Lottery Number Frequency For The Last 0 Drawings";
  EXPECT_TRUE(Shows(shown, CentredCol(title), 2, title, kRed));
  // The leading space holds the place of the mark, so marked and unmarked lines are equally wide.
  EXPECT_EQ(Text(shown, 11, 4, 59), " 01 has been drawn 000 times" + std::string(31, ' '));
  EXPECT_EQ(Text(shown, 11, 13, 3), " 10");
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  // Paper writes "Times" with a capital where the screen has "times", and it keeps the trailing
  // spaces, which count towards the centring.
  EXPECT_NE(rig.printer.printed[0].find(Centred(" 01 has been drawn 000 Times" + std::string(31, ' ')) + "\r\n"),
            std::string::npos);
}

TEST(NumberFrequency, PrintedWithTitleMarksAndClosingNote) {
  Lottery lottery;
  lottery.count = 5;
  lottery.highest = 6;
  // The latest drawing has 06 but not 05, so both are drawn once and only 06 gets the mark; 01 to
  // 04 are in both drawings and come first.
  lottery.drawings = {{"03/01/90", {"01", "02", "03", "04", "05"}}, {"03/03/90", {"01", "02", "03", "04", "06"}}};
  Rig rig;
  StartWith(rig, lottery);
  RunStatistics(rig, {'2', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string tail = " and was last drawn on ";
  // The whole page is compared at once, so a missing empty line, a wrong order or a lost form feed
  // fails the test as well as a wrong count.
  EXPECT_EQ(rig.printer.printed[0],
            PrintedTitle("Ohio Lottery Number Frequency For The Last 2 Drawings") +
                PrintedLines({Centred("*01 has been drawn 002 Times" + tail + "03/03/90"),
                              Centred("*02 has been drawn 002 Times" + tail + "03/03/90"),
                              Centred("*03 has been drawn 002 Times" + tail + "03/03/90"),
                              Centred("*04 has been drawn 002 Times" + tail + "03/03/90"),
                              Centred(" 05 has been drawn 001 Time " + tail + "03/01/90"),
                              Centred("*06 has been drawn 001 Time " + tail + "03/03/90"), ""}) +
                std::string(13, ' ') + "* = last drawing\f\r\n");
}

TEST(HotNumbers, CountsTheLatestTenInTwoColumnsAndPrintsTheMarkBeforeTheText) {
  Rig rig;
  StartWith(rig, ColdAndOverdue());
  // One F10 is enough here, because the 24 hot numbers fit on a single page: 20 in the left column
  // and 35 to 38 in the right.
  RunStatistics(rig, {'3', kF10, '7'});
  const ui::Screen& shown = AtKey(rig, 1);
  // Two columns either side of the divider, the mark's note on row 25.
  EXPECT_EQ(Picture(shown, kWholeScreen), Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                           Ohio Lottery Hot Numbers                           ║
╟──────────────────────────────────────┬───────────────────────────────────────╢
║      *40 has been drawn 07 times     │       35 has been drawn 01 time       ║
║      *41 has been drawn 07 times     │       36 has been drawn 01 time       ║
║      *42 has been drawn 07 times     │       37 has been drawn 01 time       ║
║      *43 has been drawn 07 times     │       38 has been drawn 01 time       ║
║      *44 has been drawn 07 times     │                                       ║
║      *45 has been drawn 07 times     │                                       ║
║       21 has been drawn 01 time      │                                       ║
║       22 has been drawn 01 time      │                                       ║
║       23 has been drawn 01 time      │                                       ║
║       24 has been drawn 01 time      │                                       ║
║       25 has been drawn 01 time      │                                       ║
║       26 has been drawn 01 time      │                                       ║
║       27 has been drawn 01 time      │                                       ║
║       28 has been drawn 01 time      │                                       ║
║       29 has been drawn 01 time      │                                       ║
║       30 has been drawn 01 time      │                                       ║
║       31 has been drawn 01 time      │                                       ║
║       32 has been drawn 01 time      │                                       ║
║       33 has been drawn 01 time      │                                       ║
║       34 has been drawn 01 time      │                                       ║
╚══════════════════════════════════════╧═══════════════════════════════════════╝
  Esc-Exit  F10-Print                                    * = Last drawing       
)"));
  // The divider has the frame's colour and belongs to the page, so it also runs past the empty
  // rows of the right column.
  EXPECT_EQ(AttrPicture(shown, kWholeScreen, kLegend), Drawn(R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLRRRRRRRRRRRRRRRRRRRRRRRRLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
LLRRRLLLLLLLRRRLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLRRRRRRRRRRRRRRRRRRRRRLLLLLLL
)"));
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string& printed = rig.printer.printed[0];
  // Paper gives the count in three digits, the screen in two. The mark is left out of this text
  // because it is not part of what is centred.
  const std::string hot40 = "40 has been drawn 007 Times";
  const std::string hot21 = "21 has been drawn 001 Time ";
  // The 27 characters of the text get 42 - 13 = 29 spaces, and the mark goes after them, which
  // pushes the number one column to the right. Position 0 also proves that 40 follows the title
  // block directly, with nothing printed before it.
  EXPECT_EQ(printed.find(PrintedTitle("Ohio Lottery Hot Numbers (Last Drawing: 01/17/89)") +
                         std::string(42 - hot40.size() / 2, ' ') + "*" + hot40 + "\r\n"),
            0u);
  // An unmarked line has a space in the mark's place, so its number stands under those of the
  // marked lines.
  EXPECT_NE(printed.find("\r\n" + std::string(42 - hot21.size() / 2, ' ') + " " + hot21 + "\r\n"), std::string::npos);
  // 38 closes the list. An empty line, the note and a form feed must be the very end of the
  // output.
  EXPECT_TRUE(printed.ends_with(" 38 has been drawn 001 Time \r\n\r\n" + std::string(13, ' ') +
                                "* = last drawing\f\r\n"));
}

TEST(HotNumbers, FewerThanTenVisibleDrawingsAndNoneAtAll) {
  {
    Rig rig;
    // With three drawings all of them count: 01 is in each and in the latest, hence "*01" with 03.
    StartWith(rig, DailyLottery({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {1, 10, 11, 12, 13, 14}}));
    RunStatistics(rig, {'3', kEsc, '7'});
    EXPECT_EQ(Text(AtKey(rig, 1), 8, 4, 27), "*01 has been drawn 03 times");
    // The three drawings hold the distinct numbers 1 to 14, one line for each.
    EXPECT_EQ(ColumnLines(AtKey(rig, 1), 8, 30).size(), 14u);
  }
  {
    Rig rig;
    // A lottery without drawings must give an empty page and still take Esc.
    StartWith(rig, Lottery{});
    RunStatistics(rig, {'3', kEsc, '7'});
    EXPECT_TRUE(ColumnLines(AtKey(rig, 1), 5, 30).empty());
    // A page still open after the run would add to this depth.
    EXPECT_EQ(rig.console.popupDepth(), 1);
  }
}

TEST(ColdNumbers, LeavesOutTheOverdueAndPrintsGapsInThreeDigits) {
  Rig rig;
  StartWith(rig, ColdAndOverdue());
  RunStatistics(rig, {'4', kF10, '7'});
  const ui::Screen& shown = AtKey(rig, 1);
  EXPECT_TRUE(Shows(shown, 28, 2, "Ohio Lottery Cold Numbers", kRed));
  const std::vector<std::string> left = ColumnLines(shown, 3, 37);
  ASSERT_EQ(left.size(), 20u);
  // A number never drawn has the whole history as its gap, 17 drawings, and so comes before those
  // that were drawn. Equal gaps are ordered by number.
  EXPECT_EQ(left[0], "12 has not been drawn for 17 drawings");
  EXPECT_EQ(left[9], "39 has not been drawn for 17 drawings");
  // 12 to 20, 39 and 46 to 49 make 14 lines, indexes 0 to 13. Then come 01 to 04 and 11, last
  // drawn in drawing 4, with a gap of 17 - 4 = 13.
  EXPECT_EQ(left[14], "01 has not been drawn for 13 drawings");
  EXPECT_EQ(left[18], "11 has not been drawn for 13 drawings");
  // The five numbers with a gap of 12 are split by the end of the column: 05 takes the last of the
  // 20 rows on the left and 06 to 09 go on at the right.
  EXPECT_EQ(left[19], "05 has not been drawn for 12 drawings");
  EXPECT_EQ(ColumnLines(shown, 42, 37),
            (std::vector<std::string>{"06 has not been drawn for 12 drawings", "07 has not been drawn for 12 drawings",
                                      "08 has not been drawn for 12 drawings", "09 has not been drawn for 12 drawings"}));
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string& printed = rig.printer.printed[0];
  EXPECT_EQ(printed.substr(0, PrintedTitle("Ohio Lottery Cold Numbers (Last Drawing: 01/17/89)").size()),
            PrintedTitle("Ohio Lottery Cold Numbers (Last Drawing: 01/17/89)"));
  EXPECT_NE(printed.find(PrintedLines({Centred("05 has not been drawn for 012 drawings"),
                                       Centred("06 has not been drawn for 012 drawings")})),
            std::string::npos);
  // 10 has the same gap as 05 to 09 but is overdue with its five draws, so it must not be listed
  // here too.
  EXPECT_EQ(printed.find("10 has not"), std::string::npos);
  // No note about the mark follows, as a number from the latest drawing cannot be cold; the form
  // feed comes straight after the last line.
  EXPECT_TRUE(printed.ends_with(Centred("09 has not been drawn for 012 drawings") + "\r\n\f\r\n"));
}

TEST(ColdNumbers, SaysSoWhenThereAreNone) {
  Rig rig;
  // Two drawings are expected to give no cold numbers at all, although 13 to 49 are in neither of
  // them.
  StartWith(rig, DailyLottery({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}));
  RunStatistics(rig, {'4', kF10, '7'});
  const ui::Screen& shown = AtKey(rig, 1);
  // The message box over the empty page, the divider whole above and below it.
  EXPECT_EQ(Picture(shown, kWholeScreen), Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                          Ohio Lottery Cold Numbers                           ║
╟──────────────────────────────────────┬───────────────────────────────────────╢
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                  ┌───────────────────────────────────────┐                   ║
║                  │       There are no cold numbers       │                   ║
║                  └───────────────────────────────────────┘                   ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
╚══════════════════════════════════════╧═══════════════════════════════════════╝
  Esc-Exit  F10-Print                                                           
)"));
  // Checks that the box has its own colour in rows 12 to 14, also where it covers the divider, and
  // that the page around it keeps its colours.
  EXPECT_EQ(AttrPicture(shown, kWholeScreen, kLegend), Drawn(R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLLLLLLLLLLLRRRRRRRRRRRRRRRRRRRRRRRRRLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
LLRRRLLLLLLLRRRLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
)"));
  // The message comes with a sound.
  EXPECT_FALSE(rig.terminal.tones.empty());
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  // F10 still prints with an empty list, but only the title block and a form feed: the message is
  // for the screen alone.
  EXPECT_EQ(rig.printer.printed[0], PrintedTitle("Ohio Lottery Cold Numbers (Last Drawing: 01/02/89)") + "\f\r\n");
  // Both the message box and the page below it have to be closed by the end of the run.
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

TEST(OverdueNumbers, ListsTheOverdueWithGapsOfTwoOnScreenAndThreeOnPaper) {
  Rig rig;
  StartWith(rig, ColdAndOverdue());
  RunStatistics(rig, {'5', kF10, '7'});
  const ui::Screen& shown = AtKey(rig, 1);
  // The count goes the other way from the gap: three digits here on screen, two on paper.
  const std::string line = "10 has not been drawn for 12 Drawings and has been drawn 005 times";
  // The line has 66 characters and so starts in column 1 + 14 / 2 = 8.
  EXPECT_TRUE(Shows(shown, 1 + (80 - static_cast<int>(line.size())) / 2, 4, line, kListing));
  // 10 is the only overdue number, so the row below it must be empty.
  EXPECT_TRUE(TrimRight(Text(shown, 2, 5, 78)).empty());
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  EXPECT_EQ(rig.printer.printed[0],
            PrintedTitle("Ohio Lottery Overdue Numbers (Last Drawing: 01/17/89)") +
                PrintedLines({Centred("10 has not been drawn for 012 Drawings and has been drawn 05 times")}) + "\f\r\n");
}

// 30 numbers drawn three times each, then ten drawings of others: all 30 are overdue.
Lottery ThirtyOverdue() {
  std::vector<std::vector<int>> numbers;
  for (int k = 0; k < 18; ++k) {
    // k % 6 gives the starts 1, 6, 11, 16, 21 and 26, which cover 1 to 30 in six drawings; 18
    // drawings do so three times.
    const int first = 5 * (k % 6) + 1;
    numbers.push_back({first, first + 1, first + 2, first + 3, first + 4});
  }
  for (int j = 0; j < 10; ++j) {
    std::vector<int> drawing;
    // Steps through 31 to 49 and starts again after 19 numbers. The 50 places give no number more
    // than three draws, so the highest count stays 3, the bar for overdue is 3 * 3 / 4 = 2, and 1
    // to 30 pass it with three draws each.
    for (int i = 0; i < 5; ++i) drawing.push_back(31 + (5 * j + i) % 19);
    numbers.push_back(drawing);
  }
  return DailyLottery(numbers, 5);
}

TEST(OverdueNumbers, PausesAfterTwentyLinesAndEscOnlyGoesOn) {
  Rig rig;
  StartWith(rig, ThirtyOverdue());
  // The first Esc answers the pause and the second leaves the last page, so the second part of the
  // list must appear between them.
  RunStatistics(rig, {'5', kEsc, kEsc, '7'});
  const ui::Screen& pause = AtKey(rig, 1);
  EXPECT_TRUE(Shows(pause, 3, 25, "Press any key to continue", kRed));
  // 01 was last in drawing 13 of 28, which makes the gap 15.
  EXPECT_EQ(Text(pause, 8, 4, 33), "01 has not been drawn for 15 Draw");
  // Rows 4 to 23 hold the 20 lines, so the pause has to come with 20 in the last row and ten
  // numbers still to show.
  EXPECT_EQ(Text(pause, 8, 23, 2), "20");
  const ui::Screen& rest = AtKey(rig, 2);
  EXPECT_EQ(Text(rest, 8, 4, 2), "21");
  // 30 was last in drawing 18, just before the ten closing drawings, so it has the smallest gap
  // that can be overdue.
  EXPECT_EQ(Text(rest, 8, 13, 34), "30 has not been drawn for 10 Drawi");
  EXPECT_TRUE(TrimRight(Text(rest, 2, 14, 78)).empty());
  // The usual key names are back on row 25 in place of the pause prompt.
  EXPECT_TRUE(Shows(rest, 3, 25, "Esc", kRed));
  // One screen is kept for each key read: the menu choice, the pause, the last page and the menu
  // again.
  EXPECT_EQ(rig.terminal.atKey.size(), 4u);
}

TEST(OverdueNumbers, SaysSoWhenThereAreNone) {
  Rig rig;
  StartWith(rig, DailyLottery({{1, 2, 3, 4, 5, 6}}));
  RunStatistics(rig, {'5', kEsc, '7'});
  // The message stands in the box's colour while the report waits for Esc.
  EXPECT_TRUE(Shows(AtKey(rig, 1), 26, 13, "There are no overdue numbers", kGreenBox));
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

}  // namespace
}  // namespace stats_test
