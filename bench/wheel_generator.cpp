// SPDX-License-Identifier: GPL-3.0-or-later
// How the generator fares against the best known coverings: per cell of the table (k = 5..7, 2 <= t < k,
// W up to 26, best known size at most 120) the record, the size found, and the time, with the greedy system's
// size beside it as the plain reference; and the time to prove every guarantee of a shipped wheel file. It is
// a figure and fails nothing.
//
//   bench_wheel_generator [--all] [--time SECONDS] [--threads N] [--seed S] [--weighted] [--cell W,K,T]...
// Without --all or --cell it runs a fixed sample of the table. --weighted runs the weighted rounds alone,
// without the annealing rounds that take turns with them, for comparison.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/wheel_file.h"
#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_records.h"
#include "systems/wheel_search.h"

namespace {

using namespace systems::wheel;

constexpr int kMostNumbers = 26;
constexpr int kMostTickets = 120;

std::vector<CoveringRecord> Table() {
  std::vector<CoveringRecord> cells;
  for (const CoveringRecord& r : KnownCoverings()) {
    if (r.match >= 2 && r.match <= 5 && r.numbers <= kMostNumbers && r.tickets <= kMostTickets) cells.push_back(r);
  }
  return cells;
}

// Small and large, easy and hard, each k and t.
std::vector<CoveringRecord> Sample() {
  const int picked[][3] = {{12, 6, 3}, {19, 5, 3}, {21, 6, 3}, {13, 7, 5}, {15, 6, 4}, {24, 7, 3}, {26, 5, 2}, {17, 7, 4}};
  std::vector<CoveringRecord> cells;
  for (const auto& c : picked) {
    if (auto r = KnownCovering(c[0], c[1], c[2])) cells.push_back(*r);
  }
  return cells;
}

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

void ProveShippedFiles() {
  for (int pick = 5; pick <= 7; ++pick) {
    const std::vector<Wheel> wheels = ShippedWheels(pick);
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t steps = 0;
    for (const Wheel& wheel : wheels) steps += FindGuarantee(wheel).steps;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("proving %s: %zu systems, %llu steps, %.3f s\n", store::WheelFileName(pick).c_str(), wheels.size(),
                static_cast<unsigned long long>(steps), seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  GenerateSettings settings;
  std::vector<CoveringRecord> cells;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--all") {
      all = true;
    } else if (arg == "--time" && more) {
      settings.seconds = std::atof(argv[++i]);
    } else if (arg == "--threads" && more) {
      settings.threads = std::atoi(argv[++i]);
    } else if (arg == "--seed" && more) {
      settings.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--weighted") {
      settings.strategy = Strategy::Weighted;
    } else if (arg == "--cell" && more) {
      int w = 0, k = 0, t = 0;
      if (std::sscanf(argv[++i], "%d,%d,%d", &w, &k, &t) == 3) {
        if (auto r = KnownCovering(w, k, t)) cells.push_back(*r);
      }
    } else {
      std::fprintf(stderr, "usage: %s [--all] [--time S] [--threads N] [--seed S] [--weighted] [--cell W,K,T]...\n", argv[0]);
      return 2;
    }
  }
  if (all) cells = Table();
  if (cells.empty()) cells = Sample();

  std::printf("%-12s %7s %7s %7s %7s %9s  %s\n", "cell", "record", "found", "greedy", "bound", "seconds", "stop");
  int atRecord = 0;
  double total = 0, slowest = 0;
  for (const CoveringRecord& cell : cells) {
    const CoverTarget target{cell.numbers, cell.pick, cell.match, cell.match};
    const std::size_t greedy = GreedyCovering(target).tickets.size();
    const GenerateResult result = FindSmallSystem(target, settings);
    const int found = static_cast<int>(result.wheel.tickets.size());
    const char* stop = result.stop == GenerateStop::Optimal ? "optimal"
                       : result.stop == GenerateStop::BestKnown ? "best known"
                       : result.stop == GenerateStop::Floor ? "floor" : "time up";
    char name[32];
    std::snprintf(name, sizeof name, "C(%d,%d,%d)", cell.numbers, cell.pick, cell.match);
    std::printf("%-12s %6d%s %7d %7zu %7d %9.2f  %s\n", name, cell.tickets, cell.optimal ? "*" : " ", found, greedy,
                result.lowerBound, result.seconds, stop);
    std::fflush(stdout);
    atRecord += found <= cell.tickets;
    total += result.seconds;
    slowest = std::max(slowest, result.seconds);
  }
  std::printf("%d of %zu cells at the record; %.1f s in all, slowest %.2f s; %d threads (* proved optimal)\n", atRecord,
              cells.size(), total, slowest, settings.threads > 0 ? settings.threads : -1);
  ProveShippedFiles();
  return 0;
}
