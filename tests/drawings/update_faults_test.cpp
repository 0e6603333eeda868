// SPDX-License-Identifier: GPL-3.0-or-later
// Update Lottery Data on a failing disk: every message is shown and the data file stays sound.
#include <gtest/gtest.h>

#include <functional>

#include "drawings/update.h"
#include "drawings_rig.h"
#include "testing/faulty_file_system.h"

namespace drawings_test {
namespace {

using drawings::UpdateLotteryData;
using platform::FileOp;
using platform::FaultyFileSystem;
using platform::key::kEnd;
using platform::key::kEsc;
using platform::key::kTab;

const std::uint8_t kKeyName = Attr(platform::kRed, platform::kLightGrey);
const std::vector<std::string> kNumbers = {"01", "02", "03", "04", "05", "06"};

// The first record is the header, so counting starts at 1 and a file of the header alone gives 0.
// The count comes from the status of each record, which makes it independent of what the program
// believes.
int InUseRecords(const std::vector<std::uint8_t>& bytes) {
  int inUse = 0;
  for (std::size_t n = 1; n * store::kRecordSize < bytes.size(); ++n) {
    if (store::RecordStatus(testing_support::RecordAt(bytes, static_cast<int>(n))) == store::kStatusInUse) ++inUse;
  }
  return inUse;
}

// The count on screen, in memory and in the file agree.
void ExpectCountMatchesFile(const Rig& rig, const std::string& what) {
  const int onFile = InUseRecords(ReadFileBytes("OHIO.DAT"));
  EXPECT_EQ(rig.program.lottery.drawingCount, onFile) << what;
  // The last screen kept is the one at the final key, so the StatusLine is read after the update
  // has done its work.
  EXPECT_TRUE(Shows(rig.terminal.atKey.back(), 3, 25, std::to_string(onFile) + " Drawings on file", kKeyName)) << what;
}

void StartWithOhio(Rig& rig, const std::vector<store::RecordImage>& records) {
  WriteLotteryFile("OHIO", 6, records);
  StartWith(rig, "Ohio");
  rig.terminal.keepScreensAtKeys = true;
}

// Update takes the file's lock, then opens the file a second time and closes it again to see that no other
// program put a new file in its place meanwhile; the data file's own close comes after that one.
constexpr int kProbeCloses = 1;

// The first pair of lines is looked for at rows 20 and 21 after a failed write, the second at rows
// 17 and 18 when the header has to be written again.
const char* kWriteError1 = "There was an error writing to the";
const char* kWriteError2 = "data file. Some data may be lost.";
const char* kRetry1 = "There was an error writing";
const char* kRetry2 = "to the lottery data file.";

struct FaultCase {
  const char* what;
  // This is called after the lottery has been loaded, so that the writes and bytes let through are
  // counted from the start of the update.
  std::function<void(FaultyFileSystem&)> arm;
  bool writeErrorThenRetry;  // the header write failed once and was retried
  std::vector<std::uint8_t> expected;
};

// Of the case, just writeErrorThenRetry is read, so a caller may leave the rest empty. The number
// of spaces must match the boxes shown: with one too few, Esc would be taken as the answer to a
// box.
void AddOneDrawing(Rig& rig, const FaultCase& c) {
  rig.terminal.keys({'1'});
  TypeDrawing(rig, "5", "7", "89", {"1", "2", "3", "4", "5", "6"});
  rig.terminal.keys({' '});                                  // the write error
  if (c.writeErrorThenRetry) rig.terminal.keys({' ', ' '});  // the retry box, then "Drawing added"
  rig.terminal.keys({kEsc, '4'});
}

TEST(UpdateFaults, AddOnAFailingDiskLeavesASoundFileAndAMatchingCount) {
  const store::RecordImage added = InUseImage("05/07/89", kNumbers);
  const std::vector<std::uint8_t> untouched = LotteryBytes("OHIO", 6, {});
  // The new record was written as a free one, then storing the drawing in it failed.
  const std::vector<std::uint8_t> reserved = LotteryBytes("OHIO", 6, {FreeImage(0)}, 1);
  const std::vector<std::uint8_t> stored = LotteryBytes("OHIO", 6, {added});
  // An add to a file with no free record writes four times: a free record that grows the file, the
  // header, the drawing, and the header again. failAfter lets the given number of writes pass and
  // fails the next, so 0 and 2 hit the record while 1 and 3 hit the header. A failed record write
  // ends the add; a failed header write is tried again and the drawing is stored.
  const std::vector<FaultCase> cases = {
      {"growing the file fails", [](FaultyFileSystem& f) { f.failAfter(FileOp::Write, 0); }, false, untouched},
      {"disk full at once", [](FaultyFileSystem& f) { f.diskFullAfter(0); }, false, untouched},
      {"storing the drawing fails", [](FaultyFileSystem& f) { f.failAfter(FileOp::Write, 2); }, false, reserved},
      {"disk full a byte short of the new record",
       [](FaultyFileSystem& f) { f.diskFullAfter(store::kRecordSize - 1); }, false, untouched},
      {"header after growing fails once", [](FaultyFileSystem& f) { f.failAfter(FileOp::Write, 1); }, true, stored},
      {"header after storing fails once", [](FaultyFileSystem& f) { f.failAfter(FileOp::Write, 3); }, true, stored},
  };
  for (const FaultCase& c : cases) {
    Rig rig;
    StartWithOhio(rig, {});
    c.arm(rig.files);
    AddOneDrawing(rig, c);
    UpdateLotteryData(rig.program);
    // The whole file is compared, so a new record cut one byte short must leave no tail behind.
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), c.expected) << c.what;
    ExpectCountMatchesFile(rig, c.what);
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << c.what;

