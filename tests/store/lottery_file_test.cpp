// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/file_messages.h"
#include "store_test_support.h"

namespace {

using store_tests::StoreTest;
using testing_support::FileImage;
using testing_support::FreeImage;
using testing_support::InUseImage;
using testing_support::PickSixHeader;
using testing_support::ReadFileBytes;
using testing_support::RecordAt;
using testing_support::WriteFileBytes;
using testing_support::WriteLottery;
using Bytes = std::vector<std::uint8_t>;

using store_tests::kDrawingA;
using store_tests::kDrawingB;
// These three and the two shared drawings have contents of their own, so comparing whole files
// shows which drawing went into which record.
const store::RecordImage kDrawingC = InUseImage("07/11/89", {"11", "12", "13", "14", "15", "16"});
const store::RecordImage kDrawingD = InUseImage("07/15/89", {"21", "22", "23", "24", "25", "26"});
const store::RecordImage kDrawingE = InUseImage("07/18/89", {"31", "32", "33", "34", "35", "36"});

// What a deleted drawing looks like in the file: status and link change, date and numbers stay.
// The image comes in by value, so the caller's constant is left as it was.
store::RecordImage Freed(store::RecordImage image, std::int16_t link) {
  store::SetRecordStatus(image, store::kStatusFree);
  store::SetRecordLink(image, link);
  return image;
}

// `recordCount` includes the header, so a file with two drawings has 3; `freeHead` is 0 when no
// record is free.
store::RecordImage HeaderImage(int recordCount, int freeHead) {
  return store::EncodeHeader(PickSixHeader(recordCount, freeHead));
}

// --- Creating and opening -----------------------------------------------------------------------------

TEST_F(StoreTest, NewFileIsOneHeaderRecordOf33Bytes) {
  ASSERT_TRUE(store::CreateLotteryFile(messages(), data(), "OHIO", config()));
  // Spelt out byte by byte instead of going through EncodeHeader(), since an error in the encoding
  // would then appear on both sides and cancel out.
  const Bytes expected = {0, 0, 0, 1, 0, 4, 'O', 'H', 'I', 'O', 0, 0, 0, 0, 49, 1, 6,
                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), expected);
  // Creating does not leave the file open; whoever wants to add drawings has to open it
  // afterwards.
  EXPECT_FALSE(data().file.isOpen());
  EXPECT_TRUE(rig.terminal.tones.empty());
}

TEST_F(StoreTest, CreateFailureShowsItsMessage) {
  rig.files.failAfter(platform::FileOp::Create);
  Answer(1);
  EXPECT_FALSE(store::CreateLotteryFile(messages(), data(), "OHIO", config()));
  ASSERT_EQ(BoxesShown(), 1u);
  EXPECT_EQ(Message(0), store_tests::kCreateError);
  EXPECT_FALSE(rig.terminal.tones.empty());
  EXPECT_FALSE(data().file.isOpen());
}

TEST(OpenLotteryFile, MatchesTheNameWithoutRegardToCase) {
  for (const std::string name : {"ohio.dat", "OHIO.DAT", "Ohio.dat"}) {
    testing_support::PlatformRig rig;
    frame::FileMessages messages(rig.console);
    store::LotteryFile data(rig.files);
    WriteLottery(name, {kDrawingA});
    // The open fills in the three zeros from the file's header; the name is what the file is
    // looked up by, and it is unchanged afterwards.
    store::LotteryConfig config{"Ohio", 0, 0, 0};
    ASSERT_TRUE(store::OpenLotteryFile(messages, data, config)) << name;
    EXPECT_EQ(config.highest, 49) << name;
    EXPECT_EQ(config.lowest, 1) << name;
    EXPECT_EQ(config.count, 6) << name;
    EXPECT_EQ(config.name, "Ohio");
    EXPECT_EQ(data.header.recordCount, 2) << name;
    EXPECT_TRUE(store::CloseLotteryFile(data));
  }
}

TEST_F(StoreTest, OpenFailuresShowTheirMessageAndLeaveTheFileClosed) {
  Answer(1);
  EXPECT_FALSE(Open());  // no file yet
  EXPECT_EQ(Message(0), store_tests::kOpenError);
  // The handle state is checked for both failures, because the second one comes when the file has
  // already been opened and must be closed again.
  EXPECT_FALSE(data().file.isOpen());

  WriteLottery("OHIO.DAT", {kDrawingA});
  // The file exists this time, and the first read of it, the header's, fails.
  rig.files.failAfter(platform::FileOp::Read);
  Answer(1);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Message(1), store_tests::kReadError);
  EXPECT_FALSE(data().file.isOpen());
}

