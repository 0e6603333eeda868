// SPDX-License-Identifier: GPL-3.0-or-later
// Another program changes the current lottery's file while this one waits at the main menu or runs a
// function: pickwell-data replacing it whole, a second copy adding a drawing in place, a repair that
// drops drawings, a file removed or replaced by one that cannot be served.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app_rig.h"
#include "drawings/update.h"
#include "store/ticket_file.h"

namespace app_test {
namespace {

constexpr int kEnter = platform::key::kEnter;
constexpr int kEsc = platform::key::kEsc;
constexpr int kAnyKey = ' ';
int F(int n) { return platform::key::FunctionKey(n); }

const Drawing kJanuary{"01/03/89", {"01", "02", "03", "04", "05", "06", "00"}};
const Drawing kFebruary{"02/07/89", {"11", "12", "13", "14", "15", "16", "00"}};
const Drawing kMarch{"03/07/89", {"21", "22", "23", "24", "25", "26", "00"}};
const Drawing kApril{"04/04/89", {"31", "32", "33", "34", "35", "36", "00"}};
const Drawing kMay{"05/02/89", {"41", "42", "43", "44", "45", "46", "00"}};

// As pickwell-data writes: a new file renamed over the old one.
void ReplaceWhole(const std::vector<Drawing>& drawings) {
  WriteLottery("NEW.TMP", drawings);
  std::filesystem::rename("NEW.TMP", "OHIO.DAT");
}

// As a second copy writes: the same file, changed in place.
void RewriteInPlace(const std::vector<Drawing>& drawings) { WriteLottery("OHIO.DAT", drawings); }

std::vector<std::string> MessageLines(const ui::Screen& screen) {
  std::vector<std::string> lines;
  for (int row = 20; row <= 22; ++row) lines.push_back(TrimRight(screen.text(22, row, 38)));
  return lines;
}

int FirstKeyShowing(const Rig& rig, int col, int row, const std::string& text) {
  for (std::size_t i = 0; i < rig.terminal.atKey.size(); ++i) {
    if (rig.terminal.atKey[i].text(col, row, static_cast<int>(text.size())) == text) return static_cast<int>(i);
  }
  return -1;
}

struct WriterCase {
  const char* what;
  std::vector<Drawing> before;
  void (*write)(const std::vector<Drawing>&);
};

// The Winner's Circle checks the tickets against the drawing just added, and the StatusLine shows it.
TEST(OutsideChanges, ADrawingAddedWhileTheMenuWaitsIsTheOneTheWinnersCircleChecks) {
  const WriterCase cases[] = {
      {"import into a lottery with drawings", {kJanuary, kFebruary}, ReplaceWhole},
      {"import into an empty lottery", {}, ReplaceWhole},
      {"a second copy's Add", {kJanuary, kFebruary}, RewriteInPlace},
  };
  for (const WriterCase& c : cases) {
    Rig rig;
    WriteLottery("OHIO.DAT", c.before);
    testing_support::WriteFileBytes("LUCKY.TIK", store::EncodeTickets({{21, 22, 23, 24, 25, 26, 0}}));
    rig.terminal.keepScreensAtKeys = true;
    std::vector<Drawing> after = c.before;
    after.push_back(kMarch);
    rig.terminal.keys({kAnyKey}).then([&] { c.write(after); }).keys({F(5), kEnter, kEsc, kEsc});
    ASSERT_TRUE(RunUntilKeysRunOut(rig)) << c.what;

    const int listed = FirstKeyShowing(rig, 48, 25, "#'s Drawn:");
    ASSERT_GE(listed, 0) << c.what;
    const ui::Screen& list = rig.terminal.atKey[static_cast<std::size_t>(listed)];
    EXPECT_NE(list.rowText(2).find("Ohio Lottery Winner's Circle For Drawing On 03/07/89"), std::string::npos) << c.what;
    EXPECT_EQ(list.text(59, 25, 17), "21 22 23 24 25 26") << c.what;
    EXPECT_EQ(list.text(3, 4, 21), "21 22 23 24 25 26 (6)") << c.what;
    // Back at the main menu.
    EXPECT_EQ(TrimRight(rig.text(3, 25, 20)), std::to_string(after.size()) + " Drawings on file") << c.what;
    EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 03/07/89") << c.what;
    EXPECT_EQ(rig.program.lottery.currentNumbers, kMarch.numbers) << c.what;
  }
}

// The other program writes while History Mode's prompt waits; Esc there, and the main menu shows the file.
TEST(OutsideChanges, AChangeWhileAFunctionRunsShowsOnTheReturnToTheMenu) {
  Rig rig;
  WriteLottery("OHIO.DAT", {kJanuary});
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kAnyKey, F(6)}).then([] { ReplaceWhole({kJanuary, kFebruary, kMarch}); }).keys({kEsc});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  EXPECT_EQ(rig.text(3, 25, 18), "3 Drawings on file");
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 03/07/89");
  EXPECT_EQ(rig.text(63, 25, 17), "History Off      ");
}

