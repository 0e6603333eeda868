// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_files.h"
#include "testing/faulty_file_system.h"
#include "platform/files.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;
using Bytes = std::vector<std::uint8_t>;
using platform::FileOp;

using testing_support::DirectoryNames;

// Checks a file system wrapper that passes calls on to a real one and fails chosen calls on
// demand. Each test opens or creates a file, arms one kind of failure (a failing call, unreadable
// bytes, a full disk or an unreadable directory), then checks the result, the error code and what
// the disk really holds. Failures are armed after the setup calls, since those go through the same
// wrapper and would use the failure up. The error code describes the latest call, so it has to be
// read before the next one. Members are built in declaration order, which lets the wrapper take
// the real file system declared before it.
class FaultyTest : public ::testing::Test {
 protected:
  // The file is rewritten on each call, so a loop starts every round from the same six bytes. It
  // is opened through the wrapper and not through the real file system, because the disk-full
  // accounting knows the place only in files the wrapper opened itself. Callers must check for a
  // negative handle.
  int openSample() {
    WriteFileBytes("SAMPLE.DAT", {1, 2, 3, 4, 5, 6});
    return faulty.open("SAMPLE.DAT");
  }

  TempDir dir;
  std::unique_ptr<platform::FileSystem> real = platform::MakePosixFileSystem();
  platform::FaultyFileSystem faulty{*real};
};

// With nothing armed, results and codes are those of the inner file system, and a success sets the
// code back to 0. The lookup of "new.dat" finds NEW.DAT because the inner name matching ignores
// case.
TEST_F(FaultyTest, PassesCallsThroughWithTheInnerErrorCodes) {
  EXPECT_EQ(faulty.open("missing"), -1);
  EXPECT_EQ(faulty.error(), platform::doserr::kFileNotFound);
  int h = faulty.create("NEW.DAT");
  ASSERT_GE(h, 0);
  EXPECT_EQ(faulty.error(), 0);
  EXPECT_TRUE(faulty.write(h, "abcd", 4));
  EXPECT_EQ(faulty.size(h), 4);
  EXPECT_TRUE(faulty.close(h));
  EXPECT_TRUE(faulty.exists("new.dat"));
  platform::DirSearch search;
  EXPECT_EQ(faulty.findFirst("*.DAT", 0, search), 0);
  // The search calls return the code itself, 0 meaning a match, while error() reports the same
  // value afterwards.
  EXPECT_EQ(faulty.findNext(search), platform::doserr::kNoMoreFiles);
  EXPECT_EQ(faulty.error(), platform::doserr::kNoMoreFiles);
  EXPECT_EQ(faulty.currentDirectory(), real->currentDirectory());
  EXPECT_FALSE(faulty.changeDirectory("nowhere"));
  EXPECT_EQ(faulty.error(), platform::doserr::kPathNotFound);
  EXPECT_FALSE(faulty.currentDirectory().empty());
  EXPECT_EQ(faulty.error(), 0) << "reading the current directory leaves its own code, not the last call's";
  EXPECT_EQ(ReadFileBytes("NEW.DAT"), (Bytes{'a', 'b', 'c', 'd'}));
}

