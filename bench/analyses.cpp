// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data's analyses on the largest file the format holds: 32,766 drawings of a pick-7 game of 1 to
// 99. Each command (stats as text and as JSON, report, backtest) runs whole, in-process, from reading the
// file to its last byte of output, beside a literal recount of the same figures (counts, gaps, pairs,
// triples, sums and splits in plain maps; the backtest's picks recounted from every drawing before each
// one) and beside the floor (reading the file and counting its numbers once). After the table, what the
// analyses hold in memory beside the file's size.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/backtest.h"
#include "analysis/figures.h"
#include "analysis/history.h"
#include "bench/bench_support.h"
#include "data/data_tool.h"
#include "platform/files.h"

namespace {

// Times the data tool's analysis commands against two hand-written baselines over one generated
// file. main moves into a scratch directory, writes the file there, registers a program, a literal
// and a floor benchmark for each command, and runs them. The timed functions share no state in
// memory: each reads the file again by its relative name inside its timed loop, so the directory
// and the file must exist before the first run and last until the memory figures are printed.
constexpr int kCount = 7;
constexpr int kHighest = 99;
constexpr const char* kFile = "BIG.DAT";

// One drawing a day from 01/01/70, seven different numbers of 1..99 each.
void WriteLargestFile() {
  // The fixed seed gives the same numbers on each run with the same standard library, so timings
  // can be compared between runs.
  std::mt19937 engine(7u);
  std::vector<int> numbers(kHighest);
  std::iota(numbers.begin(), numbers.end(), 1);
  std::vector<store::RecordImage> images;
  for (const store::RecordImage& daily : bench_support::DailyDrawings()) {
    // Decoding the daily record keeps its date and status; only the numbers are replaced, all
    // seven slots of them.
    store::DrawingRecord drawing = store::DecodeDrawing(daily);
    // Shuffling 1..99 and taking the first seven gives numbers that can't repeat within a drawing,
    // which separate random draws would not ensure. The order left by one drawing is the start of
    // the next.
    std::shuffle(numbers.begin(), numbers.end(), engine);
    for (int n = 0; n < kCount; ++n) drawing.numbers[static_cast<std::size_t>(n)] = bench_support::TwoDigits(numbers[static_cast<std::size_t>(n)]);
    images.push_back(store::EncodeDrawing(drawing));
  }
  store::HeaderRecord header;
  // The count includes the header record: 32,766 drawings give 32,767, the largest value an
  // int16_t holds. One more drawing would not fit.
  header.recordCount = static_cast<std::int16_t>(images.size() + 1);
  header.name = "BIG";
  header.highest = kHighest;
  header.lowest = 1;
  header.count = kCount;
  std::vector<std::uint8_t> bytes;
  const store::RecordImage headerImage = store::EncodeHeader(header);
  bytes.insert(bytes.end(), headerImage.begin(), headerImage.end());
  for (const store::RecordImage& image : images) bytes.insert(bytes.end(), image.begin(), image.end());
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  if (!platform::WriteFileWhole(*files, kFile, bytes.data(), bytes.size())) std::exit(1);
}

void Program(benchmark::State& state, std::vector<std::string> args) {
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  // The program name has to go in before the pointers are taken below, since inserting moves the
  // strings and would leave argv pointing at old places.
  args.insert(args.begin(), "pickwell-data");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  for (auto _ : state) {
    // Fresh streams for each iteration keep one run's output from piling up in the next.
    std::istringstream in;
    std::ostringstream out, err;
    datatool::ToolEnvironment env{*files, in, out, err};
    if (datatool::RunDataTool(static_cast<int>(argv.size()), argv.data(), env) != 0) state.SkipWithError("failed");
    benchmark::DoNotOptimize(out.str().size());
  }
}

struct Literal {
  std::vector<std::pair<int, std::vector<int>>> drawings;  // (yyyymmdd, numbers), in date order
};

// Every record decoded field by field, the drawings sorted by their dates.
Literal ReadLiterally() {
  const std::vector<std::uint8_t> bytes = bench_support::ReadWholeFile(kFile);
  Literal literal;
  // Starts at the second record, past the header; the condition also leaves out an incomplete
  // record at the end.
  for (std::size_t at = store::kRecordSize; at + store::kRecordSize <= bytes.size(); at += store::kRecordSize) {
    const std::uint8_t* record = bytes.data() + at;
    if (record[2] != store::kStatusInUse) continue;
    std::vector<int> numbers;
    // Each number is two ASCII digits, three bytes from the next: the first at bytes 13 and 14,
    // the seventh at 31 and 32. '0' and '7' give 0 * 10 + 7 = 7.
    for (int n = 0; n < kCount; ++n) numbers.push_back((record[13 + 3 * n] - '0') * 10 + (record[14 + 3 * n] - '0'));
    literal.drawings.emplace_back(static_cast<int>(bench_support::DateKeyAt(record)), numbers);
  }
  // Stable, so drawings of the same date would stay in file order.
  std::stable_sort(literal.drawings.begin(), literal.drawings.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return literal;
}

void LiteralFigures(benchmark::State& state) {
  for (auto _ : state) {
    const Literal literal = ReadLiterally();
    std::map<int, int> counts, lastAt, longest, sums, odd, low;
    std::map<std::pair<int, int>, int> pairs;
    std::map<std::tuple<int, int, int>, int> triples;
    for (int i = 0; i < static_cast<int>(literal.drawings.size()); ++i) {
      std::vector<int> n = literal.drawings[static_cast<std::size_t>(i)].second;
      // Sorted so that a combination has one key: 8 and 3 count under (3, 8) whichever was drawn
      // first. A drawing adds 21 pairs and 35 triples.
      std::sort(n.begin(), n.end());
      int sum = 0, odds = 0, lows = 0;
      for (int v : n) {
        ++counts[v];
        // The -1 for a number not seen yet makes its first gap the count of drawings before it.
        // First drawn at index 4, it has missed 4 - (-1) - 1 = 4 drawings; drawn again at 9, it
        // has missed 9 - 4 - 1 = 4.
        const int last = lastAt.count(v) ? lastAt[v] : -1;
        longest[v] = std::max(longest[v], i - last - 1);
        lastAt[v] = i;
        sum += v, odds += v % 2, lows += v < 50;
      }
      ++sums[sum], ++odd[odds], ++low[lows];
      for (int x = 0; x < kCount; ++x)
        for (int y = x + 1; y < kCount; ++y) {
          ++pairs[{n[x], n[y]}];
          for (int z = y + 1; z < kCount; ++z) ++triples[{n[x], n[y], n[z]}];
        }
    }
    benchmark::DoNotOptimize(triples.size() + pairs.size() + counts.size() + sums.size());
  }
}

// At each drawing, the tallies recounted from every drawing before it.
void LiteralBacktest(benchmark::State& state) {
  for (auto _ : state) {
    const Literal literal = ReadLiterally();
    long long matches = 0;
    const int v = static_cast<int>(literal.drawings.size());
    // Drawing i is judged by tallies of drawings 0 to i - 1 alone, so a pick never sees the result
    // it is matched with. Starting over for each i makes the work quadratic: up to about 537
    // million drawings visited in one run.
    for (int i = analysis::kDefaultFrom - 1; i < v; ++i) {
      std::array<int, 100> all{}, recent{}, since{};
      // A number not drawn before i keeps i, one more than the largest value line-by-line tallying
      // can give, and so ranks as the longest absent.
      since.fill(i);
      for (int j = 0; j < i; ++j) {
        for (int number : literal.drawings[static_cast<std::size_t>(j)].second) {
          ++all[static_cast<std::size_t>(number)];
          if (j >= i - analysis::kHotDrawings) ++recent[static_cast<std::size_t>(number)];
          // j rises, so the latest appearance is the one that stays: 0 when the number came in the
          // drawing just before i.
          since[static_cast<std::size_t>(number)] = i - 1 - j;
        }
      }
      auto best = [&](auto preference) {
        std::vector<int> numbers(kHighest);
        std::iota(numbers.begin(), numbers.end(), 1);
        // Highest preference first. The sort is stable over ascending numbers, so a tie goes to
        // the lower number: 12 comes before 40 when both were drawn three times.
        std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) { return preference(a) > preference(b); });
        numbers.resize(kCount);
        return numbers;
      };
      const std::vector<int>& drawn = literal.drawings[static_cast<std::size_t>(i)].second;
      // Four picks per drawing: most drawn lately, most drawn overall, least drawn (the negated
      // tally turns the order round) and longest absent.
      for (const std::vector<int>& pick :
           {best([&](int n) { return recent[static_cast<std::size_t>(n)]; }), best([&](int n) { return all[static_cast<std::size_t>(n)]; }),
            best([&](int n) { return -all[static_cast<std::size_t>(n)]; }), best([&](int n) { return since[static_cast<std::size_t>(n)]; })}) {
        for (int number : pick) matches += std::count(drawn.begin(), drawn.end(), number);
      }
    }
    benchmark::DoNotOptimize(matches);
  }
}