TEST_F(StoreTest, CloseReportsAnErrorWithoutAMessage) {
  WriteLottery("OHIO.DAT", {});
  ASSERT_TRUE(Open());
  rig.files.failAfter(platform::FileOp::Close);
  // The error comes back as the result alone; telling the user is left to the caller.
  EXPECT_FALSE(store::CloseLotteryFile(data()));
  EXPECT_EQ(BoxesShown(), 0u);
}

// --- The FreeList ---------------------------------------------------------------------------------------

TEST_F(StoreTest, FirstDrawingGrowsTheFileTo66Bytes) {
  ASSERT_TRUE(store::CreateLotteryFile(messages(), data(), "OHIO", config()));
  ASSERT_TRUE(Open());
  EXPECT_EQ(Add(kDrawingA), 1);
  EXPECT_TRUE(store::CloseLotteryFile(data()));
  EXPECT_EQ(FileBytes(), FileImage(HeaderImage(2, 0), {kDrawingA}));
  // Record 1 starts at byte 33, and its status is the byte at offset 2 within it.
  EXPECT_EQ(FileBytes()[33 + 2], store::kStatusInUse);
}

TEST_F(StoreTest, DeleteThenAddReusesTheRecord) {
  WriteLottery("OHIO.DAT", {kDrawingA, kDrawingB});
  ASSERT_TRUE(Open());
  // Deleting puts the record at the front of the FreeList: record 1 takes over the old head, 0, as
  // its link, and the header's head becomes 1. The record count stays 3, since the file does not
  // shrink.
  ASSERT_TRUE(store::FreeRecord(messages(), data(), 1));
  EXPECT_EQ(FileBytes(), FileImage(HeaderImage(3, 1), {Freed(kDrawingA, 0), kDrawingB}));

  // Adding takes the head, record 1, and moves the head on to that record's link, 0, which empties
  // the list again.
  EXPECT_EQ(Add(kDrawingC), 1);
  EXPECT_EQ(FileBytes(), FileImage(HeaderImage(3, 0), {kDrawingC, kDrawingB}));
}

TEST_F(StoreTest, TwoDeletesThenTwoAddsReuseInReverseOrder) {
  WriteLottery("OHIO.DAT", {kDrawingA, kDrawingB, kDrawingC});
  ASSERT_TRUE(Open());
  ASSERT_TRUE(store::FreeRecord(messages(), data(), 1));
  ASSERT_TRUE(store::FreeRecord(messages(), data(), 3));
  // The FreeList works as a stack: record 3 was freed last, so it is the head and links to 1. The
  // two adds below therefore fill 3 first and then 1.
  EXPECT_EQ(FileBytes(), FileImage(HeaderImage(4, 3), {Freed(kDrawingA, 0), kDrawingB, Freed(kDrawingC, 1)}));

  EXPECT_EQ(Add(kDrawingD), 3);
  EXPECT_EQ(Add(kDrawingE), 1);
  EXPECT_EQ(FileBytes(), FileImage(HeaderImage(4, 0), {kDrawingE, kDrawingB, kDrawingD}));
}

TEST_F(StoreTest, AddWithAnEmptyFreeListAppendsAtTheRecordCount) {
  WriteLottery("OHIO.DAT", {kDrawingA});
  ASSERT_TRUE(Open());
  int number = 0;
  // With nothing free, the reserve appends a free record at number 2, the old record count, and
  // makes it the head. The drawing is not written yet; TakeFreeRecord() does that, so a reserve
  // that is not followed up leaves a free record behind and no damage.
  ASSERT_TRUE(store::ReserveRecord(messages(), data(), number));
  EXPECT_EQ(number, 2);
  EXPECT_EQ(FileBytes(), FileImage(HeaderImage(3, 2), {kDrawingA, FreeImage(0)}));
  // A second reserve keeps the same record.
  ASSERT_TRUE(store::ReserveRecord(messages(), data(), number));
  EXPECT_EQ(number, 2);
  EXPECT_EQ(FileBytes().size(), 3u * 33u);
}

TEST_F(StoreTest, AppendRecordWritesAnInUseRecordAtTheEnd) {
  WriteLottery("OHIO.DAT", {kDrawingA});
  ASSERT_TRUE(Open());
  store::RecordImage image = kDrawingB;
  // Takes the in-use status away to show that AppendRecord() sets it itself: the file is expected
  // to hold kDrawingB with its status restored.
  store::SetRecordStatus(image, 0);
  ASSERT_TRUE(store::AppendRecord(messages(), data(), image));
  EXPECT_EQ(FileBytes(), FileImage(HeaderImage(3, 0), {kDrawingA, kDrawingB}));
}

