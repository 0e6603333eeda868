// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number Systems driven as a user drives it: a lottery as start-up leaves it, wheel, pick and ticket files
// written byte by byte, and the screens the program waited on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frame/conventions.h"
#include "store/pick_file.h"
#include "store/ticket_file.h"
#include "store/wheel_file.h"
#include "support/temp_files.h"
#include "testing/faulty_file_system.h"
#include "testing/platform_doubles.h"
#include "testing/scripted_terminal.h"
#include "ui/console.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace systems_test {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using platform::Attr;

using Bytes = std::vector<std::uint8_t>;

inline const std::uint8_t kKeyName = Attr(platform::kRed, platform::kLightGrey);
inline const std::uint8_t kAction = Attr(platform::kBlack, platform::kLightGrey);
inline const std::uint8_t kListing = Attr(platform::kBlack, platform::kLightGrey);
inline const std::uint8_t kGreenBox = Attr(platform::kWhite, platform::kGreen);

// Shipped wheel files are looked for only where a test says.
class ShippedFilesAt {
 public:
  explicit ShippedFilesAt(const std::string& directory) {
    if (const char* old = std::getenv(kVariable)) previous_ = old, hadOne_ = true;
    setenv(kVariable, directory.c_str(), 1);
  }
  ~ShippedFilesAt() {
    if (hadOne_) {
      setenv(kVariable, previous_.c_str(), 1);
    } else {
      unsetenv(kVariable);
    }
  }
  ShippedFilesAt(const ShippedFilesAt&) = delete;
  ShippedFilesAt& operator=(const ShippedFilesAt&) = delete;

 private:
  static constexpr const char* kVariable = "PICKWELL_DATA_DIR";
  std::string previous_;
  bool hadOne_ = false;
};

// A system of W numbers whose tickets hold the given positions.
inline store::NumberSystem MakeSystem(int wheeled, const std::vector<std::vector<int>>& tickets,
                                      std::array<std::string, 3> description = {"", "", ""}) {
  store::NumberSystem system;
  system.ticketCount = static_cast<std::uint8_t>(tickets.size());
  system.numbersWheeled = static_cast<std::uint8_t>(wheeled);
  system.description = std::move(description);
  for (std::size_t r = 0; r < tickets.size(); ++r) {
    for (std::size_t j = 0; j < tickets[r].size(); ++j) system.rows[r][j] = static_cast<std::uint8_t>(tickets[r][j]);
  }
  return system;
}

// Ticket r (0-based) of a k-number game: positions r+1 .. r+k, wrapping within 1..W.
inline store::NumberSystem RollingSystem(int wheeled, int tickets, int countDrawn) {
  std::vector<std::vector<int>> rows;
  for (int r = 0; r < tickets; ++r) {
    std::vector<int> row;
    for (int j = 0; j < countDrawn; ++j) row.push_back(1 + (r + j) % wheeled);
    rows.push_back(row);
  }
  return MakeSystem(wheeled, rows);
}

inline Bytes WheelBytes(const std::vector<store::NumberSystem>& systems) {
  Bytes bytes;
  for (int slot = 0; slot < store::kSystemSlots; ++slot) {
    const store::NumberSystem system = slot < static_cast<int>(systems.size()) ? systems[slot] : store::NumberSystem{};
    const store::NumberSystemImage image = store::EncodeNumberSystem(system);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  return bytes;
}

inline void WriteWheel(const std::string& name, const std::vector<store::NumberSystem>& systems) {
  WriteFileBytes(name, WheelBytes(systems));
}

inline store::NumberSystem SlotOf(const Bytes& bytes, int slot) {
  store::NumberSystemImage image{};
  const std::size_t at = static_cast<std::size_t>(slot) * store::kNumberSystemSize;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), store::kNumberSystemSize, image.begin());
  return store::DecodeNumberSystem(image);
}

