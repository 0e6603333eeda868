#pragma once
// Finds small systems: "t if p" designs (some ticket holds t of any p drawn numbers that are among the W
// picks; t = p is a covering design) by local search, plus the constructions that beat search.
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

struct AnnealSettings {
  std::uint64_t seed = 1;
  std::uint64_t moves = 2'000'000;  // budget at one ticket count
  double startTemperature = 0.6;
  double endTemperature = 0.04;
  std::uint64_t movesPerCooling = 200'000;  // one sweep from the start temperature to the end
};

// Simulated annealing at a fixed ticket count on the number of p-subsets no ticket serves. A move swaps one
// position of a ticket that lacks exactly one match for an unserved subset.
std::optional<Wheel> AnnealAtCount(const CoverTarget& target, int tickets, const AnnealSettings& settings);

struct LoweringResult {
  Wheel wheel;                  // the smallest system found
  std::uint64_t moves = 0;      // annealing moves spent in all
};

// Starts from the greedy system and lowers the ticket count while annealing still serves every subset
// within the budget; stops early at `floor` tickets (0: no floor).
LoweringResult LowerTicketCount(const CoverTarget& target, const AnnealSettings& settings, int floor = 0);

// Each step takes the ticket serving the most unserved subsets (the first such in position order).
Wheel GreedyCovering(const CoverTarget& target);

// Every k-subset of the W picks.
Wheel FullWheel(int numbers, int pick);

// A known algebraic design for the target when one is smaller than search finds: the Witt design S(3,6,22)
// (and 21 points by dropping one), S(4,5,11), the inversive plane S(3,5,17), the planes of PG(3,2) (15 and
// 14 points, seven a ticket).
std::optional<Wheel> Construction(const CoverTarget& target);

}  // namespace systems::wheel
