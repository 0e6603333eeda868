// SPDX-License-Identifier: GPL-3.0-or-later
// The data file on a failing disk, beside another program, and among names that differ only in case.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/file_messages.h"
#include "store/free_list.h"
#include "store_test_support.h"

namespace {

using store_tests::StoreTest;
using testing_support::FileImage;
using testing_support::FreeImage;
using testing_support::InUseImage;
using testing_support::PickSixHeader;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using testing_support::WriteLottery;
using Bytes = std::vector<std::uint8_t>;
using platform::FileOp;

using store_tests::kDrawingA;
using store_tests::kDrawingB;

using testing_support::DirectoryNames;

// A file without drawings: the record count is 1 because the header counts itself, and the free
// head 0 means an empty FreeList.
const Bytes kNewOhio = FileImage(PickSixHeader(1, 0), {});

// --- A new file ------------------------------------------------------------------------------------

struct CreateFault {
  const char* what;
  // Sets one fault on a file system that has none yet; the tests call it just before the creation,
  // after any file they need has been written.
  std::function<void(platform::FaultyFileSystem&)> arm;
};

// One fault for each step of a creation: the new content goes to a temporary file, is flushed, and
// takes the real name by a rename. Whatever step fails, the file of that name must not have been
// touched.
const std::vector<CreateFault> kCreateFaults = {
    {"disk full", [](platform::FaultyFileSystem& f) { f.diskFullAfter(0); }},
    {"the temporary file cannot be made", [](platform::FaultyFileSystem& f) { f.failAfter(FileOp::Create); }},
    {"the write fails", [](platform::FaultyFileSystem& f) { f.failAfter(FileOp::Write); }},
    {"the flush fails", [](platform::FaultyFileSystem& f) { f.failAfter(FileOp::Sync); }},
    {"the rename fails", [](platform::FaultyFileSystem& f) { f.failAfter(FileOp::Rename); }},
};

TEST(CreateLotteryFile, AFailureSaysSoOnceAndLeavesNoFileBehind) {
  for (const CreateFault& c : kCreateFaults) {
    // A new rig for each fault, so that no armed fault, key or kept screen is carried over to the
    // next.
    testing_support::PlatformRig rig;
    frame::FileMessages messages(rig.console);
    store::LotteryFile data(rig.files);
    rig.terminal.keepScreensAtKeys = true;
    rig.terminal.keys({platform::key::kEnter});
    c.arm(rig.files);
    const store::LotteryConfig config{"Ohio", 49, 1, 6};
    EXPECT_FALSE(store::CreateLotteryFile(messages, data, "OHIO", config)) << c.what;
    ASSERT_EQ(rig.terminal.atKey.size(), 1u) << c.what;  // no retry box after it
    EXPECT_EQ(store_tests::MessageLines(rig.terminal.atKey[0]), store_tests::kCreateError) << c.what;
    // An empty directory means that the temporary file was removed too, not just that OHIO.DAT is
    // missing.
    EXPECT_TRUE(DirectoryNames().empty()) << c.what;
  }
}

TEST(CreateLotteryFile, AFailedOverwriteLeavesTheOldFileAsItWas) {
  for (const CreateFault& c : kCreateFaults) {
    testing_support::PlatformRig rig;
    frame::FileMessages messages(rig.console);
    store::LotteryFile data(rig.files);
    rig.terminal.keys({platform::key::kEnter});
    WriteLottery("OHIO.DAT", {kDrawingA, kDrawingB});
    const Bytes before = ReadFileBytes("OHIO.DAT");
    c.arm(rig.files);
    EXPECT_FALSE(store::CreateLotteryFile(messages, data, "OHIO", {"Ohio", 49, 1, 6})) << c.what;
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), before) << c.what;
    // The old file must be there and be alone: a temporary file left beside it would show up in
    // this list.
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"OHIO.DAT"}) << c.what;
  }
}

TEST_F(StoreTest, ANewFileReplacesASymbolicLinkOfItsNameAndNeverWritesWhereItPoints) {
  std::filesystem::create_directory("elsewhere");
  // The link points at a file that does not exist. Opening OHIO.DAT for writing would follow the
  // link and create GONE.DAT; a rename onto the name replaces the link itself.
  std::filesystem::create_symlink("elsewhere/GONE.DAT", "OHIO.DAT");
  ASSERT_TRUE(store::CreateLotteryFile(messages(), data(), "OHIO", config()));
  EXPECT_FALSE(std::filesystem::exists("elsewhere/GONE.DAT"));
  EXPECT_FALSE(std::filesystem::is_symlink("OHIO.DAT"));
  EXPECT_EQ(FileBytes(), kNewOhio);
}