inline void WritePick(const std::string& name, const std::vector<int>& numbers) {
  store::PickSet set;
  for (int n : numbers) set.numbers.push_back(static_cast<std::uint8_t>(n));
  const store::PickFileImage image = store::EncodePickFile(set);
  WriteFileBytes(name, Bytes(image.begin(), image.end()));
}

inline std::vector<int> Numbers(int from, int to) {
  std::vector<int> numbers;
  for (int n = from; n <= to; ++n) numbers.push_back(n);
  return numbers;
}

// A printer that is not ready for its first few tests, then ready; it may refuse what it is given.
struct TestPrinter : platform::Printer {
  int notReadyTests = 0;
  bool accepts = true;
  int readyTests = 0;
  std::vector<std::string> printed;
  bool ready() override {
    ++readyTests;
    if (notReadyTests == 0) return true;
    if (notReadyTests > 0) --notReadyTests;
    return false;
  }
  bool print(const std::string& text) override {
    if (!accepts) return false;
    printed.push_back(text);
    return true;
  }
};

// The program as start-up leaves it with a lottery of `count` numbers from 1 to `highest`: the StatusLine on
// its row-25 pop-up. Number Systems and the Winner's Circle read no drawing table, only these values.
// Shipped wheel files are found nowhere unless a test says where.
struct SystemsRig {
  explicit SystemsRig(int count = 6, int highest = 49, bool colour = true)
      : terminal(colour),
        realFiles(platform::MakePosixFileSystem()),
        files(*realFiles),
        platform{terminal, files, printer, clock, random, memory},
        console(terminal),
        program(platform, console),
        shipped("") {
    program.shell.currentDirectory = dir.path();
    program.lottery.config.name = "Ohio";
    program.lottery.config.count = static_cast<std::int16_t>(count);
    program.lottery.config.lowest = 1;
    program.lottery.config.highest = static_cast<std::int16_t>(highest);
    program.history.text = "Off      ";
    frame::OpenStatusRow(program);
    frame::DrawStatusLine(program);
    terminal.keepScreensAtKeys = true;
    clock.time = platform::LocalTime{1989, 7, 3, 9, 5, 7, 1};
  }

  void setLatest(const std::string& date, const std::vector<std::string>& numbers) {
    store::DrawingRecord drawing = store::EmptyDrawing();
    drawing.status = store::kStatusInUse;
    drawing.date = date;
    for (std::size_t i = 0; i < numbers.size(); ++i) drawing.numbers[i] = numbers[i];
    program.lottery.latest = program.lottery.historyLast = drawing;
    program.lottery.currentNumbers = drawing.numbers;
    program.lottery.drawingCount = 1;
  }

  // The first screen the program waited on while the text stood at the position.
  const ui::Screen* screenShowing(int col, int row, const std::string& text) const {
    for (const ui::Screen& screen : terminal.atKey) {
      if (screen.text(col, row, static_cast<int>(text.size())) == text) return &screen;
    }
    return nullptr;
  }
  bool everShown(int col, int row, const std::string& text) const { return screenShowing(col, row, text) != nullptr; }
  // Error beeps so far.
  int beeps() const {
    int count = 0;
    for (const auto& tone : terminal.tones) count += tone.first == 800 ? 1 : 0;
    return count;
  }
  std::string text(int col, int row, int length) const { return console.screen.text(col, row, length); }

  testing_support::TempDir dir;
  platform::ScriptedTerminal terminal;
  std::unique_ptr<platform::FileSystem> realFiles;
  platform::FaultyFileSystem files;
  TestPrinter printer;
  platform::FixedClock clock;
  platform::StdRandom random;
  platform::LimitedMemory memory;
  platform::Platform platform;
  ui::Console console;
  frame::Program program;
  ShippedFilesAt shipped;
};

inline bool Shows(const ui::Screen& screen, int col, int row, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const platform::Cell cell = screen.at(col + static_cast<int>(i), row);
    if (cell.ch != static_cast<std::uint8_t>(text[i]) || cell.attr != attr) return false;
  }
  return true;
}

}  // namespace systems_test
