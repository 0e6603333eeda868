// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/wheel_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "systems/wheel_anneal.h"
#include "systems/wheel_odds.h"

namespace systems::wheel {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kProgressEvery = std::chrono::milliseconds(250);
// The searches of one round together may hold this many bytes of subset counters.
constexpr std::uint64_t kSearchMemory = 1'500'000'000;
constexpr std::uint64_t kBytesPerSubset = 16;
// The span of the annealing tries' temperatures, and how far a try's may move about its place in the span
// (in the logarithm).
constexpr double kCoolest = 0.22;
constexpr double kWarmest = 0.4;
constexpr double kJitter = 0.3;
// An annealing move costs far less than a weighted one: its tries get this many times the moves.
constexpr std::uint64_t kAnnealingMovesPerWeighted = 8;

std::uint64_t Mix(std::uint64_t seed, std::uint64_t round, std::uint64_t thread) {
  Random random(seed ^ (round * 0x9e3779b97f4a7c15ULL) ^ (thread * 0xc2b2ae3d27d4eb4fULL));
  return random.Next();
}

int ThreadCount(const CoverTarget& target, int asked) {
  int threads = asked > 0 ? asked : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::max(threads, 1);
  const std::uint64_t perSearch = Choose(target.numbers, target.drawn) * kBytesPerSubset + 1;
  const auto fits = static_cast<int>(std::min<std::uint64_t>(kSearchMemory / perSearch, 1024));
  return std::clamp(threads, 1, std::max(fits, 1));
}

// A construction that already reaches the aim needs no greedy system beside it (which takes seconds on
// the larger targets).
Wheel BestStart(const CoverTarget& target, int aim) {
  std::optional<Wheel> designed = Construction(target);
  if (designed && static_cast<int>(designed->tickets.size()) <= aim) return *designed;
  Wheel best = GreedyCovering(target);
  if (designed && designed->tickets.size() <= best.tickets.size()) best = *designed;
  return best;
}

// The tries of one round, a thread each: every try has its own stop flag and its own result slot, and
// results are read only once all have finished. The smallest system found wins, of the first try to find
// that size, so the result depends on the seeds alone and not on which thread ends first.
class Tries {
 public:
  explicit Tries(std::size_t count) : stops_(count), results_(count), found_(count, false) {
    for (auto& stop : stops_) stop = std::make_unique<std::atomic<bool>>(false);
  }

  // `search(i, stop)` runs try i, which gives up once `stop` is set; `stops(i, j, found)` says whether the
  // system try i found leaves nothing for try j to gain. `wait` runs on the calling thread a few times a
  // second while tries run; when it says no (the time is up), every try stops.
  template <typename Search, typename Stops, typename Wait>
  std::optional<Wheel> Run(Search search, Stops stops, Wait wait) {
    const std::size_t count = stops_.size();
    std::vector<std::thread> workers;
    workers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      workers.emplace_back([&, i] {
        std::optional<Wheel> found = search(i, stops_[i].get());
        std::lock_guard lock(mutex_);
        if (found) {
          for (std::size_t j = 0; j < count; ++j) {
            if (stops(i, j, *found)) stops_[j]->store(true);
          }
        }
        found_[i] = found.has_value();
        results_[i] = std::move(found);
        ++finished_;
        done_.notify_all();
      });
    }
    {
      std::unique_lock lock(mutex_);
      while (finished_ < count) {
        done_.wait_for(lock, kProgressEvery);
        lock.unlock();
        if (!wait()) StopAll();
        lock.lock();
      }
    }
    for (std::thread& worker : workers) worker.join();
    std::optional<std::size_t> smallest;
    for (std::size_t i = 0; i < count; ++i) {
      if (found_[i] && (!smallest || results_[i]->tickets.size() < results_[*smallest]->tickets.size())) smallest = i;
    }
    if (!smallest) return std::nullopt;
    return std::move(results_[*smallest]);
  }

  // Whether try i found a system (still so after Run has handed the smallest out).
  bool Found(std::size_t i) const { return found_[i]; }

 private:
  void StopAll() {
    for (auto& stop : stops_) stop->store(true);
  }

  std::vector<std::unique_ptr<std::atomic<bool>>> stops_;
  std::vector<std::optional<Wheel>> results_;
  std::vector<bool> found_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::size_t finished_ = 0;
};