// --- Another program ---------------------------------------------------------------------------------

// Another copy of the program in the same directory: its own file system and its own handle.
struct OtherProgram {
  // Must stand before `data`, which is built on it: members are made in the order of their
  // declaration and destroyed in reverse, so the file system outlives the file that uses it.
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  store::LotteryFile data{*files};
};

TEST_F(StoreTest, AFileOpenedToChangeKeepsOtherWritersOutUntilItIsClosed) {
  WriteLottery("OHIO.DAT", {kDrawingA});
  const Bytes before = FileBytes();
  ASSERT_TRUE(Open());
  OtherProgram other;
  store::LotteryConfig otherConfig{"Ohio", 0, 0, 0};
  // One key for each of the two refusals, the open and the creation.
  Answer(2);
  EXPECT_FALSE(store::OpenLotteryFileToChange(messages(), other.data, otherConfig));
  // The refused open must give back its handle and not stay half open without the lock.
  EXPECT_FALSE(other.data.file.isOpen());
  // Creating is refused as well. The rename would otherwise put a new file under the name while
  // the first program goes on writing to the old one.
  EXPECT_FALSE(store::CreateLotteryFile(messages(), other.data, "OHIO", config()));
  ASSERT_EQ(BoxesShown(), 2u);
  EXPECT_EQ(Message(0), store_tests::kInUse);
  EXPECT_EQ(Message(1), store_tests::kInUse);
  EXPECT_EQ(FileBytes(), before);

  // Readers are never kept out.
  ASSERT_TRUE(store::OpenLotteryFile(messages(), other.data, otherConfig));
  EXPECT_TRUE(store::CloseLotteryFile(other.data));

  EXPECT_EQ(Add(kDrawingB), 2);
  ASSERT_TRUE(store::CloseLotteryFile(data()));
  // The close above released the lock, so the same call that was refused now succeeds, and it
  // reads the header afresh.
  ASSERT_TRUE(store::OpenLotteryFileToChange(messages(), other.data, otherConfig));
  EXPECT_EQ(other.data.header.recordCount, 3);  // it sees the drawing the first one added
  EXPECT_EQ(BoxesShown(), 2u);
}

// Another writer renames a new file over the name between this open and its lock (as pickwell-data does).
TEST_F(StoreTest, AFileReplacedBetweenItsOpenAndItsLockIsOpenedAfresh) {
  WriteLottery("OHIO.DAT", {kDrawingA});
  struct ReplacedAtLock : platform::FaultyFileSystem {
    using platform::FaultyFileSystem::FaultyFileSystem;
    // The swap happens when the old file is already open and not yet locked. The lock that follows
    // is taken on the old file and succeeds, so success alone does not tell that the name now
    // belongs to another file.
    bool lock(int handle) override {
      // Swaps just once: replacing the file at every lock would make each new attempt meet the
      // same situation again.
      if (!replaced) {
        replaced = true;
        WriteLottery("OHIO.NEW", {kDrawingA, kDrawingB});
        std::filesystem::rename("OHIO.NEW", "OHIO.DAT");
      }
      return platform::FaultyFileSystem::lock(handle);
    }
    bool replaced = false;
  } files(*rig.realFiles);
  store::LotteryFile file(files);
  ASSERT_TRUE(store::OpenLotteryFileToChange(messages(), file, config()));
  // The new file counts the header and two drawings; 2 would mean that the old file was still the
  // open one.
  EXPECT_EQ(file.header.recordCount, 3);
  store::RecordImage image = kDrawingA;
  int number = 0;
  ASSERT_TRUE(store::ReserveRecord(messages(), file, number));
  ASSERT_TRUE(store::TakeFreeRecord(messages(), file, image, number));
  EXPECT_EQ(FileBytes().size(), 4 * store::kRecordSize);  // the drawing is in the file of that name
  EXPECT_EQ(BoxesShown(), 0u);
}

