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
  // The temperature falls geometrically from the start to the end over `sweep` moves (0: the whole budget),
  // a step after each chain of moves, and then starts again from where the search is.
  double startTemperature = 0.4;
  double endTemperature = 0.22;
  std::uint64_t sweep = 0;
  double chainFactor = 0.3;  // a chain is this many times tickets * k * (W - k) moves, or the sweep if shorter
  // Looked at every few thousand moves: when it turns true the search gives up at once.
  const std::atomic<bool>* stop = nullptr;
  // When given, lowered to each ticket count at which a system is found (for progress shown while it runs).
  std::atomic<int>* smallest = nullptr;
};

struct AnnealOutcome {
  std::optional<Wheel> wheel;      // the smallest system found that holds every t-subset
  std::uint64_t fewestUnheld = 0;  // the least count of unheld t-subsets seen at the last count tried
  std::uint64_t moves = 0;
  double meanUnheld = 0;           // over all the moves
  Wheel closest;                   // the tickets when that least count was first seen
};

// Whether the annealer takes the target: a covering (t = p), 2 <= t < k <= 8, W <= 64, few enough subsets.
bool Annealable(const CoverTarget& target);

// Anneals `tickets` tickets until every t-subset is held or the budget is spent. It starts from random
// tickets, or from `start` with its weakest tickets dropped (or random ones added) until it has that many.
AnnealOutcome AnnealAtCount(const CoverTarget& target, int tickets, const AnnealSettings& settings,
                            const Wheel* start = nullptr);

// The same, but each time every t-subset is held it drops its weakest ticket and goes on, down to `lowest`
// tickets, within the one budget.
AnnealOutcome AnnealDown(const CoverTarget& target, int tickets, int lowest, const AnnealSettings& settings,
                         const Wheel* start = nullptr);

}  // namespace systems::wheel