    // FirstKeyShowing gives -1 when the text never came up, which is no index for ScreenAtKey, so
    // the test stops here in that case.
    const int message = FirstKeyShowing(rig, 22, 20, kWriteError1);
    ASSERT_GE(message, 0) << c.what;
    EXPECT_EQ(TextAt(ScreenAtKey(rig, static_cast<std::size_t>(message)), 22, 21, 33), kWriteError2) << c.what;
    // The retry box and the message that the drawing was added belong to the same cases, those of
    // the header; a failed record write ends with neither.
    EXPECT_EQ(EverShown(rig, 22, 17, kRetry1) && EverShown(rig, 22, 18, kRetry2), c.writeErrorThenRetry) << c.what;
    EXPECT_EQ(EverShown(rig, 20, 20, "Drawing added - press any key to continue"), c.writeErrorThenRetry) << c.what;
  }
}

// Storing the drawing and rewriting the header overwrite what the file already holds: no new space.
TEST(UpdateFaults, ADiskWithRoomForJustTheNewRecordTakesTheDrawing) {
  Rig rig;
  StartWithOhio(rig, {});
  rig.files.diskFullAfter(store::kRecordSize);
  AddOneDrawing(rig, {"", {}, false, {}});  // its first space answers "Drawing added"
  UpdateLotteryData(rig.program);
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), LotteryBytes("OHIO", 6, {InUseImage("05/07/89", kNumbers)}));
  ExpectCountMatchesFile(rig, "room for one record");
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  EXPECT_FALSE(EverShown(rig, 22, 20, kWriteError1));
  EXPECT_TRUE(EverShown(rig, 20, 20, "Drawing added - press any key to continue"));
}