// No status check, dates or sorting: one pass over the number bytes, as little as an analysis of
// the file could do.
void Floor(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<std::uint8_t> bytes = bench_support::ReadWholeFile(kFile);
    std::array<int, 100> counts{};
    for (std::size_t at = store::kRecordSize; at + store::kRecordSize <= bytes.size(); at += store::kRecordSize) {
      for (int n = 0; n < kCount; ++n) ++counts[static_cast<std::size_t>((bytes[at + 13 + 3 * n] - '0') * 10 + (bytes[at + 14 + 3 * n] - '0'))];
    }
    benchmark::DoNotOptimize(counts);
  }
}

void PrintMemory() {
  const std::vector<std::uint8_t> bytes = bench_support::ReadWholeFile(kFile);
  analysis::History history;
  std::string error;
  if (!analysis::HistoryOfFile(bytes, history, error)) std::exit(1);
  // Capacity, not size, since the vector's spare room is held in memory too.
  const std::size_t drawings = history.drawings.capacity() * sizeof(analysis::Drawing);
  // One 16-bit counter per set of three different numbers: 99 * 98 * 97 / 6 = 156,849 sets,
  // 313,698 bytes. Dividing after the whole product keeps the result exact.
  const std::size_t triples = static_cast<std::size_t>(kHighest) * (kHighest - 1) * (kHighest - 2) / 6 * sizeof(std::uint16_t);
  const std::size_t pairs = static_cast<std::size_t>(kHighest) * kHighest * sizeof(int);
  std::printf("\nThe file: %zu bytes. Held besides it: the drawings %zu bytes, the triple counters %zu bytes (while "
              "counted), the pair grid %zu bytes.\n", bytes.size(), drawings, triples, pairs);
}

}  // namespace

