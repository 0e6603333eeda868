// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_files.h"
#include "platform/files.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;
using Bytes = std::vector<std::uint8_t>;

using testing_support::DirectoryNames;

// Checks the real POSIX file system behind the DOS-like interface: names are matched without
// regard to case, failures give DOS error codes, and transfers are all or nothing. Tests prepare
// files directly on disk, work on them through handles, then read the disk back independently, so
// a wrong result cannot hide behind the same code that produced it. Error codes are checked right
// after the call they belong to.
class PosixFilesTest : public ::testing::Test {
 protected:
  // Reads exactly n bytes from the current place and moves it on. EXPECT is used because ASSERT
  // cannot appear in a function that returns a value; after a failed read the caller still gets n
  // bytes, zeros if nothing was stored.
  Bytes readAll(int handle, std::size_t n) {
    Bytes out(n);
    EXPECT_TRUE(fs->read(handle, out.data(), n));
    return out;
  }

  TempDir dir;
  std::unique_ptr<platform::FileSystem> fs = platform::MakePosixFileSystem();
};

TEST_F(PosixFilesTest, OpensAFileWhoseNameDiffersInCase) {
  WriteFileBytes("ohio.dat", {10, 20, 30});
  EXPECT_TRUE(fs->exists("Ohio.DAT"));
  int h = fs->open("Ohio.DAT");
  ASSERT_GE(h, 0);
  EXPECT_EQ(fs->error(), 0);
  EXPECT_EQ(readAll(h, 3), (Bytes{10, 20, 30}));
  EXPECT_EQ(fs->size(h), 3);
  // Read-write: the change lands in the file that was there.
  ASSERT_TRUE(fs->seek(h, 1));
  const std::uint8_t b = 99;
  ASSERT_TRUE(fs->write(h, &b, 1));
  ASSERT_TRUE(fs->close(h));
  EXPECT_EQ(ReadFileBytes("ohio.dat"), (Bytes{10, 99, 30}));
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"ohio.dat"}));
}

// Create on a name that differs only in case empties the existing file and keeps its spelling on
// disk, so 100 bytes become 0 and ohio.dat stays the only entry.
TEST_F(PosixFilesTest, CreateTruncatesTheMatchInsteadOfMakingASecondFile) {
  WriteFileBytes("ohio.dat", Bytes(100, 1));
  int h = fs->create("OHIO.DAT");
  ASSERT_GE(h, 0);
  EXPECT_EQ(fs->size(h), 0);
  ASSERT_TRUE(fs->write(h, "abc", 3));
  ASSERT_TRUE(fs->close(h));
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"ohio.dat"}));
  EXPECT_EQ(ReadFileBytes("ohio.dat"), (Bytes{'a', 'b', 'c'}));
}

TEST_F(PosixFilesTest, CreateMakesTheGivenNameWhenNothingMatches) {
  WriteFileBytes("OTHER.DAT", {1});
  int h = fs->create("Lucky.PIK");
  ASSERT_GE(h, 0);
  ASSERT_TRUE(fs->close(h));
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"Lucky.PIK", "OTHER.DAT"}));
  EXPECT_EQ(ReadFileBytes("Lucky.PIK"), Bytes{});
  struct stat st {};
  ASSERT_EQ(stat("Lucky.PIK", &st), 0);
  // The process umask can be read only by setting it, so it is set to 0 and put back at once. With
  // a umask of 022, for example, the new file must have mode 0644.
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

// Needs a case-sensitive disk, where both spellings can exist together. An exact match wins;
// otherwise the first in byte order does, and "O" sorts before "o", so OHIO.DAT and ohio.DAT both
// open Ohio.dat.
TEST_F(PosixFilesTest, ExactNameFirstThenFirstInNameOrder) {
  WriteFileBytes("ohio.dat", {'l'});
  WriteFileBytes("Ohio.dat", {'u'});
  struct Case {
    const char* asked;
    std::uint8_t content;
  };
  for (const Case& c : {Case{"ohio.dat", 'l'}, Case{"Ohio.dat", 'u'}, Case{"OHIO.DAT", 'u'}, Case{"ohio.DAT", 'u'}}) {
    int h = fs->open(c.asked);
    ASSERT_GE(h, 0) << c.asked;
    EXPECT_EQ(readAll(h, 1), Bytes{c.content}) << c.asked;
    EXPECT_TRUE(fs->close(h));
  }
}

