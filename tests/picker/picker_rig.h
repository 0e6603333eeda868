// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picker on a scripted terminal: over the real file system in a fresh temporary directory, or over
// an in-memory directory tree for roots, refusals and very large listings.
#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "picker/file_picker.h"
#include "support/temp_files.h"
#include "support/widgets.h"
#include "testing/fileless_file_system.h"
#include "testing/platform_doubles.h"
#include "ui/console.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "testing/scripted_terminal.h"

namespace picker {
inline void PrintTo(const PickResult& result, std::ostream* os) {
  static const char* const kOutcomes[] = {"chosen", "cancelled", "directory unavailable", "not enough memory"};
  *os << kOutcomes[static_cast<int>(result.outcome)] << (result.chosen() ? " " + result.name : std::string());
}
}  // namespace picker

namespace picker_test {

inline picker::PickResult Chosen(const std::string& name) { return {picker::PickOutcome::Chosen, name}; }
inline const picker::PickResult kCancelled{picker::PickOutcome::Cancelled, ""};

using platform::Attr;

// Cells of the default 4 x 7 window at (13, 4).
constexpr int kInfoRow = 5;
constexpr int kFirstEntryRow = 6;
constexpr int kInfoWidth = 52;
inline constexpr std::uint8_t kFrameColour = Attr(platform::kRed, platform::kLightGrey);
inline constexpr std::uint8_t kFileColour = Attr(platform::kBlack, platform::kLightGrey);
inline constexpr std::uint8_t kDirectoryColour = Attr(platform::kYellow, platform::kLightGrey);
inline constexpr std::uint8_t kHighlightColour = Attr(platform::kWhite, platform::kBlue);
inline constexpr std::uint8_t kWhiteOnGrey = Attr(platform::kWhite, platform::kLightGrey);
inline constexpr std::uint8_t kBlackOnGrey = Attr(platform::kBlack, platform::kLightGrey);

inline int EntryCol(int entry) { return 14 + 13 * ((entry - 1) % 4); }
inline int EntryRowOf(int entry) { return kFirstEntryRow + (entry - 1) / 4; }
inline std::string EntryCells(const ui::Screen& s, int entry) { return s.text(EntryCol(entry), EntryRowOf(entry), 14); }
inline std::string InfoLine(const ui::Screen& s) { return s.text(14, kInfoRow, kInfoWidth); }

// The entries of a default page that carry the highlight's arrow.
inline std::vector<int> HighlightedEntries(const ui::Screen& s) {
  std::vector<int> found;
  for (int entry = 1; entry <= 28; ++entry) {
    if (s.at(EntryCol(entry), EntryRowOf(entry)).ch == 16) found.push_back(entry);
  }
  return found;
}

// The name shown in an entry cell, blanks and arrows removed.
inline std::string ShownName(const ui::Screen& s, int entry) {
  std::string cells = EntryCells(s, entry).substr(1, 12);
  while (!cells.empty() && cells.back() == ' ') cells.pop_back();
  return cells;
}

inline void MakeFile(const std::string& name, std::size_t bytes = 0) {
  testing_support::WriteFileBytes(name, std::vector<std::uint8_t>(bytes, 'x'));
}

inline void MakeDirectory(const std::string& name) { std::filesystem::create_directories(name); }

inline void SetModified(const std::string& name, int year, int month, int day, int hour, int minute) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_isdst = -1;
  const std::time_t moment = std::mktime(&parts);
  struct utimbuf times {moment, moment};
  ASSERT_EQ(utime(name.c_str(), &times), 0) << name;
}

// The picker over the real file system in a temporary directory, which starts as the path.
struct PickerRig {
  explicit PickerRig(bool colour = true) : terminal(colour), files(platform::MakePosixFileSystem()), console(terminal) {
    terminal.keepScreensAtKeys = true;
    path = files->currentDirectory();
  }