TEST_F(FaultyTest, EachKindOfCallFailsWithACodeAndDoesNothing) {
  std::uint8_t buffer[2] = {0xEE, 0xEE};
  std::string temp;
  // One row per way of calling: the kind to arm, the call that should hit it, and the code
  // expected. Calls that return a handle are reduced to true or false by testing for >= 0, so one
  // loop can judge them all.
  struct Case {
    FileOp op;
    const char* label;
    std::function<bool(platform::FileSystem&, int)> call;
    int code;
  };
  // The lambdas for the temporary file and the read capture temp and buffer by reference, so the
  // loop can see whether a failed call wrote to them. FileOp::Create has two rows because it
  // covers both create and createTemporary.
  const Case cases[] = {
      {FileOp::Create, "create", [](platform::FileSystem& f, int) { return f.create("OTHER.DAT") >= 0; }, platform::doserr::kAccessDenied},
      {FileOp::Create, "temporary", [&](platform::FileSystem& f, int) { return f.createTemporary("OTHER.DAT", temp) >= 0; }, platform::doserr::kAccessDenied},
      {FileOp::Open, "open", [](platform::FileSystem& f, int) { return f.open("SAMPLE.DAT") >= 0; }, platform::doserr::kFileNotFound},
      {FileOp::Seek, "seek", [](platform::FileSystem& f, int h) { return f.seek(h, 4); }, platform::doserr::kReadFault},
      {FileOp::Read, "read", [&](platform::FileSystem& f, int h) { return f.read(h, buffer, 2); }, platform::doserr::kReadFault},
      {FileOp::Write, "write", [](platform::FileSystem& f, int h) { return f.write(h, "zz", 2); }, platform::doserr::kWriteFault},
      {FileOp::Close, "close", [](platform::FileSystem& f, int h) { return f.close(h); }, platform::doserr::kWriteFault},
      {FileOp::Sync, "sync", [](platform::FileSystem& f, int h) { return f.sync(h); }, platform::doserr::kWriteFault},
      {FileOp::Rename, "rename", [](platform::FileSystem& f, int) { return f.rename("SAMPLE.DAT", "OTHER.DAT"); }, platform::doserr::kAccessDenied},
      {FileOp::Remove, "remove", [](platform::FileSystem& f, int) { return f.remove("SAMPLE.DAT"); }, platform::doserr::kAccessDenied},
      {FileOp::Resize, "resize", [](platform::FileSystem& f, int h) { return f.resize(h, 1); }, platform::doserr::kWriteFault},
      {FileOp::Lock, "lock", [](platform::FileSystem& f, int h) { return f.lock(h); }, platform::doserr::kLockViolation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    faulty.reset();
    int h = openSample();
    ASSERT_GE(h, 0);
    ASSERT_TRUE(faulty.seek(h, 2));
    // Arming comes after the open and the seek. Any earlier, the Open and Seek rows would fail in
    // the setup instead of in the call under test.
    faulty.failAfter(c.op);
    bool ok = c.call(faulty, h);
    EXPECT_FALSE(ok);
    EXPECT_EQ(faulty.error(), c.code);
    EXPECT_TRUE(temp.empty());
    EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{0xEE, 0xEE}));
    // Close is the exception to "does nothing": it reports failure, yet the inner handle is gone,
    // so closing it again on the real file system gives the invalid handle code. The other rows
    // must still find the handle open.
    if (c.op == FileOp::Close) {
      // The inner handle was released all the same.
      EXPECT_FALSE(real->close(h));
      EXPECT_EQ(real->error(), platform::doserr::kInvalidHandle);
    } else {
      // Nothing moved: the file still reads 3 4 from where the seek left it.
      ASSERT_TRUE(faulty.read(h, buffer, 2));
      EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{3, 4}));
      // The read just above succeeded and filled the buffer, so the marker bytes are put back for
      // the next row's untouched check.
      buffer[0] = buffer[1] = 0xEE;
      ASSERT_TRUE(faulty.close(h));
    }
    EXPECT_EQ(ReadFileBytes("SAMPLE.DAT"), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"SAMPLE.DAT"});
  }
}

// A positioned transfer counts as a positioning and a transfer, so readAt fails for an armed Seek
// as well as for an armed Read. Repeating the same call then succeeds, because the failure was
// used up.
TEST_F(FaultyTest, PositionedTransfersFailAtTheirPositioningOrTheirTransfer) {
  std::uint8_t buffer[2] = {0xEE, 0xEE};
  for (FileOp op : {FileOp::Seek, FileOp::Read, FileOp::Write}) {
    faulty.reset();
    const int h = openSample();
    ASSERT_GE(h, 0);
    faulty.failAfter(op);
    const bool reading = op != FileOp::Write;
    EXPECT_FALSE(reading ? faulty.readAt(h, 2, buffer, 2) : faulty.writeAt(h, 2, "zz", 2));
    EXPECT_NE(faulty.error(), 0);
    EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{0xEE, 0xEE}));
    EXPECT_TRUE(reading ? faulty.readAt(h, 2, buffer, 2) : faulty.writeAt(h, 2, "zz", 2)) << "once only";
    ASSERT_TRUE(faulty.close(h));
    buffer[0] = buffer[1] = 0xEE;
  }
  // Each round rewrites the sample, so only the last one, the Write round, shows here: "zz" at
  // offset 2 replaced 3 and 4.
  EXPECT_EQ(ReadFileBytes("SAMPLE.DAT"), (Bytes{1, 2, 'z', 'z', 5, 6}));
}

TEST_F(FaultyTest, UnreadableBytesFailEveryReadThatTouchesThem) {
  const int h = openSample();  // 1 2 3 4 5 6
  ASSERT_GE(h, 0);
  // The range is an offset and a length: only offset 3, which holds the value 4, is unreadable.
  // Reads over offsets 2 to 3 and 1 to 3 touch it and fail, while 0 to 2 and 4 to 5 pass on either
  // side of it.
  faulty.unreadableBytes(3, 1);
  std::uint8_t three[3] = {};
  ASSERT_TRUE(faulty.seek(h, 2));
  EXPECT_FALSE(faulty.read(h, three, 2));
  EXPECT_FALSE(faulty.readAt(h, 1, three, 3));
  EXPECT_EQ(faulty.error(), platform::doserr::kReadFault);
  EXPECT_FALSE(faulty.readAt(h, 3, three, 1)) << "every time";
  ASSERT_TRUE(faulty.readAt(h, 0, three, 3));
  EXPECT_EQ(Bytes(three, three + 3), (Bytes{1, 2, 3}));
  ASSERT_TRUE(faulty.readAt(h, 4, three, 2));
  EXPECT_EQ(Bytes(three, three + 2), (Bytes{5, 6}));
  EXPECT_TRUE(faulty.writeAt(h, 3, "w", 1)) << "writes go through";
  ASSERT_TRUE(faulty.close(h));
}