TEST_F(StoreTest, FreeRecordRefusesWhatIsNotAnInUseDrawingWithoutAMessage) {
  const Bytes file = FileImage(HeaderImage(3, 2), {kDrawingA, FreeImage(0)});
  WriteFileBytes("OHIO.DAT", file);
  ASSERT_TRUE(Open());
  // In turn a record that is free already, the header, a negative number, the first number past
  // the count, and one far beyond it. Freeing record 2 again would link it to itself and make the
  // list loop.
  for (int number : {2, 0, -1, 3, 40}) EXPECT_FALSE(store::FreeRecord(messages(), data(), number)) << number;
  EXPECT_EQ(FileBytes(), file);
  EXPECT_EQ(data().header.freeHead, 2);
  EXPECT_EQ(BoxesShown(), 0u);
  EXPECT_TRUE(rig.terminal.tones.empty());
}

// --- Faults: the header is written only after its record --------------------------------------------

TEST_F(StoreTest, FailedRecordWriteWhileAppendingChangesNothing) {
  WriteLottery("OHIO.DAT", {kDrawingA});
  const Bytes before = FileBytes();
  ASSERT_TRUE(Open());
  // The first write of an add is the record's. With it failed, the header must not follow, and
  // neither the file nor the header in memory may count a third record.
  rig.files.failAfter(platform::FileOp::Write);
  Answer(1);
  EXPECT_EQ(Add(kDrawingB), -1);
  ASSERT_EQ(BoxesShown(), 1u);
  EXPECT_EQ(Message(0), store_tests::kWriteError);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(data().header.recordCount, 2);
  EXPECT_EQ(data().header.freeHead, 0);
}

TEST_F(StoreTest, FailedRecordWriteWhileReusingKeepsTheFreeList) {
  WriteLottery("OHIO.DAT", {kDrawingA, kDrawingB});
  ASSERT_TRUE(Open());
  ASSERT_TRUE(store::FreeRecord(messages(), data(), 2));
  // The state to compare with is the one after the delete, where record 2 is the head of the
  // FreeList.
  const Bytes afterDelete = FileBytes();
  rig.files.failAfter(platform::FileOp::Write);
  Answer(1);
  EXPECT_EQ(Add(kDrawingC), -1);
  EXPECT_EQ(Message(0), store_tests::kWriteError);
  EXPECT_EQ(FileBytes(), afterDelete);
  // Had the head moved on before the record was written, record 2 would now be on no list and the
  // next add would grow the file.
  EXPECT_EQ(data().header.freeHead, 2);
  // The next try succeeds in the same record.
  EXPECT_EQ(Add(kDrawingC), 2);
}

TEST_F(StoreTest, FailedRecordWriteWhileDeletingKeepsTheDrawing) {
  WriteLottery("OHIO.DAT", {kDrawingA});
  const Bytes before = FileBytes();
  ASSERT_TRUE(Open());
  // A delete writes the record before the header too, so a failure here leaves the drawing in use
  // and the head at 0.
  rig.files.failAfter(platform::FileOp::Write);
  Answer(1);
  EXPECT_FALSE(store::FreeRecord(messages(), data(), 1));
  EXPECT_EQ(Message(0), store_tests::kWriteError);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(data().header.freeHead, 0);
}

TEST_F(StoreTest, FailedReadsShowTheReadMessage) {
  WriteLottery("OHIO.DAT", {kDrawingA, kDrawingB});
  ASSERT_TRUE(Open());
  ASSERT_TRUE(store::FreeRecord(messages(), data(), 2));
  const Bytes before = FileBytes();
  // A delete reads the record first, to see whether it is in use; without that read nothing may be
  // written.
  rig.files.failAfter(platform::FileOp::Read);
  Answer(1);
  EXPECT_FALSE(store::FreeRecord(messages(), data(), 1));
  EXPECT_EQ(Message(0), store_tests::kReadError);

  // An add that reuses a record has to read it for its link, the next head. If that fails, the add
  // gives up before writing.
  rig.files.failAfter(platform::FileOp::Read);
  Answer(1);
  EXPECT_EQ(Add(kDrawingC), -1);
  EXPECT_EQ(Message(1), store_tests::kReadError);
  EXPECT_EQ(FileBytes(), before);

  store::RecordImage image{};
  // A mark in the buffer that a partly done read would be likely to wipe out.
  image[5] = 77;
  // A position that cannot be reached counts as a failed read and gets the same message.
  rig.files.failAfter(platform::FileOp::Seek);
  Answer(1);
  EXPECT_FALSE(store::ReadRecord(messages(), data(), 1, image));
  EXPECT_EQ(Message(2), store_tests::kReadError);
  EXPECT_EQ(image[5], 77);  // the buffer keeps what it held
}

