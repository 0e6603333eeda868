// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chances of a system played on W picked numbers in a game that draws k of the numbers 1..N, counted
// exactly: every way the drawn numbers can fall among the picks is enumerated once, and each probability is
// a ratio of two whole numbers (the count of drawings, at most C(99,7) < 2^34, and the count of those
// drawings that give it). Only the final division is done in long double, so a figure is off by at most one
// part in 2^63.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "systems/wheel_system.h"

namespace systems::wheel {

struct Odds {
  int pick = 0;     // k
  int numbers = 0;  // W
  int tickets = 0;  // T
  int of = 0;       // N
  std::uint64_t drawings = 0;  // C(N, k)

  // Indexed by m = 0..k, each out of `drawings`:
  std::vector<std::uint64_t> best;     // drawings on which the best ticket holds exactly m
  std::vector<std::uint64_t> atLeast;  // drawings on which some ticket holds m or more
  std::vector<std::uint64_t> single;   // drawings on which one given ticket holds exactly m
  std::vector<std::uint64_t> singleAtLeast;
  // The expected count of tickets holding exactly m is T * single[m] / drawings: the same as for T tickets
  // picked at random, since each ticket alone is one random ticket.

  long double Chance(std::uint64_t count) const { return static_cast<long double>(count) / static_cast<long double>(drawings); }
  long double Expected(int m) const { return static_cast<long double>(tickets) * Chance(single[m]); }
};

// Over every h-subset of the W picks (the drawings that put exactly h numbers among them).
struct HitsTable {
  int hits = 0;                          // h
  std::uint64_t subsets = 0;              // C(W, h)
  std::vector<std::uint64_t> best;        // m = 0..k: subsets on which the best ticket holds exactly m
  std::vector<std::uint64_t> holding;     // m: tickets holding exactly m, summed over the subsets
  std::vector<std::uint64_t> mostHolding;  // m: the most tickets holding exactly m on one subset
  std::vector<std::uint64_t> single;      // m: subsets on which one given ticket holds exactly m
};

// n choose r, exact for n <= 99 and r <= 8; 0 when r is out of 0..n.
std::uint64_t Choose(int n, int r);

// The largest enumeration the odds take on (the count of subsets of at most k of the W picks).
constexpr std::uint64_t kMostOddsSubsets = 400'000'000;

// The count of subsets the odds enumerate, or nothing when it is over the limit.
std::optional<std::uint64_t> OddsSubsets(int numbers, int pick);

// Needs k <= W <= N <= 99 and at most kMostOddsSubsets subsets to enumerate.
std::optional<Odds> SystemOdds(const Wheel& wheel, int of);
std::optional<HitsTable> SystemHits(const Wheel& wheel, int hits);

}  // namespace systems::wheel
