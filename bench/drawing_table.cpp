// Open, load and sort the largest data file the format holds (32,766 drawings), against a plain reference
// in the same run: reading record by record and the diminishing-gap exchange sort over 33-byte entries.
// Files in date order (the usual case) and with the drawings shuffled are both measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "store/records.h"
#include "testing/platform_doubles.h"
#include "ui/console.h"
#include "ui/platform/platform.h"
#include "testing/scripted_terminal.h"

namespace {

constexpr int kDrawings = store::kMaxRecords - 1;
const char* const kOrdered = "ORDERED";
const char* const kShuffled = "SHUFFLED";

std::string TwoDigits(int value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// One drawing a day from 01/01/70 on; two-digit years wrap after 99, as they do in real files.
std::vector<store::RecordImage> DrawingImages() {
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<store::RecordImage> images;
  std::mt19937 engine(42u);
  int year = 70, month = 1, day = 1;
  for (int i = 0; i < kDrawings; ++i) {
    store::DrawingRecord drawing;
    drawing.status = store::kStatusInUse;
    drawing.date = TwoDigits(month) + "/" + TwoDigits(day) + "/" + TwoDigits(year % 100);
    for (int n = 0; n < 6; ++n) drawing.numbers[static_cast<std::size_t>(n)] = TwoDigits(1 + static_cast<int>(engine() % 49));
    drawing.numbers[6] = "00";
    images.push_back(store::EncodeDrawing(drawing));
    if (++day > kMonthDays[month - 1]) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  return images;
}

void WriteDataFile(const std::string& name, const std::vector<store::RecordImage>& drawings) {
  store::HeaderRecord header;
  header.recordCount = static_cast<std::int16_t>(drawings.size() + 1);
  header.name = name;
  header.highest = 49;
  header.lowest = 1;
  header.count = 6;
  std::ofstream out(name + ".DAT", std::ios::binary | std::ios::trunc);
  const store::RecordImage headerImage = store::EncodeHeader(header);
  out.write(reinterpret_cast<const char*>(headerImage.data()), static_cast<std::streamsize>(headerImage.size()));
  for (const store::RecordImage& image : drawings) {
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  if (!out.flush()) {
    std::fprintf(stderr, "cannot write %s.DAT\n", name.c_str());
    std::exit(1);
  }
}

// The files live in a scratch directory for the whole run.
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    char pattern[] = "/tmp/pickwell-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::exit(1);
    path = pattern;
    std::vector<store::RecordImage> drawings = DrawingImages();
    WriteDataFile(kOrdered, drawings);
    std::shuffle(drawings.begin(), drawings.end(), std::mt19937(7u));
    WriteDataFile(kShuffled, drawings);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(path, ec);
  }
};

struct Session {
  ui::ScriptedTerminal terminal;  // no keys: a message box would end the run
  ui::Console console{terminal};
  std::unique_ptr<ui::FileSystem> files = ui::MakePosixFileSystem();
  ui::LimitedMemory memory;
  store::LotteryFile data{*files};
  store::LotteryConfig config;
};

const char* FileOf(const benchmark::State& state) { return state.range(0) == 0 ? kOrdered : kShuffled; }

void OursOpenLoadSort(benchmark::State& state) {
  Session session;
  session.config.name = FileOf(state);
  for (auto _ : state) {
    store::OpenLotteryFile(session.console, session.data, session.config);
    store::DrawingTable table;
    int count = 0;
    store::LoadDrawingTable(session.console, session.memory, session.data, table, count);
    store::SortDrawingTable(table, store::SortOrder::Ascending);
    benchmark::DoNotOptimize(table.drawings.back().date.data());
    store::ReleaseDrawingTable(table);
    store::CloseLotteryFile(session.data);
    if (count != kDrawings) state.SkipWithError("not every drawing was loaded");
  }
}

// The reference: entry 0 unused, entries 1..count the in-use records, sorted by whole 33-byte exchanges.
bool KeyGreater(const store::RecordImage& a, const store::RecordImage& b) {
  return store::SortKey(store::DrawingDate(a)) > store::SortKey(store::DrawingDate(b));
}

void GapExchangeSort(std::vector<store::RecordImage>& table, int count) {
  int gap = 1;
  while (gap <= count) gap *= 2;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    bool exchanged = true;
    while (exchanged) {
      exchanged = false;
      for (int i = 1; i <= count - gap; ++i) {
        if (KeyGreater(table[static_cast<std::size_t>(i)], table[static_cast<std::size_t>(i + gap)])) {
          std::swap(table[static_cast<std::size_t>(i)], table[static_cast<std::size_t>(i + gap)]);
          exchanged = true;
        }
      }
    }
  }
}

void ReferenceOpenLoadSort(benchmark::State& state) {
  Session session;
  session.config.name = FileOf(state);
  for (auto _ : state) {
    store::OpenLotteryFile(session.console, session.data, session.config);
    const int records = session.data.header.recordCount;
    std::vector<store::RecordImage> table(static_cast<std::size_t>(records));
    int count = 0;
    for (int number = 1; number < records; ++number) {
      store::RecordImage image{};
      if (store::ReadRecord(session.console, session.data, number, image) &&
          store::RecordStatus(image) == store::kStatusInUse) {
        table[static_cast<std::size_t>(++count)] = image;
      }
    }
    GapExchangeSort(table, count);
    benchmark::DoNotOptimize(table[static_cast<std::size_t>(count)].data());
    store::CloseLotteryFile(session.data);
    if (count != kDrawings) state.SkipWithError("not every drawing was loaded");
  }
}

BENCHMARK(OursOpenLoadSort)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceOpenLoadSort)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Prints, after the usual table, how many times faster ours is than the reference on each file.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* arg : {"0", "1"}) {
      const auto ours = times_.find(std::string("OursOpenLoadSort/shuffled:") + arg);
      const auto reference = times_.find(std::string("ReferenceOpenLoadSort/shuffled:") + arg);
      if (ours == times_.end() || reference == times_.end() || ours->second <= 0) continue;
      std::printf("%s file: ours %.2f ms, reference %.2f ms, reference / ours = %.1f\n",
                  arg[0] == '0' ? "date-ordered" : "shuffled", ours->second, reference->second,
                  reference->second / ours->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  Scratch scratch;
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
