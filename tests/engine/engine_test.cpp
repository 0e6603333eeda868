// SPDX-License-Identifier: GPL-3.0-or-later
// The engine on its own: the data file's problems as reasons, and the tallies over a drawing table, with no
// terminal and no screen built.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stats/summary.h"
#include "stats/tallies.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "support/store_files.h"
#include "support/temp_files.h"
#include "testing/faulty_file_system.h"
#include "testing/forwarding_file_system.h"
#include "testing/platform_doubles.h"

namespace {

using store::FileProblem;
using store::FileReason;
using testing_support::InUseImage;

// Encodes the numbers as an in-use record image and decodes them again, so the tallies see
// drawings in the form a data file would yield.
store::DrawingRecord Drawing(const std::string& date, const std::vector<std::string>& numbers) {
  return store::DecodeDrawing(InUseImage(date, numbers));
}

// Member order matters: `files` wraps `*posix` and `data` is built on `files`, so each must be
// declared after what it refers to; destruction then runs in the reverse order.
class EngineFileTest : public ::testing::Test {
 protected:
  bool Open() { return store::OpenLotteryFileToChange(reasons, data, config); }

  testing_support::TempDir dir;
  std::unique_ptr<platform::FileSystem> posix = platform::MakePosixFileSystem();
  platform::FaultyFileSystem files{*posix};
  store::ReasonList reasons;
  store::LotteryFile data{files};
  // The ranges start at zero, so a count seen after a successful open can only have come from the
  // file's header.
  store::LotteryConfig config{"Ohio", 0, 0, 0};
};

TEST_F(EngineFileTest, AFileTheProgramCannotServeAnswersItsReasonAndStaysClosed) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    FileReason reason;
  };
  const std::vector<std::uint8_t> two = testing_support::LotteryBytes("OHIO", 6, {InUseImage("01/02/03")});
  std::vector<std::uint8_t> overCounted = two;
  // Byte 3 is the low byte of the record count, and the count includes the header record. Five
  // records of 33 bytes would need 165 bytes, while header and one drawing fill 66.
  overCounted[3] = 5;  // counts five records, holds two
  store::HeaderRecord eight = testing_support::LotteryHeader("OHIO", 8, 1);
  store::HeaderRecord high = testing_support::LotteryHeader("OHIO", 6, 1);
  high.highest = 120;
  const Case cases[] = {
      {"a count beyond the file", overCounted, {FileProblem::DamagedCount, 0}},
      {"eight numbers a drawing", testing_support::FileImage(eight, {}), {FileProblem::TooManyNumbers, 0}},
      {"numbers above 99", testing_support::FileImage(high, {}), {FileProblem::NumbersTooHigh, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list belongs to the fixture and gathers reasons across calls; without clearing it, the
    // second case would still hold the first one's reason.
    reasons.reasons.clear();
    testing_support::WriteFileBytes("OHIO.DAT", c.bytes);
    EXPECT_FALSE(Open());
    EXPECT_EQ(reasons.reasons, std::vector<FileReason>{c.reason});
    EXPECT_FALSE(data.file.isOpen());
    // The file was to be opened for changing, so a refusal must also leave its bytes exactly as
    // they were.
    EXPECT_EQ(testing_support::ReadFileBytes("OHIO.DAT"), c.bytes);
  }
}

TEST_F(EngineFileTest, AMissingFileIsAnOpenFailureWithTheFileSystemsError) {
  EXPECT_FALSE(Open());
  // An assertion rather than an expectation, because the lines below index the first reason.
  ASSERT_EQ(reasons.reasons.size(), 1u);
  EXPECT_EQ(reasons.reasons[0].problem, FileProblem::OpenFailed);
  EXPECT_EQ(reasons.reasons[0].error, platform::doserr::kFileNotFound);
}

TEST_F(EngineFileTest, ATailPastTheCountIsReportedAndTheFileStillServes) {
  std::vector<std::uint8_t> bytes = testing_support::LotteryBytes("OHIO", 6, {InUseImage("01/02/03")});
  // Ten bytes are less than a record. The count covers 66 bytes, header and one drawing, so the
  // tail begins where record 2 would, the number the reason carries.
  bytes.resize(bytes.size() + 10, 0xEE);
  testing_support::WriteFileBytes("OHIO.DAT", bytes);
  EXPECT_TRUE(Open());
  EXPECT_EQ(reasons.reasons, (std::vector<FileReason>{{FileProblem::IgnoredTail, 2}}));
  EXPECT_EQ(config.count, 6);
}

// An unreadable record is told, then the next: the order a caller shows them in.
TEST_F(EngineFileTest, UnreadableRecordsAreToldOneByOneInFileOrderAndTheOthersLoad) {
  testing_support::WriteLottery("OHIO.DAT", {InUseImage("01/01/01"), InUseImage("01/02/01"), InUseImage("01/03/01"),
                                             InUseImage("01/04/01")});
  ASSERT_TRUE(Open());
  // Set only after the open, which therefore reads a sound file. Record 0 is the header and
  // drawings start at 1, so the offset passes over the header and the first drawing, and the
  // length covers the next two.
  files.unreadableBytes(2 * store::kRecordSize, 2 * store::kRecordSize);  // records 2 and 3
  store::DrawingTable table;
  int count = 0;
  platform::LimitedMemory memory;
  ASSERT_TRUE(store::LoadDrawingTable(reasons, memory, data, table, count));
  EXPECT_EQ(count, 2);
  ASSERT_EQ(reasons.reasons.size(), 2u);
  EXPECT_EQ(reasons.reasons[0].problem, FileProblem::ReadFailed);
  EXPECT_EQ(reasons.reasons[0].record, 2);
  EXPECT_EQ(reasons.reasons[1].record, 3);
  EXPECT_EQ(reasons.reasons[1].error, platform::doserr::kReadFault);
}

TEST_F(EngineFileTest, NoMemoryForTheTableIsAReasonAndNothingLoads) {
  testing_support::WriteLottery("OHIO.DAT", {InUseImage("01/01/01")});
  ASSERT_TRUE(Open());
  platform::LimitedMemory memory;
  // Ten bytes cannot hold even one record, so the table's memory is refused before any drawing is
  // loaded.
  memory.largestBlock = 10;
  store::DrawingTable table;
  // No load could give -1, so finding it afterwards proves that a failed load leaves the caller's
  // count alone.
  int count = -1;
  EXPECT_FALSE(store::LoadDrawingTable(reasons, memory, data, table, count));
  EXPECT_EQ(reasons.reasons, (std::vector<FileReason>{{FileProblem::NotEnoughMemory}}));
  EXPECT_EQ(count, -1);
  EXPECT_FALSE(table.loaded);
}

// A caller that cannot wait gives up on a header that will not write, and hears the write's failure first.
TEST_F(EngineFileTest, AHeaderThatWillNotWriteIsGivenUpWhenTheReportsSaySo) {
  testing_support::WriteLottery("OHIO.DAT", {InUseImage("01/01/01")});
  ASSERT_TRUE(Open());
  files.failAfter(platform::FileOp::Write, 1, true);  // the record is written, the header is not
  EXPECT_FALSE(store::FreeRecord(reasons, data, 1));
  ASSERT_EQ(reasons.reasons.size(), 2u);
  EXPECT_EQ(reasons.reasons[0].problem, FileProblem::WriteFailed);
  // Record 0 is the header, which tells this failure apart from one on drawing 1, whose own write
  // went through.
  EXPECT_EQ(reasons.reasons[0].record, 0);
  EXPECT_EQ(reasons.reasons[1].problem, FileProblem::HeaderRetry);
}

// Another program makes the lottery's file while this one writes its new file: the other's stays.
class RivalFile : public platform::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  // The rival file appears at the last moment, after any earlier look at the name, so only the
  // rename's own refusal to replace can save it.
  bool renameNoReplace(const std::string& from, const std::string& to) override {
    testing_support::WriteFileBytes(to, rival);
    return ForwardingFileSystem::renameNoReplace(from, to);
  }
  std::vector<std::uint8_t> rival = testing_support::LotteryBytes("OHIO", 6, {InUseImage("01/02/03")});
};