// A second copy of the program adds a drawing through its own Update while this one waits at the menu.
TEST(OutsideChanges, ASecondCopysAddShowsAtTheNextFunction) {
  Rig rig;
  WriteLottery("OHIO.DAT", {kJanuary, kFebruary});
  rig.terminal.keepScreensAtKeys = true;

  platform::ScriptedTerminal otherTerminal;
  std::unique_ptr<platform::FileSystem> otherFiles = platform::MakePosixFileSystem();
  platform::RecordingPrinter printer;
  platform::FixedClock clock;
  platform::StdRandom random;
  platform::LimitedMemory memory;
  platform::Platform otherPlatform{otherTerminal, *otherFiles, printer, clock, random, memory};
  ui::Console otherConsole{otherTerminal};
  frame::Program other{otherPlatform, otherConsole};
  other.lottery.config = store::LotteryConfig{"Ohio", 49, 1, 6};
  otherTerminal.keys({'1'});
  for (const char* text : {"3", "7", "89", "21", "22", "23", "24", "25", "26"}) {
    otherTerminal.type(text).keys({platform::key::kTab});
  }
  otherTerminal.keys({platform::key::kEnd, ' ', kEsc, '4'});

  rig.terminal.keys({kAnyKey}).then([&] { drawings::UpdateLotteryData(other); }).keys({F(6), kEsc});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  EXPECT_EQ(otherTerminal.pendingKeys(), 0u);
  // History Mode's prompt stood over a StatusLine already redrawn.
  const int prompt = FirstKeyShowing(rig, 19, 22, "Enter the number of drawings to go back");
  ASSERT_GE(prompt, 0);
  EXPECT_EQ(rig.terminal.atKey[static_cast<std::size_t>(prompt)].text(3, 25, 18), "3 Drawings on file");
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 03/07/89");
}

struct DepthCase {
  const char* what;
  std::vector<Drawing> left;  // what a repair (or another copy's deletes) leaves
  std::string count, date, history;
  int depth;
};

