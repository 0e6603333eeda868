// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data on the largest inputs: importing 30,000 rows of results into an empty lottery and exporting a
// full data file of 32,766 drawings, each beside the time to copy a file of the same size (read it, write it
// whole: the physical floor, for both end in the same flushed write and rename). And the memory an import
// takes at its peak, beside one read of the same file whole (the floor of a tool that holds its input).
#include <benchmark/benchmark.h>
#include <csv.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/csv_rows.h"
#include "data/data_files.h"
#include "data/data_tool.h"
#include "store/file_image.h"
#include "platform/files.h"
#include "platform/resident_memory.h"

namespace {

namespace fs = std::filesystem;

constexpr int kImportRows = 30000;
std::string gSelf;  // this benchmark's own path, for the floor's process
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

void WriteBytes(platform::FileSystem& files, const std::string& name, const std::string& text) {
  std::string error;
  datatool::WriteWhole(files, name, text, error);
}

int RunTool(platform::FileSystem& files, std::vector<const char*> argv) {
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
  auto files = platform::MakePosixFileSystem();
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
  auto files = platform::MakePosixFileSystem();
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
  auto files = platform::MakePosixFileSystem();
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
  auto files = platform::MakePosixFileSystem();
  std::string error;
  datatool::WriteWhole(*files, "FULL.DAT", FullLottery(), error);
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes;
    datatool::ReadWholeFile(*files, "FULL.DAT", bytes, error);
    datatool::WriteWhole(*files, "COPY.DAT", bytes, error);
  }
  PerRow(state, kExportDrawings);
}

// The peak of an import run in a process of its own (this benchmark started again), beside a process that
// reads the file whole once (the floor of a tool that holds its input) and one that reads nothing (the
// constant): the import stays within twice the file plus the constant. The child writes its peak to a file.
constexpr const char* kPeakOfImport = "--peak-of-import";
constexpr const char* kPeakOfRead = "--peak-of-read";
constexpr const char* kPeakFile = "peak.txt";

double PeakOfChild(const char* mode, const std::string& file) {
  std::size_t unused = 0;
  std::filesystem::remove(kPeakFile);
  if (platform::resident_memory::RunForPeak({gSelf, mode, file}, unused) != 0) return -1;
  std::ifstream in(kPeakFile);
  double peak = -1;
  in >> peak;
  return peak;
}

void BM_ImportPeakMemory(benchmark::State& state) {
  BenchDir dir;
  auto files = platform::MakePosixFileSystem();
  const std::string csv = ResultsCsv(static_cast<int>(state.range(0)));
  WriteBytes(*files, "results.csv", csv);
  const std::vector<std::uint8_t> empty = EmptyLottery();
  double peak = 0;
  for (auto _ : state) {
    std::string error;
    datatool::WriteWhole(*files, "LOTTO.DAT", empty, error);
    peak = PeakOfChild(kPeakOfImport, "results.csv");
    if (peak < 0) state.SkipWithError("the import failed");
  }
  const double constant = PeakOfChild(kPeakOfRead, "/dev/null");
  const double floorPeak = PeakOfChild(kPeakOfRead, "results.csv");
  const double mb = 1e6, size = static_cast<double>(csv.size());
  state.counters["file_MB"] = size / mb;
  state.counters["import_peak_MB"] = peak / mb;
  state.counters["floor_peak_MB"] = floorPeak / mb;
  state.counters["constant_MB"] = constant / mb;
  state.counters["import_over_file"] = (peak - constant) / size;
  state.counters["floor_over_file"] = (floorPeak - constant) / size;
}

// The child's work: 0 when it was done and its peak written.
int RunChild(const std::string& mode, const std::string& file) {
  auto files = platform::MakePosixFileSystem();
  if (mode == kPeakOfImport) {
    // More rows than a data file holds are refused (status 2), after being read like the rest.
    const int status = RunTool(*files, {"pickwell-data", "import", "LOTTO.DAT", file.c_str()});
    if (status != datatool::kDone && status != datatool::kPartly) return 1;
  } else {
    std::vector<std::uint8_t> bytes;
    std::string error;
    datatool::ReadWholeFile(*files, file, bytes, error);
    benchmark::DoNotOptimize(bytes.data());
  }
  std::ofstream(kPeakFile) << platform::resident_memory::Peak();
  return 0;
}

// A line of 16 MB in one cell: the reader beside the floor (the line copied once) and beside libcsv left
// to grow its buffer by its fixed block (the reading before, which moves the cell each time realloc copies).
constexpr std::size_t kLongLine = std::size_t{16} << 20;

void BM_ReadSixteenMegabyteLine(benchmark::State& state) {
  const std::string line(kLongLine, '7');
  for (auto _ : state) {
    std::vector<datatool::CsvRow> rows;
    std::string error;
    datatool::ReadCsvRows(line, ',', rows, error);
    benchmark::DoNotOptimize(rows.data());
  }
}

void BM_CopySixteenMegabyteLine(benchmark::State& state) {
  const std::string line(kLongLine, '7');
  for (auto _ : state) {
    std::string copy = line;
    benchmark::DoNotOptimize(copy.data());
  }
}

void NoCell(void*, std::size_t, void*) {}
void NoRow(int, void*) {}

void BM_LibcsvFixedBlocksSixteenMegabyteLine(benchmark::State& state) {
  const std::string line(kLongLine, '7');
  for (auto _ : state) {
    csv_parser parser{};
    csv_init(&parser, 0);
    for (std::size_t at = 0; at < line.size(); at += 65536) csv_parse(&parser, line.data() + at, 65536, NoCell, NoRow, nullptr);
    csv_fini(&parser, NoCell, NoRow, nullptr);
    csv_free(&parser);
  }
}

constexpr int kRepetitions = 5;

BENCHMARK(BM_Import30000Rows)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyResultsFile)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Export32766Drawings)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportPeakMemory)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadSixteenMegabyteLine)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopySixteenMegabyteLine)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_LibcsvFixedBlocksSixteenMegabyteLine)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyFullDataFile)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

// With --peak-of-import or --peak-of-read FILE the benchmark is a child of BM_ImportPeakMemory.
int main(int argc, char** argv) {
  if (argc == 3 && (std::string(argv[1]) == kPeakOfImport || std::string(argv[1]) == kPeakOfRead)) {
    return RunChild(argv[1], argv[2]);
  }
  gSelf = fs::absolute(argv[0]).string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
