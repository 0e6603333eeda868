// SPDX-License-Identifier: GPL-3.0-or-later
// Update Lottery Data on the largest data file the format holds (32,766 drawings, the latest last), three
// ways in the same run: the program; a literal rendering of the documented steps (open and read the
// header; search record by record, one read each; write the record); and the floor (open and read 33
// bytes; one read of the file and a scan; one write of 33 bytes).
//
// Entering: the program runs the whole of Update Lottery Data on a scripted terminal, from the menu
// choice to the main menu again (Quit chosen at once), with the values start-up took from the file.
// Modify's find: the search for the latest drawing's date, the last record of the file. Modify's write:
// the corrected latest drawing written back and LatestDrawing followed; the data file stays open, so the
// flush when Update closes it is not part of the write.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "drawings/lottery_values.h"
#include "drawings/update.h"
#include "frame/conventions.h"
#include "frame/program.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "ui/console.h"
#include "platform/platform.h"
#include "testing/platform_doubles.h"
#include "testing/scripted_terminal.h"

namespace {

using bench_support::kDrawings;
const char* const kName = "BIG";

struct Session {
  platform::ScriptedTerminal terminal;
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  platform::RecordingPrinter printer;
  platform::FixedClock clock;
  platform::StdRandom random;
  platform::LimitedMemory memory;
  platform::Platform platform{terminal, *files, printer, clock, random, memory};
  ui::Console console{terminal};
  frame::Program program{platform, console};

  // The values as start-up leaves them, the main screen drawn.
  Session() {
    program.lottery.config.name = kName;
    store::DrawingTable table;
    store::OpenLotteryFile(program.fileMessages, program.data, program.lottery.config);
    store::LoadDrawingTable(program.fileMessages, memory, program.data, table, program.lottery.drawingCount);
    store::CloseLotteryFile(program.data);
    store::SortDrawingTable(table, store::SortOrder::Ascending);
    store::TakeLatestDrawing(program.lottery, table, program.data);
    program.lottery.historyLast = program.lottery.latest;
    program.lottery.currentNumbers = program.lottery.latest.numbers;
    frame::OpenStatusRow(program);
    frame::DrawStatusLine(program);
  }
  std::string latestDate() const { return program.lottery.latest.date.str(); }
};

// ---- Entering Update ----

void EnterProgram(benchmark::State& state) {
  Session session;
  for (auto _ : state) {
    session.terminal.keys({'4'});
    drawings::UpdateLotteryData(session.program);
    if (session.terminal.pendingKeys() != 0) state.SkipWithError("Update did not take its key");
  }
}

void EnterLiteral(benchmark::State& state) {
  Session session;
  for (auto _ : state) {
    store::OpenLotteryFile(session.program.fileMessages, session.program.data, session.program.lottery.config);
    store::CloseLotteryFile(session.program.data);
  }
}

void EnterFloor(benchmark::State& state) {
  const std::string file = std::string(kName) + ".DAT";
  for (auto _ : state) {
    std::uint8_t header[store::kRecordSize];
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 || pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
      state.SkipWithError("cannot read the header");
    }
    ::close(fd);
    benchmark::DoNotOptimize(header[0]);
  }
}

// ---- Modify: finding the drawing ----

void FindProgram(benchmark::State& state) {
  Session session;
  store::OpenLotteryFile(session.program.fileMessages, session.program.data, session.program.lottery.config);
  const std::string date = session.latestDate();
  for (auto _ : state) {
    const store::FoundDrawing found = store::FindDrawingByDate(session.program.fileMessages, session.program.data, date);
    if (found.number != kDrawings) state.SkipWithError("not the last record");
  }
}

void FindLiteral(benchmark::State& state) {
  Session session;
  store::LotteryFile& data = session.program.data;
  store::OpenLotteryFile(session.program.fileMessages, data, session.program.lottery.config);
  const std::string date = session.latestDate();
  for (auto _ : state) {
    int found = 0;
    for (int number = 1; number < data.header.recordCount && found == 0; ++number) {
      store::RecordImage image{};
      if (!store::ReadRecord(session.program.fileMessages, data, number, image)) continue;
      if (store::RecordStatus(image) == store::kStatusInUse && store::DrawingDate(image) == date) found = number;
    }
    if (found != kDrawings) state.SkipWithError("not the last record");
  }
}

