// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the program in one directory: while one changes a lottery's drawings, the other is told
// the file is in use, and no drawing of either is lost.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "drawings/update.h"
#include "drawings_rig.h"

namespace drawings_test {
namespace {

using drawings::UpdateLotteryData;
using platform::key::kEsc;

// A terminal that lets something else happen just before the program reads a chosen key.
class InterleavingTerminal : public platform::ScriptedTerminal {
 public:
  void before(int keyIndex, std::function<void()> action) {
    at_ = keyIndex;
    action_ = std::move(action);
  }
  int readKey() override {
    if (reads_++ == at_ && action_) action_();
    return platform::ScriptedTerminal::readKey();
  }

 private:
  int reads_ = 0;
  int at_ = -1;
  std::function<void()> action_;
};

// The other copy: its own terminal and its own file system, in the same directory.
struct OtherCopy {
  OtherCopy() { program.lottery.config = store::LotteryConfig{"Ohio", 49, 1, 6}; }

  InterleavingTerminal terminal;
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  platform::RecordingPrinter printer;
  platform::FixedClock clock;
  platform::StdRandom random;
  platform::LimitedMemory memory;
  platform::Platform platform{terminal, *files, printer, clock, random, memory};
  ui::Console console{terminal};
  frame::Program program{platform, console};
};

const std::vector<std::string> kNumbers = {"1", "2", "3", "4", "5", "6"};

void AddAndLeave(platform::ScriptedTerminal& terminal, const std::string& day) {
  terminal.keys({'1'});
  for (const std::string& text : {std::string("5"), day, std::string("99")}) terminal.type(text).keys({platform::key::kTab});
  for (const std::string& number : kNumbers) terminal.type(number).keys({platform::key::kTab});
  terminal.keys({platform::key::kEnd, ' ', kEsc, '4'});
}

bool EverShownOn(const std::vector<ui::Screen>& screens, int col, int row, const std::string& text) {
  for (const ui::Screen& screen : screens) {
    if (screen.text(col, row, static_cast<int>(text.size())) == text) return true;
  }
  return false;
}

TEST(TwoPrograms, WhileOneHasTheAddFormOpenTheOtherIsToldTheFileIsInUse) {
  Rig rig;
  WriteLotteryFile("OHIO", 6, {InUseImage("05/01/99", {"11", "12", "13", "14", "15", "16"})});
  StartWith(rig, "Ohio");
  rig.terminal.keepScreensAtKeys = true;
  OtherCopy other;
  other.terminal.keepScreensAtKeys = true;

  // The other copy tries Update once the first has its Add form open (its second key), and answers the box.
  other.terminal.before(1, [&] {
    rig.terminal.keys({' '});
    UpdateLotteryData(rig.program);
  });
  AddAndLeave(other.terminal, "2");
  UpdateLotteryData(other.program);

  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  ASSERT_EQ(rig.terminal.atKey.size(), 1u);
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 0), 22, 20, "The lottery data file is in use by", kGreenBox));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 0), 22, 21, "another program: try again later.", kGreenBox));
  EXPECT_TRUE(EverShownOn(other.terminal.atKey, 20, 20, "Drawing added - press any key to continue"));

  // Once the first is back in its menu, the other adds its own drawing beside it.
  AddAndLeave(rig.terminal, "3");
  UpdateLotteryData(rig.program);
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  EXPECT_TRUE(EverShown(rig, 20, 20, "Drawing added - press any key to continue"));
  std::vector<store::DrawingRecord> onFile;
  store::LotteryConfig config{"Ohio", 0, 0, 0};
  ASSERT_TRUE(store::OpenLotteryFile(rig.program.fileMessages, rig.program.data, config));
  store::ReadInUseDrawings(rig.program.fileMessages, rig.program.data, onFile);
  store::CloseLotteryFile(rig.program.data);
  std::vector<std::string> dates;
  for (const store::DrawingRecord& drawing : onFile) dates.emplace_back(store::DrawingDate(store::EncodeDrawing(drawing)));
  EXPECT_EQ(dates, (std::vector<std::string>{"05/01/99", "05/02/99", "05/03/99"}));
  EXPECT_EQ(rig.program.lottery.drawingCount, 3);
}

}  // namespace
}  // namespace drawings_test
