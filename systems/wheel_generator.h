// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds small systems: "t if p" designs (some ticket holds t of any p drawn numbers that are among the W
// picks; t = p is a covering design) by local search, plus the constructions that beat search.
#include <atomic>
#include <cstdint>
#include <optional>

#include "systems/wheel_system.h"

namespace systems::wheel {

struct CoverTarget {
  int numbers = 0;  // W
  int pick = 0;     // k
  int match = 0;    // t
  int drawn = 0;    // p, at least t
};

// Whether the search can take the target on: 2 <= t <= p <= k <= W <= 64 and not too many p-subsets to track.
bool Searchable(const CoverTarget& target);

// Deterministic random numbers, the same on every platform, so a seed always gives the same system.
class Random {
 public:
  explicit Random(std::uint64_t seed);
  std::uint64_t Next();
  int Below(int n);  // 0..n-1
  double Unit();     // [0, 1)

 private:
  std::uint64_t state_[4];
};

// Both strategies work at a fixed ticket count on the p-subsets no ticket serves (meets in t positions). A
// move swaps one position of a ticket one match short of an unserved subset, so that it serves it.
enum class Strategy {
  // Every such swap is weighed by the subsets it loses and gains, each subset counted by a weight that grows
  // while it stays unserved; the best swap that is not tabu is made. Reaches the best known sizes.
  Weighted,
  // Plain simulated annealing on the count of unserved subsets with a random such swap; the reference.
  Annealing,
  // Annealing built for coverings (t = p), fast enough to spend its time where the best known sizes are
  // (systems/wheel_anneal.h); other targets are searched as by Weighted.
  Cooling,
};

struct SearchSettings {
  Strategy strategy = Strategy::Weighted;
  std::uint64_t seed = 1;
  std::uint64_t moves = 2'000'000;  // budget at one ticket count
  double startTemperature = 1.0;    // annealing only
  double endTemperature = 0.02;
  std::uint64_t movesPerCooling = 50'000;  // one sweep from the start temperature to the end
  // Looked at every few thousand moves: when it turns true the search gives up at once.
  const std::atomic<bool>* stop = nullptr;
};

// A system of exactly `tickets` tickets that serves every subset, when the search finds one in its budget.
// It starts from random tickets, or from `start` with its weakest tickets dropped (or random ones added)
// until it has that many.
std::optional<Wheel> SearchAtCount(const CoverTarget& target, int tickets, const SearchSettings& settings,
                                   const Wheel* start = nullptr);

struct LoweringResult {
  Wheel wheel;                  // the smallest system found
  std::uint64_t moves = 0;      // search moves spent in all
};

// Starts from the greedy system and lowers the ticket count while the search still serves every subset
// within the budget; stops early at `floor` tickets (0: no floor).
LoweringResult LowerTicketCount(const CoverTarget& target, const SearchSettings& settings, int floor = 0);

// Each step takes the ticket serving the most unserved subsets (the first such in position order).
Wheel GreedyCovering(const CoverTarget& target);

// Every k-subset of the W picks.
Wheel FullWheel(int numbers, int pick);

// A known algebraic design for the target when one is smaller than search finds: the Witt design S(3,6,22)
// (and 21 points by dropping one, 24 by adding two over a pair covering, 25 and 26 seven a ticket by giving
// each block one of three or four new points, with a few blocks more), S(4,5,11), the inversive plane
// S(3,5,17), the planes of PG(3,2) (15 and 14 points, seven a ticket); else a stored design.
std::optional<Wheel> Construction(const CoverTarget& target);

}  // namespace systems::wheel