TEST_F(FaultyTest, FailsAfterSkippedCallsOnceOrFromThenOn) {
  int h = faulty.create("LOG.DAT");
  ASSERT_GE(h, 0);
  // The number is how many calls to let through first: "a" and "b" pass, "c" fails, and "d" passes
  // again because the failure happens once.
  faulty.failAfter(FileOp::Write, 2);
  EXPECT_TRUE(faulty.write(h, "a", 1));
  EXPECT_TRUE(faulty.write(h, "b", 1));
  EXPECT_FALSE(faulty.write(h, "c", 1));
  EXPECT_EQ(faulty.error(), platform::doserr::kWriteFault);
  EXPECT_TRUE(faulty.write(h, "d", 1));  // once only
  EXPECT_EQ(faulty.error(), 0);

  // The skip count starts at the arming, not at the first write of the test, so "e" still passes.
  // The third argument makes the failure last until reset.
  faulty.failAfter(FileOp::Write, 1, true);
  EXPECT_TRUE(faulty.write(h, "e", 1));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(faulty.write(h, "x", 1));
  // Refused calls count too: a, b, c, d, e and three times x make 8.
  EXPECT_EQ(faulty.callsOf(FileOp::Write), 8);
  EXPECT_EQ(faulty.callsOf(FileOp::Read), 0);
  EXPECT_EQ(faulty.callsOf(FileOp::Create), 1);

  // Reset clears the counters and also lifts the lasting write failure, but leaves the open handle
  // usable.
  faulty.reset();
  EXPECT_EQ(faulty.callsOf(FileOp::Write), 0);
  EXPECT_TRUE(faulty.write(h, "f", 1));
  EXPECT_TRUE(faulty.close(h));
  EXPECT_EQ(ReadFileBytes("LOG.DAT"), (Bytes{'a', 'b', 'd', 'e', 'f'}));
}

// The budget is spent only by writes that succeed. From 10, six bytes leave 4; five are refused
// whole and cost nothing, so four still fit. After that a single byte is refused, but an empty
// write passes because it needs no space.
TEST_F(FaultyTest, DiskFullRefusesWritesThatDoNotFit) {
  int h = faulty.create("FULL.DAT");
  ASSERT_GE(h, 0);
  faulty.diskFullAfter(10);
  EXPECT_TRUE(faulty.write(h, "123456", 6));
  EXPECT_FALSE(faulty.write(h, "abcde", 5));
  EXPECT_EQ(faulty.error(), platform::doserr::kDiskFull);
  EXPECT_TRUE(faulty.write(h, "wxyz", 4));  // exactly fills the budget
  EXPECT_FALSE(faulty.write(h, "!", 1));
  EXPECT_EQ(faulty.error(), platform::doserr::kDiskFull);
  EXPECT_TRUE(faulty.write(h, "", 0));
  EXPECT_EQ(faulty.callsOf(FileOp::Write), 5);
  faulty.reset();
  EXPECT_TRUE(faulty.write(h, "!", 1));
  EXPECT_TRUE(faulty.close(h));
  EXPECT_EQ(ReadFileBytes("FULL.DAT"), (Bytes{'1', '2', '3', '4', '5', '6', 'w', 'x', 'y', 'z', '!'}));
}