TEST_F(StoreTest, HeaderWriteRetriesWithItsBoxUntilItSucceeds) {
  WriteLottery("OHIO.DAT", {kDrawingA});
  ASSERT_TRUE(Open());
  // The record is in the file at this point but not yet counted. Giving up now would lose the
  // drawing, so the header write is tried again, after one box for the error and one for the
  // retry.
  rig.files.failAfter(platform::FileOp::Write, 1);  // the record is written, the header is not
  Answer(2);
  EXPECT_EQ(Add(kDrawingB), 2);
  ASSERT_EQ(BoxesShown(), 2u);
  EXPECT_EQ(Message(0), store_tests::kWriteError);
  EXPECT_EQ(store_tests::ErrorBoxLines(rig.terminal.atKey[1]), store_tests::kHeaderRetry);
  EXPECT_EQ(FileBytes(), FileImage(HeaderImage(3, 0), {kDrawingA, kDrawingB}));
}

TEST_F(StoreTest, HeaderWriteOffersNoWayToGiveUp) {
  WriteLottery("OHIO.DAT", {kDrawingA});
  ASSERT_TRUE(Open());
  // Every write fails from here on, so the retry loop cannot end by success.
  rig.files.failAfter(platform::FileOp::Write, 0, true);
  Answer(6);  // Esc is no way out either
  rig.terminal.keys({platform::key::kEsc});
  // Six answers and one Esc serve seven boxes; the eighth finds no key left, and the exception of
  // the scripted terminal is what ends the loop.
  EXPECT_THROW(store::WriteHeader(messages(), data()), platform::ScriptExhausted);
  ASSERT_EQ(BoxesShown(), 8u);
  // The boxes alternate: the error at even places, the retry at odd ones, four rounds in all. The
  // Esc answered the seventh box, and the eighth still came up.
  for (std::size_t i = 0; i < 8; i += 2) EXPECT_EQ(Message(i), store_tests::kWriteError) << i;
  for (std::size_t i = 1; i < 8; i += 2) {
    EXPECT_EQ(store_tests::ErrorBoxLines(rig.terminal.atKey[i]), store_tests::kHeaderRetry) << i;
  }
}

// --- Full file --------------------------------------------------------------------------------------

TEST_F(StoreTest, FullFileRefusesAnotherDrawingAndWritesNothing) {
  // The header takes one of the kMaxRecords places, so this many drawings fill the file.
  std::vector<store::RecordImage> drawings(store::kMaxRecords - 1, kDrawingA);
  WriteLottery("OHIO.DAT", drawings);
  const Bytes before = FileBytes();
  ASSERT_TRUE(Open());
  // Counted after the open, so that the comparison below covers the two refused adds and nothing
  // else.
  const int writesBefore = rig.files.callsOf(platform::FileOp::Write);
  Answer(2);
  EXPECT_EQ(Add(kDrawingB), -1);
  store::RecordImage image = kDrawingB;
  // AppendRecord() does not go through the reserve, so it needs the limit as well.
  EXPECT_FALSE(store::AppendRecord(messages(), data(), image));
  ASSERT_EQ(BoxesShown(), 2u);
  EXPECT_EQ(Message(0), store_tests::kFileFull);
  EXPECT_EQ(Message(1), store_tests::kFileFull);
  EXPECT_EQ(rig.files.callsOf(platform::FileOp::Write), writesBefore);
  EXPECT_EQ(data().header.recordCount, store::kMaxRecords);
  EXPECT_EQ(FileBytes(), before);

  // A deleted drawing makes room again.
  ASSERT_TRUE(store::FreeRecord(messages(), data(), 5));
  EXPECT_EQ(Add(kDrawingB), 5);
}

// --- Search by date ---------------------------------------------------------------------------------

TEST_F(StoreTest, FindDrawingByDateGivesTheFirstInUseMatchInFileOrder) {
  // Deleted, but with its date still in the record, and placed in front of the real matches. A
  // search that compared dates without looking at the status would stop here, at record 1.
  const store::RecordImage freedSameDate = Freed(InUseImage("01/02/03", {"99"}), 0);
  const store::RecordImage first = InUseImage("01/02/03", {"11"});
  const store::RecordImage second = InUseImage("01/02/03", {"22"});
  WriteLottery("OHIO.DAT", {freedSameDate, kDrawingA, first, second}, 1);
  ASSERT_TRUE(Open());

  const store::FoundDrawing found = store::FindDrawingByDate(messages(), data(), "01/02/03");
  ASSERT_TRUE(found.found);
  EXPECT_EQ(found.number, 3);
  EXPECT_EQ(found.drawing.numbers[0], "11");
  // Encoding the result again gives the stored bytes, so nothing of the drawing was lost on the
  // way.
  EXPECT_EQ(store::EncodeDrawing(found.drawing), first);

  // The whole text must match: one character short, one too many, none at all, and a date that no
  // drawing has.
  for (const std::string date : {"01/02/0", "01/02/030", "", "01/02/04"}) {
    EXPECT_FALSE(store::FindDrawingByDate(messages(), data(), date).found) << date;
  }
  EXPECT_EQ(BoxesShown(), 0u);
}

