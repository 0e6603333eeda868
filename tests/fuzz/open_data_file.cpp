// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the data-file reader as FUZZ.DAT: opening, loading and sorting must never crash,
// hang or touch memory out of range, whatever the file holds. An add and a delete run on what opened, so the
// write paths meet damaged files too, and the file they leave must open again; without a single message
// unless bytes past its record count (which nothing reads) are left.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "testing/platform_doubles.h"
#include "ui/console.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/terminal.h"
#include "frame/file_messages.h"

namespace {

// Every message is answered at once; the keys read tell how many messages were shown.
class EnterTerminal : public platform::Terminal {
 public:
  int keysRead = 0;
  void present(const platform::Grid&) override {}
  int readKey() override {
    ++keysRead;
    return platform::key::kEnter;
  }
  void tone(int, int) override {}
  void pause(int) override {}
  bool hasColour() const override { return true; }
};

// The data file lives in a scratch directory of its own; the fuzzer's working directory is given back after
// every input, since it reads its corpus by relative names.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/pickwell-fuzz-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~ScratchDirectory() {
    if (path_.empty()) return;
    unlink((path_ + "/FUZZ.DAT").c_str());
    rmdir(path_.c_str());
  }
  bool enter() {
    if (path_.empty() || getcwd(previous_, sizeof previous_) == nullptr) return false;
    return chdir(path_.c_str()) == 0;
  }
  void leave() {
    if (chdir(previous_) != 0) std::abort();
  }

 private:
  std::string path_;
  char previous_[4096] = {};
};

bool WriteInput(const std::uint8_t* bytes, std::size_t size) {
  std::FILE* out = std::fopen("FUZZ.DAT", "wb");
  if (out == nullptr) return false;
  const bool written = size == 0 || std::fwrite(bytes, 1, size, out) == size;
  return std::fclose(out) == 0 && written;
}

// Whether FUZZ.DAT is as long as its header's record count says.
bool LengthMatchesTheCount() {
  std::FILE* in = std::fopen("FUZZ.DAT", "rb");
  if (in == nullptr) return false;
  std::uint8_t header[5] = {};
  const bool read = std::fread(header, 1, sizeof header, in) == sizeof header;
  std::fclose(in);
  struct stat st {};
  if (!read || stat("FUZZ.DAT", &st) != 0) return false;
  const auto count = static_cast<std::int16_t>(header[3] | (header[4] << 8));
  return static_cast<long long>(st.st_size) == static_cast<long long>(count) * 33;
}

void AddAndDeleteADrawing(store::FileReports& console, store::LotteryFile& data) {
  store::DrawingRecord drawing;
  drawing.date = "01/02/03";
  for (auto& number : drawing.numbers) number = "07";
  store::RecordImage image = store::EncodeDrawing(drawing);
  int number = 0;
  if (store::ReserveRecord(console, data, number)) store::TakeFreeRecord(console, data, image, number);
  const store::FoundDrawing found = store::FindDrawingByDate(console, data, drawing.date);
  if (found.found) store::FreeRecord(console, data, found.number);
}

void RunOnFile(const std::uint8_t* bytes, std::size_t size) {
  if (!WriteInput(bytes, size)) std::abort();

  EnterTerminal terminal;
  ui::Console screen(terminal);
  frame::FileMessages console(screen);
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  platform::LimitedMemory memory;
  memory.largestBlock = 2u * 1024u * 1024u;

  store::LotteryFile data(*files);
  store::LotteryConfig config;
  config.name = "Fuzz";
  if (!store::OpenLotteryFile(console, data, config)) return;
  store::DrawingTable table;
  int drawingCount = 0;
  if (store::LoadDrawingTable(console, memory, data, table, drawingCount)) {
    store::SortDrawingTable(table, store::SortOrder::Ascending);
    store::SortDrawingTable(table, store::SortOrder::Descending);
    store::ReleaseDrawingTable(table);
  }
  AddAndDeleteADrawing(console, data);
  if (!store::CloseLotteryFile(data)) std::abort();

  // What the add and the delete left must be a sound file.
  const bool sound = LengthMatchesTheCount();
  const int keysBefore = terminal.keysRead;
  if (!store::OpenLotteryFile(console, data, config)) std::abort();
  if (sound && terminal.keysRead != keysBefore) std::abort();
  store::CloseLotteryFile(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static ScratchDirectory scratch;
  if (!scratch.enter()) std::abort();
  RunOnFile(bytes, size);
  scratch.leave();
  return 0;
}