TEST(UpdateFaults, AfterAFailedAddTheReservedRecordIsUsedByTheNextOne) {
  Rig rig;
  StartWithOhio(rig, {});
  rig.files.failAfter(FileOp::Write, 2);
  AddOneDrawing(rig, {"", {}, false, {}});
  UpdateLotteryData(rig.program);
  // The free list holds record 1 alone: the header points to it and its link of 0 ends the list.
  // The second half starts from this state, so the test stops if it was not reached.
  ASSERT_EQ(ReadFileBytes("OHIO.DAT"), LotteryBytes("OHIO", 6, {FreeImage(0)}, 1));

  rig.terminal.keys({'1'});
  TypeDrawing(rig, "5", "14", "89", {"1", "2", "3", "4", "5", "6"});
  rig.terminal.keys({' ', kEsc, '4'});
  UpdateLotteryData(rig.program);
  // The file still holds one record and its free list is empty, so the second add took the
  // reserved record instead of growing the file.
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), LotteryBytes("OHIO", 6, {InUseImage("05/14/89", kNumbers)}));
  ExpectCountMatchesFile(rig, "second add");
  EXPECT_EQ(rig.program.lottery.latest.date, "05/14/89");
}

TEST(UpdateFaults, DeleteOnAFailingDiskFreesTheRecordOrLeavesIt) {
  const std::vector<store::RecordImage> drawings = {InUseImage("01/03/89", kNumbers), InUseImage("01/10/89", kNumbers)};
  // A deleted record keeps its date and numbers; just its status and link change. The link is 0
  // because no other record was free, and the header's free list then starts at record 2.
  store::RecordImage freed = drawings[1];
  store::SetRecordStatus(freed, store::kStatusFree);
  store::SetRecordLink(freed, 0);
  const std::vector<std::uint8_t> untouched = LotteryBytes("OHIO", 6, drawings);
  const std::vector<std::uint8_t> deleted = LotteryBytes("OHIO", 6, {drawings[0], freed}, 2);
  // A delete writes the record first and the header second, so letting 0 writes pass fails the
  // freeing and letting 1 pass fails the header.
  const std::vector<FaultCase> cases = {
      {"freeing fails", [](FaultyFileSystem& f) { f.failAfter(FileOp::Write, 0); }, false, untouched},
      {"header fails once", [](FaultyFileSystem& f) { f.failAfter(FileOp::Write, 1); }, true, deleted},
  };
  for (const FaultCase& c : cases) {
    Rig rig;
    StartWithOhio(rig, drawings);
    c.arm(rig.files);
    rig.terminal.keys({'3'});
    TypeDate(rig, "1", "10", "89");
    rig.terminal.keys({'y', ' '});
    if (c.writeErrorThenRetry) rig.terminal.keys({' ', ' '});  // the retry box, then "Drawing Deleted"
    rig.terminal.keys({kEsc, '4'});
    UpdateLotteryData(rig.program);
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), c.expected) << c.what;
    ExpectCountMatchesFile(rig, c.what);
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << c.what;
    EXPECT_TRUE(EverShown(rig, 22, 21, kWriteError2)) << c.what;
    EXPECT_EQ(EverShown(rig, 19, 20, "Drawing Deleted - Press any key to continue"), c.writeErrorThenRetry) << c.what;
    // If freeing fails, 01/10/89 is still the latest drawing; once it is deleted, the latest falls
    // back to 01/03/89.
    EXPECT_EQ(rig.program.lottery.latest.date, c.writeErrorThenRetry ? "01/03/89" : "01/10/89") << c.what;
  }
}

// Freeing a record and rewriting the header write over existing bytes: a full disk does not stop it.
TEST(UpdateFaults, DeleteOnAFullDiskNeedsNoSpace) {
  const std::vector<store::RecordImage> drawings = {InUseImage("01/03/89", kNumbers), InUseImage("01/10/89", kNumbers)};
  store::RecordImage freed = drawings[1];
  store::SetRecordStatus(freed, store::kStatusFree);
  store::SetRecordLink(freed, 0);
  Rig rig;
  StartWithOhio(rig, drawings);
  rig.files.diskFullAfter(0);
  rig.terminal.keys({'3'});
  TypeDate(rig, "1", "10", "89");
  // The y confirms the delete and the single space answers "Drawing Deleted"; an error box would
  // need a further key.
  rig.terminal.keys({'y', ' ', kEsc, '4'});
  UpdateLotteryData(rig.program);
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), LotteryBytes("OHIO", 6, {drawings[0], freed}, 2));
  ExpectCountMatchesFile(rig, "full disk");
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  EXPECT_FALSE(EverShown(rig, 22, 21, kWriteError2));
  EXPECT_TRUE(EverShown(rig, 19, 20, "Drawing Deleted - Press any key to continue"));
  EXPECT_EQ(rig.program.lottery.latest.date, "01/03/89");
}

