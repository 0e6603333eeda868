// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_files.h"
#include "testing/faulty_file_system.h"
#include "testing/fileless_file_system.h"
#include "platform/files.h"

namespace {

using testing_support::DirectoryNames;
using testing_support::FileExists;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;
using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;
using platform::FileOp;
namespace doserr = platform::doserr;

// Checks platform::WriteFileWhole, which writes a temporary file beside the target, syncs and
// closes it, renames it over the target and then syncs the directory. The tests run on the POSIX
// file system itself or on a FaultyFileSystem around it that fails a chosen step. They then
// compare the bytes and the whole directory listing, so a forgotten temporary file shows up as an
// extra name. Forked children stand for a writer that is killed and for a rival that wants a lock,
// and they report through their exit status or signal. The tests near the end cover resizing and
// locking by themselves.
mode_t PermissionsOf(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(lstat(name.c_str(), &st), 0) << name;
  return st.st_mode & 0777;
}

// lstat looks at the link itself, so a symbolic link to a regular file gives false, as does a
// missing name.
bool IsPlainFile(const std::string& name) {
  struct stat st {};
  return lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The zero byte, 0xFF and newline would expose any step that treats the data as text or as a
// zero-ended string.
const Bytes kImage = {'P', 'I', 'C', 'K', 0, 1, 2, 3, 0xFF, '\n'};

class WholeWriteTest : public ::testing::Test {
 protected:
  // Reduces the result to a bool, which is also true for a file that was saved but not confirmed.
  // A test that needs to tell these apart calls WriteFileWhole itself.
  bool write(platform::FileSystem& files, const std::string& name, const Bytes& bytes = kImage) {
    return platform::WriteFileWhole(files, name, bytes.data(), bytes.size());
  }

  TempDir dir;
  std::unique_ptr<platform::FileSystem> real = platform::MakePosixFileSystem();
  platform::FaultyFileSystem faulty{*real};
};

TEST_F(WholeWriteTest, MakesANewFileWithExactlyTheBytesAndNothingElse) {
  ASSERT_TRUE(write(*real, "NONAME.DAT"));
  EXPECT_EQ(real->error(), 0);
  EXPECT_EQ(ReadFileBytes("NONAME.DAT"), kImage);
  EXPECT_EQ(DirectoryNames(), Names{"NONAME.DAT"});
  // umask can be read only by setting it, so it is swapped for 0 and put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  // With a mask of 022 this expects 0644; a temporary file left at owner-only 0600 would fail
  // here.
  EXPECT_EQ(PermissionsOf("NONAME.DAT"), 0666 & ~mask) << "the permissions a created file gets";

  // An empty vector may hand over a null data pointer; with a size of 0 that must still make an
  // empty file.
  ASSERT_TRUE(write(*real, "EMPTY.PIK", Bytes{}));
  EXPECT_EQ(ReadFileBytes("EMPTY.PIK"), Bytes{});
  EXPECT_EQ(DirectoryNames(), (Names{"EMPTY.PIK", "NONAME.DAT"}));
}

TEST_F(WholeWriteTest, ReplacesTheFileWhoseNameDiffersOnlyInCaseKeepingItsPermissions) {
  // A hundred bytes against the ten of kImage, so any old tail left behind would show.
  WriteFileBytes("ohio.dat", Bytes(100, 7));
  // Under the common mask 022 a new file would get 0644, so 0640 has to be carried over from the
  // old one.
  ASSERT_EQ(chmod("ohio.dat", 0640), 0);
  ASSERT_TRUE(write(*real, "OHIO.DAT"));
  // The spelling already on disk stays, although the caller asked for upper case.
  EXPECT_EQ(DirectoryNames(), Names{"ohio.dat"});
  EXPECT_EQ(ReadFileBytes("ohio.dat"), kImage);
  EXPECT_EQ(PermissionsOf("ohio.dat"), 0640u);
}

TEST_F(WholeWriteTest, ANameSpelledExactlyReplacesThatFileAndNotItsCaseTwin) {
  // Both names match when case is ignored, so the exact spelling has to be tried first.
  WriteFileBytes("OHIO.DAT", {1});
  WriteFileBytes("ohio.dat", {2});
  ASSERT_TRUE(write(*real, "ohio.dat"));
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), Bytes{1});
  EXPECT_EQ(ReadFileBytes("ohio.dat"), kImage);
  EXPECT_EQ(DirectoryNames(), (Names{"OHIO.DAT", "ohio.dat"}));
}