TEST_F(StoreTest, FindDrawingByDateInAHeaderOnlyFileReadsNothing) {
  WriteLottery("OHIO.DAT", {});
  ASSERT_TRUE(Open());
  const int readsBefore = rig.files.callsOf(platform::FileOp::Read);
  // The header's count of 1 already says that there are no drawings.
  EXPECT_FALSE(store::FindDrawingByDate(messages(), data(), "01/02/03").found);
  EXPECT_EQ(rig.files.callsOf(platform::FileOp::Read), readsBefore);
}

TEST_F(StoreTest, FindDrawingByDateGoesOnPastAnUnreadableRecord) {
  WriteLottery("OHIO.DAT", {InUseImage("02/02/02"), kDrawingA, InUseImage("02/02/02", {"33"})});
  ASSERT_TRUE(Open());
  // One bad byte at offset 33, the first byte of record 1. Record 1 has the wanted date, but it
  // cannot be read and gets its message; the search must then go on and give record 3.
  rig.files.unreadableBytes(store::kRecordSize, 1);  // in record 1
  Answer(1);
  const store::FoundDrawing found = store::FindDrawingByDate(messages(), data(), "02/02/02");
  ASSERT_EQ(BoxesShown(), 1u);
  EXPECT_EQ(Message(0), store_tests::kReadError);
  ASSERT_TRUE(found.found);
  EXPECT_EQ(found.number, 3);
}

TEST_F(StoreTest, FindDrawingByDateReadsTheFileInBatchesNotRecordByRecord) {
  std::vector<store::RecordImage> records(5000, kDrawingA);
  // The only match is the last record, so the search cannot stop early and has to go through all
  // 5000.
  records.back() = InUseImage("02/02/02", {"33"});
  WriteLottery("OHIO.DAT", records);
  ASSERT_TRUE(Open());
  const int readsBefore = rig.files.callsOf(platform::FileOp::Read);
  const store::FoundDrawing found = store::FindDrawingByDate(messages(), data(), "02/02/02");
  EXPECT_EQ(found.number, 5000);
  // 5000 records of 33 bytes are 165,000 bytes. Three reads at most means batches of 55,000 bytes
  // or more on average.
  EXPECT_LE(rig.files.callsOf(platform::FileOp::Read) - readsBefore, 3);
}

// --- Damaged and foreign files ----------------------------------------------------------------------

struct DamagedCase {
  const char* what;
  Bytes file;
  // Holds for opening to read and for opening to change alike. When it is false, `drawingsLoaded`
  // is not looked at.
  bool opens;
  store_tests::Lines message;  // empty: none
  int drawingsLoaded;
};

// Both values are stored in one byte, so they must lie between 0 and 255 to arrive as given.
store::RecordImage HeaderWith(int recordCount, int freeHead, int count, int highest) {
  store::HeaderRecord header = PickSixHeader(recordCount, freeHead);
  header.count = static_cast<std::uint8_t>(count);
  header.highest = static_cast<std::uint8_t>(highest);
  return store::EncodeHeader(header);
}

Bytes WithTail(Bytes bytes, std::size_t extra) {
  // Existing bytes stay and the new ones get a filler. An `extra` below 33 makes a partial record.
  bytes.resize(bytes.size() + extra, 0xEE);
  return bytes;
}

