// SPDX-License-Identifier: GPL-3.0-or-later
// A long annealing hunt at one ticket count of one covering, on a few threads: each thread runs tries with
// seeds of its own until one holds every t-subset or the time is up, and says after each try how close it
// came (the fewest t-subsets left unheld). A covering found is proved by the guarantee finder and written out
// one ticket per line. It is a tool for finding designs and fails nothing.
//
//   bench_wheel_anneal_hunt --cell W,K,T --tickets N [--threads N] [--time S] [--seed S] [--moves M]
//                           [--t0 X] [--tmax X] [--t1 X] [--sweep M] [--chain X] [--start FILE] [--write FILE]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/hunt_files.h"
#include "systems/wheel_anneal.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_search.h"

namespace {

using namespace systems::wheel;

}  // namespace

int main(int argc, char** argv) {
  CoverTarget target;
  int tickets = 0, threads = 1;
  double seconds = 60;
  std::uint64_t seed = 1;
  AnnealSettings base;
  double highest = 0;  // with --tmax: thread i anneals at its own steady temperature from --t0 to this
  std::string startPath, writePath;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const char* value = argv[i + 1];
    if (arg == "--cell") {
      std::sscanf(value, "%d,%d,%d", &target.numbers, &target.pick, &target.match);
      target.drawn = target.match;
    } else if (arg == "--tickets") {
      tickets = std::atoi(value);
    } else if (arg == "--threads") {
      threads = std::atoi(value);
    } else if (arg == "--time") {
      seconds = std::atof(value);
    } else if (arg == "--seed") {
      seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--moves") {
      base.moves = std::strtoull(value, nullptr, 10);
    } else if (arg == "--t0") {
      base.startTemperature = std::atof(value);
    } else if (arg == "--tmax") {
      highest = std::atof(value);
    } else if (arg == "--t1") {
      base.endTemperature = std::atof(value);
    } else if (arg == "--sweep") {
      base.sweep = std::strtoull(value, nullptr, 10);
    } else if (arg == "--chain") {
      base.chainFactor = std::atof(value);
    } else if (arg == "--start") {
      startPath = value;
    } else if (arg == "--write") {
      writePath = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (!Annealable(target) || tickets < 1) {
    std::fprintf(stderr, "need --cell W,K,T of a covering the annealer takes and --tickets N\n");
    return 2;
  }
  std::optional<Wheel> start;
  if (!startPath.empty() && !(start = hunt::ReadTickets(startPath, target.numbers, target.pick))) {
    std::fprintf(stderr, "%s: cannot be read\n", startPath.c_str());
    return 2;
  }

  const auto began = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::optional<Wheel> found;
  std::uint64_t totalMoves = 0, tries = 0, bestLeft = ~std::uint64_t{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < threads; ++w) {
    workers.emplace_back([&, w] {
      for (std::uint64_t attempt = 0; !stop.load(); ++attempt) {
        AnnealSettings settings = base;
        settings.seed = seed * 1'000'003 + static_cast<std::uint64_t>(w) * 7919 + attempt * 104'729;
        settings.stop = &stop;
        if (highest > 0) {
          settings.startTemperature =
              base.startTemperature + (highest - base.startTemperature) * w / std::max(threads - 1, 1);
          settings.endTemperature = settings.startTemperature;
        }
        const AnnealOutcome outcome = AnnealAtCount(target, tickets, settings, start ? &*start : nullptr);
        std::lock_guard lock(mutex);
        totalMoves += outcome.moves;
        ++tries;
        bestLeft = std::min(bestLeft, outcome.fewestUnheld);
        std::printf("%8.1f s  thread %d (%.3f) try %llu: %llu moves, mean unheld %.1f, fewest %llu (best %llu)\n", elapsed(), w,
                    settings.startTemperature,
                    static_cast<unsigned long long>(attempt), static_cast<unsigned long long>(outcome.moves),
                    outcome.meanUnheld, static_cast<unsigned long long>(outcome.fewestUnheld), static_cast<unsigned long long>(bestLeft));
        std::fflush(stdout);
        if (outcome.wheel && !found) {
          found = outcome.wheel;
          stop.store(true);
        }
      }
    });
  }
  while (!stop.load() && elapsed() < seconds) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  stop.store(true);
  for (std::thread& worker : workers) worker.join();
  const double took = elapsed();
  std::printf("C(%d,%d,%d) at %d tickets: %s after %.1f s, %llu tries, %.1f M moves/s\n", target.numbers,
              target.pick, target.match, tickets, found ? "found" : "not found", took,
              static_cast<unsigned long long>(tries), static_cast<double>(totalMoves) / took / 1e6);
  if (!found) return 1;
  const Guarantee guarantee = FindGuarantee(*found);
  const bool keeps = guarantee.Exact() && guarantee.Keeps(target.match, target.match);
  std::printf("proved: %s\n", keeps ? "every t-subset is held" : "NOT A COVERING");
  if (keeps && !writePath.empty()) {
    if (!hunt::WriteTickets(writePath, *found)) {
      std::fprintf(stderr, "%s: cannot be written\n", writePath.c_str());
      return 1;
    }
    std::printf("written to %s\n", writePath.c_str());
  }
  return keeps ? 0 : 1;
}
