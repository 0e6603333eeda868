// Number frequency, Hot, Cold and Overdue numbers as a user sees and prints them.
#include <gtest/gtest.h>

#include "stats/stats_rig.h"

namespace stats_test {
namespace {

bool ShowsPagePrompt(const ui::Screen& screen) {
  return Shows(screen, 24, 25, "Any other key", kRed) && Shows(screen, 37, 25, "-Continue scan", kListing);
}

// 17 pick-6 drawings: 40-45 in the latest 7 (TallyMax 7, OverdueThreshold 5); 10 drawn 5 times, last 12
// drawings ago (overdue); 11 and 1-4 drawn 4 times, 13 ago (cold); 5-9 once, 12 ago (cold); 21-38 within
// the latest 10; 12-20, 39 and 46-49 never.
Lottery ColdAndOverdue() {
  std::vector<std::vector<int>> numbers(4, {10, 11, 1, 2, 3, 4});
  numbers.push_back({10, 5, 6, 7, 8, 9});
  for (int first : {21, 27, 33, 21, 27}) numbers.push_back({first, first + 1, first + 2, first + 3, first + 4, first + 5});
  for (int k = 0; k < 7; ++k) numbers.push_back({40, 41, 42, 43, 44, 45});
  return DailyLottery(numbers);
}

int CentredCol(const std::string& text) { return 1 + (80 - static_cast<int>(text.size())) / 2; }

std::string Centred(const std::string& line) { return std::string(42 - line.size() / 2, ' ') + line; }

std::string PrintedTitle(const std::string& title) {
  return PrintedLines({"", TimeDateLine(), "", Centred(title), ""});
}

TEST(NumberFrequency, ListsEveryNumberByTimesDrawnWithMarksOverThreePages) {
  Rig rig;
  StartWith(rig, ColdAndOverdue());
  RunStatistics(rig, {'2', ' ', ' ', kEsc, '7'});

  const ui::Screen& first = AtKey(rig, 1);
  const std::string title = "Ohio Lottery Number Frequency For The Last 17 Drawings";
  EXPECT_TRUE(Shows(first, CentredCol(title), 2, title, kRed));
  EXPECT_TRUE(Shows(first, 11, 4, "*40 has been drawn 007 times and was last drawn on 01/17/89", kListing));
  EXPECT_EQ(Text(first, 11, 10, 59), " 10 has been drawn 005 times and was last drawn on 01/05/89");
  EXPECT_EQ(Text(first, 11, 11, 59), " 01 has been drawn 004 times and was last drawn on 01/04/89");
  EXPECT_TRUE(ShowsPagePrompt(first));
  EXPECT_TRUE(Shows(first, 53, 25, "      * = Last drawing", kRed));

  const ui::Screen& second = AtKey(rig, 2);
  EXPECT_EQ(Text(second, 11, 4, 59), " 29 has been drawn 002 times and was last drawn on 01/10/89");
  EXPECT_EQ(Text(second, 11, 8, 59), " 05 has been drawn 001 time  and was last drawn on 01/05/89");

  const ui::Screen& last = AtKey(rig, 3);
  EXPECT_EQ(Text(second, 11, 19, 59), " 12 has been drawn 000 times" + std::string(31, ' '));
  EXPECT_EQ(Text(last, 11, 4, 59), " 17 has been drawn 000 times" + std::string(31, ' '));
  EXPECT_EQ(Text(last, 11, 12, 3), " 49");
  EXPECT_EQ(TrimRight(Text(last, 2, 13, 78)), "");
  EXPECT_FALSE(ShowsPagePrompt(last));
  EXPECT_TRUE(Shows(last, 53, 25, "      * = Last drawing", kRed));
}

TEST(NumberFrequency, NoVisibleDrawingListsZerosWithoutMarks) {
  Rig rig;
  Lottery lottery = DailyLottery({{1, 2, 3, 4, 5, 6}});
  lottery.highest = 10;
  StartWith(rig, lottery, 1);
  RunStatistics(rig, {'2', kF10, '7'});
  const ui::Screen& shown = AtKey(rig, 1);
  const std::string title = "Ohio Lottery Number Frequency For The Last 0 Drawings";
  EXPECT_TRUE(Shows(shown, CentredCol(title), 2, title, kRed));
  EXPECT_EQ(Text(shown, 11, 4, 59), " 01 has been drawn 000 times" + std::string(31, ' '));
  EXPECT_EQ(Text(shown, 11, 13, 3), " 10");
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  EXPECT_NE(rig.printer.printed[0].find(Centred(" 01 has been drawn 000 Times" + std::string(31, ' ')) + "\r\n"),
            std::string::npos);
}

TEST(NumberFrequency, PrintedWithTitleMarksAndClosingNote) {
  Lottery lottery;
  lottery.count = 5;
  lottery.highest = 6;
  lottery.drawings = {{"03/01/90", {"01", "02", "03", "04", "05"}}, {"03/03/90", {"01", "02", "03", "04", "06"}}};
  Rig rig;
  StartWith(rig, lottery);
  RunStatistics(rig, {'2', kF10, '7'});
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string tail = " and was last drawn on ";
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
  RunStatistics(rig, {'3', kF10, '7'});
  const ui::Screen& shown = AtKey(rig, 1);
  EXPECT_TRUE(Shows(shown, 29, 2, "Ohio Lottery Hot Numbers", kRed));
  EXPECT_TRUE(Shows(shown, 8, 4, "*40 has been drawn 07 times", kListing));
  EXPECT_EQ(Text(shown, 8, 10, 27), " 21 has been drawn 01 time ");
  EXPECT_EQ(Text(shown, 8, 23, 3), " 34");
  EXPECT_EQ(ColumnLines(shown, 47, 33),
            (std::vector<std::string>{" 35 has been drawn 01 time", " 36 has been drawn 01 time",
                                      " 37 has been drawn 01 time", " 38 has been drawn 01 time"}));
  EXPECT_TRUE(Shows(shown, 53, 25, "     * = Last drawing", kRed));
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string& printed = rig.printer.printed[0];
  const std::string hot40 = "40 has been drawn 007 Times";
  const std::string hot21 = "21 has been drawn 001 Time ";
  EXPECT_EQ(printed.find(PrintedTitle("Ohio Lottery Hot Numbers (Last Drawing: 01/17/89)") +
                         std::string(42 - hot40.size() / 2, ' ') + "*" + hot40 + "\r\n"),
            0u);
  EXPECT_NE(printed.find("\r\n" + std::string(42 - hot21.size() / 2, ' ') + " " + hot21 + "\r\n"), std::string::npos);
  EXPECT_TRUE(printed.ends_with(" 38 has been drawn 001 Time \r\n\r\n" + std::string(13, ' ') +
                                "* = last drawing\f\r\n"));
}

TEST(HotNumbers, FewerThanTenVisibleDrawingsAndNoneAtAll) {
  {
    Rig rig;
    StartWith(rig, DailyLottery({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {1, 10, 11, 12, 13, 14}}));
    RunStatistics(rig, {'3', kEsc, '7'});
    EXPECT_EQ(Text(AtKey(rig, 1), 8, 4, 27), "*01 has been drawn 03 times");
    EXPECT_EQ(ColumnLines(AtKey(rig, 1), 8, 30).size(), 14u);
  }
  {
    Rig rig;
    StartWith(rig, Lottery{});
    RunStatistics(rig, {'3', kEsc, '7'});
    EXPECT_TRUE(ColumnLines(AtKey(rig, 1), 5, 30).empty());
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
  EXPECT_EQ(left[0], "12 has not been drawn for 17 drawings");
  EXPECT_EQ(left[9], "39 has not been drawn for 17 drawings");
  EXPECT_EQ(left[14], "01 has not been drawn for 13 drawings");
  EXPECT_EQ(left[18], "11 has not been drawn for 13 drawings");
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
  EXPECT_EQ(printed.find("10 has not"), std::string::npos);
  EXPECT_TRUE(printed.ends_with(Centred("09 has not been drawn for 012 drawings") + "\r\n\f\r\n"));
}

TEST(ColdNumbers, SaysSoWhenThereAreNone) {
  Rig rig;
  StartWith(rig, DailyLottery({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}));
  RunStatistics(rig, {'4', kF10, '7'});
  const ui::Screen& shown = AtKey(rig, 1);
  EXPECT_TRUE(Shows(shown, 28, 13, "There are no cold numbers", kGreenBox));
  EXPECT_EQ(shown.at(20, 12).attr, kGreenBox);
  EXPECT_FALSE(rig.terminal.tones.empty());
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  EXPECT_EQ(rig.printer.printed[0], PrintedTitle("Ohio Lottery Cold Numbers (Last Drawing: 01/02/89)") + "\f\r\n");
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

TEST(OverdueNumbers, ListsTheOverdueWithGapsOfTwoOnScreenAndThreeOnPaper) {
  Rig rig;
  StartWith(rig, ColdAndOverdue());
  RunStatistics(rig, {'5', kF10, '7'});
  const ui::Screen& shown = AtKey(rig, 1);
  const std::string line = "10 has not been drawn for 12 Drawings and has been drawn 005 times";
  EXPECT_TRUE(Shows(shown, 1 + (80 - static_cast<int>(line.size())) / 2, 4, line, kListing));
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
    const int first = 5 * (k % 6) + 1;
    numbers.push_back({first, first + 1, first + 2, first + 3, first + 4});
  }
  for (int j = 0; j < 10; ++j) {
    std::vector<int> drawing;
    for (int i = 0; i < 5; ++i) drawing.push_back(31 + (5 * j + i) % 19);
    numbers.push_back(drawing);
  }
  return DailyLottery(numbers, 5);
}

TEST(OverdueNumbers, PausesAfterTwentyLinesAndEscOnlyGoesOn) {
  Rig rig;
  StartWith(rig, ThirtyOverdue());
  RunStatistics(rig, {'5', kEsc, kEsc, '7'});
  const ui::Screen& pause = AtKey(rig, 1);
  EXPECT_TRUE(Shows(pause, 3, 25, "Press any key to continue", kRed));
  EXPECT_EQ(Text(pause, 8, 4, 33), "01 has not been drawn for 15 Draw");
  EXPECT_EQ(Text(pause, 8, 23, 2), "20");
  const ui::Screen& rest = AtKey(rig, 2);
  EXPECT_EQ(Text(rest, 8, 4, 2), "21");
  EXPECT_EQ(Text(rest, 8, 13, 34), "30 has not been drawn for 10 Drawi");
  EXPECT_TRUE(TrimRight(Text(rest, 2, 14, 78)).empty());
  EXPECT_TRUE(Shows(rest, 3, 25, "Esc", kRed));
  EXPECT_EQ(rig.terminal.atKey.size(), 4u);
}

TEST(OverdueNumbers, SaysSoWhenThereAreNone) {
  Rig rig;
  StartWith(rig, DailyLottery({{1, 2, 3, 4, 5, 6}}));
  RunStatistics(rig, {'5', kEsc, '7'});
  EXPECT_TRUE(Shows(AtKey(rig, 1), 26, 13, "There are no overdue numbers", kGreenBox));
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

}  // namespace
}  // namespace stats_test
