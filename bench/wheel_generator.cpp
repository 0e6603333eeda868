// Time for the generator to reach the best known covering on a few cells, with the greedy covering's size
// beside it as the plain reference; and the time to prove every guarantee of a shipped wheel file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/wheel_file.h"
#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"

namespace {

using namespace systems::wheel;

// Each iteration searches with the next seed, so the time is an average over seeds, not one lucky run.
void ReachRecord(benchmark::State& state, CoverTarget target, int record, Strategy strategy) {
  std::uint64_t seed = 1;
  int reached = 0, runs = 0;
  for (auto _ : state) {
    SearchSettings settings;
    settings.strategy = strategy;
    settings.seed = seed++;
    settings.moves = 20'000'000;
    const auto wheel = SearchAtCount(target, record, settings);
    reached += wheel.has_value();
    ++runs;
  }
  state.counters["record"] = record;
  state.counters["greedy"] = static_cast<double>(GreedyCovering(target).tickets.size());
  state.counters["reached"] = benchmark::Counter(static_cast<double>(reached) / runs);
}

BENCHMARK_CAPTURE(ReachRecord, C_12_6_3_weighted, CoverTarget{12, 6, 3, 3}, 15, Strategy::Weighted)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReachRecord, C_12_6_3_annealing, CoverTarget{12, 6, 3, 3}, 15, Strategy::Annealing)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReachRecord, C_12_6_4_weighted, CoverTarget{12, 6, 4, 4}, 41, Strategy::Weighted)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReachRecord, C_18_6_3_weighted, CoverTarget{18, 6, 3, 3}, 48, Strategy::Weighted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(ReachRecord, C_14_7_4_weighted, CoverTarget{14, 7, 4, 4}, 44, Strategy::Weighted)
    ->Unit(benchmark::kMillisecond);

std::vector<Wheel> ShippedWheels(int pick) {
  std::ifstream in(std::string(PICKWELL_DATA_DIR) + "/" + store::WheelFileName(pick), std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<Wheel> wheels;
  for (std::size_t at = 0; at + store::kNumberSystemSize <= bytes.size() && wheels.size() < 20;
       at += store::kNumberSystemSize) {
    store::NumberSystemImage image;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), image.size(), image.begin());
    wheels.push_back(WheelFromSystem(store::DecodeNumberSystem(image), pick));
  }
  return wheels;
}

void ProveShippedFile(benchmark::State& state) {
  const std::vector<Wheel> wheels = ShippedWheels(static_cast<int>(state.range(0)));
  if (wheels.empty()) state.SkipWithError("no wheel file");
  std::uint64_t steps = 0;
  for (auto _ : state) {
    steps = 0;
    for (const Wheel& wheel : wheels) steps += FindGuarantee(wheel).steps;
  }
  state.counters["steps"] = static_cast<double>(steps);
}

BENCHMARK(ProveShippedFile)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
