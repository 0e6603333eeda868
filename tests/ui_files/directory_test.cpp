// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_files.h"
#include "platform/files.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Walks the search the way callers do, through findNext.
std::vector<std::string> Walk(platform::FileSystem& fs, const std::string& mask, std::uint8_t attrs) {
  std::vector<std::string> names;
  platform::DirSearch search;
  // Both calls give 0 while an entry is held, so the loop ends on the first other code. That code
  // is dropped here; a caller who wants it reads error() afterwards.
  for (int r = fs.findFirst(mask, attrs, search); r == 0; r = fs.findNext(search)) {
    names.push_back(search.current().name);
  }
  return names;
}

// The pointer comes from the search's own at(), so it must not be used once the search is filled
// again. A name that is not listed gives null.
const platform::DirEntry* Find(platform::DirSearch& search, const std::string& name) {
  for (std::size_t i = 0; i < search.entries.size(); ++i) {
    if (search.entries[i].name == name) return &search.at(i);
  }
  return nullptr;
}

// A test gets a new temporary directory that is also the current one, which is why files are
// created by bare names. fs is declared after dir and so is destroyed before it.
class DirectoryTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<platform::FileSystem> fs = platform::MakePosixFileSystem();
};

// Names compare as if in capitals, which puts the dash before the letters and the underscore after
// them; A.DAT and a.dat, equal that way, come capital first. The mask *.* also matches Sub, which
// has no dot, and *.DAT matches in either case.
TEST_F(DirectoryTest, ListsInNameOrderWithoutRegardToCaseDotsFirst) {
  for (const char* name : {"b.dat", "a.dat", "A.DAT", "C.dat", "-dash.dat", "_under.dat"}) WriteFileBytes(name, {1});
  ASSERT_EQ(mkdir("Sub", 0755), 0);
  EXPECT_EQ(Walk(*fs, "*.*", platform::fattr::kAll),
            (std::vector<std::string>{".", "..", "-dash.dat", "A.DAT", "a.dat", "b.dat", "C.dat", "Sub",
                                      "_under.dat"}));
  EXPECT_EQ(fs->error(), platform::doserr::kNoMoreFiles);
  EXPECT_EQ(Walk(*fs, "*.DAT", 0),
            (std::vector<std::string>{"-dash.dat", "A.DAT", "a.dat", "b.dat", "C.dat", "_under.dat"}));
}

TEST_F(DirectoryTest, AttributesSizeAndTime) {
  WriteFileBytes("DATA.DAT", std::vector<std::uint8_t>(66, 7));
  WriteFileBytes("LOCKED.DAT", {1, 2, 3});
  ASSERT_EQ(chmod("LOCKED.DAT", 0444), 0);
  WriteFileBytes(".secret", {1});
  ASSERT_EQ(mkdir("games", 0755), 0);
  ASSERT_EQ(mkdir(".cache", 0755), 0);
  // Links are followed, so LINK.DAT shows the 66 bytes and the time of its target. A link without
  // a target is still listed, as a plain file of size 0.
  ASSERT_EQ(symlink("DATA.DAT", "LINK.DAT"), 0);
  ASSERT_EQ(symlink("missing-target", "DANGLING.DAT"), 0);
  // The access time comes first and the modification time second, so 615456300 is what the search
  // must report. This has to follow the writing of the file, which sets the time anew.
  struct timespec times[2] = {{600000000, 0}, {615456300, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, "DATA.DAT", times, 0), 0);

  platform::DirSearch search;
  ASSERT_EQ(fs->findFirst("*.*", platform::fattr::kAll, search), 0);
  EXPECT_EQ(fs->error(), 0);
  struct Expected {
    const char* name;
    std::uint8_t attr;
    std::uint64_t size;
  };
  const Expected expected[] = {
      {".", platform::fattr::kDirectory, 0},
      {"..", platform::fattr::kDirectory, 0},
      {"DATA.DAT", platform::fattr::kArchive, 66},
      {"LOCKED.DAT", platform::fattr::kArchive | platform::fattr::kReadOnly, 3},
      {".secret", platform::fattr::kArchive | platform::fattr::kHidden, 1},
      {"games", platform::fattr::kDirectory, 0},
      {".cache", platform::fattr::kDirectory | platform::fattr::kHidden, 0},
      {"LINK.DAT", platform::fattr::kArchive, 66},
      {"DANGLING.DAT", platform::fattr::kArchive, 0},
  };
  EXPECT_EQ(search.entries.size(), std::size(expected));
  for (const Expected& e : expected) {
    const platform::DirEntry* got = Find(search, e.name);
    ASSERT_NE(got, nullptr) << e.name;
    EXPECT_EQ(got->attr, e.attr) << e.name;
    EXPECT_EQ(got->size, e.size) << e.name;
  }
  EXPECT_EQ(Find(search, "DATA.DAT")->modified, 615456300);
  EXPECT_EQ(Find(search, "LINK.DAT")->modified, 615456300);
  EXPECT_TRUE(Find(search, "games")->isDirectory());
  EXPECT_FALSE(Find(search, "DANGLING.DAT")->isDirectory());
}

