// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rig with the Ohio lottery (pick 6, numbers 1 to 49) as the current one, and readers for the boxes shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/file_messages.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "support/picture.h"
#include "support/platform_rig.h"
#include "support/store_files.h"
#include "platform/keys.h"

namespace store_tests {

using Lines = std::vector<std::string>;

// Two drawings in use, the first the older.
inline const store::RecordImage kDrawingA =
    testing_support::InUseImage("07/04/89", {"07", "13", "21", "34", "42", "49"});
// Shares no number with kDrawingA, so any one number tells which of the two records was read.
inline const store::RecordImage kDrawingB =
    testing_support::InUseImage("07/08/89", {"01", "02", "03", "04", "05", "06"});
using testing_support::TrimRight;

// The expected texts here are compared with what BoxLines returns, so each needs exactly three
// lines, without trailing blanks and at most 38 characters long.
inline const Lines kReadError = {"There was an error reading the", "lottery data file.",
                                 "Press any key to continue..."};
inline const Lines kWriteError = {"There was an error writing to the", "data file. Some data may be lost.",
                                  "Press any key to continue..."};
// The only one of these texts whose last line offers a retry.
inline const Lines kHeaderRetry = {"There was an error writing", "to the lottery data file.",
                                   "Press any key to retry..."};
inline const Lines kOpenError = {"There was an error opening the", "lottery data file.",
                                 "Press any key to return to the menu..."};
// Begins like kWriteError; only the second and third lines tell the two apart.
inline const Lines kCreateError = {"There was an error writing to the", "data file.",
                                   "Press any key to return to the menu..."};
// Shares its first line with kPastTheCount, but this one ends in the menu while that one lets the
// user continue.
inline const Lines kDamagedCount = {"The lottery data file is damaged:", "its record count is wrong.",
                                    "Press any key to return to the menu..."};
// Seven is the number of texts a drawing record has room for.
inline const Lines kTooManyNumbers = {"This lottery draws more than 7", "numbers, which cannot be served.",
                                      "Press any key to return to the menu..."};
// A number text in a drawing record holds two characters, hence the limit of 99.
inline const Lines kNumbersTooHigh = {"This lottery has numbers above 99,", "which cannot be served.",
                                      "Press any key to return to the menu..."};
inline const Lines kInUse = {"The lottery data file is in use by", "another program: try again later.",
                             "Press any key to return to the menu..."};
inline const Lines kPastTheCount = {"The lottery data file is damaged:", "data past its record count is ignored.",
                                    "Press any key to continue..."};
inline const Lines kFileFull = {"The lottery data file is full:", "no more drawings can be added.",
                                "Press any key to continue..."};

// The three lines at column 22 from a row: rows 20-22 for the MessageBox, 17-19 for the ErrorBox.
inline Lines BoxLines(const ui::Screen& screen, int firstRow) {
  Lines lines;
  // Reads columns 22 to 59. The width of 38 just fits the longest line, "Press any key to return
  // to the menu...", so a longer message would be cut and never match.
  for (int row = firstRow; row < firstRow + 3; ++row) lines.push_back(TrimRight(screen.text(22, row, 38)));
  return lines;
}
inline Lines MessageLines(const ui::Screen& screen) { return BoxLines(screen, 20); }
inline Lines ErrorBoxLines(const ui::Screen& screen) { return BoxLines(screen, 17); }

// Tests open the file, queue the answers to the boxes, run store calls through data() and
// messages(), then check the file's bytes and the boxes kept by the terminal. Each test gets a
// fresh fixture, so nothing carries over in these members.
class StoreTest : public ::testing::Test {
 protected:
  // BoxesShown and Message read the screens kept at key waits, so this must be on before a test
  // shows its first box.
  StoreTest() { rig.terminal.keepScreensAtKeys = true; }

  ui::Console& console() { return rig.console; }
  store::FileReports& messages() { return messages_; }
  store::LotteryFile& data() { return data_; }
  store::LotteryConfig& config() { return config_; }
  // Opens as Update does, to change the file.
  bool Open() { return store::OpenLotteryFileToChange(messages_, data_, config_); }
  // The file name is fixed here and does not follow changes a test makes through config().
  std::vector<std::uint8_t> FileBytes() { return testing_support::ReadFileBytes("OHIO.DAT"); }

  // Adds a drawing as Update does: reserve a record, then store the drawing in it. -1 when refused.
  int Add(const store::RecordImage& drawing) {
    // A copy is handed on, so shared constants such as kDrawingA stay as they are.
    store::RecordImage image = drawing;
    int number = 0;
    // Reserving comes first because it supplies the record number that TakeFreeRecord is given. A
    // refusal by either call gives the same -1, so a test tells them apart by the boxes shown.
    if (!store::ReserveRecord(messages_, data_, number)) return -1;
    if (!store::TakeFreeRecord(messages_, data_, image, number)) return -1;
    return number;
  }

  // Answers the next boxes with Enter.
  void Answer(int boxes) {
    for (int i = 0; i < boxes; ++i) rig.terminal.keys({platform::key::kEnter});
  }
  std::size_t BoxesShown() const { return rig.terminal.atKey.size(); }
  // An index with no kept screen throws from at(), which fails the test. Only the MessageBox rows
  // are read; an ErrorBox needs ErrorBoxLines.
  Lines Message(std::size_t index) const { return MessageLines(rig.terminal.atKey.at(index)); }

  // Must stay declared above messages_ and data_: members are built in this order, and those two
  // are given the rig's console and files.
  testing_support::PlatformRig rig;

 private:
  frame::FileMessages messages_{rig.console};
  store::LotteryFile data_{rig.files};
  // Name, highest number, lowest number and how many are drawn; swapping 49 and 1 would still
  // compile.
  store::LotteryConfig config_{"Ohio", 49, 1, 6};
};

}  // namespace store_tests
