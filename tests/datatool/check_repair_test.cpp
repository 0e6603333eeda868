// SPDX-License-Identifier: GPL-3.0-or-later
// Check and repair on the damaged, odd and sound files of the program's robustness runs.
#include <filesystem>
#include <set>

#include "datatool_rig.h"
#include "robustness/lottery_dirs.h"
#include "store/file_check.h"

namespace datatool_tests {
namespace {

namespace fs = std::filesystem;

// The drawings a user can see in a file: in use, within its counted records, readable, as stored texts.
std::multiset<std::string> ReadableDrawings(const std::vector<std::uint8_t>& bytes) {
  std::multiset<std::string> drawings;
  const store::FileCheck check = store::CheckDataFile(bytes);
  // Without a header there is no record count and no number count to read by, so the answer is an
  // empty set.
  if (!check.hasHeader) return drawings;
  // The count includes the header as record 0. It is held between 1 and the whole records present,
  // so a header that counts 50 in a file of 6 gives 6 and the loop reads records 1 to 5; a zero or
  // negative count gives 1 and no loop at all.
  const int counted = std::clamp<int>(check.header.recordCount, 1, check.wholeRecords);
  for (int n = 1; n < counted; ++n) {
    store::RecordImage image{};
    // Record n begins at byte n * 33, so record 1 starts at 33, right after the header. As n stays
    // below wholeRecords, the copy never runs past the end of the bytes.
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n) * 33, 33, image.begin());
    if (store::RecordStatus(image) != store::kStatusInUse) continue;
    store::ReadableDrawing readable;
    if (!store::ReadDrawing(store::DecodeDrawing(image), check.header, readable)) continue;
    // The text is built from the parsed date and numbers, not from the raw bytes. A date stored as
    // 1/2/3 and its repaired form 01/02/03 thus give the same text and can be compared across a
    // repair.
    std::string text = store::StoredDateText(readable.date);
    for (int number : readable.numbers) text += " " + robustness::TwoDigit(number);
    drawings.insert(text);
  }
  return drawings;
}

// Takes only the top level of the directory and returns bare names, which the test then uses as
// relative paths.
std::vector<std::string> DataFilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // is_regular_file follows links, so a link to a data file would pass it; the separate
    // is_symlink test keeps such links out.
    if (entry.is_regular_file() && !entry.is_symlink() && platform::MaskMatches("*.DAT", name)) names.push_back(name);
  }
  // Directory iteration has no set order; sorting makes runs go through the files in the same
  // sequence.
  std::sort(names.begin(), names.end());
  return names;
}

// The parameter is the number of a robustness::Start, cast back to the enum in the test body.
class CheckAndRepair : public DataToolTest, public ::testing::WithParamInterface<int> {};

// The store's own check of the bytes decides which of three outcomes the tool must show: sound and
// untouched, refused and untouched, or repaired with a backup. The tool's check command has to
// agree with that verdict first.
TEST_P(CheckAndRepair, RepairMakesEveryFileSoundWithoutLosingAReadableDrawing) {
  // The files are written under dir, yet read below by bare name, so the temporary directory has
  // to be the working directory here.
  robustness::WriteStart(static_cast<robustness::Start>(GetParam()), dir.path());
  for (const std::string& name : DataFilesIn(dir.path())) {
    SCOPED_TRACE(name);
    // These bytes must be taken before repair runs: they are what the backup, and any file left
    // alone, is compared with.
    const std::vector<std::uint8_t> before = testing_support::ReadFileBytes(name);
    const store::FileCheck check = store::CheckDataFile(before);
    const ToolRun checked = run({"check", name});
    EXPECT_EQ(checked.status, check.sound() ? datatool::kDone : datatool::kFailed) << checked.out;
    const ToolRun repaired = run({"repair", name});
    const std::vector<std::uint8_t> after = testing_support::ReadFileBytes(name);
    // A sound file must not be rewritten, even with equal content, so no .BAK may appear either.
    if (check.sound()) {
      EXPECT_EQ(repaired.status, datatool::kDone);
      EXPECT_TRUE(holds(repaired.out, name + " is sound: nothing to repair.")) << repaired.out;
      EXPECT_EQ(after, before);
      EXPECT_FALSE(testing_support::FileExists(name + ".BAK"));
      continue;
    }
    // Some files cannot be repaired at all: one too short for a header, or one whose lottery the
    // program cannot serve, such as 8 numbers a drawing where 7 is the most. Repair has to fail
    // before it makes a backup.
    if (!check.hasHeader || !check.servable) {
      EXPECT_EQ(repaired.status, datatool::kFailed);
      EXPECT_TRUE(holds(repaired.err, "cannot repair " + name)) << repaired.err;
      EXPECT_EQ(after, before);
      EXPECT_FALSE(testing_support::FileExists(name + ".BAK"));
      continue;
    }
    // Records left out make it a repair of part of the file.
    const bool whole = holds(repaired.out, "left out 0 records");
    EXPECT_EQ(repaired.status, whole ? datatool::kDone : datatool::kPartly) << repaired.out << repaired.err;
    EXPECT_TRUE(holds(repaired.out, "The original is kept as " + name + ".BAK.")) << repaired.out;
    // The backup is compared byte for byte, since it is the only place where records left out of
    // the repaired file survive.
    EXPECT_EQ(testing_support::ReadFileBytes(name + ".BAK"), before);
    // Examine judges length, count and free list apart from the tool's check command, which is run
    // on the result just after.
    const robustness::Soundness sound = robustness::Examine(after);
    EXPECT_TRUE(sound.length && sound.count && sound.freeList) << sound.freeListFault;
    EXPECT_EQ(run({"check", name}).status, datatool::kDone) << run({"check", name}).out;
    const std::multiset<std::string> kept = ReadableDrawings(after);
    // Iterating a multiset visits duplicates too, and comparing counts catches a repair that
    // merges two equal drawings into one. Only drawings readable before are looked up, so a
    // different one recovered from past the header's count fails nothing.
    for (const std::string& drawing : ReadableDrawings(before)) {
      EXPECT_EQ(kept.count(drawing), ReadableDrawings(before).count(drawing)) << drawing;
    }
  }
}