std::vector<DamagedCase> DamagedCases() {
  using namespace store_tests;
  const Bytes shortHeader(20, 0);
  // The count is held against whole records. A count of 3 needs 99 bytes; the case with the
  // partial tail has 66 + 32 = 98, one too few, and is refused. Bytes beyond the count do not
  // prevent the open, but they bring a message unless they are whole free records.
  return {
      {"empty file", {}, false, kReadError, 0},
      {"shorter than a header", shortHeader, false, kReadError, 0},
      {"record count 0", FileImage(HeaderImage(0, 0), {kDrawingA}), false, kDamagedCount, 0},
      {"negative record count", FileImage(HeaderImage(-3, 0), {kDrawingA}), false, kDamagedCount, 0},
      {"record count above the records", FileImage(HeaderImage(3, 0), {kDrawingA}), false, kDamagedCount, 0},
      {"count above in a partial tail", WithTail(FileImage(HeaderImage(3, 0), {kDrawingA}), 32), false,
       kDamagedCount, 0},
      {"eight numbers", FileImage(HeaderWith(2, 0, 8, 49), {kDrawingA}), false, kTooManyNumbers, 0},
      {"highest number 100", FileImage(HeaderWith(2, 0, 6, 100), {kDrawingA}), false, kNumbersTooHigh, 0},
      {"partial record after the count", WithTail(FileImage(HeaderImage(2, 0), {kDrawingA}), 10), true,
       kPastTheCount, 1},
      {"in-use record past the count", FileImage(HeaderImage(2, 0), {kDrawingA, kDrawingB}), true, kPastTheCount, 1},
      {"free record and a partial one past the count",
       WithTail(FileImage(HeaderImage(2, 0), {kDrawingA, FreeImage(0)}), 1), true, kPastTheCount, 1},
      // What a crash between growing the file and writing its header leaves: part of the file.
      {"free records past the count", FileImage(HeaderImage(2, 0), {kDrawingA, FreeImage(0), FreeImage(0)}), true, {},
       1},
      {"no numbers", FileImage(HeaderWith(2, 0, 0, 49), {kDrawingA}), true, {}, 1},
      {"two numbers, highest 99", FileImage(HeaderWith(2, 0, 2, 99), {kDrawingA}), true, {}, 1},
      // Readers never use the FreeList, so damage to it is nothing to tell them about.
      {"negative free-list head", FileImage(HeaderImage(2, -4), {kDrawingA}), true, {}, 1},
      {"free-list head at an in-use record", FileImage(HeaderImage(3, 1), {kDrawingA, FreeImage(0)}), true, {}, 1},
      {"free list that loops", FileImage(HeaderImage(4, 1), {FreeImage(3), kDrawingA, FreeImage(1)}), true, {}, 1},
  };
}

TEST(DamagedFiles, AreRefusedOrServedWithAMessageAndNeverChanged) {
  for (const DamagedCase& c : DamagedCases()) {
    SCOPED_TRACE(c.what);
    for (const bool toChange : {false, true}) {
      SCOPED_TRACE(toChange ? "opened to change" : "opened to read");
      testing_support::PlatformRig rig;
      frame::FileMessages messages(rig.console);
      store::LotteryFile data(rig.files);
      rig.terminal.keepScreensAtKeys = true;
      // One key more than any case needs: a box too many then shows as a wrong number of screens,
      // not as a script that ran out.
      rig.terminal.keys({platform::key::kEnter, platform::key::kEnter});
      WriteFileBytes("OHIO.DAT", c.file);
      store::LotteryConfig config{"Ohio", 0, 0, 0};

      const bool opened = toChange ? store::OpenLotteryFileToChange(messages, data, config)
                                   : store::OpenLotteryFile(messages, data, config);
      ASSERT_EQ(opened, c.opens);
      if (c.message.empty()) {
        EXPECT_TRUE(rig.terminal.atKey.empty());
      } else {
        ASSERT_EQ(rig.terminal.atKey.size(), 1u);
        EXPECT_EQ(store_tests::MessageLines(rig.terminal.atKey[0]), c.message);
      }
      if (c.opens) {
        store::DrawingTable table;
        int drawingCount = -1;
        ASSERT_TRUE(store::LoadDrawingTable(messages, rig.memory, data, table, drawingCount));
        EXPECT_EQ(drawingCount, c.drawingsLoaded);
        // The loaded drawings must also get through a sort, whatever the header around them looked
        // like.
        store::SortDrawingTable(table, store::SortOrder::Descending);
        EXPECT_TRUE(store::CloseLotteryFile(data));
      } else {
        EXPECT_FALSE(data.file.isOpen());
      }
      // Holds for opening to change too: the open may work out a better FreeList or count, but it
      // does not write it.
      EXPECT_EQ(ReadFileBytes("OHIO.DAT"), c.file);
    }
  }
}

// --- The FreeList worked out again when the file is opened to change ------------------------------

// Whether the file's FreeList, followed from its head, reaches every free record of the counted ones
// once and nothing else; `why` says what is wrong.
bool FreeListReachesEveryFreeRecord(const Bytes& bytes, std::string& why) {
  const store::HeaderRecord header = store::DecodeHeader(RecordAt(bytes, 0));
  // Checked first, because the steps below look up records by number up to the count and need them
  // all to be there. It also rules out leftovers past the count.
  if (bytes.size() != static_cast<std::size_t>(header.recordCount) * store::kRecordSize) {
    why = "record count " + std::to_string(header.recordCount) + " for " + std::to_string(bytes.size()) + " bytes";
    return false;
  }
  std::vector<bool> reached(static_cast<std::size_t>(header.recordCount), false);
  for (int number = header.freeHead; number != 0; number = store::RecordLink(RecordAt(bytes, number))) {
    // The range is tested before the number is used as an index. A record met a second time ends
    // the walk, so a list that loops cannot keep it going for ever.
    if (number < 0 || number >= header.recordCount || reached[static_cast<std::size_t>(number)] ||
        store::RecordStatus(RecordAt(bytes, number)) != store::kStatusFree) {
      why = "the list reaches record " + std::to_string(number);
      return false;
    }
    reached[static_cast<std::size_t>(number)] = true;
  }
  // The walk showed that everything on the list is free; this pass looks for the opposite, free
  // records that the walk missed. It starts at 1 because record 0 is the header.
  for (int number = 1; number < header.recordCount; ++number) {
    if (store::RecordStatus(RecordAt(bytes, number)) == store::kStatusFree && !reached[static_cast<std::size_t>(number)]) {
      why = "free record " + std::to_string(number) + " is on no list";
      return false;
    }
  }
  return true;
}

