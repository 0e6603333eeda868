// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks share: the largest data file the format holds, a scratch directory for the run, and
// a reporter that puts the medians of the program, the literal rendering and the floor side by side.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "store/date_keys.h"
#include "store/drawing_dates.h"
#include "store/records.h"

namespace bench_support {

constexpr int kDrawings = store::kMaxRecords - 1;
constexpr int kRepetitions = 11;

inline std::string TwoDigits(int value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// One drawing a day from 01/01/70 on, so the history runs well past 2000 (to 2059).
inline std::vector<store::RecordImage> DailyDrawings(int count = kDrawings) {
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<store::RecordImage> images;
  std::mt19937 engine(42u);
  int year = 1970, month = 1, day = 1;
  for (int i = 0; i < count; ++i) {
    store::DrawingRecord drawing;
    drawing.status = store::kStatusInUse;
    drawing.date = TwoDigits(month) + "/" + TwoDigits(day) + "/" + TwoDigits(year % 100);
    for (std::size_t n = 0; n < 6; ++n) drawing.numbers[n] = TwoDigits(1 + static_cast<int>(engine() % 49));
    drawing.numbers[6] = "00";
    images.push_back(store::EncodeDrawing(drawing));
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (++day > kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  return images;
}

inline std::vector<store::RecordImage> Shuffled(std::vector<store::RecordImage> images) {
  std::shuffle(images.begin(), images.end(), std::mt19937(7u));
  return images;
}

// NAME.DAT, a pick-6 lottery of 1 to 49 holding the drawings in the order given.
inline void WriteDataFile(const std::string& name, const std::vector<store::RecordImage>& drawings) {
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

// Registers a benchmark timed in milliseconds and reported as the aggregates of kRepetitions repetitions;
// `args` are what benchmark::RegisterBenchmark takes after the name.
template <typename... Args>
benchmark::internal::Benchmark* RegisterRepeated(const std::string& name, Args&&... args) {
  return benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(kRepetitions)
      ->ReportAggregatesOnly(true)
      ->MinTime(0.05);
}

// The current directory for the whole run, removed at the end.
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    char pattern[] = "/tmp/pickwell-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::exit(1);
    path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(path, ec);
  }
};

// ---- The floor: what the machine needs at least ----

// The whole file in one read.
inline std::vector<std::uint8_t> ReadWholeFile(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) std::exit(1);
  bytes.resize(static_cast<std::size_t>(st.st_size));
  if (pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::exit(1);
  ::close(fd);
  return bytes;
}

// YYYYMMDD straight from the bytes of a record's date (the data is known to be valid here).
inline std::uint32_t DateKeyAt(const std::uint8_t* record) {
  const auto digits = [record](int at) { return (record[at] - '0') * 10 + (record[at + 1] - '0'); };
  return static_cast<std::uint32_t>(store::YearOfTwoDigits(digits(10)) * 10000 + digits(4) * 100 + digits(7));
}

// Sorts packed keys by their upper 32 bits with byte-wide counting passes, lowest byte first, leaving out
// a byte that every key shares; the keys' lower halves (their places) start in order and stay so.
inline void RadixSortUpperHalves(std::vector<std::uint64_t>& keys) {
  if (keys.empty()) return;
  std::vector<std::uint64_t> other(keys.size());
  for (int shift = 32; shift < 64; shift += 8) {
    std::size_t counts[257] = {};
    for (const std::uint64_t key : keys) ++counts[((key >> shift) & 0xFF) + 1];
    if (counts[((keys.front() >> shift) & 0xFF) + 1] == keys.size()) continue;
    for (std::size_t b = 1; b < 257; ++b) counts[b] += counts[b - 1];
    for (const std::uint64_t key : keys) other[counts[(key >> shift) & 0xFF]++] = key;
    keys.swap(other);
  }
}

// Packed integer keys (date, place) of every record after the header, sorted: a check that they are in
// order already, else the radix sort.
inline std::vector<std::uint64_t> SortedPackedKeys(const std::vector<std::uint8_t>& file) {
  const std::size_t records = file.size() / store::kRecordSize;
  std::vector<std::uint64_t> keys(records > 0 ? records - 1 : 0);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i] = (std::uint64_t{DateKeyAt(file.data() + (i + 1) * store::kRecordSize)} << 32) | i;
  }
  if (!std::is_sorted(keys.begin(), keys.end())) RadixSortUpperHalves(keys);
  return keys;
}

// ---- The literal rendering of the documented sort ----

// Whether entry a's date comes after entry b's, compared in the record bytes: the year (through the
// two-digit-year window), then the month, then the day.
inline bool DateAfter(const store::RecordImage& a, const store::RecordImage& b) {
  const auto year = [](const store::RecordImage& r) { return store::YearOfTwoDigits((r[10] - '0') * 10 + (r[11] - '0')); };
  const int ya = year(a), yb = year(b);
  if (ya != yb) return ya > yb;
  if (a[4] != b[4]) return a[4] > b[4];
  if (a[5] != b[5]) return a[5] > b[5];
  if (a[7] != b[7]) return a[7] > b[7];
  return a[8] > b[8];
}

// The diminishing-gap exchange sort over whole 33-byte entries: entry 0 unused, entries 1..count sorted.
inline void GapExchangeSort(std::vector<store::RecordImage>& table, int count) {
  int gap = 1;
  while (gap <= count) gap *= 2;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    bool exchanged = true;
    while (exchanged) {
      exchanged = false;
      for (int i = 1; i <= count - gap; ++i) {
        store::RecordImage& low = table[static_cast<std::size_t>(i)];
        store::RecordImage& high = table[static_cast<std::size_t>(i + gap)];
        if (DateAfter(low, high)) {
          std::swap(low, high);
          exchanged = true;
        }
      }
    }
  }
}