TEST_F(StoreTest, AFileSystemThatCannotLockStillServesOneProgram) {
  WriteLottery("OHIO.DAT", {kDrawingA});
  // The base file system's lock is the one a file system without locks keeps.
  struct NoLocks : platform::FaultyFileSystem {
    using platform::FaultyFileSystem::FaultyFileSystem;
    // The qualified call goes straight to the base class and passes over the lock of
    // FaultyFileSystem. The open must still succeed, without a message.
    bool lock(int handle) override { return platform::FileSystem::lock(handle); }
  } files(*rig.realFiles);
  store::LotteryFile noLocks(files);
  ASSERT_TRUE(store::OpenLotteryFileToChange(messages(), noLocks, config()));
  EXPECT_EQ(BoxesShown(), 0u);
}

// --- A full disk in the middle of a record -------------------------------------------------------------

// Writes only the first bytes of one chosen write and then fails, as a disk that fills up does.
class TornWrites : public platform::FaultyFileSystem {
 public:
  using platform::FaultyFileSystem::FaultyFileSystem;
  // Lets `skip` writes through and tears the one after them: (0, 4) leaves 4 bytes of the very
  // next write. It works once and has to be set again for another tear.
  void tearWrite(int skip, std::size_t keptBytes) {
    skip_ = skip;
    kept_ = keptBytes;
  }
  bool write(int handle, const void* buffer, std::size_t bytes) override {
    // write() and writeAt() share one countdown, so a tear hits the chosen write whichever of the
    // two the caller uses.
    if (!tears()) return platform::FaultyFileSystem::write(handle, buffer, bytes);
    platform::FaultyFileSystem::write(handle, buffer, std::min(kept_, bytes));
    // Set after the partial write, so that the caller finds the full disk as the error whatever
    // that write left behind.
    setError(platform::doserr::kDiskFull);
    return false;
  }
  bool writeAt(int handle, std::uint64_t offset, const void* buffer, std::size_t bytes) override {
    if (!tears()) return platform::FaultyFileSystem::writeAt(handle, offset, buffer, bytes);
    platform::FaultyFileSystem::writeAt(handle, offset, buffer, std::min(kept_, bytes));
    setError(platform::doserr::kDiskFull);
    return false;
  }

 private:
  // From 1 the first call gives false and leaves 0, the second gives true and leaves -1. At -1 the
  // first test fails and the count stays put, so later writes go through.
  bool tears() { return skip_ >= 0 && skip_-- == 0; }

  int skip_ = -1;
  std::size_t kept_ = 0;
};

TEST_F(StoreTest, AnAppendTornByAFullDiskIsCutBackAndTheNextOpenSaysNothing) {
  WriteLottery("OHIO.DAT", {kDrawingA});
  const Bytes before = FileBytes();
  TornWrites torn(*rig.realFiles);
  store::LotteryFile file(torn);
  ASSERT_TRUE(store::OpenLotteryFileToChange(messages(), file, config()));
  // The FreeList is empty, so the reserve has to append. The file grows from 66 to 70 bytes before
  // the failure and must be cut back to 66.
  torn.tearWrite(0, 4);
  Answer(2);
  int number = 0;
  EXPECT_FALSE(store::ReserveRecord(messages(), file, number));
  store::RecordImage image = kDrawingB;
  // The first tear is spent; this one is for AppendRecord, the other way to grow the file.
  torn.tearWrite(0, 4);
  EXPECT_FALSE(store::AppendRecord(messages(), file, image));
  ASSERT_EQ(BoxesShown(), 2u);
  EXPECT_EQ(Message(0), store_tests::kWriteError);
  EXPECT_EQ(Message(1), store_tests::kWriteError);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(file.header.recordCount, 2);
  ASSERT_TRUE(store::CloseLotteryFile(file));

  // The cut-back file holds exactly what its header counts, so this open has no bytes past the
  // count to report and the two boxes stay two.
  ASSERT_TRUE(Open());
  EXPECT_EQ(BoxesShown(), 2u);
  EXPECT_EQ(Add(kDrawingB), 2);
}

// --- Names that differ only in case -------------------------------------------------------------------

