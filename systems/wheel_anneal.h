// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Simulated annealing for coverings ("t if t" systems) at a fixed ticket count, made fast: the t-subsets are
// ranked, tickets are bit masks, and how many tickets hold each t-subset is kept up to date, so that a move
// is weighed by looking at the few subsets it touches. A move takes a random unheld t-subset, a random ticket
// holding all of it but one number, and puts that number in place of one of the ticket's others; it is
// taken by the Metropolis rule on the count of unheld subsets, and the temperature falls geometrically, one
// step per chain of moves as long as the neighbourhood is large.
#include <atomic>
#include <cstdint>
#include <optional>

#include "systems/wheel_generator.h"
#include "systems/wheel_system.h"

namespace systems::wheel {

struct AnnealSettings {
  std::uint64_t seed = 1;
  std::uint64_t moves = 20'000'000;  // budget for the whole try
  double startTemperature = 1.2;
  double endTemperature = 0.12;       // below it the search warms up again, from where it is
  double cooling = 0.99;              // the temperature's factor after each chain
  double chainFactor = 0.3;           // a chain is this many times tickets * k * (W - k) moves
  // Looked at every few thousand moves: when it turns true the search gives up at once.
  const std::atomic<bool>* stop = nullptr;
};

struct AnnealOutcome {
  std::optional<Wheel> wheel;     // when every t-subset is held
  std::uint64_t fewestUnheld = 0;  // the least count of unheld t-subsets seen
  std::uint64_t moves = 0;
  Wheel closest;                  // the tickets when that least count was first seen
};

// Whether the annealer takes the target: a covering (t = p), 2 <= t < k <= 8, W <= 64, few enough subsets.
bool Annealable(const CoverTarget& target);

// Anneals `tickets` tickets until every t-subset is held or the budget is spent. It starts from random
// tickets, or from `start` with its weakest tickets dropped (or random ones added) until it has that many.
AnnealOutcome AnnealAtCount(const CoverTarget& target, int tickets, const AnnealSettings& settings,
                            const Wheel* start = nullptr);

}  // namespace systems::wheel