// Range leaves out its end, so the parameters run from 0 to kStartCount - 1.
INSTANTIATE_TEST_SUITE_P(RobustnessStarts, CheckAndRepair, ::testing::Range(0, robustness::kStartCount),
                         [](const ::testing::TestParamInfo<int>& param) {
                           // gtest needs these names to be unique and made of letters, digits and
                           // underscores, which binds what StartName may return.
                           return std::string(robustness::StartName(static_cast<robustness::Start>(param.param)));
                         });

// A start may write several files; file names the one that is checked, by its bare name in the
// temporary directory.
struct FaultCase {
  robustness::Start start;
  const char* file;
  std::vector<std::string> faults;  // the check's fault lines
};
// A failing case is named in gtest's messages by its start, not by its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << robustness::StartName(c.start); }

class CheckReports : public DataToolTest, public ::testing::WithParamInterface<FaultCase> {};

// The whole list is compared, in order. A fault too many, one missing or two swapped fails the
// case as surely as a wrong text.
TEST_P(CheckReports, EveryFaultIsNamed) {
  robustness::WriteStart(GetParam().start, dir.path());
  const ToolRun r = run({"check", GetParam().file});
  EXPECT_EQ(r.status, datatool::kFailed);
  std::vector<std::string> faults;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 tests for a prefix only. Other output, such as the "note: " lines, is
    // passed over.
    if (line.rfind("fault: ", 0) == 0) faults.push_back(line);
  }
  EXPECT_EQ(faults, GetParam().faults) << r.out;
}

// Counts include the header as record 0. In ODD.DAT a count of 7 therefore covers records 1 to 6,
// and records 7 and 8 lie past it. In DATES.DAT record 4 is a fault although its date can be read,
// because it is not written MM/DD/YY.
INSTANTIATE_TEST_SUITE_P(
    Damaged, CheckReports,
    ::testing::Values(
        FaultCase{robustness::Start::DamagedCount, "OHIO.DAT", {"fault: the header counts 50 records, the file holds 6"}},
        FaultCase{robustness::Start::FreeListLoop, "OHIO.DAT", {"fault: the list of free records runs in a circle through record 3"}},
        FaultCase{robustness::Start::FreeListIntoDrawing, "OHIO.DAT",
                  {"fault: the list of free records runs through record 2, a drawing in use"}},
        FaultCase{robustness::Start::ShortFile, "BROKEN.DAT", {"fault: the file is 10 bytes long, too short for its 33-byte header"}},
        FaultCase{robustness::Start::PickEight, "KENO.DAT",
                  {"fault: the lottery draws 8 numbers a drawing; at most 7 can be served"}},
        FaultCase{robustness::Start::OddRecords, "ODD.DAT",
                  {"fault: the file ends in 17 bytes that make no whole record",
                   "fault: records 7-8: past the header's count of 7 records, unseen by the program (2 of them in use)",
                   "fault: record 1: status 0: neither a drawing nor free, never read or reused",
                   "fault: record 2: status 3: neither a drawing nor free, never read or reused",
                   "fault: record 3: status 255: neither a drawing nor free, never read or reused",
                   "fault: record 5: number 1 \"ab\" is no number",
                   "fault: record 6: the date \"\\x00\\xFF/\\x078/97\" is no date"}},
        FaultCase{robustness::Start::OddDates, "DATES.DAT",
                  {"fault: record 1: the date \"\" is no date", "fault: record 2: the date \"13/45/99\" is no date",
                   "fault: record 3: the date \"ab/cd/ef\" is no date", "fault: record 4: the date \"1/2/3\" is not written MM/DD/YY",
                   "fault: record 8: the date \"00/00/\" is no date", "fault: record 9: the date \"99/99/99\" is no date"}}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(robustness::StartName(param.param.start)); });