TEST_F(EngineFileTest, ANewLotteryNeverReplacesAFileAnotherProgramMadeMeanwhile) {
  RivalFile racing(*posix);
  // Uses its own file over the racing system; the fixture's `data` would bypass the override.
  store::LotteryFile created(racing);
  EXPECT_FALSE(store::CreateLotteryFile(reasons, created, "OHIO", {"Ohio", 49, 1, 6}));
  ASSERT_EQ(reasons.reasons.size(), 1u);
  EXPECT_EQ(reasons.reasons[0].problem, FileProblem::InUse);
  EXPECT_EQ(testing_support::ReadFileBytes("OHIO.DAT"), racing.rival);
  // One name left means the new file's temporary copy was cleared away too.
  EXPECT_EQ(testing_support::DirectoryNames(), std::vector<std::string>{"OHIO.DAT"});
}

// ---- Tallies over a drawing table and nothing else ----

TEST(EngineTallies, FrequencyCountsTheVisibleDrawingsOnly) {
  store::DrawingTable table;
  // Deliberately out of date order: depth hides the latest dates, not the last elements, so the
  // tally has to order the table first.
  table.drawings = {Drawing("01/03/24", {"07", "08", "09"}), Drawing("01/01/24", {"07", "10", "11"}),
                    Drawing("01/02/24", {"07", "08", "12"})};
  stats::Tallies tallies;
  struct Case {
    int depth;
    int sevens, eights, twelves, visible;
  };
  // The history depth hides the latest drawings: 01/03, then 01/02 too.
  for (const Case& c : {Case{0, 3, 2, 1, 3}, Case{1, 2, 1, 1, 2}, Case{2, 1, 0, 0, 1}}) {
    SCOPED_TRACE(c.depth);
    const stats::TallyScope scope{3, 1, 49, c.depth};
    // The same tallies serve all three depths, so each call must start from zero; otherwise 07
    // would stand at 3 + 2 = 5 in the second case.
    stats::FrequencyTally(table, scope, tallies);
    EXPECT_EQ(tallies.numberTally[7], c.sevens);
    EXPECT_EQ(tallies.numberTally[8], c.eights);
    EXPECT_EQ(tallies.numberTally[12], c.twelves);
    EXPECT_EQ(tallies.visibleCount, c.visible);
    // 07 is in every drawing, so its count is also the highest one.
    EXPECT_EQ(tallies.tallyMax, c.sevens);
  }
  EXPECT_EQ(table.drawings.front().date, "01/01/24") << "left ascending";
}

TEST(EngineTallies, GapsCountDrawingsSinceLastDrawnAndVForNeverDrawn) {
  store::DrawingTable table;
  table.drawings = {Drawing("01/01/24", {"01", "02", "03"}), Drawing("01/02/24", {"04", "05", "06"}),
                    Drawing("01/03/24", {"01", "05", "07"})};
  stats::Tallies tallies;
  stats::GapTally(table, stats::ScopeOf({"Ohio", 9, 1, 3}, 0), tallies);
  // 01 was drawn on 01/01 and again in the latest drawing; only the latest counts, giving 0.
  EXPECT_EQ(tallies.numberTally[1], 0);
  EXPECT_EQ(tallies.numberTally[4], 1);
  // 02 came up only in the first of three drawings, so two have passed since.
  EXPECT_EQ(tallies.numberTally[2], 2);
  // Three is one more than the longest gap a drawn number can have here, so never drawn stays
  // distinct from drawn longest ago.
  EXPECT_EQ(tallies.numberTally[9], 3) << "never drawn: every visible drawing";
}

}  // namespace