TEST(UpdateFaults, FailingCloseIsReportedAndTheProgramGoesOn) {
  Rig rig;
  StartWithOhio(rig, {InUseImage("01/03/89", kNumbers)});
  // One close passes, that of the second look at the file, and the next one fails, which is the
  // data file's own. The fault is set after StartWithOhio because loading closes the file too and
  // would use up the count.
  rig.files.failAfter(FileOp::Close, kProbeCloses);
  rig.terminal.keys({'4', ' '});
  UpdateLotteryData(rig.program);
  const ui::Screen& box = rig.terminal.atKey.back();
  EXPECT_TRUE(Shows(box, 22, 20, "There was an error closing the data", kGreenBox));
  EXPECT_TRUE(Shows(box, 22, 21, "file. Some data will be lost.", kGreenBox));
  EXPECT_TRUE(Shows(box, 22, 22, "Press any key to return to menu...", kGreenBox));
  // A close that fails still leaves the file marked as closed.
  EXPECT_FALSE(rig.program.data.file.isOpen());
  EXPECT_TRUE(rig.shows(3, 25, "1 Drawings on file", kKeyName));
  // The one pop-up left is the row StartWith opened for the StatusLine, so the menu and the error
  // box have been taken down.
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

TEST(UpdateFaults, FailingCloseAfterAnAddKeepsTheDrawingOnFile) {
  Rig rig;
  StartWithOhio(rig, {InUseImage("01/03/89", kNumbers)});
  rig.files.failAfter(FileOp::Close, kProbeCloses);
  rig.terminal.keys({'1'});
  TypeDrawing(rig, "1", "10", "89", {"11", "12", "13", "14", "15", "16"});
  // The last space answers the box about the close, which comes after 4 has left the menu.
  rig.terminal.keys({' ', kEsc, '4', ' '});
  UpdateLotteryData(rig.program);
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  EXPECT_TRUE(Shows(rig.terminal.atKey.back(), 22, 20, "There was an error closing the data", kGreenBox));
  // The drawing was written before the close, so the failure of the close takes nothing from the
  // file.
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"),
            LotteryBytes("OHIO", 6, {InUseImage("01/03/89", kNumbers),
                                     InUseImage("01/10/89", {"11", "12", "13", "14", "15", "16"})}));
  EXPECT_EQ(rig.program.lottery.drawingCount, 2);
  EXPECT_TRUE(rig.shows(3, 25, "2 Drawings on file", kKeyName));
  EXPECT_FALSE(rig.program.data.file.isOpen());
}

TEST(UpdateFaults, FileClosedAfterAFailedCorrectionIsClosedOnce) {
  Rig rig;
  StartWithOhio(rig, {InUseImage("01/03/89", kNumbers)});
  rig.files.failAfter(FileOp::Write);
  rig.files.failAfter(FileOp::Close, kProbeCloses);
  rig.terminal.keys({'2'});
  TypeDate(rig, "1", "3", "89");
  // End accepts the drawing unchanged and its write fails. Neither Esc nor 4 is queued, because
  // Update then closes the file and returns without going back to its menu; the last space answers
  // the box about that close.
  rig.terminal.keys({kEnd, ' ', ' ', ' '});
  UpdateLotteryData(rig.program);
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  EXPECT_TRUE(Shows(rig.terminal.atKey.back(), 22, 20, "There was an error closing the data", kGreenBox));
  // The start-up load's close, the lock's second look, then Modify's.
  EXPECT_EQ(rig.files.callsOf(FileOp::Close), 2 + kProbeCloses);
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), LotteryBytes("OHIO", 6, {InUseImage("01/03/89", kNumbers)}));
}

}  // namespace
}  // namespace drawings_test