TEST_F(DataToolTest, RepairSaysWhatItDidAndNotesSharedDates) {
  testing_support::WriteFileBytes("DATES.DAT", robustness::OddDatesLottery());
  const ToolRun checked = run({"check", "DATES.DAT"});
  // Two drawings of one date are a note and not a fault; the repair below keeps both.
  EXPECT_TRUE(holds(checked.out, "note: records 5, 7 hold drawings of the same date, \"12/31/99\"")) << checked.out;
  const ToolRun r = run({"repair", "DATES.DAT"});
  EXPECT_EQ(r.status, datatool::kPartly) << r.err;  // five records left out
  // The message for a record left out carries its stored text, so what was dropped can still be
  // read from the output.
  EXPECT_TRUE(holds(r.out, "record 2: left out, the date \"13/45/99\" is no date: 13/45/99 00 99 07 08 50 01 98")) << r.out;
  EXPECT_TRUE(holds(r.out, "record 4: 1/2/3 00 99 07 08 50 01 98 written as 01/02/03 00 99 07 08 50 01 98")) << r.out;
  // Ten records are the header and nine others. Records 1, 2, 3, 8 and 9 have no date that can be
  // read and go; 4 to 7 stay, and with the header they make 5.
  EXPECT_TRUE(holds(r.out, "Repaired DATES.DAT: kept 4 drawings, left out 5 records that hold no readable drawing; "
                           "5 records (the file had 10).")) << r.out;
  // Kept drawings stay in file order and are not sorted by date: 12/31/99 stands both before and
  // after 01/01/00.
  EXPECT_EQ(drawingsOf("DATES.DAT"),
            (std::vector<std::string>{"01/02/03 00 99 07 08 50 01 98", "12/31/99 00 99 07 08 50 01 98",
                                      "01/01/00 00 99 07 08 50 01 98", "12/31/99 00 99 07 08 50 01 98"}));
}

// The header counts 7 records, so record 8 is unseen by the program until the repair brings it
// within the count.
TEST_F(DataToolTest, RepairKeepsADrawingPastTheCount) {
  testing_support::WriteFileBytes("ODD.DAT", robustness::OddRecordsLottery());
  const ToolRun r = run({"repair", "ODD.DAT"});
  EXPECT_EQ(r.status, datatool::kPartly) << r.err;  // records of no drawing left out
  EXPECT_TRUE(holds(r.out, "record 8 (past the header's count): the drawing 08/22/97 40 11 12 23 36 33 kept")) << r.out;
}

// Four ways for a repair not to write are tried in turn on the same file: a failed rename, a
// failed write, a dry run and a lock held elsewhere. Each must leave the bytes as they were, so
// the next can start from the same state.
TEST_F(DataToolTest, FailedRepairLeavesTheFileAsItWas) {
  testing_support::WriteFileBytes("OHIO.DAT", robustness::FreeListLoopLottery());
  const auto before = testing_support::ReadFileBytes("OHIO.DAT");
  files.failAfter(platform::FileOp::Rename, 1);  // the copy goes to OHIO.DAT.BAK, the new file does not replace OHIO.DAT
  const ToolRun late = run({"repair", "OHIO.DAT"});
  EXPECT_EQ(late.status, datatool::kFailed);
  EXPECT_TRUE(holds(late.err, "OHIO.DAT is as it was, and OHIO.DAT.BAK holds a copy of it")) << late.err;
  EXPECT_EQ(testing_support::ReadFileBytes("OHIO.DAT"), before);
  EXPECT_EQ(testing_support::ReadFileBytes("OHIO.DAT.BAK"), before);
  // The backup of the first failure has to go, or the test below that no .BAK exists would find
  // this one.
  fs::remove("OHIO.DAT.BAK");
  files.reset();
  // Here writing itself fails, so not even the backup may come into being.
  files.failAfter(platform::FileOp::Write);
  const ToolRun early = run({"repair", "OHIO.DAT"});
  EXPECT_EQ(early.status, datatool::kFailed);
  EXPECT_TRUE(holds(early.err, "OHIO.DAT is as it was")) << early.err;
  EXPECT_EQ(testing_support::ReadFileBytes("OHIO.DAT"), before);
  EXPECT_FALSE(testing_support::FileExists("OHIO.DAT.BAK"));
  // The fault must be cleared first, so that the dry run leaves the file alone by its own choice
  // and not because writes fail.
  files.reset();
  const ToolRun dry = run({"repair", "--dry-run", "OHIO.DAT"});
  EXPECT_TRUE(holds(dry.out, "Dry run: OHIO.DAT was not written.")) << dry.out;
  EXPECT_EQ(testing_support::ReadFileBytes("OHIO.DAT"), before);
  // A second file system with its own handle plays another program that has the file open.
  std::unique_ptr<platform::FileSystem> other = platform::MakePosixFileSystem();
  const int handle = other->open("OHIO.DAT");
  // Without the lock the refusal below would prove nothing, so the test stops here if it cannot be
  // had.
  ASSERT_TRUE(other->lock(handle));
  EXPECT_TRUE(holds(run({"repair", "OHIO.DAT"}).err, "OHIO.DAT is in use"));
  EXPECT_EQ(testing_support::ReadFileBytes("OHIO.DAT"), before);
  other->close(handle);
}

}  // namespace
}  // namespace datatool_tests
