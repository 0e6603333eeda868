// SPDX-License-Identifier: GPL-3.0-or-later
// A file that must not exist yet: it takes its name only where no file holds it, and never touches one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_files.h"
#include "testing/forwarding_file_system.h"
#include "platform/files.h"

namespace {

using testing_support::DirectoryNames;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;
namespace doserr = platform::doserr;

const Bytes kMine = {'M', 'I', 'N', 'E', 0, 1};
const Bytes kTheirs = {'T', 'H', 'E', 'I', 'R', 'S'};

class ExclusiveCreateTest : public ::testing::Test {
 protected:
  bool create(platform::FileSystem& files, const std::string& name) {
    return platform::CreateFileWhole(files, name, kMine.data(), kMine.size());
  }

  testing_support::TempDir dir;
  std::unique_ptr<platform::FileSystem> real = platform::MakePosixFileSystem();
};

TEST_F(ExclusiveCreateTest, ANewNameGetsTheBytesAndNothingElseIsLeft) {
  ASSERT_TRUE(create(*real, "NEW.DAT"));
  EXPECT_EQ(ReadFileBytes("NEW.DAT"), kMine);
  EXPECT_EQ(DirectoryNames(), Names{"NEW.DAT"});
}

TEST_F(ExclusiveCreateTest, AnExistingFileOfThatNameOrItsCaseTwinStaysAsItWas) {
  for (const char* existing : {"NEW.DAT", "new.dat"}) {
    SCOPED_TRACE(existing);
    for (const char* name : {"NEW.DAT", "new.dat"}) std::filesystem::remove(name);
    WriteFileBytes(existing, kTheirs);
    EXPECT_FALSE(create(*real, "NEW.DAT"));
    EXPECT_EQ(real->error(), doserr::kFileExists);
    EXPECT_EQ(ReadFileBytes(existing), kTheirs);
    EXPECT_EQ(DirectoryNames(), Names{existing});
  }
}

// The other creator makes the file after this one looked: the rename into place refuses, and only the
// temporary goes.
class MadeMeanwhile : public platform::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  bool renameNoReplace(const std::string& from, const std::string& to) override {
    WriteFileBytes(to, kTheirs);
    return ForwardingFileSystem::renameNoReplace(from, to);
  }
};

TEST_F(ExclusiveCreateTest, AFileMadeBetweenTheLookAndTheRenameWins) {
  MadeMeanwhile racing(*real);
  EXPECT_FALSE(create(racing, "NEW.DAT"));
  EXPECT_EQ(racing.error(), doserr::kFileExists);
  EXPECT_EQ(ReadFileBytes("NEW.DAT"), kTheirs);
  EXPECT_EQ(DirectoryNames(), Names{"NEW.DAT"});
}

// A file system that cannot rename without replacing keeps the default, which refuses.
class NoExclusiveRename : public platform::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  bool renameNoReplace(const std::string& from, const std::string& to) override {
    return FileSystem::renameNoReplace(from, to);
  }
};

TEST_F(ExclusiveCreateTest, AFileSystemThatCannotRefuseToReplaceCreatesNothing) {
  NoExclusiveRename plain(*real);
  EXPECT_FALSE(create(plain, "NEW.DAT"));
  EXPECT_EQ(plain.error(), doserr::kAccessDenied);
  EXPECT_EQ(DirectoryNames(), Names{});
}

}  // namespace