  picker::PickResult run(const std::string& mask) {
    return picker::FilePicker(console, *files, memory, settings, path, mask);
  }
  const ui::Screen& atKey(std::size_t i) const { return terminal.atKey.at(i); }
  const ui::Screen& screen() const { return console.screen; }

  testing_support::TempDir dir;
  platform::ScriptedTerminal terminal;
  std::unique_ptr<platform::FileSystem> files;
  platform::LimitedMemory memory;
  ui::Console console;
  picker::PickerSettings settings;
  std::string path;
};

// Directories held in memory: each absolute path (the root "/", others without a trailing "/") lists
// its entries in the order given, as a system that does not sort would.
class TreeFileSystem : public platform::FilelessFileSystem {
 public:
  std::map<std::string, std::vector<platform::DirEntry>> directories;
  std::set<std::string> refused;     // directories that cannot be made current
  std::set<std::string> unreadable;  // directories that can be made current but not listed
  std::string cwd = "/";
  int searches = 0;
  // Entries come by name and kind, their size and time looked up when a search holds them, as a large
  // real directory lists; the names looked up are kept in order.
  bool listByName = false;
  std::vector<std::string> lookedUp;

  int findFirst(const std::string& mask, std::uint8_t, platform::DirSearch& search) override {
    ++searches;
    search = platform::DirSearch{};
    if (unreadable.count(cwd) != 0) {
      setError(platform::doserr::kDriveNotReady);
      return platform::doserr::kDriveNotReady;
    }
    if (listByName) search.details = std::make_shared<Details>(*this, cwd);
    for (const platform::DirEntry& e : directories[cwd]) {
      if (!platform::MaskMatches(mask, e.name)) continue;
      search.entries.push_back(listByName ? platform::DirEntry{e.name, 0, 0, e.attr, true} : e);
    }
    const int result = search.holds() ? platform::doserr::kNone : platform::doserr::kNoMoreFiles;
    setError(result);
    return result;
  }
  std::string currentDirectory() override { return cwd; }
  bool changeDirectory(const std::string& to) override {
    const std::string target = Resolve(to);
    if (refused.count(target) != 0 || directories.count(target) == 0) {
      setError(platform::doserr::kPathNotFound);
      return false;
    }
    cwd = target;
    setError(platform::doserr::kNone);
    return true;
  }

 private:
  class Details : public platform::EntryDetails {
   public:
    Details(TreeFileSystem& tree, std::string directory) : tree_(tree), directory_(std::move(directory)) {}
    void fillIn(platform::DirEntry& entry) override {
      tree_.lookedUp.push_back(entry.name);
      for (const platform::DirEntry& e : tree_.directories[directory_]) {
        if (e.name == entry.name) entry = e;
      }
    }

   private:
    TreeFileSystem& tree_;
    std::string directory_;
  };

  std::string Resolve(const std::string& to) const {
    if (!to.empty() && to[0] == '/') return to;
    if (to == "..") {
      const std::size_t slash = cwd.rfind('/');
      return slash == 0 ? "/" : cwd.substr(0, slash);
    }
    return cwd == "/" ? "/" + to : cwd + "/" + to;
  }
};

inline platform::DirEntry File(const std::string& name, std::uint64_t size = 10) {
  return platform::DirEntry{name, size, 0, platform::fattr::kArchive};
}
inline platform::DirEntry Directory(const std::string& name) { return platform::DirEntry{name, 0, 0, platform::fattr::kDirectory}; }

// The picker over a TreeFileSystem.
struct TreeRig {
  explicit TreeRig(bool colour = true) : terminal(colour), console(terminal) { terminal.keepScreensAtKeys = true; }

  picker::PickResult run(const std::string& mask) { return picker::FilePicker(console, tree, memory, settings, path, mask); }
  const ui::Screen& atKey(std::size_t i) const { return terminal.atKey.at(i); }

  platform::ScriptedTerminal terminal;
  TreeFileSystem tree;
  platform::LimitedMemory memory;
  ui::Console console;
  picker::PickerSettings settings;
  std::string path = "/";
};

}  // namespace picker_test
