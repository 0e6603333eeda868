// SPDX-License-Identifier: GPL-3.0-or-later
// The file picker's first page in a directory of 10,000 lottery files, three ways in the same run: the
// program (the picker started on "*.DAT" with a scripted terminal, its first page drawn, Esc at once);
// a literal rendering of the documented directory search (entries taken one at a time, each described,
// until the page of 28 is full, unsorted); and the floor (every name of the directory read, and a page of
// 28 entries stat-ed). Every entry listed and stat-ed is timed beside them as a reference.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "picker/file_picker.h"
#include "ui/console.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "testing/platform_doubles.h"
#include "testing/scripted_terminal.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kPage = 28;
const char* const kDirectory = "LOTTERIES";
std::string gDirectory;  // its absolute path: the picker leaves the current directory where it went

void Program(benchmark::State& state) {
  platform::ScriptedTerminal terminal;
  ui::Console console{terminal};
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  platform::LimitedMemory memory;
  const picker::PickerSettings settings;
  for (auto _ : state) {
    std::string path = gDirectory;
    terminal.keys({platform::key::kEsc});
    const picker::PickResult result = picker::FilePicker(console, *files, memory, settings, path, "*.DAT");
    if (result.outcome != picker::PickOutcome::Cancelled) state.SkipWithError("the picker did not run");
  }
}

// Takes entries one at a time, each stat-ed, until `stopAfter` are described; gives their count. The
// directory is opened afresh each time, as a new search starts.
int ListAndStat(const std::string& directory, int stopAfter) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return -1;
  const int fd = dirfd(dir);
  int described = 0;
  while (described < stopAfter) {
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    if (entry->d_name[0] == '.' && entry->d_name[1] == '\0') continue;
    struct stat st {};
    if (fstatat(fd, entry->d_name, &st, 0) == 0) ++described;
  }
  closedir(dir);
  return described;
}

// Reads every name of the directory and stats the first `page` of them; gives the count of names.
int ListNamesStatPage(const std::string& directory, int page) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return -1;
  const int fd = dirfd(dir);
  int names = 0;
  int described = 0;
  while (const dirent* entry = readdir(dir)) {
    ++names;
    struct stat st {};
    if (described < page && fstatat(fd, entry->d_name, &st, 0) == 0) ++described;
  }
  closedir(dir);
  return described == page ? names : -1;
}

void Literal(benchmark::State& state) {
  for (auto _ : state) {
    if (ListAndStat(gDirectory, kPage) != kPage) state.SkipWithError("no full page");
  }
}

void Floor(benchmark::State& state) {
  for (auto _ : state) {
    if (ListNamesStatPage(gDirectory, kPage) < kFiles) state.SkipWithError("not every file");
  }
}

// Not the floor, for comparison: every entry listed and stat-ed, as a picker that describes all it lists.
void EveryEntry(benchmark::State& state) {
  for (auto _ : state) {
    if (ListAndStat(gDirectory, kFiles + 1) < kFiles) state.SkipWithError("not every file");
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench_support::Scratch scratch;
  if (mkdir(kDirectory, 0755) != 0) return 1;
  for (int n = 0; n < kFiles; ++n) {
    const std::string name = std::string(kDirectory) + "/L" + std::to_string(10000 + n) + ".DAT";
    const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, "x", 1) != 1) return 1;
    ::close(fd);
  }
  gDirectory = (scratch.path / kDirectory).string();
  bench_support::RegisterRepeated("picker: first page of 10,000 files/program", Program);
  bench_support::RegisterRepeated("picker: first page of 10,000 files/literal", Literal);
  bench_support::RegisterRepeated("picker: first page of 10,000 files/floor", Floor);
  bench_support::RegisterRepeated("every entry of 10,000 listed and stat-ed/floor", EveryEntry);
  return bench_support::RunAll(argc, argv);
}