// A failure at any step leaves the old file (or no file) and no temporary file, with the step's error code.
TEST_F(WholeWriteTest, AFailureAtAnyStepLeavesTheOldFileOrNoneAndNoTemporary) {
  // One way to fail: arm sets the fault on the file system, and code is the error that must remain
  // after the clean-up.
  struct Step {
    const char* label;
    std::function<void(platform::FaultyFileSystem&)> arm;
    int code;
  };
  const Step steps[] = {
      {"create temporary", [](platform::FaultyFileSystem& f) { f.failAfter(FileOp::Create); }, doserr::kAccessDenied},
      {"write", [](platform::FaultyFileSystem& f) { f.failAfter(FileOp::Write); }, doserr::kWriteFault},
      {"disk full", [](platform::FaultyFileSystem& f) { f.diskFullAfter(kImage.size() - 1); }, doserr::kDiskFull},
      {"sync", [](platform::FaultyFileSystem& f) { f.failAfter(FileOp::Sync); }, doserr::kWriteFault},
      {"close", [](platform::FaultyFileSystem& f) { f.failAfter(FileOp::Close); }, doserr::kWriteFault},
      {"rename", [](platform::FaultyFileSystem& f) { f.failAfter(FileOp::Rename); }, doserr::kAccessDenied},
  };
  for (bool existing : {true, false}) {
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(step.label) + (existing ? ", replacing" : ", new file"));
      // Clears what the pass before left behind; removing a file that is not there is no error.
      std::filesystem::remove("TEXAS.DAT");
      if (existing) WriteFileBytes("TEXAS.DAT", {9, 8, 7});
      // Must come before arm(), since it clears the faults and call counts of the pass before.
      faulty.reset();
      step.arm(faulty);
      EXPECT_FALSE(write(faulty, "texas.dat"));
      EXPECT_EQ(faulty.error(), step.code) << "the cause, not the clean-up's code";
      if (existing) {
        EXPECT_EQ(DirectoryNames(), Names{"TEXAS.DAT"});
        EXPECT_EQ(ReadFileBytes("TEXAS.DAT"), (Bytes{9, 8, 7}));
      } else {
        // Without an old file the directory has to be empty again: neither texas.dat nor a
        // temporary file.
        EXPECT_EQ(DirectoryNames(), Names{});
      }
    }
  }
}

// The rename is the commit point: a directory that cannot be flushed after it leaves the new file in
// place, said as such, never as nothing written.
TEST_F(WholeWriteTest, AFailedDirectoryFlushAfterTheRenameIsSavedButNotConfirmed) {
  for (bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "replacing" : "new file");
    std::filesystem::remove("TEXAS.DAT");
    if (existing) WriteFileBytes("TEXAS.DAT", {9, 8, 7});
    faulty.reset();
    faulty.failAfter(FileOp::Sync, 1);  // the temporary file's sync goes through, the directory's fails
    // Called directly because write() would reduce the outcome to a bool.
    const platform::WholeWrite result = platform::WriteFileWhole(faulty, "TEXAS.DAT", kImage.data(), kImage.size());
    EXPECT_EQ(result.outcome, platform::WholeWrite::Outcome::NotConfirmed);
    // The bool tells whether the new file is in place; confirmed() also asks that the directory
    // flush went through.
    EXPECT_TRUE(result);
    EXPECT_FALSE(result.confirmed());
    EXPECT_EQ(faulty.error(), doserr::kNotConfirmed);
    EXPECT_EQ(ReadFileBytes("TEXAS.DAT"), kImage);
    EXPECT_EQ(DirectoryNames(), Names{"TEXAS.DAT"});
  }
  faulty.reset();
  const platform::WholeWrite sound = platform::WriteFileWhole(faulty, "TEXAS.DAT", kImage.data(), kImage.size());
  EXPECT_TRUE(sound.confirmed());
  EXPECT_EQ(faulty.callsOf(FileOp::Sync), 2) << "the file's data, then its directory";
}

