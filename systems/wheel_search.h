// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generator's whole search for a small system: a construction or the greedy system first, then local
// search at lower and lower ticket counts on every core, until it reaches a size no system can go below
// (proved optimal, or the Schoenheim bound), the best known size, a given floor, or the end of its time.
#include <cstdint>
#include <functional>
#include <optional>

#include "systems/wheel_generator.h"
#include "systems/wheel_records.h"
#include "systems/wheel_system.h"

namespace systems::wheel {

struct GenerateProgress {
  int trying = 0;  // the ticket count being searched
  int best = 0;    // the smallest system found so far
  double seconds = 0;
};

struct GenerateSettings {
  std::uint64_t seed = 1;
  int threads = 0;           // 0: one per core
  double seconds = 60;       // for the whole search
  std::uint64_t firstMoves = 50'000;  // per try; doubled each time every count below the best has failed
  Strategy strategy = Strategy::Cooling;  // Weighted: the weighted rounds alone
  int floor = 0;             // stop at this many tickets or fewer (0: none)
  bool beyondRecord = false;  // keep lowering below the best known size
  // Called on the calling thread a few times a second and whenever the best improves.
  std::function<void(const GenerateProgress&)> progress;
};

enum class GenerateStop {
  Optimal,     // no system of fewer tickets exists (proved optimal record or the Schoenheim bound)
  BestKnown,   // the best known size, not proved optimal
  Floor,       // the floor asked for
  TimeUp,      // the time ran out first
};

struct GenerateResult {
  Wheel wheel;
  GenerateStop stop = GenerateStop::TimeUp;
  int lowerBound = 1;                   // no system has fewer tickets
  std::optional<CoveringRecord> record;  // for "t if t"
  int threads = 1;
  std::uint64_t tries = 0;  // searches run at one count
  double seconds = 0;
};

// The smallest count that can be known to fail: the Schoenheim bound or the proved optimum for "t if t",
// 1 otherwise.
int LowerBound(const CoverTarget& target);

// Each round runs one try per thread, the counts spread from the aim (the best known size or the bound) or
// just above the highest count that failed, up to one below the best found; tries that fail everywhere
// between send the next round back to the aim with twice the moves. For a seed and a thread count the
// result is always the same, unless the time runs out first: the seeds come from the seed, the round and
// the thread, and a round's result is its smallest count found, of the first thread to find it. For a
// covering with Strategy::Cooling these weighted rounds take turns with rounds of annealing tries from random
// tickets (each at a steady temperature, going down while it finds systems; see wheel_anneal.h).
GenerateResult FindSmallSystem(const CoverTarget& target, const GenerateSettings& settings);

}  // namespace systems::wheel
