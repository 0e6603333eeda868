// SPDX-License-Identifier: GPL-3.0-or-later
// Where the wheel files are found, how one slot is rewritten, and what a failed write leaves.
#include "systems/system_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "systems/tickets.h"
#include "systems_rig.h"

namespace systems_test {
namespace {

namespace fs = std::filesystem;

// Checks that the slot functions find, read and rewrite wheel files on disk without disturbing
// anything else in them. The fixture puts a fault-injecting file system over the POSIX one inside
// a temporary current directory, so bare names such as WHEEL6.SYS land there. Test files are
// written and read back directly, past the injected faults, while the calls under test go through
// them. Most cases compare whole files byte for byte, so a stray change anywhere fails.
struct FilesFixture : ::testing::Test {
  testing_support::TempDir dir;
  // Declared before files, which is built from *real; members are initialised in declaration
  // order.
  std::unique_ptr<platform::FileSystem> real = platform::MakePosixFileSystem();
  platform::FaultyFileSystem files{*real};
  ShippedFilesAt shipped{""};
};

using WheelFiles = FilesFixture;

TEST_F(WheelFiles, OneSlotRewrittenTheOtherNineteenAndATailKeptByteForByte) {
  std::vector<store::NumberSystem> systems;
  // Gives every slot different contents: slot 0 has 6 numbers and 1 ticket, slot 7 has 13 and 8,
  // slot 19 has 15 and 20. A record written to the wrong place would therefore show.
  for (int slot = 0; slot < 20; ++slot) systems.push_back(RollingSystem(6 + slot % 10, slot + 1, 6));
  Bytes before = WheelBytes(systems);
  // Bytes no system was ever written to, and a 21st record: the rewrite keeps them.
  before[3 * store::kNumberSystemSize + 500] = 0xAB;
  for (int i = 0; i < 1000; ++i) before.push_back(static_cast<std::uint8_t>(i));
  WriteFileBytes("WHEEL6.SYS", before);

  const store::NumberSystem edited = MakeSystem(10, {{1, 2, 3, 4, 5, 6}, {5, 6, 7, 8, 9, 10}}, {"A", "B", "C"});
  // Slots count from 0, so 7 is the eighth record and starts at 7 * kNumberSystemSize.
  ASSERT_TRUE(systems::WriteSlot(files, "WHEEL6.SYS", 7, edited));
  const Bytes after = ReadFileBytes("WHEEL6.SYS");
  ASSERT_EQ(after.size(), before.size());
  const store::NumberSystemImage image = store::EncodeNumberSystem(edited);
  const std::size_t at = 7 * store::kNumberSystemSize;
  EXPECT_TRUE(std::equal(image.begin(), image.end(), after.begin() + static_cast<std::ptrdiff_t>(at)));
  // The old bytes with just this one record replaced; comparing the whole file also covers the
  // stray 0xAB in slot 3 and the 1000 bytes of tail.
  Bytes expected = before;
  std::copy(image.begin(), image.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
  EXPECT_EQ(after, expected);

  store::NumberSystem back;
  ASSERT_TRUE(systems::ReadSlot(files, "WHEEL6.SYS", 7, back));
  EXPECT_EQ(store::SystemLabel(back), "10 NUMBERS, 002 TICKETS");
  EXPECT_EQ(back.description[2], "C");
}

// Counts the largest single read and write, to show a long file is passed through in pieces.
class MeasuringFileSystem : public platform::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  bool read(int handle, void* buffer, std::size_t bytes) override {
    // Noted before the call is forwarded, so a request that fails counts too.
    largestRead = std::max(largestRead, bytes);
    return ForwardingFileSystem::read(handle, buffer, bytes);
  }
  bool readAt(int handle, std::uint64_t offset, void* buffer, std::size_t bytes) override {
    largestRead = std::max(largestRead, bytes);
    return ForwardingFileSystem::readAt(handle, offset, buffer, bytes);
  }
  bool write(int handle, const void* buffer, std::size_t bytes) override {
    largestWrite = std::max(largestWrite, bytes);
    return ForwardingFileSystem::write(handle, buffer, bytes);
  }
  // Maxima over the object's whole life; nothing resets them, so each measurement needs a new
  // object.
  std::size_t largestRead = 0, largestWrite = 0;
};

TEST_F(WheelFiles, ALongFilesTailIsCopiedInPiecesNotReadWhole) {
  Bytes before = WheelBytes({RollingSystem(8, 3, 6)});
  const std::size_t tail = 3 * 1024 * 1024 + 17;  // not a whole number of pieces
  // i * 7 alone repeats every 256 bytes, which would make all 64 KiB blocks alike. Adding i /
  // 65536 raises each block by one (byte 0 is 0, byte 65536 is 1), so a piece copied twice or out
  // of order is noticed.
  for (std::size_t i = 0; i < tail; ++i) before.push_back(static_cast<std::uint8_t>(i * 7 + i / 65536));
  WriteFileBytes("WHEEL6.SYS", before);
  MeasuringFileSystem measured(*real);
  const store::NumberSystem edited = RollingSystem(9, 4, 6);
  // Slot 19 is the last record, so the new bytes end exactly where the long tail begins.
  ASSERT_TRUE(systems::WriteSlot(measured, "WHEEL6.SYS", 19, edited));
  Bytes expected = before;
  const store::NumberSystemImage image = store::EncodeNumberSystem(edited);
  std::copy(image.begin(), image.end(), expected.begin() + static_cast<std::ptrdiff_t>(19 * store::kNumberSystemSize));
  EXPECT_EQ(ReadFileBytes("WHEEL6.SYS"), expected);
  // With pieces of 256 KiB the tail alone is 12 full pieces and 17 bytes over; reading it in one
  // go would exceed this limit about twelvefold.
  EXPECT_LE(measured.largestRead, 256u * 1024);
  EXPECT_LE(measured.largestWrite, 256u * 1024);
}

TEST_F(WheelFiles, ADirectoryFlushThatFailsAfterTheRenameLeavesTheSlotSavedAndSaysNotConfirmed) {
  Bytes before = WheelBytes({RollingSystem(8, 3, 6)});
  before.resize(before.size() + 5000, 0x5A);  // a tail, copied from the old file before the rename
  WriteFileBytes("WHEEL6.SYS", before);
  files.failAfter(platform::FileOp::Sync, 1);  // the new file's sync goes through, the directory's fails
  const store::NumberSystem edited = RollingSystem(9, 4, 6);
  // Calls the store function directly because its result tells a save that is not confirmed from
  // other outcomes.
  EXPECT_EQ(store::WriteSystemSlot(files, "WHEEL6.SYS", 2, edited), store::SlotWrite::NotConfirmed);
  EXPECT_EQ(files.error(), platform::doserr::kNotConfirmed);  // the word Edit shows, not overwritten by a close
  store::NumberSystem back;
  // The rename has already happened, so the new system must be readable although an error was
  // reported.
  ASSERT_TRUE(systems::ReadSlot(files, "WHEEL6.SYS", 2, back));
  EXPECT_EQ(store::SystemLabel(back), "09 NUMBERS, 004 TICKETS");
  EXPECT_EQ(ReadFileBytes("WHEEL6.SYS").size(), before.size());
}

TEST_F(WheelFiles, ALabelNeverShowsAnotherWThanTheSlotHolds) {
  store::NumberSystem system = RollingSystem(99, 3, 6);
  // 99 is the largest W that fits the label's two digits.
  EXPECT_EQ(store::SystemLabel(system), "99 NUMBERS, 003 TICKETS");
  // Only a damaged or hand-made file holds a W of 100 or more; two digits of 120 would read "20 NUMBERS".
  for (const auto& [w, label] : {std::pair{100, "DAMAGED: 100 NUMBERS   "}, std::pair{120, "DAMAGED: 120 NUMBERS   "},
                                 std::pair{255, "DAMAGED: 255 NUMBERS   "}}) {
    system.numbersWheeled = static_cast<std::uint8_t>(w);
    // The damaged form drops the ticket count and pads with three blanks, so both forms are 23
    // characters wide and listings stay aligned. 255 is the most the byte can hold.
    EXPECT_EQ(store::SystemLabel(system), label);
    EXPECT_EQ(store::SystemLabel(system).size(), store::kSystemLabelWidth);
  }
}

TEST_F(WheelFiles, AFailedRewriteLeavesTheFileAsItWas) {
  const Bytes before = WheelBytes({RollingSystem(8, 3, 6)});
  WriteFileBytes("WHEEL6.SYS", before);
  // The close after the read of the old file fails harmlessly; the one after the write must not.
  const std::pair<platform::FileOp, int> faults[] = {{platform::FileOp::Read, 0},  {platform::FileOp::Create, 0}, {platform::FileOp::Write, 0},
                                               {platform::FileOp::Sync, 0},  {platform::FileOp::Close, 1},  {platform::FileOp::Rename, 0}};
  for (const auto& [op, skip] : faults) {
    // Each round starts from the old contents and cleared faults, so one operation's failure
    // cannot hide or cause another's.
    WriteFileBytes("WHEEL6.SYS", before);
    files.reset();
    files.failAfter(op, skip);
    // The new system differs from the one in slot 0, so even a partly applied rewrite would change
    // the comparison below.
    EXPECT_FALSE(systems::WriteSlot(files, "WHEEL6.SYS", 0, RollingSystem(9, 4, 6))) << static_cast<int>(op);
    EXPECT_EQ(ReadFileBytes("WHEEL6.SYS"), before) << static_cast<int>(op);
  }
  files.reset();
  // Room for 100 bytes ends the write partway, unlike the faults above, which refuse a whole
  // operation.
  files.diskFullAfter(100);
  EXPECT_FALSE(systems::WriteSlot(files, "WHEEL6.SYS", 0, RollingSystem(9, 4, 6)));
  EXPECT_EQ(ReadFileBytes("WHEEL6.SYS"), before);
  // Nothing but the wheel file is left in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(WheelFiles, ShorterThanTwentySlotsCannotBeRead) {
  Bytes bytes = WheelBytes({});
  // One byte short of twenty records. Slot 0 is still complete, yet writing it must be refused as
  // well, and the short file must stay as it is.
  bytes.resize(bytes.size() - 1);
  WriteFileBytes("WHEEL5.SYS", bytes);
  systems::Slots slots;
  EXPECT_FALSE(systems::ReadSlots(files, "WHEEL5.SYS", slots));
  EXPECT_FALSE(systems::WriteSlot(files, "WHEEL5.SYS", 0, RollingSystem(6, 1, 5)));
  EXPECT_EQ(ReadFileBytes("WHEEL5.SYS"), bytes);
}

TEST_F(WheelFiles, TheDirectorysOwnFileIsUsedWhateverItsCase) {
  WriteWheel("wheel6.sys", {RollingSystem(8, 3, 6)});
  std::string name;
  EXPECT_EQ(systems::FindWheelFile(files, 6, name), systems::WheelFileFound::InDirectory);
  EXPECT_EQ(name, "wheel6.sys");
  // Another kind is another file.
  EXPECT_EQ(systems::FindWheelFile(files, 5, name), systems::WheelFileFound::Missing);
  // Both spellings now exist side by side, and the one in capitals is preferred.
  WriteWheel("WHEEL6.SYS", {});
  EXPECT_EQ(systems::FindWheelFile(files, 6, name), systems::WheelFileFound::InDirectory);
  EXPECT_EQ(name, "WHEEL6.SYS");
}

TEST_F(WheelFiles, TheShippedFileIsCopiedInOnFirstUseAndEditsTouchOnlyTheCopy) {
  testing_support::TempDir installed;  // now the current directory
  WriteWheel("WHEEL7.SYS", {RollingSystem(9, 2, 7)});
  const Bytes shippedBytes = ReadFileBytes("WHEEL7.SYS");
  // Back to the fixture's directory, leaving WHEEL7.SYS only in the installed one.
  fs::current_path(dir.path());
  // Replaces the fixture's setting until the test ends; being destroyed first, it puts that
  // setting back before the fixture restores the original one.
  ShippedFilesAt at(installed.path());

  std::string name;
  EXPECT_EQ(systems::FindWheelFile(files, 7, name), systems::WheelFileFound::Copied);
  EXPECT_EQ(name, "WHEEL7.SYS");
  EXPECT_EQ(ReadFileBytes("WHEEL7.SYS"), shippedBytes);
  ASSERT_TRUE(systems::WriteSlot(files, name, 1, RollingSystem(9, 1, 7)));
  // The second look finds the edited copy and does not copy over it, or the edit would be lost.
  EXPECT_EQ(systems::FindWheelFile(files, 7, name), systems::WheelFileFound::InDirectory);
  EXPECT_EQ(ReadFileBytes(installed.path() + "/WHEEL7.SYS"), shippedBytes);

  // A copy that cannot be written is said so, and leaves nothing behind.
  fs::remove("WHEEL7.SYS");
  // With the copy removed, the next look has to copy again and runs into this fault.
  files.failAfter(platform::FileOp::Write);
  EXPECT_EQ(systems::FindWheelFile(files, 7, name), systems::WheelFileFound::CopyFailed);
  EXPECT_FALSE(fs::exists("WHEEL7.SYS"));
}

TEST(ShippedWheelFiles, EachHoldsTwentySlotsOfSystemsItsGameCanPlay) {
  const char* source = std::getenv("PICKWELL_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "PICKWELL_SOURCE_DIR not set";
  for (int k = 5; k <= 7; ++k) {
    const Bytes bytes = ReadFileBytes(std::string(source) + "/data/" + store::WheelFileName(k));
    // Must hold before SlotOf is called, which copies a record without checking the length.
    ASSERT_EQ(bytes.size(), store::kSystemSlots * store::kNumberSystemSize) << k;
    for (int slot = 0; slot < store::kSystemSlots; ++slot) {
      const store::NumberSystem system = SlotOf(bytes, slot);
      // A ticket count of 0 marks an empty slot, which has nothing to check.
      if (system.ticketCount == 0) continue;
      EXPECT_LE(system.ticketCount, systems::MostTickets(k)) << k << " slot " << slot;
      // A ticket needs k different positions, so fewer than k numbers could never fill one.
      EXPECT_GE(system.numbersWheeled, k) << k << " slot " << slot;
      EXPECT_EQ(systems::CheckSystem(system, k).fault, systems::SystemFault::None) << k << " slot " << slot;
    }
  }
}

}  // namespace
}  // namespace systems_test