// The attributes add kinds and take none away: plain and read-only files come with 0 as well. An
// entry needs permission for each special property, so .hdir appears with directory and hidden
// together but with neither alone. The two dot entries count as directories, not as hidden, and a
// FIFO counts as a system entry.
TEST_F(DirectoryTest, DirectoriesHiddenAndSystemEntriesOnlyWhenAllowed) {
  WriteFileBytes("PLAIN.DAT", {1});
  WriteFileBytes("LOCKED.DAT", {1});
  ASSERT_EQ(chmod("LOCKED.DAT", 0444), 0);
  WriteFileBytes(".hidden", {1});
  ASSERT_EQ(mkdir("dir", 0755), 0);
  ASSERT_EQ(mkdir(".hdir", 0755), 0);
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  struct Case {
    std::uint8_t attrs;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {0, {"LOCKED.DAT", "PLAIN.DAT"}},
      {platform::fattr::kReadOnly | platform::fattr::kArchive, {"LOCKED.DAT", "PLAIN.DAT"}},
      {platform::fattr::kDirectory, {".", "..", "dir", "LOCKED.DAT", "PLAIN.DAT"}},
      {platform::fattr::kHidden, {".hidden", "LOCKED.DAT", "PLAIN.DAT"}},
      {platform::fattr::kSystem, {"fifo", "LOCKED.DAT", "PLAIN.DAT"}},
      {platform::fattr::kDirectory | platform::fattr::kHidden, {".", "..", ".hdir", ".hidden", "dir", "LOCKED.DAT", "PLAIN.DAT"}},
      {platform::fattr::kAll, {".", "..", ".hdir", ".hidden", "dir", "fifo", "LOCKED.DAT", "PLAIN.DAT"}},
  };
  // The conversion to int matters, because a std::uint8_t would be printed as a character.
  for (const Case& c : cases) EXPECT_EQ(Walk(*fs, "*", c.attrs), c.names) << "attrs " << int(c.attrs);
}

// The details of an entry come from the directory that was listed, whatever is current by the time the
// search holds it; an entry removed since the listing keeps the name and kind it was listed with.
TEST_F(DirectoryTest, DetailsComeFromTheListedDirectory) {
  WriteFileBytes("DATA.DAT", std::vector<std::uint8_t>(66, 7));
  WriteFileBytes("GONE.DAT", {1, 2});
  ASSERT_EQ(mkdir("other", 0755), 0);
  WriteFileBytes("other/DATA.DAT", {1, 2, 3});
  platform::DirSearch search;
  ASSERT_EQ(fs->findFirst("*.DAT", platform::fattr::kAll, search), 0);
  // The new current directory has its own DATA.DAT of 3 bytes; a late lookup by bare name would
  // find that one instead of the 66 bytes listed.
  ASSERT_TRUE(fs->changeDirectory("other"));
  ASSERT_EQ(unlink((dir.path() + "/GONE.DAT").c_str()), 0);

  EXPECT_EQ(search.current().name, "DATA.DAT");
  EXPECT_EQ(search.current().size, 66u);
  ASSERT_EQ(fs->findNext(search), 0);
  EXPECT_EQ(search.current().name, "GONE.DAT");
  EXPECT_FALSE(search.current().isDirectory());
  EXPECT_EQ(fs->findNext(search), platform::doserr::kNoMoreFiles);
}