// One round: a try per thread, each at its own count; the smallest count found wins, and of tries at the
// same count the first thread's. A try stops early when the time is up or another has already found a system
// that it could not beat.
class Round {
 public:
  explicit Round(const std::vector<int>& counts) : counts_(counts), tries_(counts.size()) {}

  template <typename Wait>
  std::optional<Wheel> Run(const CoverTarget& target, const Wheel& best, const GenerateSettings& settings,
                           std::uint64_t moves, std::uint64_t round, Wait wait) {
    const auto searchAt = [&](std::size_t i, std::atomic<bool>* stop) {
      SearchSettings search;
      search.strategy = settings.strategy;
      search.seed = Mix(settings.seed, round, i);
      search.moves = moves;
      search.stop = stop;
      // Every try goes on from the best system found (its weakest tickets dropped): that beat tries from
      // random tickets on the hard cells; the seeds give the variety.
      return SearchAtCount(target, counts_[i], search, &best);
    };
    const auto couldNotBeat = [&](std::size_t i, std::size_t j, const Wheel&) {
      return counts_[j] > counts_[i] || (counts_[j] == counts_[i] && j > i);
    };
    return tries_.Run(searchAt, couldNotBeat, wait);
  }

  // The highest count that failed below `below`, or `floor` when none did.
  int HighestFailure(int below, int floor) const {
    int highest = floor;
    for (std::size_t i = 0; i < counts_.size(); ++i) {
      if (!tries_.Found(i) && counts_[i] < below) highest = std::max(highest, counts_[i]);
    }
    return highest;
  }

 private:
  std::vector<int> counts_;
  Tries tries_;
};

// The counts of a round's tries, spread evenly from `low` (the aim, or just above the highest failure) to
// `high` (one below the best), both included; more threads than counts try the lowest counts again.
std::vector<int> SpreadCounts(int low, int high, int threads) {
  std::vector<int> counts;
  const int span = high - low;
  for (int i = 0; i < threads; ++i) {
    if (threads == 1) {
      counts.push_back(span > 0 ? low + span / 2 : low);
    } else if (span + 1 >= threads) {
      counts.push_back(low + static_cast<int>(static_cast<long long>(span) * i / (threads - 1)));
    } else {
      counts.push_back(low + i % (span + 1));
    }
  }
  return counts;
}

// The steady temperature of an annealing try: coverings were found fastest warm near the best known size
// and cooler far above it, so the temperature falls from the warmest at the aim to the coolest at the
// highest count of the round; a jitter that moves round by round varies it about that.
double Temperature(int count, int aim, int highest, std::size_t thread, std::uint64_t round) {
  const double place = highest > aim ? static_cast<double>(count - aim) / static_cast<double>(highest - aim) : 0;
  const double golden = 0.6180339887498949;
  const double jitter = std::fmod(static_cast<double>(round * 7 + thread) * golden, 1.0) - 0.5;
  return kWarmest * std::pow(kCoolest / kWarmest, place) * std::exp(kJitter * jitter);
}

// One round of annealing for a covering: every thread anneals at its own steady temperature from the best
// system so far (its weakest ticket dropped), and on each system it finds drops another and goes on, down
// to the aim, within the round's budget of moves. The smallest system wins, of the first thread to reach
// that size; a thread that reaches the aim stops the threads after it, which could at best tie.
class DescentRound {
 public:
  explicit DescentRound(const std::vector<int>& counts) : counts_(counts), tries_(counts.size()) {}

  template <typename Wait>
  std::optional<Wheel> Run(const CoverTarget& target, int aim, const GenerateSettings& settings, std::uint64_t moves,
                           std::uint64_t round, std::atomic<int>& smallest, Wait wait) {
    const int highest = *std::max_element(counts_.begin(), counts_.end());
    const auto descend = [&](std::size_t i, std::atomic<bool>* stop) {
      AnnealSettings anneal;
      anneal.seed = Mix(settings.seed, round, i);
      anneal.moves = moves;
      anneal.stop = stop;
      anneal.smallest = &smallest;
      const int from = counts_[i];
      anneal.startTemperature = anneal.endTemperature = Temperature(from, aim, highest, i, round);
      return AnnealDown(target, from, aim, anneal).wheel;
    };
    const auto couldOnlyTie = [&](std::size_t i, std::size_t j, const Wheel& found) {
      return j > i && static_cast<int>(found.tickets.size()) <= aim;
    };
    return tries_.Run(descend, couldOnlyTie, wait);
  }