TEST_F(PosixFilesTest, OpenNeedsAnExistingPlainFile) {
  ASSERT_EQ(mkdir("Games.DAT", 0755), 0);
  ASSERT_EQ(mkfifo("pipe.dat", 0644), 0);
  struct Case {
    const char* name;
    int error;
  };
  // The directory and the pipe are asked for in another case, so they must first be found by the
  // loose match and then refused for their kind. A missing directory gives a different code from a
  // missing file.
  for (const Case& c : {Case{"missing.dat", platform::doserr::kFileNotFound}, Case{"games.dat", platform::doserr::kAccessDenied},
                        Case{"PIPE.DAT", platform::doserr::kAccessDenied}, Case{"", platform::doserr::kFileNotFound},
                        Case{"nodir/x.dat", platform::doserr::kPathNotFound}}) {
    EXPECT_EQ(fs->open(c.name), -1) << c.name;
    EXPECT_EQ(fs->error(), c.error) << c.name;
  }
  EXPECT_FALSE(fs->exists("missing.dat"));
  EXPECT_EQ(fs->error(), platform::doserr::kFileNotFound);
  // Nothing was made by the failed opens, and create refuses what is no plain file.
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"Games.DAT", "pipe.dat"}));
  EXPECT_EQ(fs->create("pipe.dat"), -1);
  EXPECT_EQ(fs->error(), platform::doserr::kAccessDenied);
}

TEST_F(PosixFilesTest, ReadThatReachesTheEndFailsAndLeavesTheBuffer) {
  WriteFileBytes("SHORT.DAT", {1, 2, 3, 4, 5});
  int h = fs->open("SHORT.DAT");
  ASSERT_GE(h, 0);
  ASSERT_TRUE(fs->seek(h, 3));
  std::uint8_t buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  // Only two bytes remain from offset 3, so asking for four fails as a whole instead of giving a
  // short read.
  EXPECT_FALSE(fs->read(h, buffer, 4));
  EXPECT_EQ(fs->error(), platform::doserr::kReadFault);
  EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{0xEE, 0xEE, 0xEE, 0xEE}));
  // The position is kept: the two bytes that are there can still be read.
  EXPECT_TRUE(fs->read(h, buffer, 2));
  EXPECT_EQ(fs->error(), 0);
  EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{4, 5}));
  EXPECT_FALSE(fs->read(h, buffer, 1));
  EXPECT_EQ(fs->error(), platform::doserr::kReadFault);
  // Reading zero bytes succeeds even at the end, where reading one byte has just failed.
  EXPECT_TRUE(fs->read(h, buffer, 0));
  // Seeking past the end is allowed; a write there extends the file.
  ASSERT_TRUE(fs->seek(h, 8));
  // One byte at offset 8 makes the size 9, and offsets 5 to 7, never written, read back as zeros.
  ASSERT_TRUE(fs->write(h, "z", 1));
  EXPECT_EQ(fs->size(h), 9);
  EXPECT_TRUE(fs->close(h));
  EXPECT_EQ(ReadFileBytes("SHORT.DAT"), (Bytes{1, 2, 3, 4, 5, 0, 0, 0, 'z'}));
}

TEST_F(PosixFilesTest, LargeTransfersArriveWhole) {
  Bytes data(3 * 1024 * 1024 + 7);
  // Since 31 is odd, the pattern runs through all 256 byte values before it repeats, so a piece
  // that is lost or misplaced shows up unless the shift is a multiple of 256.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + 7);
  int h = fs->create("BIG.DAT");
  ASSERT_GE(h, 0);
  ASSERT_TRUE(fs->write(h, data.data(), data.size()));
  ASSERT_TRUE(fs->seek(h, 0));
  EXPECT_EQ(readAll(h, data.size()), data);
  ASSERT_TRUE(fs->close(h));
  EXPECT_EQ(ReadFileBytes("BIG.DAT"), data);
}

TEST_F(PosixFilesTest, UnknownHandlesAreRefused) {
  std::uint8_t byte = 0;
  int h = fs->create("X.DAT");
  ASSERT_GE(h, 0);
  ASSERT_TRUE(fs->close(h));
  // h has already been closed, and 0, 1 and 2 are descriptors of the process that this object did
  // not open. Validity therefore depends on what the object itself has open, not on what the
  // system would accept.
  for (int bad : {-1, h, 0, 1, 2}) {
    EXPECT_FALSE(fs->seek(bad, 0));
    EXPECT_EQ(fs->error(), platform::doserr::kInvalidHandle);
    EXPECT_FALSE(fs->read(bad, &byte, 1));
    EXPECT_EQ(fs->error(), platform::doserr::kInvalidHandle);
    EXPECT_FALSE(fs->write(bad, &byte, 1));
    EXPECT_EQ(fs->error(), platform::doserr::kInvalidHandle);
    EXPECT_EQ(fs->size(bad), -1);
    EXPECT_EQ(fs->error(), platform::doserr::kInvalidHandle);
    EXPECT_FALSE(fs->close(bad));
    EXPECT_EQ(fs->error(), platform::doserr::kInvalidHandle);
  }
  // The standard streams were not touched by the refused close.
  EXPECT_NE(fcntl(1, F_GETFD), -1);
}

TEST_F(PosixFilesTest, HandlesAreNotInheritedByPrograms) {
  int h = fs->create("X.DAT");
  ASSERT_GE(h, 0);
  // The handle is the descriptor number itself, which is why fcntl can be asked about it. The flag
  // makes the system close it when the process executes another program.
  EXPECT_NE(fcntl(h, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_TRUE(fs->close(h));
}

}  // namespace