// A write of OHIO.DAT in a child process that is killed at a given step, as a kill at that moment would.
enum class KillPoint { WhileWriting, BeforeTheRename };

// Goes through the steps of a whole write by hand, because WriteFileWhole offers no place to stop
// between them. The parent accepts only a death by signal: exit code 3 means that a step failed
// before the kill.
void KillAWriteOfOhio(KillPoint point) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
    std::string temp;
    const int handle = files->createTemporary("OHIO.DAT", temp);
    const Bytes bytes(54 * 1024, 0x5A);
    bool ok = handle >= 0 && files->write(handle, bytes.data(), bytes.size());
    // The close matters: the temporary file may get its name only then, and this kill point has to
    // leave a named file behind.
    if (point == KillPoint::BeforeTheRename) ok = ok && files->sync(handle) && files->close(handle);
    // _exit skips destructors and exit handlers, so the child does not tear down the fixture or
    // flush test output it copied in the fork.
    if (!ok) _exit(3);
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child did not get as far: " << WEXITSTATUS(status);
}

// Names in the directory other than OHIO.DAT.
Names Others() {
  Names names = DirectoryNames();
  // std::remove moves the names to keep to the front in their old order, and erase cuts off the
  // rest.
  names.erase(std::remove(names.begin(), names.end(), "OHIO.DAT"), names.end());
  return names;
}

// Puts both times an hour back. Age is one of the signs by which the next write tells a dead
// leftover from a file another writer has just made.
void MakeOld(const std::string& name) {
  const struct timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), anHourAgo, 0), 0) << name;
}

TEST_F(WholeWriteTest, AKillWhileTheTemporaryIsWrittenLeavesNoFile) {
  WriteFileBytes("OHIO.DAT", {1, 2, 3});
  KillAWriteOfOhio(KillPoint::WhileWriting);
  // The unfinished temporary file had no name yet, so it vanished with the process that held it
  // open.
  EXPECT_EQ(DirectoryNames(), Names{"OHIO.DAT"});
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), (Bytes{1, 2, 3}));
}

// The moment between the temporary file's name and the rename: what it leaves is the program's own
// pattern, and the next write of the same file removes it once nobody can still be writing it.
TEST_F(WholeWriteTest, ALeftoverOfAKilledWriteIsClearedTheNextTimeTheSameFileIsWritten) {
  WriteFileBytes("OHIO.DAT", {1, 2, 3});
  KillAWriteOfOhio(KillPoint::BeforeTheRename);
  const Names left = Others();
  ASSERT_EQ(left.size(), 1u);
  // rfind with position 0 tries only the start of the string, so a result of 0 means that the name
  // begins with this prefix.
  EXPECT_EQ(left[0].rfind(".OHIO.DAT.tmp-", 0), 0u) << left[0];
  // The child made it a moment ago; without ageing it would pass for the file of a live writer and
  // stay.
  MakeOld(left[0]);

  const std::string fresh = ".OHIO.DAT.tmp-Fresh1";   // another writer's, just written
  const std::string held = ".OHIO.DAT.tmp-Held99";    // another writer's, still open and locked
  const std::string other = ".TEXAS.DAT.tmp-Old123";  // another file's
  const std::string unlike = ".OHIO.DAT.tmp-Old1234"; // not the program's pattern
  for (const std::string& name : {fresh, held, other, unlike}) WriteFileBytes(name, {7});
  // fresh is left out, so its age has to protect it. held is made old, so its lock has to.
  for (const std::string& name : {held, other, unlike}) MakeOld(name);
  // A flock lock belongs to the open file and not to the process, so this handle conflicts with
  // the write below as another program's would.
  const int holder = open(held.c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);

  // The lower-case name resolves to OHIO.DAT, and the leftovers are looked up under that spelling.
  ASSERT_TRUE(write(*real, "ohio.dat"));
  close(holder);
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), kImage);
  Names expected{fresh, held, unlike, other};
  // Sorted because the directory listing it is compared with comes in name order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Others(), expected);
}

