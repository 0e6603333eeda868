// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The guarantee of a system, found by trying every way the drawn numbers can fall among the picks.
#include <cstdint>
#include <string>
#include <vector>

#include "systems/wheel_system.h"

namespace systems::wheel {

// What one count of drawn numbers among the picks is proved to give on the best ticket.
struct GuaranteeEntry {
  int drawnAmongPicks = 0;  // p
  bool possible = true;     // false when p > W: no drawing puts p numbers among fewer picks
  bool exact = true;        // false: the search ran out of steps and `least` is only a proved lower bound
  int least = 0;            // every such drawing gives some ticket at least this many right
};

struct Guarantee {
  std::vector<GuaranteeEntry> byDrawn;  // p = 1..k
  std::uint64_t steps = 0;              // search steps spent, for the record

  bool Exact() const;
  // Proved to give at least `match` right whenever `drawn` of the drawn numbers are among the picks.
  bool Keeps(int match, int drawn) const;
};

// Enough for every system within the ticket limits up to about W = 40 in well under a second.
constexpr std::uint64_t kDefaultProofSteps = 400'000'000;

// For each p = 1..k: the smallest, over every p-subset of the W picks, of the best ticket's match count
// (the other k - p drawn numbers fall outside the picks). The search stops after `stepBudget` steps and
// from there on reports proved lower bounds only.
Guarantee FindGuarantee(const Wheel& wheel, std::uint64_t stepBudget = kDefaultProofSteps);

// "3 of 6 drawn among the picks: at least 2 right on a ticket" lines, one per p.
std::vector<std::string> GuaranteeLines(const Guarantee& guarantee);

}  // namespace systems::wheel
