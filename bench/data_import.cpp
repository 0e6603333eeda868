// pickwell-data on the largest inputs: importing 30,000 rows of results into an empty lottery and exporting a
// full data file of 32,766 drawings, each beside the time to copy a file of the same size (read it, write it
// whole: the physical floor, for both end in the same flushed write and rename).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/data_tool.h"
#include "store/file_image.h"
#include "ui/platform/files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kImportRows = 30000;
constexpr int kExportDrawings = 32766;

// A directory of its own for the run, the current one while it lasts.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "pickwell-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : fs::temp_directory_path().string();
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
  }

 private:
  std::string path_;
  fs::path previous_;
};

// Six different numbers from 1 to 49 for each drawing, on days that follow each other from 1969 on.
std::vector<int> NumbersOf(int i) {
  std::vector<int> numbers;
  for (int k = 0; k < 6; ++k) numbers.push_back(1 + (i * 7 + k * 8) % 49);
  return numbers;
}

std::string ResultsCsv(int rows) {
  std::string csv = "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n";
  for (int i = 0; i < rows; ++i) {
    const int days = i;  // from 01/01/1969
    const int year = 1969 + days / 336, month = 1 + days / 28 % 12, day = 1 + days % 28;
    char line[96];
    const std::vector<int> n = NumbersOf(i);
    std::snprintf(line, sizeof line, "%02d/%02d/%04d,%d,%d,%d,%d,%d,%d,%d\n", month, day, year, n[0], n[1], n[2], n[3],
                  n[4], n[5], i % 10);
    csv += line;
  }
  return csv;
}

std::vector<std::uint8_t> EmptyLottery() {
  store::LotteryConfig config;
  config.count = 6;
  config.lowest = 1;
  config.highest = 49;
  return store::FileBytes(store::NewDataFile("BENCH", config));
}

std::vector<std::uint8_t> FullLottery() {
  store::LotteryConfig config;
  config.count = 6;
  config.lowest = 1;
  config.highest = 49;
  store::DataFileImage image = store::NewDataFile("BENCH", config);
  for (int i = 0; i < kExportDrawings; ++i) {
    const int year = 69 + i / 336, month = 1 + i / 28 % 12, day = 1 + i % 28;
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", month, day, year % 100);
    store::AddDrawing(image, store::LaidOutDrawing(date, NumbersOf(i)));
  }
  return store::FileBytes(image);
}

void WriteBytes(ui::FileSystem& files, const std::string& name, const std::string& text) {
  std::string error;
  datatool::WriteWhole(files, name, text, error);
}

int RunTool(ui::FileSystem& files, std::vector<const char*> argv) {
  std::istringstream in;
  std::ostringstream out, err;
  datatool::ToolEnvironment env{files, in, out, err};
  return datatool::RunDataTool(static_cast<int>(argv.size()), argv.data(), env);
}

void PerRow(benchmark::State& state, int rows) {
  state.counters["per_row"] =
      benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Import30000Rows(benchmark::State& state) {
  BenchDir dir;
  auto files = ui::MakePosixFileSystem();
  WriteBytes(*files, "results.csv", ResultsCsv(kImportRows));
  const std::vector<std::uint8_t> empty = EmptyLottery();
  for (auto _ : state) {
    state.PauseTiming();
    std::string error;
    datatool::WriteWhole(*files, "LOTTO.DAT", empty, error);
    state.ResumeTiming();
    if (RunTool(*files, {"pickwell-data", "import", "LOTTO.DAT", "results.csv"}) != datatool::kDone) {
      state.SkipWithError("the import failed");
    }
  }
  PerRow(state, kImportRows);
}

void BM_CopyResultsFile(benchmark::State& state) {
  BenchDir dir;
  auto files = ui::MakePosixFileSystem();
  WriteBytes(*files, "results.csv", ResultsCsv(kImportRows));
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    datatool::ReadWholeFile(*files, "results.csv", bytes, error);
    datatool::WriteWhole(*files, "copy.csv", bytes, error);
  }
  PerRow(state, kImportRows);
}

void BM_Export32766Drawings(benchmark::State& state) {
  BenchDir dir;
  auto files = ui::MakePosixFileSystem();
  std::string error;
  datatool::WriteWhole(*files, "FULL.DAT", FullLottery(), error);
  for (auto _ : state) {
    if (RunTool(*files, {"pickwell-data", "export", "FULL.DAT", "-o", "full.csv"}) != datatool::kDone) {
      state.SkipWithError("the export failed");
    }
  }
  PerRow(state, kExportDrawings);
}

void BM_CopyFullDataFile(benchmark::State& state) {
  BenchDir dir;
  auto files = ui::MakePosixFileSystem();
  std::string error;
  datatool::WriteWhole(*files, "FULL.DAT", FullLottery(), error);
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes;
    datatool::ReadWholeFile(*files, "FULL.DAT", bytes, error);
    datatool::WriteWhole(*files, "COPY.DAT", bytes, error);
  }
  PerRow(state, kExportDrawings);
}

constexpr int kRepetitions = 5;

BENCHMARK(BM_Import30000Rows)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyResultsFile)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Export32766Drawings)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyFullDataFile)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