TEST_F(DirectoryTest, NothingMatchingGives18) {
  WriteFileBytes("OHIO.DAT", {1});
  platform::DirSearch search;
  // A leftover from an earlier use: findFirst must empty the list even when it finds nothing.
  search.entries.push_back(platform::DirEntry{"stale", 0, 0, 0});
  EXPECT_EQ(fs->findFirst("*.PIK", platform::fattr::kAll, search), platform::doserr::kNoMoreFiles);
  EXPECT_EQ(fs->error(), platform::doserr::kNoMoreFiles);
  EXPECT_FALSE(search.holds());
  EXPECT_TRUE(search.entries.empty());
  EXPECT_EQ(fs->findNext(search), platform::doserr::kNoMoreFiles);

  ASSERT_EQ(fs->findFirst("ohio.dat", platform::fattr::kAll, search), 0);
  EXPECT_EQ(search.current().name, "OHIO.DAT");
  EXPECT_EQ(fs->findNext(search), platform::doserr::kNoMoreFiles);
  EXPECT_EQ(fs->findNext(search), platform::doserr::kNoMoreFiles);  // stays at the end
  // The position stays at 1, the number of entries, although the end was reported twice.
  EXPECT_EQ(search.next, 1u);
}

TEST_F(DirectoryTest, UnreadableDirectoryGives152) {
  // Linux refuses to list a directory that was removed while it is current.
  ASSERT_EQ(mkdir("gone", 0755), 0);
  ASSERT_TRUE(fs->changeDirectory("gone"));
  // The process is inside gone by now, so the path has to be absolute. The search must report this
  // failure with a code of its own, not as an empty result.
  ASSERT_EQ(rmdir((dir.path() + "/gone").c_str()), 0);
  platform::DirSearch search;
  EXPECT_EQ(fs->findFirst("*.*", platform::fattr::kAll, search), platform::doserr::kDriveNotReady);
  EXPECT_EQ(fs->error(), platform::doserr::kDriveNotReady);
  EXPECT_FALSE(search.holds());
}

TEST_F(DirectoryTest, RootHasNoParentEntry) {
  ASSERT_TRUE(fs->changeDirectory("/"));
  EXPECT_EQ(fs->currentDirectory(), "/");
  platform::DirSearch search;
  ASSERT_EQ(fs->findFirst("*.*", platform::fattr::kAll, search), 0);
  EXPECT_EQ(search.current().name, ".");
  EXPECT_EQ(Find(search, ".."), nullptr);
  EXPECT_NE(Find(search, "tmp"), nullptr);
}

TEST_F(DirectoryTest, CurrentAndChangeDirectory) {
  // The current directory is reported with links resolved, so links in the temporary path must be
  // resolved too before the strings can be equal.
  std::string home = std::filesystem::canonical(dir.path()).string();
  EXPECT_EQ(fs->currentDirectory(), home);
  EXPECT_EQ(fs->error(), 0);
  ASSERT_EQ(mkdir("games", 0755), 0);
  ASSERT_TRUE(fs->changeDirectory("games"));
  EXPECT_EQ(fs->currentDirectory(), home + "/games");
  ASSERT_TRUE(fs->changeDirectory(".."));
  EXPECT_EQ(fs->currentDirectory(), home);

  WriteFileBytes("plain", {1});
  for (const char* bad : {"missing", "plain", ""}) {
    EXPECT_FALSE(fs->changeDirectory(bad)) << bad;
    EXPECT_EQ(fs->error(), platform::doserr::kPathNotFound) << bad;
    // A failed change must leave the current directory as it was; plain fails because it is a
    // file.
    EXPECT_EQ(fs->currentDirectory(), home);
  }
}

}  // namespace