struct FreeListCase {
  const char* what;
  Bytes file;
  std::vector<int> reused;  // the records the next drawings go to, in order, before the file grows
  int writesOfTheFirstAdd;  // its record, the links it puts right, its header
};

std::vector<FreeListCase> FreeListCases() {
  const store::RecordImage A = kDrawingA, B = kDrawingB;
  // With free records 2, 4 and 6 on no list, the list is worked out as 2, 4, 6. The first add
  // writes record 2, the link from 4 to 6 and the header, so 3 writes; the head in the header
  // already leads to 4. With nothing free, the add writes the appended free record and a header,
  // then the drawing and a header again, so 4.
  return {
      {"a sound list", FileImage(HeaderImage(5, 3), {FreeImage(0), A, FreeImage(1), B}), {3, 1}, 2},
      {"a delete cut short before its header: the freed record in front",
       FileImage(HeaderImage(6, 3), {FreeImage(0), A, FreeImage(1), B, FreeImage(3)}), {5, 3, 1}, 2},
      {"an add cut short before its header: the list points at the new drawing",
       FileImage(HeaderImage(7, 2), {A, B, A, FreeImage(6), B, FreeImage(0)}), {4, 6}, 2},
      {"free records on no list", FileImage(HeaderImage(7, 0), {A, FreeImage(0), A, FreeImage(0), A, FreeImage(0)}),
       {2, 4, 6}, 3},
      {"a list that loops", FileImage(HeaderImage(6, 3), {A, B, FreeImage(5), A, FreeImage(3)}), {3, 5}, 3},
      {"a list into a drawing", FileImage(HeaderImage(4, 3), {A, B, FreeImage(1)}), {3}, 2},
      {"a head past the count", FileImage(HeaderImage(3, 9), {A, FreeImage(0)}), {2}, 2},
      {"a negative link", FileImage(HeaderImage(4, 1), {FreeImage(-7), A, FreeImage(0)}), {1, 3}, 2},
      {"a head into a drawing and nothing free", FileImage(HeaderImage(3, 2), {A, B}), {}, 4},
      {"free records past the count", FileImage(HeaderImage(2, 0), {A, FreeImage(0), FreeImage(0)}), {2, 3}, 2},
  };
}

TEST(FreeListOnOpen, ReachesEveryFreeRecordAndIsWrittenWithTheNextHeader) {
  for (const FreeListCase& c : FreeListCases()) {
    SCOPED_TRACE(c.what);
    testing_support::PlatformRig rig;
    frame::FileMessages messages(rig.console);
    rig.terminal.keepScreensAtKeys = true;
    WriteFileBytes("OHIO.DAT", c.file);
    store::LotteryConfig config{"Ohio", 0, 0, 0};
    store::LotteryFile data(rig.files);
    ASSERT_TRUE(store::OpenLotteryFileToChange(messages, data, config));
    EXPECT_TRUE(rig.terminal.atKey.empty());
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), c.file);  // nothing written by the open itself

    // Taken from the file's length and not from its header, because free records past the count
    // are used before the file grows.
    const std::size_t records = c.file.size() / store::kRecordSize;
    // One round more than there are free records; the last one has to grow the file.
    for (std::size_t i = 0; i <= c.reused.size(); ++i) {
      const int writesBefore = rig.files.callsOf(platform::FileOp::Write);
      // `i` stays a single digit here, so the date keeps its MM/DD/YY form.
      store::RecordImage image = InUseImage("09/0" + std::to_string(i) + "/99");
      int number = 0;
      ASSERT_TRUE(store::ReserveRecord(messages, data, number));
      ASSERT_TRUE(store::TakeFreeRecord(messages, data, image, number));
      const Bytes now = ReadFileBytes("OHIO.DAT");
      if (i == 0) {
        // The links are put right along with the first header that is written, so only the first
        // add is held to this number of writes.
        EXPECT_EQ(rig.files.callsOf(platform::FileOp::Write) - writesBefore, c.writesOfTheFirstAdd);
      }
      if (i < c.reused.size()) {
        EXPECT_EQ(number, c.reused[i]) << "drawing " << i;
        EXPECT_EQ(now.size(), records * store::kRecordSize) << "drawing " << i;
      } else {
        // The sound list has 5 records in its file, numbers 0 to 4. After records 3 and 1 are
        // used, the third drawing becomes record 5 and the file six records long.
        EXPECT_EQ(number, static_cast<int>(records)) << "the file grows only once every free record is used";
        EXPECT_EQ(now.size(), (records + 1) * store::kRecordSize);
      }
      std::string why;
      // Checked after each add and not just at the end, since the program may stop between any two
      // of them.
      EXPECT_TRUE(FreeListReachesEveryFreeRecord(now, why)) << "after drawing " << i << ": " << why;
    }
    EXPECT_TRUE(store::CloseLotteryFile(data));
    EXPECT_TRUE(rig.terminal.atKey.empty());
  }
}

