// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The best known sizes of covering designs ("t if t" systems), so the generator knows where to aim and when
// no smaller system can exist; and the Schoenheim lower bound for any covering.
#include <optional>
#include <span>

namespace systems::wheel {

struct CoveringRecord {
  int numbers = 0;  // v (W)
  int pick = 0;     // k
  int match = 0;    // t
  int tickets = 0;  // the smallest known covering
  bool optimal = false;  // proved: no covering has fewer
};

// The record for C(v, k, t) with k = 5..7 and 2 <= t < k, when one is known.
std::optional<CoveringRecord> KnownCovering(int numbers, int pick, int match);
// Every record known, in order of k, t, v.
std::span<const CoveringRecord> KnownCoverings();

// Schoenheim: C(v,k,t) >= ceil(v/k * C(v-1,k-1,t-1)), with C(v,k,1) = ceil(v/k).
int SchoenheimBound(int numbers, int pick, int match);

}  // namespace systems::wheel