// ---- The report ----

// Benchmarks are named "<operation>/program", "<operation>/literal" and "<operation>/floor". After the usual
// output, one line per operation gives the three medians (ms) and the program's ratio to the other two.
class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median" || run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      const std::size_t slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      const double ms = run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const std::string role = name.substr(slash + 1);
      Row& row = rows_[name.substr(0, slash)];
      row.ms[role] = ms;
      for (const auto& [counter, value] : run.counters) row.counters[role + " " + counter] = value;
      if (std::find(order_.begin(), order_.end(), name.substr(0, slash)) == order_.end()) {
        order_.push_back(name.substr(0, slash));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nMedians of %d repetitions, in ms:\n", kRepetitions);
    std::printf("%-40s %10s %10s %10s %14s %16s\n", "operation", "program", "literal", "floor", "program/floor",
                "program/literal");
    for (const std::string& operation : order_) {
      const Row& row = rows_[operation];
      std::printf("%-40s %10s %10s %10s %14s %16s", operation.c_str(), Ms(row, "program").c_str(),
                  Ms(row, "literal").c_str(), Ms(row, "floor").c_str(), Ratio(row, "floor").c_str(),
                  Ratio(row, "literal").c_str());
      for (const auto& [counter, value] : row.counters) std::printf("  %s=%.0f", counter.c_str(), value);
      std::printf("\n");
    }
  }

 private:
  struct Row {
    std::map<std::string, double> ms;
    std::map<std::string, double> counters;
  };
  static std::string Ms(const Row& row, const std::string& role) {
    const auto it = row.ms.find(role);
    if (it == row.ms.end()) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", it->second);
    return text;
  }
  static std::string Ratio(const Row& row, const std::string& role) {
    const auto program = row.ms.find("program");
    const auto other = row.ms.find(role);
    if (program == row.ms.end() || other == row.ms.end() || other->second <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", program->second / other->second);
    return text;
  }

  std::map<std::string, Row> rows_;
  std::vector<std::string> order_;
};

// Runs the registered benchmarks with the side-by-side report.
inline int RunAll(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SideBySideReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