 private:
  std::vector<int> counts_;
  Tries tries_;
};

}  // namespace

int LowerBound(const CoverTarget& target) {
  if (target.match != target.drawn) return 1;
  int bound = SchoenheimBound(target.numbers, target.pick, target.match);
  if (const auto record = KnownCovering(target.numbers, target.pick, target.match); record && record->optimal) {
    bound = std::max(bound, record->tickets);
  }
  return std::max(bound, 1);
}

GenerateResult FindSmallSystem(const CoverTarget& target, const GenerateSettings& settings) {
  const auto started = Clock::now();
  const auto deadline = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };

  GenerateResult result;
  result.lowerBound = LowerBound(target);
  if (target.match == target.drawn) result.record = KnownCovering(target.numbers, target.pick, target.match);
  result.threads = ThreadCount(target, settings.threads);

  // Where each round aims first: the best known size (or the bound), never below the floor.
  int aim = result.lowerBound;
  if (result.record && !settings.beyondRecord) aim = std::max(aim, result.record->tickets);
  aim = std::max(aim, settings.floor);
  result.wheel = BestStart(target, aim);

  std::uint64_t moves = std::max<std::uint64_t>(settings.firstMoves, 1);
  // Coverings take turns: a round of weighted tries from the best system found, then a round of annealing
  // tries from random tickets, each kind with a budget of its own.
  const bool annealing = settings.strategy == Strategy::Cooling && Annealable(target);
  std::uint64_t annealingMoves = moves * kAnnealingMovesPerWeighted;
  int failedUpTo = aim - 1;  // at this budget, every count from `aim` up to here has failed
  std::uint64_t round = 0;
  auto report = [&](int trying, int best = 0) {
    if (best == 0) best = static_cast<int>(result.wheel.tickets.size());
    if (settings.progress) settings.progress({trying, best, elapsed()});
  };
  while (true) {
    const int best = static_cast<int>(result.wheel.tickets.size());
    if (best <= result.lowerBound) {
      result.stop = GenerateStop::Optimal;
      break;
    }
    if (settings.floor > 0 && best <= settings.floor) {
      result.stop = GenerateStop::Floor;
      break;
    }
    if (result.record && !settings.beyondRecord && best <= result.record->tickets) {
      result.stop = GenerateStop::BestKnown;
      break;
    }
    if (Clock::now() >= deadline || !Searchable(target)) {
      result.stop = GenerateStop::TimeUp;
      break;
    }
    if (annealing && round % 2 == 1) {
      // Rounds that find nothing smaller double the budget.
      std::atomic<int> smallest{best};
      report(best - 1);
      DescentRound attempt(SpreadCounts(aim, best - 1, result.threads));
      std::optional<Wheel> found = attempt.Run(target, aim, settings, annealingMoves, round++, smallest, [&] {
        const int now = std::min(best, smallest.load());
        report(std::max(now - 1, aim), now);
        return Clock::now() < deadline;
      });
      result.tries += static_cast<std::uint64_t>(result.threads);
      if (found) {
        result.wheel = std::move(*found);
        report(static_cast<int>(result.wheel.tickets.size()) - 1);
      } else {
        annealingMoves *= 2;
      }
      continue;
    }
    if (failedUpTo >= best - 1) {
      // Every count below the best failed at this budget: go back to the aim with longer tries.
      moves *= 2;
      failedUpTo = aim - 1;
    }
    const int low = std::max(aim, failedUpTo + 1);
    const std::vector<int> counts = SpreadCounts(low, best - 1, result.threads);
    const int trying = *std::min_element(counts.begin(), counts.end());
    report(trying);
    Round attempt(counts);
    GenerateSettings weighted = settings;
    if (weighted.strategy == Strategy::Cooling) weighted.strategy = Strategy::Weighted;
    std::optional<Wheel> found = attempt.Run(target, result.wheel, weighted, moves, round++, [&] {
      report(trying);
      return Clock::now() < deadline;
    });
    result.tries += counts.size();
    const bool inTime = Clock::now() < deadline;
    if (found) {
      result.wheel = std::move(*found);
      report(trying);
    }
    if (inTime) failedUpTo = attempt.HighestFailure(static_cast<int>(result.wheel.tickets.size()), failedUpTo);
  }
  result.seconds = elapsed();
  return result;
}

}  // namespace systems::wheel
