// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing history as a user pages through it and prints it.
#include <gtest/gtest.h>

#include "stats/stats_rig.h"

namespace stats_test {
namespace {

using testing_support::kWholeScreen;

// n pick-6 drawings, one a day; drawing k (from 0) holds k % 40 + 1 and five others.
Lottery Drawings(int n, int count = 6) {
  // One inner vector for each drawing, in date order.
  std::vector<std::vector<int>> numbers;
  for (int k = 0; k < n; ++k) {
    std::vector<int> drawing;
    // Slots lie 7 apart on a ring of 49, so up to seven numbers of a drawing are distinct. They
    // are not always ascending: for k = 14 the slots give 15, 22, 29, 36, 43 and 1, which the
    // report lists as 01 15 22 29 36 43.
    for (int slot = 0; slot < count; ++slot) drawing.push_back((k + 7 * slot) % 49 + 1);
    numbers.push_back(drawing);
  }
  // The dates start at 01/01/89 and each month has 28 days, so drawing 29 falls on 02/01/89 and
  // drawing 45 on 02/17/89. The expected dates in the tests follow from this.
  return DailyLottery(numbers, count);
}

// Checks the part of row 25 that only a page prompt has. "Any other key" is 13 characters long, so
// the action after it starts at 24 + 13 = 37, in the other colour.
bool ShowsPagePrompt(const ui::Screen& screen) {
  return Shows(screen, 24, 25, "Any other key", kRed) && Shows(screen, 37, 25, "-Continue scan", kListing);
}

// The row 25 of a report's end. The 30 blanks after "-Print" cover columns 22 to 51, and the page
// prompt's extra words stand in 24 to 50, so a prompt that was not wiped makes this fail.
bool ShowsReportLegend(const ui::Screen& screen) {
  return Shows(screen, 3, 25, "Esc", kRed) && Shows(screen, 6, 25, "-Exit ", kListing) &&
         Shows(screen, 13, 25, "F10", kRed) && Shows(screen, 16, 25, "-Print" + std::string(30, ' '), kListing);
}

// Shows both pages of a list one drawing longer than a page, in characters and in colours. 41 is
// the smallest count that leaves a drawing for the second page.
TEST(DrawingHistory, FortyOneDrawingsFillTwoColumnsThenTheNextPage) {
  Lottery lottery = Drawings(41);
  // Stored out of order on purpose, so that the first line of the picture proves the sorting.
  lottery.drawings[0].second = {"33", "05", "17", "41", "02", "28"};
  Rig rig;
  StartWith(rig, lottery);
  // '1' opens the report, the space goes on from the page prompt, Esc leaves the report and '7'
  // leaves the menu. A screen is kept for each key the program waits for, and the indexes of AtKey
  // count those waits from 0.
  RunStatistics(rig, {'1', ' ', kEsc, '7'});

  // Wait 0 is the menu, so wait 1 is the full first page with its prompt.
  const ui::Screen& first = AtKey(rig, 1);
  // The report frame, the centred title and the rule; 20 drawings a column from column 3, then the second
  // column from 42 beside the divider at 40; the page prompt on row 25. The first drawing's numbers are
  // listed sorted.
  EXPECT_EQ(testing_support::Picture(first, kWholeScreen), testing_support::Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                         Ohio Lottery Drawing History                         ║
╟──────────────────────────────────────┬───────────────────────────────────────╢
║ 001) 01/01/89  02 05 17 28 33 41     │ 021) 01/21/89  07 21 28 35 42 49      ║
║ 002) 01/02/89  02 09 16 23 30 37     │ 022) 01/22/89  01 08 22 29 36 43      ║
║ 003) 01/03/89  03 10 17 24 31 38     │ 023) 01/23/89  02 09 23 30 37 44      ║
║ 004) 01/04/89  04 11 18 25 32 39     │ 024) 01/24/89  03 10 24 31 38 45      ║
║ 005) 01/05/89  05 12 19 26 33 40     │ 025) 01/25/89  04 11 25 32 39 46      ║
║ 006) 01/06/89  06 13 20 27 34 41     │ 026) 01/26/89  05 12 26 33 40 47      ║
║ 007) 01/07/89  07 14 21 28 35 42     │ 027) 01/27/89  06 13 27 34 41 48      ║
║ 008) 01/08/89  08 15 22 29 36 43     │ 028) 01/28/89  07 14 28 35 42 49      ║
║ 009) 01/09/89  09 16 23 30 37 44     │ 029) 02/01/89  01 08 15 29 36 43      ║
║ 010) 01/10/89  10 17 24 31 38 45     │ 030) 02/02/89  02 09 16 30 37 44      ║
║ 011) 01/11/89  11 18 25 32 39 46     │ 031) 02/03/89  03 10 17 31 38 45      ║
║ 012) 01/12/89  12 19 26 33 40 47     │ 032) 02/04/89  04 11 18 32 39 46      ║
║ 013) 01/13/89  13 20 27 34 41 48     │ 033) 02/05/89  05 12 19 33 40 47      ║
║ 014) 01/14/89  14 21 28 35 42 49     │ 034) 02/06/89  06 13 20 34 41 48      ║
║ 015) 01/15/89  01 15 22 29 36 43     │ 035) 02/07/89  07 14 21 35 42 49      ║
║ 016) 01/16/89  02 16 23 30 37 44     │ 036) 02/08/89  01 08 15 22 36 43      ║
║ 017) 01/17/89  03 17 24 31 38 45     │ 037) 02/09/89  02 09 16 23 37 44      ║
║ 018) 01/18/89  04 18 25 32 39 46     │ 038) 02/10/89  03 10 17 24 38 45      ║
║ 019) 01/19/89  05 19 26 33 40 47     │ 039) 02/11/89  04 11 18 25 39 46      ║
║ 020) 01/20/89  06 20 27 34 41 48     │ 040) 02/12/89  05 12 19 26 40 47      ║
╚══════════════════════════════════════╧═══════════════════════════════════════╝
  Esc-Exit  F10-Print  Any other key-Continue scan                              
)"));
  // L listing and the actions of row 25, R title and key names, b frame, rule and divider.
  const testing_support::AttrLegend legend = {{'L', kListing}, {'R', kRed}, {'b', kFrame}};
  // The character picture cannot tell a wrong colour, so the same screen is compared again by
  // attribute, blanks included.
  EXPECT_EQ(testing_support::AttrPicture(first, kWholeScreen, legend), testing_support::Drawn(R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLLLLLLLLLLRRRRRRRRRRRRRRRRRRRRRRRRRRRRLLLLLLLLLLLLLLLLLLLLLLLLLb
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
LLRRRLLLLLLLRRRLLLLLLLLRRRRRRRRRRRRRLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
)"));

  // The 41st on a page of its own, the divider drawn again, the prompt of the page before gone.
  const ui::Screen& second = AtKey(rig, 2);
  // The whole screen is compared, so a line left over from the first page in either column would
  // show up.
  EXPECT_EQ(testing_support::Picture(second, kWholeScreen), testing_support::Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                         Ohio Lottery Drawing History                         ║
╟──────────────────────────────────────┬───────────────────────────────────────╢
║ 041) 02/13/89  06 13 20 27 41 48     │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
║                                      │                                       ║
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
  // The picture above already has these words; this adds their colours.
  EXPECT_TRUE(ShowsReportLegend(second));

  // Paging through and leaving with Esc must send nothing to the printer.
  EXPECT_TRUE(rig.printer.printed.empty());
}

