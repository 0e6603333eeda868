// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics on the largest file the format holds: 32,766 drawings of a pick-7 game of 1 to 99. Each
// tally, each report's computation and the summary's rows against the step-by-step renderings of their
// definitions in the same run, and each report from its menu key to its first page through the scripted
// terminal. After the usual table: both times and the ratio, and whether a first page takes more than a
// screen frame (16 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "frame/program.h"
#include "stats/session.h"
#include "stats/summary.h"
#include "stats/tallies.h"
#include "store/drawing_table.h"
#include "tests/stats/literal_stats.h"
#include "ui/console.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "testing/platform_doubles.h"
#include "testing/scripted_terminal.h"

namespace {

constexpr int kDrawings = store::kMaxRecords - 1;
constexpr int kCount = 7;
constexpr double kScreenFrameMs = 16.0;
const stats::TallyScope kScope{kCount, 1, 99, 0};

std::string TwoDigits(int value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// One drawing a day from 01/01/70, seven different numbers each, in file order.
const store::DrawingTable& Lottery() {
  static const store::DrawingTable table = [] {
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    store::DrawingTable t;
    std::mt19937 engine(7u);
    std::vector<int> numbers(99);
    std::iota(numbers.begin(), numbers.end(), 1);
    int year = 70, month = 1, day = 1;
    for (int i = 0; i < kDrawings; ++i) {
      store::DrawingRecord drawing;
      drawing.status = store::kStatusInUse;
      drawing.date = TwoDigits(month) + "/" + TwoDigits(day) + "/" + TwoDigits(year % 100);
      std::shuffle(numbers.begin(), numbers.end(), engine);
      for (int n = 0; n < kCount; ++n) drawing.numbers[static_cast<std::size_t>(n)] = TwoDigits(numbers[n]);
      t.drawings.push_back(drawing);
      if (++day > kMonthDays[month - 1]) {
        day = 1;
        if (++month > 12) {
          month = 1;
          ++year;
        }
      }
    }
    t.loaded = true;
    return t;
  }();
  return table;
}

// ---- Tallies: the walk over a table already in its order; the sort, the same for both, apart ----

using Walk = void (*)(const store::DrawingTable&, const stats::TallyScope&, stats::Tallies&);

template <Walk walk, bool Descending>
void TallyWalk(benchmark::State& state) {
  store::DrawingTable table = Lottery();
  store::SortDrawingTable(table, Descending ? store::SortOrder::Descending : store::SortOrder::Ascending);
  stats::Tallies tallies;
  for (auto _ : state) {
    walk(table, kScope, tallies);
    benchmark::DoNotOptimize(tallies);
  }
}

void OursRecent(const store::DrawingTable& table, const stats::TallyScope& scope, stats::Tallies& tallies) {
  stats::RecentTallyOfDescending(table, scope, "10", tallies);
}
void LiteralRecent(const store::DrawingTable& table, const stats::TallyScope& scope, stats::Tallies& tallies) {
  literal::RecentWalk(table, scope, "10", tallies);
}

BENCHMARK(TallyWalk<stats::FrequencyTallyOfAscending, false>)->Name("ours/FrequencyTally")->Unit(benchmark::kMillisecond);
BENCHMARK(TallyWalk<literal::FrequencyWalk, false>)->Name("literal/FrequencyTally")->Unit(benchmark::kMillisecond);
BENCHMARK(TallyWalk<OursRecent, true>)->Name("ours/RecentTally")->Unit(benchmark::kMillisecond);
BENCHMARK(TallyWalk<LiteralRecent, true>)->Name("literal/RecentTally")->Unit(benchmark::kMillisecond);
BENCHMARK(TallyWalk<stats::GapTallyOfDescending, true>)->Name("ours/GapTally")->Unit(benchmark::kMillisecond);
BENCHMARK(TallyWalk<literal::GapWalk, true>)->Name("literal/GapTally")->Unit(benchmark::kMillisecond);
BENCHMARK(TallyWalk<stats::SeenGapTallyOfDescending, true>)->Name("ours/SeenGapTally")->Unit(benchmark::kMillisecond);
BENCHMARK(TallyWalk<literal::SeenGapWalk, true>)->Name("literal/SeenGapTally")->Unit(benchmark::kMillisecond);

// The sort every tally starts with, into the other order each time.
void SortBothWays(benchmark::State& state) {
  store::DrawingTable table = Lottery();
  bool descending = false;
  for (auto _ : state) {
    descending = !descending;
    store::SortDrawingTable(table, descending ? store::SortOrder::Descending : store::SortOrder::Ascending);
  }
}
BENCHMARK(SortBothWays)->Name("table sort, turning")->Unit(benchmark::kMillisecond);

// A lottery whose numbers 50 to 99 are never drawn: the definition's gap scan then looks at every drawing
// for each of them.
const store::DrawingTable& HalfDrawnLottery() {
  static const store::DrawingTable table = [] {
    store::DrawingTable t = Lottery();
    for (store::DrawingRecord& drawing : t.drawings) {
      for (store::NumberText& number : drawing.numbers) {
        if (number.view() > "49") number = TwoDigits(std::stoi(number.str()) - 49);
      }
    }
    store::SortDrawingTable(t, store::SortOrder::Descending);
    return t;
  }();
  return table;
}

template <Walk walk>
void GapWalkHalfDrawn(benchmark::State& state) {
  const store::DrawingTable& table = HalfDrawnLottery();
  stats::Tallies tallies;
  for (auto _ : state) {
    walk(table, kScope, tallies);
    benchmark::DoNotOptimize(tallies);
  }
}
BENCHMARK(GapWalkHalfDrawn<stats::GapTallyOfDescending>)->Name("ours/GapTally, 50 numbers never drawn")->Unit(benchmark::kMillisecond);
BENCHMARK(GapWalkHalfDrawn<literal::GapWalk>)->Name("literal/GapTally, 50 numbers never drawn")->Unit(benchmark::kMillisecond);

// ---- Each report's computation: the tallies it runs and the list it builds ----

// A program around the table, as the statistics hold it from their entry on.
struct Held {
  Held() : files(platform::MakePosixFileSystem()), platform{terminal, *files, printer, clock, random, memory},
           console(terminal), program(platform, console), session(program) {
    program.lottery.config = store::LotteryConfig{"Bench", 99, 1, kCount};
    session.table = Lottery();
    session.scope = kScope;
    session.frequencyTally();
    session.overdueThreshold = stats::OverdueThreshold(session.tallies().tallyMax);
  }
  platform::ScriptedTerminal terminal;
  std::unique_ptr<platform::FileSystem> files;
  platform::RecordingPrinter printer;
  platform::FixedClock clock;
  platform::StdRandom random;
  platform::LimitedMemory memory;
  platform::Platform platform;
  ui::Console console;
  frame::Program program;
  stats::Session session;
};

std::size_t OursCompute(int report, stats::Session& s) {
  const stats::TallyScope& scope = s.scope;
  switch (report) {
    case 1:
      s.sortAs(store::SortOrder::Ascending);
      return s.table.drawings.size();
    case 2:
      s.frequencyTally();
      return stats::NumbersByValue(s.tallies().numberTally, scope, 0).size();
    case 3:
      s.recentTally("10");
      return stats::NumbersByValue(s.tallies().numberTally, scope, 1).size();
    case 4: {
      s.frequencyTally();
      s.seenGapTally();
      const std::vector<int> overdue = stats::OverdueNumbers(s.tallies(), scope, s.overdueThreshold);
      s.gapTally();
      return overdue.size() + stats::NumbersByValue(s.tallies().numberTally, scope, 10).size();
    }
    case 5:
      s.frequencyTally();
      s.seenGapTally();
      return stats::OverdueNumbers(s.tallies(), scope, s.overdueThreshold).size();
    default:
      return 0;
  }
}

// The reports' steps in their stated order, each tally sorting the table first.
std::size_t LiteralCompute(int report, store::DrawingTable& table, stats::Tallies& tallies, int threshold) {
  switch (report) {
    case 1:
      store::SortDrawingTable(table, store::SortOrder::Ascending);
      return table.drawings.size();
    case 2:
      literal::FrequencyTally(table, kScope, tallies);
      return stats::NumbersByValue(tallies.numberTally, kScope, 0).size();
    case 3:
      literal::RecentTally(table, kScope, "10", tallies);
      return stats::NumbersByValue(tallies.numberTally, kScope, 1).size();
    case 4: {
      literal::SeenGapTally(table, kScope, tallies);
      literal::FrequencyTally(table, kScope, tallies);
      const std::vector<int> overdue = stats::OverdueNumbers(tallies, kScope, threshold);
      literal::GapTally(table, kScope, tallies);
      return overdue.size() + stats::NumbersByValue(tallies.numberTally, kScope, 10).size();
    }
    case 5:
      literal::SeenGapTally(table, kScope, tallies);
      literal::FrequencyTally(table, kScope, tallies);
      return stats::OverdueNumbers(tallies, kScope, threshold).size();
    default:
      return 0;
  }
}

const char* const kReportNames[] = {"", "history", "frequency", "hot", "cold", "overdue", "summary"};

// Reports run one after another from the menu, as a user chooses them: the table is in the order the one
// before left it.
void OursReport(benchmark::State& state) {
  const int report = static_cast<int>(state.range(0));
  Held held;
  for (auto _ : state) {
    state.PauseTiming();
    OursCompute(report == 3 ? 2 : 3, held.session);  // the table turned the other way by another report
    state.ResumeTiming();
    benchmark::DoNotOptimize(OursCompute(report, held.session));
  }
  state.SetLabel(kReportNames[report]);
}

void LiteralReport(benchmark::State& state) {
  const int report = static_cast<int>(state.range(0));
  store::DrawingTable table = Lottery();
  stats::Tallies tallies;
  literal::FrequencyTally(table, kScope, tallies);
  const int threshold = stats::OverdueThreshold(tallies.tallyMax);
  for (auto _ : state) benchmark::DoNotOptimize(LiteralCompute(report, table, tallies, threshold));
  state.SetLabel(kReportNames[report]);
}

BENCHMARK(OursReport)->Name("ours/report")->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(LiteralReport)->Name("literal/report")->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// ---- The summary's rows ----

void OursSummary(benchmark::State& state) {
  store::DrawingTable table = Lottery();
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  for (auto _ : state) {
    std::vector<stats::SummaryRow> rows;
    rows.reserve(table.drawings.size());
    stats::ClassifyDrawings(table, kDrawings, kCount, rows);
    benchmark::DoNotOptimize(stats::SummaryFiguresOf(rows, kCount));
  }
}

void LiteralSummary(benchmark::State& state) {
  store::DrawingTable table = Lottery();
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  for (auto _ : state) {
    const std::vector<stats::SummaryRow> rows = literal::SummaryRows(table, kDrawings, kCount);
    benchmark::DoNotOptimize(stats::SummaryFiguresOf(rows, kCount));
  }
}

BENCHMARK(OursSummary)->Name("ours/summary rows")->Unit(benchmark::kMillisecond);
// Billions of comparisons: one run is plenty.
BENCHMARK(LiteralSummary)->Name("literal/summary rows")->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- From the menu key to the first page, through the screen ----

// The report runs on a scripted terminal with no keys: it stops, out of keys, at its first wait.
void FirstPage(benchmark::State& state) {
  const int report = static_cast<int>(state.range(0));
  void (*const reports[])(stats::Session&) = {nullptr,
                                               stats::DrawingHistoryReport,
                                               stats::NumberFrequencyReport,
                                               stats::HotNumbersReport,
                                               stats::ColdNumbersReport,
                                               stats::OverdueNumbersReport,
                                               stats::DrawingSummaryReport};
  Held held;
  for (auto _ : state) {
    state.PauseTiming();
    OursCompute(report == 3 ? 2 : 3, held.session);  // the table turned the other way by another report
    state.ResumeTiming();
    try {
      reports[report](held.session);
    } catch (const platform::ScriptExhausted&) {
    }
  }
  state.SetLabel(kReportNames[report]);
}

BENCHMARK(FirstPage)->Name("ours/first page")->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// After the usual table: ours against the literal rendering, and the first pages against a screen frame.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        // A fixed count of iterations shows in the name; the pair is matched without it.
        std::string name = run.benchmark_name();
        if (const std::size_t at = name.find("/iterations:"); at != std::string::npos) name.erase(at);
        times_[name] = run.GetAdjustedRealTime();
        labels_[name] = run.report_label;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %12s %14s %10s\n", "", "ours (ms)", "literal (ms)", "ratio");
    for (const auto& [name, ours] : times_) {
      if (name.rfind("ours/", 0) != 0 || name.rfind("ours/first page", 0) == 0) continue;
      const auto literal = times_.find("literal/" + name.substr(5));
      if (literal == times_.end() || ours <= 0) continue;
      const std::string shown = name.substr(5) + (labels_[name].empty() ? "" : " " + labels_[name]);
      std::printf("%-28s %12.3f %14.3f %10.1f\n", shown.c_str(), ours, literal->second, literal->second / ours);
    }
    std::printf("\nfirst page of each report (one screen frame is %.0f ms):\n", kScreenFrameMs);
    for (const auto& [name, ms] : times_) {
      if (name.rfind("ours/first page", 0) != 0) continue;
      std::printf("  %-12s %8.3f ms %s\n", labels_[name].c_str(), ms, ms <= kScreenFrameMs ? "" : "SLOWER THAN A FRAME");
    }
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, std::string> labels_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