TEST_F(WholeWriteTest, TheTemporaryIsHiddenBesideTheTargetAndNoListingOfDataFilesShowsIt) {
  // 254 characters, one below the usual limit of 255. The leading dot and the .tmp- ending no
  // longer fit beside it, so the temporary name has to shorten the target's.
  const std::string longName = std::string(250, 'L') + ".PIK";
  for (const std::string& target : {std::string("OHIO.DAT"), longName}) {
    SCOPED_TRACE(target.size());
    std::string temp;
    const int h = real->createTemporary(target, temp);
    ASSERT_GE(h, 0) << real->error();
    EXPECT_EQ(temp.rfind(".", 0), 0u);
    EXPECT_NE(temp.find(".tmp-"), std::string::npos);
    EXPECT_LE(temp.size(), 255u);
    // Where the file system allows it, the file takes its name only when it is closed.
    ASSERT_TRUE(real->close(h));
    EXPECT_EQ(DirectoryNames(), Names{temp});
    platform::DirSearch search;
    for (const char* mask : {"*.DAT", "*.PIK", "*.TIK", "*.SYS"}) {
      // kAll lets hidden files through, so here the ending of the temporary name alone has to keep
      // it out of the listing.
      EXPECT_EQ(real->findFirst(mask, platform::fattr::kAll, search), doserr::kNoMoreFiles) << mask;
    }
    // With no attributes asked for, the leading dot has to hide the file even from a mask that
    // fits everything.
    EXPECT_EQ(real->findFirst("*.*", 0, search), doserr::kNoMoreFiles) << "a hidden file";
    // The next pass expects its own temporary file to be the only name in the directory.
    ASSERT_TRUE(real->remove(temp));
  }
  ASSERT_TRUE(write(*real, longName));
  EXPECT_EQ(DirectoryNames(), Names{longName});
}

TEST_F(WholeWriteTest, ASymbolicLinkIsReplacedAndWhatItPointsAtIsNotTouched) {
  std::filesystem::create_directory("outside");
  WriteFileBytes("outside/KEPT.DAT", {4, 4});
  // A write that followed this link would create outside/NONAME.DAT, which the listing of outside
  // would then show.
  std::filesystem::create_symlink("outside/NONAME.DAT", "NONAME.DAT");  // dangling
  std::filesystem::create_symlink("outside/KEPT.DAT", "LINKED.DAT");

  ASSERT_TRUE(write(*real, "noname.dat"));
  ASSERT_TRUE(write(*real, "LINKED.DAT", Bytes{5}));
  // IsPlainFile does not follow links, so this proves that the link itself was replaced.
  EXPECT_TRUE(IsPlainFile("NONAME.DAT"));
  EXPECT_TRUE(IsPlainFile("LINKED.DAT"));
  EXPECT_EQ(ReadFileBytes("NONAME.DAT"), kImage);
  EXPECT_EQ(ReadFileBytes("LINKED.DAT"), Bytes{5});
  EXPECT_EQ(DirectoryNames("outside"), Names{"KEPT.DAT"});
  EXPECT_EQ(ReadFileBytes("outside/KEPT.DAT"), (Bytes{4, 4}));
  EXPECT_EQ(DirectoryNames(), (Names{"LINKED.DAT", "NONAME.DAT", "outside"}));
}

