// SPDX-License-Identifier: GPL-3.0-or-later
// Open, load and sort the largest data file the format holds (32,766 drawings, 1970 to 2059), three ways
// in the same run: the program; a literal rendering of the documented algorithm (a block of 33-byte
// entries filled by one read per record, then the diminishing-gap exchange sort comparing the date bytes
// in place and exchanging whole entries); and the floor (one read of the file, a sort of packed integer
// keys). Files in date order (the usual case) and shuffled are both measured, and the sort alone on a
// table already in memory.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "store/records.h"
#include "ui/console.h"
#include "platform/platform.h"
#include "testing/platform_doubles.h"
#include "testing/scripted_terminal.h"
#include "frame/file_messages.h"

namespace {

using bench_support::kDrawings;

struct Session {
  platform::ScriptedTerminal terminal;  // no keys: a message box would end the run
  ui::Console console{terminal};
  frame::FileMessages messages{console};
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  platform::LimitedMemory memory;
  store::LotteryFile data{*files};
  store::LotteryConfig config;
};

void Program(benchmark::State& state, const std::string& name) {
  Session session;
  session.config.name = name;
  std::size_t tableBytes = 0;
  for (auto _ : state) {
    store::OpenLotteryFile(session.messages, session.data, session.config);
    store::DrawingTable table;
    int count = 0;
    store::LoadDrawingTable(session.messages, session.memory, session.data, table, count);
    store::SortDrawingTable(table, store::SortOrder::Ascending);
    benchmark::DoNotOptimize(table.drawings.back().date.bytes.data());
    tableBytes = table.drawings.capacity() * sizeof(store::DrawingRecord);
    store::ReleaseDrawingTable(table);
    store::CloseLotteryFile(session.data);
    if (count != kDrawings) state.SkipWithError("not every drawing was loaded");
  }
  state.counters["table_bytes"] = static_cast<double>(tableBytes);
}

void Literal(benchmark::State& state, const std::string& name) {
  Session session;
  session.config.name = name;
  for (auto _ : state) {
    store::OpenLotteryFile(session.messages, session.data, session.config);
    const int records = session.data.header.recordCount;
    std::vector<store::RecordImage> table(static_cast<std::size_t>(records));
    int count = 0;
    for (int number = 1; number < records; ++number) {
      store::RecordImage image{};
      if (store::ReadRecord(session.messages, session.data, number, image) &&
          store::RecordStatus(image) == store::kStatusInUse) {
        table[static_cast<std::size_t>(++count)] = image;
      }
    }
    bench_support::GapExchangeSort(table, count);
    benchmark::DoNotOptimize(table[static_cast<std::size_t>(count)].data());
    store::CloseLotteryFile(session.data);
    if (count != kDrawings) state.SkipWithError("not every drawing was loaded");
  }
}

void Floor(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    const std::vector<std::uint8_t> file = bench_support::ReadWholeFile(name + ".DAT");
    const std::vector<std::uint64_t> keys = bench_support::SortedPackedKeys(file);
    benchmark::DoNotOptimize(keys.back());
    if (keys.size() != static_cast<std::size_t>(kDrawings)) state.SkipWithError("not every drawing was read");
  }
}

// ---- The sort alone, on a table already in memory (the copy made before each sort is not timed) ----

std::vector<store::RecordImage> FileRecords(const std::string& name) {
  const std::vector<std::uint8_t> file = bench_support::ReadWholeFile(name + ".DAT");
  std::vector<store::RecordImage> records(file.size() / store::kRecordSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(i * store::kRecordSize), store::kRecordSize, records[i].begin());
  }
  return records;  // entry 0 is the header, unused by the sorts
}

void ProgramSort(benchmark::State& state, const std::string& name) {
  const std::vector<store::RecordImage> records = FileRecords(name);
  store::DrawingTable loaded;
  for (std::size_t i = 1; i < records.size(); ++i) loaded.drawings.push_back(store::DecodeDrawing(records[i]));
  for (auto _ : state) {
    state.PauseTiming();
    store::DrawingTable table = loaded;
    state.ResumeTiming();
    store::SortDrawingTable(table, store::SortOrder::Ascending);
    benchmark::DoNotOptimize(table.drawings.back().date.bytes.data());
  }
}

void LiteralSort(benchmark::State& state, const std::string& name) {
  const std::vector<store::RecordImage> records = FileRecords(name);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<store::RecordImage> table = records;
    state.ResumeTiming();
    bench_support::GapExchangeSort(table, static_cast<int>(table.size()) - 1);
    benchmark::DoNotOptimize(table.back().data());
  }
}

void FloorSort(benchmark::State& state, const std::string& name) {
  const std::vector<std::uint8_t> file = bench_support::ReadWholeFile(name + ".DAT");
  for (auto _ : state) {
    const std::vector<std::uint64_t> keys = bench_support::SortedPackedKeys(file);
    benchmark::DoNotOptimize(keys.back());
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench_support::Scratch scratch;
  const std::vector<store::RecordImage> drawings = bench_support::DailyDrawings();
  bench_support::WriteDataFile("ORDERED", drawings);
  bench_support::WriteDataFile("SHUFFLED", bench_support::Shuffled(drawings));
  for (const auto& [file, label] : {std::pair{"ORDERED", "date order"}, std::pair{"SHUFFLED", "shuffled"}}) {
    const std::string operation = std::string("open+load+sort, ") + label;
    bench_support::RegisterRepeated(operation + "/program", Program, file);
    bench_support::RegisterRepeated(operation + "/literal", Literal, file);
    bench_support::RegisterRepeated(operation + "/floor", Floor, file);
  }
  for (const auto& [file, label] : {std::pair{"ORDERED", "date order"}, std::pair{"SHUFFLED", "shuffled"}}) {
    const std::string operation = std::string("sort alone, ") + label;
    bench_support::RegisterRepeated(operation + "/program", ProgramSort, file);
    bench_support::RegisterRepeated(operation + "/literal", LiteralSort, file);
    bench_support::RegisterRepeated(operation + "/floor", FloorSort, file);
  }
  return bench_support::RunAll(argc, argv);
}