TEST_F(StoreTest, LinksThatCannotBeWrittenWaitForTheNextHeaderWrite) {
  // Records 1, 3 and 4 are free, but the head is 0 and none links to another. Opening to change
  // works out the list 1, 3, 4.
  WriteFileBytes("OHIO.DAT", FileImage(HeaderImage(5, 0), {FreeImage(0), kDrawingA, FreeImage(0), FreeImage(0)}));
  ASSERT_TRUE(Open());
  rig.files.failAfter(platform::FileOp::Write, 1);  // the drawing is stored; the first link is not written
  EXPECT_EQ(Add(kDrawingB), 1);
  std::string why;
  // The header now leads to record 3, whose link in the file is still 0, so record 4 is on no
  // list. The add itself counts as done, since its drawing is stored.
  EXPECT_FALSE(FreeListReachesEveryFreeRecord(FileBytes(), why));
  // Puts record 2 in front of 3, and the header write that goes with it brings the missing link
  // from 3 to 4. The adds that follow go to 2, 3 and 4 in that order.
  ASSERT_TRUE(store::FreeRecord(messages(), data(), 2));
  EXPECT_TRUE(FreeListReachesEveryFreeRecord(FileBytes(), why)) << why;
  EXPECT_EQ(Add(kDrawingC), 2);
  EXPECT_EQ(Add(kDrawingD), 3);
  EXPECT_EQ(Add(kDrawingE), 4);
  EXPECT_EQ(BoxesShown(), 0u);
}

TEST_F(StoreTest, RecordsPastTheCountAreOverwrittenByTheNextDrawing) {
  // A drawing was written but the header write never happened (a crash).
  const Bytes crashed = FileImage(HeaderImage(2, 0), {kDrawingA, kDrawingB});
  WriteFileBytes("OHIO.DAT", crashed);
  Answer(1);
  ASSERT_TRUE(Open());
  ASSERT_EQ(BoxesShown(), 1u);
  EXPECT_EQ(Message(0), store_tests::kPastTheCount);
  // Record 2 lies past the count of 2, which covers the header and record 1, so neither the search
  // nor the delete may treat it as a drawing.
  EXPECT_FALSE(store::FindDrawingByDate(messages(), data(), store::DrawingDate(kDrawingB)).found);
  EXPECT_FALSE(store::FreeRecord(messages(), data(), 2));  // not a drawing of this file
  EXPECT_EQ(FileBytes(), crashed);

  // The next number is taken from the count, 2, so the new drawing lands on the uncounted one and
  // its header brings the count to 3.
  EXPECT_EQ(Add(kDrawingC), 2);
  EXPECT_EQ(FileBytes(), FileImage(HeaderImage(3, 0), {kDrawingA, kDrawingC}));
  ASSERT_TRUE(store::CloseLotteryFile(data()));
  // The file is sound again: it opens without a word.
  ASSERT_TRUE(Open());
  // Still the one box from the first open.
  EXPECT_EQ(BoxesShown(), 1u);
}

TEST_F(StoreTest, APartialRecordLeftByAFailedAppendIsOverwrittenByTheNextDrawing) {
  // The disk filled up in the middle of a record: the header still counts two records.
  const Bytes torn = WithTail(FileImage(HeaderImage(2, 0), {kDrawingA}), 20);
  WriteFileBytes("OHIO.DAT", torn);
  Answer(1);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Message(0), store_tests::kPastTheCount);
  // The new record starts at byte 66 and runs to byte 98, so it covers all 20 leftover bytes and
  // the file ends where its header says.
  EXPECT_EQ(Add(kDrawingB), 2);
  EXPECT_EQ(FileBytes(), FileImage(HeaderImage(3, 0), {kDrawingA, kDrawingB}));
  EXPECT_EQ(BoxesShown(), 1u);
}

}  // namespace