// 20 lines fill the first column without a prompt; the 40th line prompts even as the last one, and any
// key then shows an empty page before the end.
TEST(DrawingHistory, TwentyAndFortyLines) {
  {
    // Each count gets a rig of its own, so the waits are numbered from 0 again.
    Rig rig;
    StartWith(rig, Drawings(20));
    // No key for a page prompt is in the list: with 20 drawings the first wait of the report must
    // already be its end, where Esc leaves.
    RunStatistics(rig, {'1', kEsc, '7'});
    // Reads 36 columns from column 3, the inside of the left column. Blank rows are not returned,
    // so the size is the number of drawings listed there.
    EXPECT_EQ(ColumnLines(AtKey(rig, 1), 3, 36).size(), 20u);
    EXPECT_FALSE(ShowsPagePrompt(AtKey(rig, 1)));
  }
  {
    Rig rig;
    StartWith(rig, Drawings(40));
    RunStatistics(rig, {'1', ' ', kEsc, '7'});
    EXPECT_TRUE(ShowsPagePrompt(AtKey(rig, 1)));
    EXPECT_TRUE(ColumnLines(AtKey(rig, 2), 3, 36).empty());
    // The end of the report is reached on the empty page, with its own legend in place of the
    // prompt.
    EXPECT_TRUE(ShowsReportLegend(AtKey(rig, 2)));
  }
}

