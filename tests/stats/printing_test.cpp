// SPDX-License-Identifier: GPL-3.0-or-later
// The print request of the reports with a printer that is off, comes on, or refuses the report; and the
// printed page frame.
#include <gtest/gtest.h>

#include "frame/report.h"
#include "stats/stats_rig.h"

namespace stats_test {
namespace {

const std::string kNotReady = "Printer not ready            ";
const std::string kNotPrinted = "Report not printed           ";

Lottery Small() { return DailyLottery({{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11}}); }

int Beeps(const Rig& rig) {
  int beeps = 0;
  for (const auto& tone : rig.terminal.tones) beeps += tone.first == 800 ? 1 : 0;
  return beeps;
}

TEST(PrintRequest, PrinterOffThenOnPrintsOnTheSecondF10) {
  PrinterRig p;
  p.start(Small());
  p.printer.readyAnswers = {false, false, true};
  p.run({'3', kF10, kEnter, kF10, kF10, '7'});

  const ui::Screen& off = AtKey(p.rig, 2);  // after the first F10
  EXPECT_TRUE(Shows(off, 24, 25, kNotReady, kAlarm));
  EXPECT_TRUE(Shows(off, 53, 25, "     * = Last drawing", kRed));
  EXPECT_TRUE(Shows(AtKey(p.rig, 4), 24, 25, kNotReady, kAlarm));  // still off: other keys are ignored
  EXPECT_EQ(Beeps(p.rig), 2);
  ASSERT_EQ(p.printer.printed.size(), 1u);
  EXPECT_NE(p.printer.printed[0].find("Ohio Lottery Hot Numbers (Last Drawing: 01/02/89)"), std::string::npos);
  EXPECT_NE(AtKey(p.rig, 5).rowText(5).find("Statistics Menu"), std::string::npos);
}

TEST(PrintRequest, EscGivesUpWithoutPrinting) {
  PrinterRig p;
  p.start(Small());
  p.printer.readyAnswers = {false};
  p.run({'1', kF10, kEsc, '7'});
  EXPECT_TRUE(p.printer.printed.empty());
  EXPECT_EQ(p.printer.printCalls, 0);
  EXPECT_EQ(p.rig.terminal.atKey.size(), 4u);
  EXPECT_NE(AtKey(p.rig, 3).rowText(5).find("Statistics Menu"), std::string::npos);
}

// The spooler may refuse a report after the ready test passed: that is said, never taken for success.
TEST(PrintRequest, ARefusedReportIsSaidAndCanBeTriedAgain) {
  PrinterRig p;
  p.start(Small());
  p.printer.printAnswers = {false, true};
  p.run({'2', kF10, kF10, '7'});
  const ui::Screen& refused = AtKey(p.rig, 2);
  EXPECT_TRUE(Shows(refused, 24, 25, kNotPrinted, kAlarm));
  EXPECT_NE(refused.rowText(2).find("Number Frequency"), std::string::npos);  // the report stays on screen
  EXPECT_EQ(Beeps(p.rig), 1);
  EXPECT_EQ(p.printer.printCalls, 2);
  EXPECT_EQ(p.printer.printed.size(), 1u);
}

TEST(PrintRequest, FromAPagePromptTheMessageReplacesThePrompt) {
  Lottery lottery;
  for (int k = 0; k < 45; ++k) lottery.drawings.emplace_back(DayDate(k), std::vector<std::string>{"01"});
  PrinterRig p;
  p.start(lottery);
  p.printer.readyAnswers = {false, true};
  p.run({'1', kF10, kF10, '7'});
  const ui::Screen& off = AtKey(p.rig, 2);
  EXPECT_TRUE(Shows(off, 24, 25, kNotReady, kAlarm));
  EXPECT_TRUE(Shows(off, 3, 25, "Esc", kRed));
  ASSERT_EQ(p.printer.printed.size(), 1u);
  EXPECT_NE(p.printer.printed[0].find("045) "), std::string::npos);
  EXPECT_EQ(p.rig.terminal.atKey.size(), 4u);
}

TEST(PrintedPage, CentringAndPageFrame) {
  EXPECT_EQ(frame::CentringBlanks(24), std::string(30, ' '));
  EXPECT_EQ(frame::CentringBlanks(25), std::string(30, ' '));
  EXPECT_EQ(frame::CentringBlanks(71), std::string(7, ' '));
  EXPECT_EQ(frame::CentringBlanks(100), "");

  frame::PagedPrintout paper(platform::LocalTime{1990, 3, 5, 9, 5, 7, 1}, "Title", 56);
  paper.line("a");
  paper.line("b");  // the counter reaches 58: a new page
  paper.line("c");
  const std::string header = PrintedLines({"", "9:05:07 a.m." + std::string(40, ' ') + "Monday March 5, 1990", "",
                                           std::string(40, ' ') + "Title", ""});
  EXPECT_EQ(paper.finish(), header + PrintedLines({"a", "b", "\f"}) + header + PrintedLines({"c", "\f"}));
}

}  // namespace
}  // namespace stats_test

namespace stats_test {
namespace {

TEST(ReportScreen, MonochromeColours) {
  Rig rig(false);
  StartWith(rig, Small());
  rig.printer.isReady = false;
  RunStatistics(rig, {'4', kF10, kEsc, '7'});
  const ui::Screen& shown = AtKey(rig, 2);
  const std::uint8_t blackOnGrey = Attr(platform::kBlack, platform::kLightGrey);
  EXPECT_EQ(shown.at(1, 1).attr, blackOnGrey);                                   // frame
  EXPECT_TRUE(Shows(shown, 28, 2, "Ohio Lottery Cold Numbers", blackOnGrey));   // title
  EXPECT_TRUE(Shows(shown, 28, 13, "There are no cold numbers", Attr(platform::kLightGrey, platform::kBlack)));
  EXPECT_TRUE(Shows(shown, 24, 25, "Printer not ready            ", Attr(platform::kBlack + platform::kBlink, platform::kLightGrey)));
  EXPECT_TRUE(Shows(shown, 3, 25, "Esc", blackOnGrey));
  EXPECT_TRUE(rig.printer.printed.empty());
}

}  // namespace
}  // namespace stats_test

namespace stats_test {
namespace {

// A report left without close (a path that returns early, or a stack unwound) still gives back its boxes,
// its legend row and the screen under it, each once.
TEST(ReportScreen, LeftWithoutCloseGivesEverythingBack) {
  Rig rig;
  rig.console.screen.write(5, 5, "under the report", Attr(platform::kWhite, platform::kBlue));
  const ui::Screen before = rig.console.screen;
  const int depth = rig.console.popupDepth();
  {
    frame::ReportScreen report(rig.console, rig.printer, frame::ReportLayout{});
    report.open("A Title");
    report.openLegendRow();
    report.showWaitBox();
    report.showMessage("There are no cold numbers");
    EXPECT_EQ(rig.console.popupDepth(), depth + 3);
    EXPECT_EQ(rig.console.savedScreens(), 1);
  }
  EXPECT_EQ(rig.console.screen, before);
  EXPECT_EQ(rig.console.popupDepth(), depth);
  EXPECT_EQ(rig.console.savedScreens(), 0);
}

}  // namespace
}  // namespace stats_test