TEST_F(WholeWriteTest, ARefusedTargetIsLeftAsItWas) {
  WriteFileBytes("LOCKED.DAT", {1, 2});
  // A rename needs write permission on the directory and not on the target, so a read-only file
  // has to be refused by a check of its own.
  ASSERT_EQ(chmod("LOCKED.DAT", 0444), 0);
  std::filesystem::create_directory("FOLDER.DAT");
  for (const char* name : {"LOCKED.DAT", "FOLDER.DAT", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(write(*real, name));
    EXPECT_NE(real->error(), 0);
  }
  EXPECT_EQ(ReadFileBytes("LOCKED.DAT"), (Bytes{1, 2}));
  EXPECT_TRUE(std::filesystem::is_directory("FOLDER.DAT"));
  EXPECT_EQ(DirectoryNames(), (Names{"FOLDER.DAT", "LOCKED.DAT"}));
}

// A file system that knows nothing of the safe steps refuses them rather than writing in place.
class Minimal : public platform::FilelessFileSystem {
 public:
  int findFirst(const std::string&, std::uint8_t, platform::DirSearch&) override { return doserr::kNoMoreFiles; }
  std::string currentDirectory() override { return "/"; }
  bool changeDirectory(const std::string&) override { return false; }
};

TEST_F(WholeWriteTest, AFileSystemWithoutTheStepsRefuses) {
  Minimal minimal;
  EXPECT_FALSE(write(minimal, "A.DAT"));
  EXPECT_EQ(minimal.error(), doserr::kAccessDenied);
  // The handle was never opened, yet the answer is kAccessDenied and not kInvalidHandle: locking
  // as such is refused.
  EXPECT_FALSE(minimal.lock(3));
  EXPECT_EQ(minimal.error(), doserr::kAccessDenied);
}

// ---- Resizing ----

TEST_F(WholeWriteTest, ResizeCutsBackOrExtendsAndLeavesThePosition) {
  WriteFileBytes("A.DAT", {1, 2, 3, 4, 5, 6, 7});
  const int h = real->open("A.DAT");
  ASSERT_GE(h, 0);
  // Set before the resize, so that the read below, which gets 3 and 4, shows that the position did
  // not move.
  ASSERT_TRUE(real->seek(h, 2));
  ASSERT_TRUE(real->resize(h, 4));
  EXPECT_EQ(real->size(h), 4);
  std::uint8_t b[2] = {};
  ASSERT_TRUE(real->read(h, b, 2));
  EXPECT_EQ(Bytes(b, b + 2), (Bytes{3, 4}));
  // Growing again from 4 to 6 gives zeros; the 5 and 6 that were cut off do not come back.
  ASSERT_TRUE(real->resize(h, 6));
  ASSERT_TRUE(real->close(h));
  EXPECT_EQ(ReadFileBytes("A.DAT"), (Bytes{1, 2, 3, 4, 0, 0}));
  EXPECT_FALSE(real->resize(h, 1));
  EXPECT_EQ(real->error(), doserr::kInvalidHandle);
}

TEST_F(WholeWriteTest, ResizeGrowingCountsAgainstAFullDiskAndCuttingBackIsAlwaysAllowed) {
  WriteFileBytes("A.DAT", Bytes(10, 1));
  const int h = faulty.open("A.DAT");
  ASSERT_GE(h, 0);
  // Room for three more bytes, while growing from 10 to 14 needs four; the size must then still be
  // 10.
  faulty.diskFullAfter(3);
  EXPECT_FALSE(faulty.resize(h, 14));
  EXPECT_EQ(faulty.error(), doserr::kDiskFull);
  EXPECT_EQ(faulty.size(h), 10);
  // Cutting back from 10 to 4 returns no space to the budget. Growing to 7 then uses all three
  // bytes, so the write of one more fails.
  EXPECT_TRUE(faulty.resize(h, 4));
  EXPECT_TRUE(faulty.resize(h, 7));
  ASSERT_TRUE(faulty.seek(h, 7));
  EXPECT_FALSE(faulty.write(h, "x", 1)) << "the growth used up the space left";
  ASSERT_TRUE(faulty.close(h));
  EXPECT_EQ(ReadFileBytes("A.DAT"), (Bytes{1, 1, 1, 1, 0, 0, 0}));
}

// ---- Locks ----

TEST_F(WholeWriteTest, ALockIsRefusedToASecondHandleUntilTheFirstLetsGo) {
  WriteFileBytes("OHIO.DAT", {1});
  const int first = real->open("OHIO.DAT");
  // The other spelling opens the same file, so the two handles compete for one lock.
  const int second = real->open("ohio.dat");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ASSERT_TRUE(real->lock(first));
  EXPECT_TRUE(real->lock(first)) << "taking it again on the same handle is no conflict";
  EXPECT_FALSE(real->lock(second));
  EXPECT_EQ(real->error(), doserr::kLockViolation);
  real->unlock(first);
  ASSERT_TRUE(real->lock(second));
  EXPECT_FALSE(real->lock(first));
  ASSERT_TRUE(real->close(second));
  EXPECT_TRUE(real->lock(first)) << "closing a handle releases its lock";
  ASSERT_TRUE(real->close(first));
  EXPECT_FALSE(real->lock(first));
  EXPECT_EQ(real->error(), doserr::kInvalidHandle);
}

// What another process gets when it tries to lock the file: its error code, or 0 when it got the lock.
int LockCodeInAnotherProcess(const std::string& name) {
  const pid_t child = fork();
  if (child == 0) {
    // The child opens the file anew, because a handle inherited through fork would share the
    // parent's open file and with it the lock.
    auto files = platform::MakePosixFileSystem();
    const int h = files->open(name);
    const bool locked = h >= 0 && files->lock(h);
    // A failure without an error code becomes 99, so that it cannot read as 0, which means the
    // lock was taken.
    _exit(locked ? 0 : (files->error() == 0 ? 99 : files->error()));
  }
  int status = 0;
  // -1 means the child gave no answer at all, and it matches neither of the codes the tests
  // expect.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(WholeWriteTest, AnotherProcessIsRefusedTheLockWhileThisOneHoldsIt) {
  WriteFileBytes("OHIO.DAT", {1});
  const int h = real->open("OHIO.DAT");
  ASSERT_GE(h, 0);
  ASSERT_TRUE(real->lock(h));
  EXPECT_EQ(LockCodeInAnotherProcess("OHIO.DAT"), doserr::kLockViolation);
  real->unlock(h);
  // The file is still open here, so it is unlock and not close that let go.
  EXPECT_EQ(LockCodeInAnotherProcess("OHIO.DAT"), 0);
  ASSERT_TRUE(real->close(h));
}

TEST_F(WholeWriteTest, AnInjectedLockFailureStandsForAnotherWriterAndTakesNoLock) {
  WriteFileBytes("OHIO.DAT", {1});
  const int h = faulty.open("OHIO.DAT");
  ASSERT_GE(h, 0);
  // One lock goes through and the next fails.
  faulty.failAfter(FileOp::Lock, 1);
  EXPECT_TRUE(faulty.lock(h));
  faulty.unlock(h);
  EXPECT_FALSE(faulty.lock(h));
  EXPECT_EQ(faulty.error(), doserr::kLockViolation);
  // The other process gets the lock, so the refused attempt left nothing locked underneath.
  EXPECT_EQ(LockCodeInAnotherProcess("OHIO.DAT"), 0);
  // The fault is used up after one failure, and this lock is a real one that the other process
  // runs into.
  EXPECT_TRUE(faulty.lock(h));
  EXPECT_EQ(LockCodeInAnotherProcess("OHIO.DAT"), doserr::kLockViolation);
  ASSERT_TRUE(faulty.close(h));
}

}  // namespace
