// Drawing history as a user pages through it and prints it.
#include <gtest/gtest.h>

#include "stats/stats_rig.h"

namespace stats_test {
namespace {

// n pick-6 drawings, one a day; drawing k (from 0) holds k % 40 + 1 and five others.
Lottery Drawings(int n, int count = 6) {
  std::vector<std::vector<int>> numbers;
  for (int k = 0; k < n; ++k) {
    std::vector<int> drawing;
    for (int slot = 0; slot < count; ++slot) drawing.push_back((k + 7 * slot) % 49 + 1);
    numbers.push_back(drawing);
  }
  return DailyLottery(numbers, count);
}

bool ShowsPagePrompt(const ui::Screen& screen) {
  return Shows(screen, 24, 25, "Any other key", kRed) && Shows(screen, 37, 25, "-Continue scan", kListing);
}

bool ShowsReportLegend(const ui::Screen& screen) {
  return Shows(screen, 3, 25, "Esc", kRed) && Shows(screen, 6, 25, "-Exit ", kListing) &&
         Shows(screen, 13, 25, "F10", kRed) && Shows(screen, 16, 25, "-Print" + std::string(30, ' '), kListing);
}

TEST(DrawingHistory, FortyOneDrawingsFillTwoColumnsThenTheNextPage) {
  Lottery lottery = Drawings(41);
  lottery.drawings[0].second = {"33", "05", "17", "41", "02", "28"};
  Rig rig;
  StartWith(rig, lottery);
  RunStatistics(rig, {'1', ' ', kEsc, '7'});

  const ui::Screen& first = AtKey(rig, 1);
  EXPECT_TRUE(Shows(first, 27, 2, "Ohio Lottery Drawing History", kRed));
  EXPECT_TRUE(Shows(first, 3, 4, "001) 01/01/89  ", kListing));
  EXPECT_TRUE(Shows(first, 18, 4, "02 05 17 28 33 41 ", kListing));
  EXPECT_EQ(Text(first, 3, 23, 15), "020) 01/20/89  ");
  EXPECT_EQ(Text(first, 42, 4, 15), "021) 01/21/89  ");
  EXPECT_EQ(Text(first, 42, 23, 15), "040) 02/12/89  ");
  EXPECT_EQ(first.at(40, 12).ch, 179);
  EXPECT_EQ(first.at(40, 12).attr, kFrame);
  EXPECT_TRUE(ShowsPagePrompt(first));

  const ui::Screen& second = AtKey(rig, 2);
  EXPECT_EQ(ColumnLines(second, 3, 36), std::vector<std::string>{"041) 02/13/89  06 13 20 27 41 48"});
  EXPECT_TRUE(ColumnLines(second, 42, 37).empty());
  EXPECT_EQ(second.at(40, 12).ch, 179);
  EXPECT_TRUE(ShowsReportLegend(second));  // the prompt of the page before is gone

  EXPECT_TRUE(rig.printer.printed.empty());
}

// 20 lines fill the first column without a prompt; the 40th line prompts even as the last one, and any
// key then shows an empty page before the end.
TEST(DrawingHistory, TwentyAndFortyLines) {
  {
    Rig rig;
    StartWith(rig, Drawings(20));
    RunStatistics(rig, {'1', kEsc, '7'});
    EXPECT_EQ(ColumnLines(AtKey(rig, 1), 3, 36).size(), 20u);
    EXPECT_FALSE(ShowsPagePrompt(AtKey(rig, 1)));
  }
  {
    Rig rig;
    StartWith(rig, Drawings(40));
    RunStatistics(rig, {'1', ' ', kEsc, '7'});
    EXPECT_TRUE(ShowsPagePrompt(AtKey(rig, 1)));
    EXPECT_TRUE(ColumnLines(AtKey(rig, 2), 3, 36).empty());
    EXPECT_TRUE(ShowsReportLegend(AtKey(rig, 2)));
  }
}

TEST(DrawingHistory, NumbersAreSortedFromPickFiveAndStoredOrderBelow) {
  struct Case {
    int count;
    std::vector<std::string> stored;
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
    EXPECT_EQ(Text(AtKey(rig, 1), 18, 4, static_cast<int>(c.listed.size()) + 1), c.listed + " ") << c.count;
  }
}

TEST(DrawingHistory, HistoryModeLeavesOutTheLatestDrawings) {
  Rig rig;
  StartWith(rig, Drawings(5), 3);
  RunStatistics(rig, {'1', kEsc, '7'});
  EXPECT_EQ(ColumnLines(AtKey(rig, 1), 3, 15), (std::vector<std::string>{"001) 01/01/89", "002) 01/02/89"}));
}

TEST(DrawingHistory, NoDrawingShowsAnEmptyListAndPrintsTheHeaderOnly) {
  Rig rig;
  StartWith(rig, Lottery{});
  RunStatistics(rig, {'1', kF10, '7'});
  EXPECT_TRUE(ColumnLines(AtKey(rig, 1), 3, 36).empty());
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  EXPECT_EQ(rig.printer.printed[0], PrintedLines({"", TimeDateLine(), "", std::string(28, ' ') +
                                                  "Ohio Lottery Drawing History", ""}) + "\f\r\n");
}

TEST(DrawingHistory, PrintedInFullWithCentredLines) {
  Lottery lottery;
  lottery.count = 5;
  lottery.drawings = {{"02/14/89", {"30", "02", "17", "09", "41"}}, {"02/07/89", {"01", "02", "03", "04", "05"}}};
  Rig rig;
  StartWith(rig, lottery);
  RunStatistics(rig, {'1', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string blanks(42 - 30 / 2, ' ');  // lines of 30 characters
  EXPECT_EQ(rig.printer.printed[0], PrintedLines({"", TimeDateLine(), "",
                                                  std::string(28, ' ') + "Ohio Lottery Drawing History", "",
                                                  blanks + "001) 02/07/89  01 02 03 04 05 ",
                                                  blanks + "002) 02/14/89  02 09 17 30 41 "}) + "\f\r\n");
}

// F10 at the first page prompt prints every drawing, sorted, and goes straight back to the menu.
TEST(DrawingHistory, PrintingAtAPagePromptPrintsEveryDrawingSorted) {
  Lottery lottery = Drawings(45);
  lottery.drawings[44].second = {"33", "05", "17", "41", "02", "28"};
  Rig rig;
  StartWith(rig, lottery);
  RunStatistics(rig, {'1', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string& printed = rig.printer.printed[0];
  EXPECT_NE(printed.find("045) 02/17/89  02 05 17 28 33 41 \r\n"), std::string::npos);
  EXPECT_NE(printed.find("001) 01/01/89  "), std::string::npos);
  ASSERT_EQ(rig.terminal.atKey.size(), 3u);
  EXPECT_EQ(Text(AtKey(rig, 2), 1, 2, 80).find("Drawing History"), std::string::npos);  // the menu again
}

// 56 drawings a page, a new page opening with the form feed line and the header again.
TEST(DrawingHistory, PrintedPagesHoldFiftySixDrawings) {
  Rig rig;
  StartWith(rig, Drawings(120));
  RunStatistics(rig, {'1', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  std::vector<int> linesPerPage{0};
  const std::string& printed = rig.printer.printed[0];
  std::size_t at = 0;
  while (at < printed.size()) {
    const std::size_t end = printed.find("\r\n", at);
    const std::string line = printed.substr(at, end - at);
    if (line == "\f") linesPerPage.push_back(0);
    else if (line.find(") ") != std::string::npos) ++linesPerPage.back();
    at = end + 2;
  }
  EXPECT_EQ(linesPerPage, (std::vector<int>{56, 56, 8, 0}));
  const std::string pageTwo = PrintedLines({"\f", "", TimeDateLine(), ""});
  EXPECT_NE(printed.find(pageTwo), std::string::npos);
}

TEST(DrawingHistory, RunningNumbersTakeThreeDigitsOrMore) {
  Rig rig;
  StartWith(rig, Drawings(1000, 3));
  RunStatistics(rig, {'1', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  EXPECT_NE(rig.printer.printed[0].find("001) 01/01/89  "), std::string::npos);
  EXPECT_NE(rig.printer.printed[0].find("999) "), std::string::npos);
  EXPECT_NE(rig.printer.printed[0].find("1000) "), std::string::npos);
}

}  // namespace
}  // namespace stats_test