// Three and four numbers keep the order they were stored in; five and seven are sorted. The cases
// stand on both sides of the boundary, so moving it by one in either direction makes one of them
// fail.
TEST(DrawingHistory, NumbersAreSortedFromPickFiveAndStoredOrderBelow) {
  struct Case {
    int count;
    std::vector<std::string> stored;
    // Each number is followed by a blank, except in the row of seven, which ends with its last
    // digit: 3 numbers take 9 characters, 7 take 20.
    std::string listed;
  };
  const Case cases[] = {
      {3, {"30", "02", "17"}, "30 02 17 "},
      {4, {"30", "02", "17", "09"}, "30 02 17 09 "},
      {5, {"30", "02", "17", "09", "41"}, "02 09 17 30 41 "},
      {7, {"30", "02", "17", "09", "41", "05", "11"}, "02 05 09 11 17 30 41"},
  };
  for (const Case& c : cases) {
    Lottery lottery;
    lottery.count = c.count;
    lottery.drawings = {{"06/01/89", c.stored}};
    Rig rig;
    StartWith(rig, lottery);
    RunStatistics(rig, {'1', kEsc, '7'});
    // The numbers start at column 18, since "001) 06/01/89  " fills 15 columns from column 3. One
    // character more than the expected text is read, so a further number printed after it would be
    // noticed. The count names the failing case.
    EXPECT_EQ(Text(AtKey(rig, 1), 18, 4, static_cast<int>(c.listed.size()) + 1), c.listed + " ") << c.count;
  }
}

TEST(DrawingHistory, HistoryModeLeavesOutTheLatestDrawings) {
  Rig rig;
  // The last argument is the number of latest drawings to hide: 5 - 3 leaves two lines.
  StartWith(rig, Drawings(5), 3);
  RunStatistics(rig, {'1', kEsc, '7'});
  // A width of 15 takes in the running number and the date and stops before the numbers, so this
  // checks only which drawings are listed.
  EXPECT_EQ(ColumnLines(AtKey(rig, 1), 3, 15), (std::vector<std::string>{"001) 01/01/89", "002) 01/02/89"}));
}

TEST(DrawingHistory, NoDrawingShowsAnEmptyListAndPrintsTheHeaderOnly) {
  Rig rig;
  StartWith(rig, Lottery{});
  // F10 returns to the menu by itself, so '7' follows without an Esc.
  RunStatistics(rig, {'1', kF10, '7'});
  EXPECT_TRUE(ColumnLines(AtKey(rig, 1), 3, 36).empty());
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  // The title is 28 characters long and centred on 42, which gives 42 - 28 / 2 = 28 blanks. The
  // form feed line closes the print even when there is no drawing.
  EXPECT_EQ(rig.printer.printed[0], PrintedLines({"", TimeDateLine(), "", std::string(28, ' ') +
                                                  "Ohio Lottery Drawing History", ""}) + "\f\r\n");
}