int main(int argc, char** argv) {
  // Declared first because the file names are relative to the directory it enters; its destructor
  // removes the directory after the last read in PrintMemory.
  bench_support::Scratch scratch;
  WriteLargestFile();
  const std::vector<std::pair<std::string, std::vector<std::string>>> commands{
      {"stats (text)", {"stats", kFile}},
      {"stats --json", {"stats", kFile, "--json"}},
      {"report", {"report", kFile, "-o", "BIG.html"}},
      {"backtest", {"backtest", kFile}}};
  for (const auto& [operation, args] : commands) {
    // The reporter splits a name at its last slash: the part before it picks the row and the part
    // after it the column, so the three names of a command must differ only there.
    bench_support::RegisterRepeated(operation + "/program", Program, args);
    if (operation == "backtest") {
      // Quadratic: a few single runs.
      benchmark::RegisterBenchmark((operation + "/literal").c_str(), LiteralBacktest)
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(3)
          ->Iterations(1)
          ->ReportAggregatesOnly(true);
    } else {
      bench_support::RegisterRepeated(operation + "/literal", LiteralFigures);
    }
    // The same floor is registered under each command, so that each row has its own to be divided
    // by.
    bench_support::RegisterRepeated(operation + "/floor", Floor);
  }
  const int status = bench_support::RunAll(argc, argv);
  PrintMemory();
  return status;
}