TEST(OutsideChanges, HistoryModeKeepsItsDepthWhileTheFileHoldsThatManyDrawings) {
  const DepthCase cases[] = {
      {"one drawing fewer", {kJanuary, kFebruary, kMarch, kApril}, "2 Drawings on file", "Last drawing: 02/07/89",
       "History On (-2) ", 2},
      {"exactly as many as hidden", {kJanuary, kFebruary}, "0 Drawings on file", "Last drawing:         ",
       "History On (-2) ", 2},
      {"fewer than hidden", {kMarch}, "1 Drawings on file", "Last drawing: 03/07/89", "History Off      ", 0},
      {"none", {}, "0 Drawings on file", "Last drawing:         ", "History Off      ", 0},
  };
  for (const DepthCase& c : cases) {
    Rig rig;
    WriteLottery("OHIO.DAT", {kJanuary, kFebruary, kMarch, kApril, kMay});
    rig.terminal.keys({kAnyKey, F(6)}).type("2").keys({kEnter});
    rig.terminal.then([&] { ReplaceWhole(c.left); }).keys({F(6), kEsc});
    ASSERT_TRUE(RunUntilKeysRunOut(rig)) << c.what;
    EXPECT_EQ(rig.text(3, 25, static_cast<int>(c.count.size())), c.count) << c.what;
    EXPECT_EQ(rig.text(30, 25, static_cast<int>(c.date.size())), c.date) << c.what;
    EXPECT_EQ(rig.text(63, 25, static_cast<int>(c.history.size())), c.history) << c.what;
    EXPECT_EQ(rig.program.history.depth, c.depth) << c.what;
    const store::DrawingNumbers none{};
    const std::size_t visible = c.left.size() - static_cast<std::size_t>(c.depth);
    EXPECT_EQ(rig.program.lottery.currentNumbers, visible > 0 ? c.left[visible - 1].numbers : none) << c.what;
  }
}

struct LossCase {
  const char* what;
  void (*spoil)();
  std::vector<std::string> message;
};

// The messages opening the file gives at start-up; once, and the function chosen does not run on.
TEST(OutsideChanges, AFileThatVanishedOrCannotBeServedGetsItsMessageOnceAndNothingIsLoaded) {
  const LossCase cases[] = {
      {"removed", [] { std::filesystem::remove("OHIO.DAT"); },
       {"There was an error opening the", "lottery data file.", "Press any key to return to the menu..."}},
      {"a pick-8 game now", [] { WriteLottery("OHIO.DAT", {kJanuary}, 8); },
       {"This lottery draws more than 7", "numbers, which cannot be served.", "Press any key to return to the menu..."}},
  };
  for (const LossCase& c : cases) {
    Rig rig;
    WriteLottery("OHIO.DAT", {kJanuary, kFebruary});
    testing_support::WriteFileBytes("LUCKY.TIK", store::EncodeTickets({{1, 2, 3, 4, 5, 6, 0}}));
    rig.terminal.keepScreensAtKeys = true;
    rig.terminal.keys({kAnyKey}).then(c.spoil).keys({F(5), kAnyKey, F(7), kEsc});
    ASSERT_TRUE(RunUntilKeysRunOut(rig)) << c.what;
    EXPECT_EQ(MessageLines(rig.terminal.atKey.at(2)), c.message) << c.what;
    // Back at the menu with nothing loaded; the Winner's Circle did not run, and no second box came.
    EXPECT_EQ(FirstKeyShowing(rig, 48, 25, "#'s Drawn:"), -1) << c.what;
    EXPECT_EQ(rig.terminal.atKey.at(3).text(3, 25, 18), "0 Drawings on file") << c.what;
    EXPECT_EQ(TrimRight(rig.terminal.atKey.at(3).text(30, 25, 22)), "Last drawing:") << c.what;
    EXPECT_NE(rig.terminal.atKey.at(4).rowText(5).find("Lottery Configuration"), std::string::npos) << c.what;
  }
}

// One look at the file's stamp: a file nobody changed is not read again, neither on entry nor on return.
TEST(OutsideChanges, AnUnchangedFileIsNotReadAgain) {
  Rig rig;
  WriteLottery("OHIO.DAT", {kJanuary, kFebruary});
  int atStart = -1;
  rig.terminal.keys({kAnyKey}).then([&] { atStart = rig.files.callsOf(platform::FileOp::Open); });
  rig.terminal.keys({F(6), kEsc, F(8), kEsc});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  // History Mode opens the file itself; the selection left with Esc opens nothing.
  EXPECT_EQ(rig.files.callsOf(platform::FileOp::Open), atStart + 1);
  EXPECT_EQ(rig.text(3, 25, 18), "2 Drawings on file");
}

}  // namespace
}  // namespace app_test