TEST(DrawingHistory, PrintedInFullWithCentredLines) {
  Lottery lottery;
  lottery.count = 5;
  // The later date is stored first, so the expected text also proves that printing goes by date
  // and not by stored order.
  lottery.drawings = {{"02/14/89", {"30", "02", "17", "09", "41"}}, {"02/07/89", {"01", "02", "03", "04", "05"}}};
  Rig rig;
  StartWith(rig, lottery);
  RunStatistics(rig, {'1', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  // The running number and date take 15 characters and five numbers with their blanks another 15,
  // so 42 - 15 = 27 blanks come first.
  const std::string blanks(42 - 30 / 2, ' ');  // lines of 30 characters
  EXPECT_EQ(rig.printer.printed[0], PrintedLines({"", TimeDateLine(), "",
                                                  std::string(28, ' ') + "Ohio Lottery Drawing History", "",
                                                  blanks + "001) 02/07/89  01 02 03 04 05 ",
                                                  blanks + "002) 02/14/89  02 09 17 30 41 "}) + "\f\r\n");
}

// F10 at the first page prompt prints every drawing, sorted, and goes straight back to the menu.
TEST(DrawingHistory, PrintingAtAPagePromptPrintsEveryDrawingSorted) {
  // 45 drawings leave five beyond the first page, so F10 is pressed while part of the list has not
  // been on the screen yet.
  Lottery lottery = Drawings(45);
  // Index 44 is the last drawing, one of those not yet shown. Finding it sorted in the print
  // proves both that the rest was printed and that it was sorted.
  lottery.drawings[44].second = {"33", "05", "17", "41", "02", "28"};
  Rig rig;
  StartWith(rig, lottery);
  RunStatistics(rig, {'1', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string& printed = rig.printer.printed[0];
  EXPECT_NE(printed.find("045) 02/17/89  02 05 17 28 33 41 \r\n"), std::string::npos);
  EXPECT_NE(printed.find("001) 01/01/89  "), std::string::npos);
  // Three waits for three keys: menu, page prompt, menu. An extra wait after printing would change
  // the count, and the assertion also guards the index used below.
  ASSERT_EQ(rig.terminal.atKey.size(), 3u);
  // Row 2 holds the report's title while a report is open, so its absence shows that the report
  // has been left.
  EXPECT_EQ(Text(AtKey(rig, 2), 1, 2, 80).find("Drawing History"), std::string::npos);  // the menu again
}

// 56 drawings a page, a new page opening with the form feed line and the header again.
TEST(DrawingHistory, PrintedPagesHoldFiftySixDrawings) {
  // 120 drawings need two full pages and a part of a third: 56 + 56 + 8.
  Rig rig;
  StartWith(rig, Drawings(120));
  RunStatistics(rig, {'1', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  // Starts with one entry for the first page, which has no form feed in front of it.
  std::vector<int> linesPerPage{0};
  const std::string& printed = rig.printer.printed[0];
  std::size_t at = 0;
  while (at < printed.size()) {
    // Every printed line has to end in CR LF, the last one included, because the step to the next
    // line is taken from where that pair is found.
    const std::size_t end = printed.find("\r\n", at);
    const std::string line = printed.substr(at, end - at);
    // A line holding only a form feed starts the next page. Of the others only those with ") "
    // after a running number are counted, so the header lines stay out.
    if (line == "\f") linesPerPage.push_back(0);
    else if (line.find(") ") != std::string::npos) ++linesPerPage.back();
    at = end + 2;
  }
  // The last entry is 0 because the form feed that closes the print opens a page with nothing on
  // it.
  EXPECT_EQ(linesPerPage, (std::vector<int>{56, 56, 8, 0}));
  // The search begins at the form feed, so the time and date line must come right after a page
  // break; the header of the first page cannot satisfy it.
  const std::string pageTwo = PrintedLines({"\f", "", TimeDateLine(), ""});
  EXPECT_NE(printed.find(pageTwo), std::string::npos);
}

// Numbers are padded to three digits and grow beyond that: 1 is printed as 001, 999 fills the
// width, and 1000 must appear with all four digits.
TEST(DrawingHistory, RunningNumbersTakeThreeDigitsOrMore) {
  Rig rig;
  // Three numbers a drawing are enough here, as only the running numbers matter.
  StartWith(rig, Drawings(1000, 3));
  RunStatistics(rig, {'1', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  // The date is part of the search, so the text can only come from the first drawing's line.
  EXPECT_NE(rig.printer.printed[0].find("001) 01/01/89  "), std::string::npos);
  EXPECT_NE(rig.printer.printed[0].find("999) "), std::string::npos);
  EXPECT_NE(rig.printer.printed[0].find("1000) "), std::string::npos);
}

}  // namespace
}  // namespace stats_test

namespace stats_test {
namespace {

// Dates on both sides of 2000, stored out of order: the reports take them in their real order.
TEST(DrawingHistory, AHistoryAcross2000IsListedAndCountedInDateOrder) {
  // The order shows a comparison by text or by two-digit year: either would put 01/02/00 before
  // 12/28/99.
  Lottery lottery;
  lottery.drawings = {{"01/05/00", {"05", "06", "07", "08", "09", "10"}},
                      {"12/28/99", {"01", "02", "03", "04", "05", "06"}},
                      {"01/02/00", {"01", "12", "13", "14", "15", "16"}},
                      {"12/31/99", {"01", "22", "23", "24", "25", "26"}}};
  Rig rig;
  StartWith(rig, lottery, 1);  // History Mode hides the latest, 01/05/00
  // Two reports in one run, so the waits are: menu 0, history 1, menu 2, frequency 3, menu 4.
  RunStatistics(rig, {'1', kEsc, '2', kEsc, '7'});
  // Three of the four drawings remain. Hiding the latest by date removes 01/05/00, although it is
  // stored first.
  EXPECT_EQ(ColumnLines(AtKey(rig, 1), 3, 36),
            (std::vector<std::string>{"001) 12/28/99  01 02 03 04 05 06", "002) 12/31/99  01 22 23 24 25 26",
                                      "003) 01/02/00  01 12 13 14 15 16"}));
  const ui::Screen& frequency = AtKey(rig, 3);
  // The title counts the drawings that are left, not the four that are stored.
  EXPECT_NE(frequency.rowText(2).find("For The Last 3 Drawings"), std::string::npos);
  // 01 is in all three remaining drawings, and the last of them by date is 01/02/00, not 12/31/99.
  EXPECT_EQ(Text(frequency, 11, 4, 59), "*01 has been drawn 003 times and was last drawn on 01/02/00");
  // 02 is only in the drawing of 12/28/99. The singular "time" gets an extra blank, which keeps
  // the rest of the line in the same columns.
  EXPECT_EQ(Text(frequency, 11, 5, 59), " 02 has been drawn 001 time  and was last drawn on 12/28/99");
}

}  // namespace
}  // namespace stats_test