TEST_F(StoreTest, TheChosenFileIsOpenedExactlyAndCaseIsOnlyTheFallback) {
  // The two files differ in length, so the record count, 2 or 3, tells which of them was opened.
  WriteLottery("OHIO.DAT", {kDrawingA});
  WriteLottery("ohio.dat", {kDrawingA, kDrawingB});
  struct Case {
    const char* chosen;
    const char* forLottery;
    int recordCount;  // which of the two was opened
  };
  const std::vector<Case> cases = {
      {"ohio.dat", "Ohio", 3},
      {"OHIO.DAT", "Ohio", 2},
      {"Ohio.Dat", "Ohio", 2},  // no file of that exact name: the first in listing order
      {"ohio.dat", "Texas", 2},  // chosen for another lottery
  };
  for (const Case& c : cases) {
    // The choice belongs to the lottery it was made for. The open below is for Ohio, so a choice
    // made for Texas must not steer it, and OHIO.DAT is opened.
    store::ChooseLotteryFile(data(), c.forLottery, c.chosen);
    ASSERT_TRUE(store::OpenLotteryFile(messages(), data(), config())) << c.chosen << " " << c.forLottery;
    EXPECT_EQ(data().header.recordCount, c.recordCount) << c.chosen << " " << c.forLottery;
    EXPECT_TRUE(store::CloseLotteryFile(data()));
  }
}

TEST_F(StoreTest, ACreatedFileIsTheChosenOneForItsLottery) {
  WriteLottery("ohio.dat", {kDrawingA, kDrawingB});
  store::ChooseLotteryFile(data(), "Ohio", "ohio.dat");
  ASSERT_TRUE(store::CreateLotteryFile(messages(), data(), "OHIO", config()));
  // The creation made "OHIO.DAT" the choice although the file on the disk is still spelt
  // "ohio.dat"; the open below therefore gets there by ignoring case.
  EXPECT_EQ(store::LotteryFileName(data(), "Ohio"), "OHIO.DAT");
  // A name that differs only in case is replaced under its own spelling.
  EXPECT_EQ(ReadFileBytes("ohio.dat"), kNewOhio);
  ASSERT_TRUE(Open());
  EXPECT_EQ(data().header.recordCount, 1);
}

// --- Working out the FreeList ------------------------------------------------------------------------

struct RebuildCase {
  const char* what;
  std::vector<int> status;  // of records 1 and up: 1 free, 2 in use
  // The next free record for each entry of `status`, 0 at the end of a chain. Entry 0 of both
  // lists belongs to record 1.
  std::vector<int> link;
  int head;
  std::vector<int> list;
  // Record number to new link, for just those links that differ from the stored ones. The head is
  // not among them, since it lives in the header.
  std::map<int, std::int16_t> writes;
};

TEST(SoundFreeList, KeepsWhatIsSoundAndLinksTheRestWithFewWrites) {
  // In "two chains into the head" records 3 and 5 both lead to 1. The list becomes 3, 1, 5: the
  // link from 3 to 1 already stands, so only 1 to 5 and 5 to 0 are written. In the loops, 1 to 2
  // and 3 to 4 are kept, and 2 to 3 joins the two pairs.
  const std::vector<RebuildCase> cases = {
      {"sound", {1, 2, 1}, {0, 0, 1}, 3, {3, 1}, {}},
      {"empty", {2, 2}, {0, 0}, 0, {}, {}},
      {"a freed record before the head", {1, 2, 1, 1}, {0, 0, 1, 3}, 3, {4, 3, 1}, {}},
      {"two chains into the head", {1, 2, 1, 2, 1}, {0, 0, 1, 0, 1}, 1, {3, 1, 5}, {{1, 5}, {5, 0}}},
      {"a chain into the middle", {1, 1, 1, 1}, {2, 3, 0, 2}, 1, {1, 2, 3, 4}, {{3, 4}, {4, 0}}},
      {"loops with no way in", {1, 1, 1, 1}, {2, 1, 4, 3}, 0, {1, 2, 3, 4}, {{2, 3}, {4, 0}}},
      {"a head that is in use", {2, 1, 1}, {0, 3, 0}, 1, {2, 3}, {}},
  };
  for (const RebuildCase& c : cases) {
    store::RecordLinks records;
    // A place for the header, so that an index into RecordLinks is the record number itself.
    records.status.push_back(store::kStatusHeader);
    records.link.push_back(0);
    for (std::size_t i = 0; i < c.status.size(); ++i) {
      records.status.push_back(static_cast<std::uint8_t>(c.status[i]));
      records.link.push_back(static_cast<std::int16_t>(c.link[i]));
    }
    const std::vector<int> list = store::SoundFreeList(records, c.head);
    EXPECT_EQ(list, c.list) << c.what;
    EXPECT_EQ(store::LinksToWrite(records, list), c.writes) << c.what;
  }
}

}  // namespace