void FindFloor(benchmark::State& state) {
  Session session;
  const std::string date = session.latestDate();
  const std::string file = std::string(kName) + ".DAT";
  for (auto _ : state) {
    const std::vector<std::uint8_t> bytes = bench_support::ReadWholeFile(file);
    std::size_t found = 0;
    for (std::size_t at = store::kRecordSize; at + store::kRecordSize <= bytes.size() && found == 0; at += store::kRecordSize) {
      if (bytes[at + 2] == store::kStatusInUse && bytes[at + 3] == date.size() &&
          std::memcmp(&bytes[at + 4], date.data(), date.size()) == 0) {
        found = at / store::kRecordSize;
      }
    }
    if (found != static_cast<std::size_t>(kDrawings)) state.SkipWithError("not the last record");
  }
}

// ---- Modify: writing the correction ----

void WriteProgram(benchmark::State& state) {
  Session session;
  frame::Program& program = session.program;
  store::OpenLotteryFile(session.program.fileMessages, program.data, program.lottery.config);
  const store::FoundDrawing found = store::FindDrawingByDate(session.program.fileMessages, program.data, session.latestDate());
  store::DrawingRecord corrected = found.drawing;
  for (auto _ : state) {
    corrected.numbers[0] = corrected.numbers[0] == "01" ? "02" : "01";
    if (!store::WriteRecord(session.program.fileMessages, program.data, found.number, store::EncodeDrawing(corrected))) {
      state.SkipWithError("the write failed");
    }
    drawings::FollowModifiedDrawing(program, store::SortKey(found.drawing), corrected);
  }
  store::CloseLotteryFile(program.data);
}

void WriteLiteral(benchmark::State& state) {
  Session session;
  frame::Program& program = session.program;
  store::OpenLotteryFile(session.program.fileMessages, program.data, program.lottery.config);
  store::RecordImage image = store::EncodeDrawing(program.lottery.latest);
  for (auto _ : state) {
    image[13] = image[13] == '1' ? '2' : '1';
    if (!store::WriteRecord(session.program.fileMessages, program.data, kDrawings, image)) state.SkipWithError("the write failed");
  }
  store::CloseLotteryFile(program.data);
}

void WriteFloor(benchmark::State& state) {
  Session session;
  store::RecordImage image = store::EncodeDrawing(session.program.lottery.latest);
  const std::string file = std::string(kName) + ".DAT";
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  const auto offset = static_cast<off_t>(kDrawings * store::kRecordSize);
  for (auto _ : state) {
    image[13] = image[13] == '1' ? '2' : '1';
    if (pwrite(fd, image.data(), image.size(), offset) != static_cast<ssize_t>(image.size())) {
      state.SkipWithError("the write failed");
    }
  }
  ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  bench_support::Scratch scratch;
  bench_support::WriteDataFile(kName, bench_support::DailyDrawings());
  bench_support::RegisterRepeated("Update: entering and leaving/program", EnterProgram);
  bench_support::RegisterRepeated("Update: entering and leaving/literal", EnterLiteral);
  bench_support::RegisterRepeated("Update: entering and leaving/floor", EnterFloor);
  bench_support::RegisterRepeated("Modify: find the latest drawing/program", FindProgram);
  bench_support::RegisterRepeated("Modify: find the latest drawing/literal", FindLiteral);
  bench_support::RegisterRepeated("Modify: find the latest drawing/floor", FindFloor);
  bench_support::RegisterRepeated("Modify: write the latest drawing/program", WriteProgram);
  bench_support::RegisterRepeated("Modify: write the latest drawing/literal", WriteLiteral);
  bench_support::RegisterRepeated("Modify: write the latest drawing/floor", WriteFloor);
  return bench_support::RunAll(argc, argv);
}
