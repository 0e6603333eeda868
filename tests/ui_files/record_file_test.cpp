// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "support/temp_files.h"
#include "testing/faulty_file_system.h"
#include "platform/files.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;
using Bytes = std::vector<std::uint8_t>;
using platform::FileOp;

// Exercises platform::RecordFile, which reads and writes a file as records of one fixed size. Its
// calls go through a FaultyFileSystem wrapped around the POSIX one, which counts calls by
// operation and can make a chosen one fail. The tests look at the returned results and the error
// code, and several then read the raw bytes back from disk, past the object under test.
class RecordFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<platform::FileSystem> real = platform::MakePosixFileSystem();
  // Built from *real, so it must stay declared after it: members are initialised in declaration
  // order and destroyed in reverse.
  platform::FaultyFileSystem files{*real};
};

TEST_F(RecordFileTest, RoundTrip) {
  const char records[] = "AAAAABBBBBCCCCC";
  {
    platform::RecordFile file(files, 5);
    ASSERT_TRUE(file.create("three.dat"));
    EXPECT_TRUE(file.isOpen());
    ASSERT_TRUE(file.write(records, 3));
    EXPECT_EQ(file.sizeInRecords(), 3);
    ASSERT_TRUE(file.seek(1));
    // Without a count one record goes out. The seek to record 1 puts it at byte 5, over BBBBB.
    ASSERT_TRUE(file.write("bbbbb"));
    ASSERT_TRUE(file.close());
    EXPECT_FALSE(file.isOpen());
  }
  platform::RecordFile file(files, 5);
  // The upper-case name has to find the file created as three.dat.
  ASSERT_TRUE(file.open("THREE.DAT"));
  // Two records of five bytes, plus a zero that ends the string for EXPECT_STREQ.
  char got[11] = {};
  ASSERT_TRUE(file.seek(1));
  ASSERT_TRUE(file.read(got, 2));
  EXPECT_STREQ(got, "bbbbbCCCCC");
  ASSERT_TRUE(file.seek(0));
  ASSERT_TRUE(file.read(got));
  EXPECT_EQ(std::string(got, 5), "AAAAA");
  ASSERT_TRUE(file.close());
  EXPECT_EQ(ReadFileBytes("three.dat").size(), 15u);
}

TEST_F(RecordFileTest, ShortReadFailsAndLeavesTheBuffer) {
  WriteFileBytes("part.dat", Bytes(17, 'x'));  // three whole records and two stray bytes
  platform::RecordFile file(files, 5);
  ASSERT_TRUE(file.open("part.dat"));
  EXPECT_EQ(file.sizeInRecords(), 3);
  char buffer[10];
  std::memset(buffer, '-', sizeof buffer);
  // Record 3 would start at byte 15, where two of its five bytes exist: the seek succeeds and the
  // read has to fail.
  ASSERT_TRUE(file.seek(3));
  EXPECT_FALSE(file.read(buffer));
  EXPECT_EQ(file.error(), platform::doserr::kReadFault);
  EXPECT_EQ(std::string(buffer, 10), "----------");
  ASSERT_TRUE(file.seek(2));
  // Record 2 is complete but the next is not, and even the complete one must not reach the buffer.
  EXPECT_FALSE(file.read(buffer, 2));
  EXPECT_EQ(std::string(buffer, 10), "----------");
  EXPECT_FALSE(file.seek(-1));
  EXPECT_NE(file.error(), 0);
  // Multiplied by the record size of 5 this would overflow a 64-bit byte offset.
  EXPECT_FALSE(file.seek(INT64_MAX));
  EXPECT_NE(file.error(), 0);
}

TEST_F(RecordFileTest, PositionedTransfersReachTheirRecordsInOneCallEach) {
  WriteFileBytes("pos.dat", Bytes(15, 'x'));
  platform::RecordFile file(files, 5);
  ASSERT_TRUE(file.open("pos.dat"));
  ASSERT_TRUE(file.writeAt(1, "BBBBBCCCCC", 2));
  ASSERT_TRUE(file.writeAt(3, "DDDDD"));  // right after the end: the file grows
  char got[11] = {};
  ASSERT_TRUE(file.readAt(2, got, 2));
  EXPECT_STREQ(got, "CCCCCDDDDD");
  EXPECT_FALSE(file.readAt(3, got, 2)) << "one record past the end";
  EXPECT_EQ(file.error(), platform::doserr::kReadFault);
  EXPECT_FALSE(file.readAt(-1, got));
  EXPECT_FALSE(file.readAt(INT64_MAX, got));
  // Four readAt calls, the failed ones included, count as four reads, so a two-record transfer is
  // not split by record.
  EXPECT_EQ(files.callsOf(FileOp::Read), 4);
  EXPECT_EQ(files.callsOf(FileOp::Write), 2);
  ASSERT_TRUE(file.close());
  EXPECT_EQ(ReadFileBytes("pos.dat"), (Bytes{'x', 'x', 'x', 'x', 'x', 'B', 'B', 'B', 'B', 'B', 'C', 'C', 'C', 'C', 'C',
                                             'D', 'D', 'D', 'D', 'D'}));
}

TEST_F(RecordFileTest, CallsOnAClosedFileFail) {
  platform::RecordFile file(files, 5);
  char buffer[5] = {};
  EXPECT_FALSE(file.open("missing.dat"));
  EXPECT_EQ(file.error(), platform::doserr::kFileNotFound);
  EXPECT_FALSE(file.isOpen());
  EXPECT_FALSE(file.seek(0));
  EXPECT_EQ(file.error(), platform::doserr::kInvalidHandle);
  EXPECT_FALSE(file.read(buffer));
  EXPECT_FALSE(file.write(buffer));
  // The result is -1 and not 0, so a closed file cannot be taken for an empty one.
  EXPECT_EQ(file.sizeInRecords(), -1);
  EXPECT_FALSE(file.close());
  EXPECT_EQ(file.error(), platform::doserr::kInvalidHandle);
}

TEST_F(RecordFileTest, DestructorClosesAFileStillOpen) {
  {
    platform::RecordFile file(files, 5);
    ASSERT_TRUE(file.create("left.dat"));
    ASSERT_TRUE(file.write("12345"));
    EXPECT_EQ(files.callsOf(FileOp::Close), 0);
  }
  // The destructor ran at the end of the block above and made the one close call.
  EXPECT_EQ(files.callsOf(FileOp::Close), 1);
  {
    platform::RecordFile file(files, 5);
    ASSERT_TRUE(file.open("left.dat"));
    ASSERT_TRUE(file.close());
  }
  EXPECT_EQ(files.callsOf(FileOp::Close), 2);  // not closed twice
  EXPECT_EQ(ReadFileBytes("left.dat"), (Bytes{'1', '2', '3', '4', '5'}));
}

TEST_F(RecordFileTest, FailedWriteAndCloseAreReported) {
  platform::RecordFile file(files, 4);
  ASSERT_TRUE(file.create("out.dat"));
  // Room for six bytes: the first record takes four, and the second needs four where two are left.
  files.diskFullAfter(6);
  EXPECT_TRUE(file.write("abcd"));
  EXPECT_FALSE(file.write("efgh"));
  EXPECT_EQ(file.error(), platform::doserr::kDiskFull);
  files.failAfter(FileOp::Close);
  EXPECT_FALSE(file.close());
  EXPECT_NE(file.error(), 0);
  // A failed close still gives up the handle, so the object counts as closed.
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(ReadFileBytes("out.dat"), (Bytes{'a', 'b', 'c', 'd'}));
}

}  // namespace