// The cost of a write is how far its end lies past the current end of the file. At place 4 of a
// six-byte file, six bytes end at 10 and cost 4, over the budget of 3; three bytes end at 7 and
// cost 1, leaving 2.
TEST_F(FaultyTest, DiskFullCountsOnlyTheBytesThatMakeAFileLonger) {
  int h = openSample();  // 1 2 3 4 5 6
  ASSERT_GE(h, 0);
  faulty.diskFullAfter(3);
  ASSERT_TRUE(faulty.seek(h, 0));
  EXPECT_TRUE(faulty.write(h, "ab", 2)) << "over existing bytes";
  ASSERT_TRUE(faulty.seek(h, 0));
  EXPECT_TRUE(faulty.write(h, "ABCDEF", 6)) << "the whole file again, still no new space";
  ASSERT_TRUE(faulty.seek(h, 4));
  EXPECT_FALSE(faulty.write(h, "wxyzuv", 6)) << "two bytes over the file, four past its end: one too many";
  EXPECT_EQ(faulty.error(), platform::doserr::kDiskFull);
  EXPECT_EQ(ReadFileBytes("SAMPLE.DAT"), (Bytes{'A', 'B', 'C', 'D', 'E', 'F'}))
      << "a write that does not fit writes nothing";
  EXPECT_TRUE(faulty.write(h, "wxy", 3)) << "the place did not move: two over, one past the end";
  std::uint8_t two[2] = {};
  ASSERT_TRUE(faulty.seek(h, 2));
  ASSERT_TRUE(faulty.read(h, two, 2));
  EXPECT_TRUE(faulty.write(h, "mno", 3)) << "a read moves the place on: bytes 4 to 6 exist";
  EXPECT_TRUE(faulty.write(h, "pq", 2)) << "the rest of the budget";
  EXPECT_FALSE(faulty.write(h, "r", 1));
  EXPECT_EQ(faulty.error(), platform::doserr::kDiskFull);
  EXPECT_TRUE(faulty.close(h));
  EXPECT_EQ(ReadFileBytes("SAMPLE.DAT"), (Bytes{'A', 'B', 'C', 'D', 'm', 'n', 'o', 'p', 'q'}));
}

// With a budget of 0 every append fails, yet rewriting the first four bytes costs nothing. Each
// rewrite leaves the place at 4, the end of the file, so the next round's "rec" is again an
// append.
TEST_F(FaultyTest, ALastingDiskFullStillLetsAHeaderBeRewritten) {
  int h = faulty.create("LOG.DAT");
  ASSERT_GE(h, 0);
  ASSERT_TRUE(faulty.write(h, "HDR0", 4));
  faulty.diskFullAfter(0);
  for (char n = '1'; n <= '3'; ++n) {
    EXPECT_FALSE(faulty.write(h, "rec", 3)) << "an appended record";
    ASSERT_TRUE(faulty.seek(h, 0));
    const char header[4] = {'H', 'D', 'R', n};
    EXPECT_TRUE(faulty.write(h, header, 4)) << n;
  }
  EXPECT_TRUE(faulty.close(h));
  EXPECT_EQ(ReadFileBytes("LOG.DAT"), (Bytes{'H', 'D', 'R', '3'}));
}

TEST_F(FaultyTest, DiskFullCountsAGapLeftBySeekingPastTheEnd) {
  int h = openSample();
  ASSERT_GE(h, 0);
  faulty.diskFullAfter(4);
  // The file ends at 6, so writing at 8 also pays for the gap. Three bytes would end at 11 and
  // cost 5, over the budget of 4; two end at 10 and cost exactly 4.
  ASSERT_TRUE(faulty.seek(h, 8));
  EXPECT_FALSE(faulty.write(h, "abc", 3)) << "two bytes of gap and three written";
  EXPECT_TRUE(faulty.write(h, "ab", 2));
  EXPECT_EQ(faulty.size(h), 10);
  EXPECT_TRUE(faulty.close(h));
}

TEST_F(FaultyTest, DiskFullCountsEveryByteOfAHandleItDidNotOpen) {
  WriteFileBytes("SAMPLE.DAT", {1, 2, 3, 4, 5, 6});
  // Opening on the real file system bypasses the wrapper, so it cannot tell overwriting from
  // growing and charges each byte. Three bytes exceed the budget of 2 although all of them would
  // land on existing ones.
  const int h = real->open("SAMPLE.DAT");
  ASSERT_GE(h, 0);
  faulty.diskFullAfter(2);
  EXPECT_FALSE(faulty.write(h, "abc", 3)) << "its place is unknown";
  EXPECT_TRUE(faulty.write(h, "ab", 2));
  EXPECT_TRUE(faulty.close(h));
  EXPECT_EQ(ReadFileBytes("SAMPLE.DAT"), (Bytes{'a', 'b', 3, 4, 5, 6}));
}

TEST_F(FaultyTest, UnreadableDirectoryGives152UntilTurnedOff) {
  WriteFileBytes("OHIO.DAT", {1});
  platform::DirSearch search;
  faulty.directoryUnreadable(true);
  EXPECT_EQ(faulty.findFirst("*.*", platform::fattr::kAll, search), platform::doserr::kDriveNotReady);
  EXPECT_EQ(faulty.error(), platform::doserr::kDriveNotReady);
  EXPECT_FALSE(search.holds());
  faulty.directoryUnreadable(false);
  EXPECT_EQ(faulty.findFirst("*.DAT", platform::fattr::kAll, search), 0);
  // Turned on again so that the search below shows reset clearing this switch as well.
  faulty.directoryUnreadable(true);
  faulty.reset();
  EXPECT_EQ(faulty.findFirst("*.DAT", platform::fattr::kAll, search), 0);
  EXPECT_EQ(search.current().name, "OHIO.DAT");
}

}  // namespace
