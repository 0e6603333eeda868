// SPDX-License-Identifier: GPL-3.0-or-later
#include "quickpick/candidates.h"

#include <algorithm>

namespace quickpick {

namespace {

// A number must have stayed away from this many of the latest drawings to be cold.
constexpr int kLeastColdGap = 10;
constexpr const char* kRecentDrawings = "10";

// Works on its own copy of the list and leaves the survivors in their order, so a list sorted by
// significance stays sorted.
std::vector<int> HeldOnly(std::vector<int> numbers, const NumberRanges& ranges) {
  std::erase_if(numbers, [&ranges](int n) { return !ranges.holds(n); });
  return numbers;
}

}  // namespace

Candidates BuildCandidates(const stats::TallyScope& scope, stats::Tallies& tallies, store::DrawingTable& table,
                           const NumberRanges& ranges) {
  Candidates candidates;

  stats::SeenGapTally(table, scope, tallies);
  stats::FrequencyTally(table, scope, tallies);
  const int threshold = stats::OverdueThreshold(tallies.tallyMax);
  candidates.overdue = HeldOnly(stats::OverdueNumbers(tallies, scope, threshold), ranges);

  // The hot and the cold list are both read from tallies.numberTally, so each has to be taken
  // before the next tally runs; swapping these steps would fill a list from the wrong tally.
  stats::RecentTally(table, scope, kRecentDrawings, tallies);
  candidates.hot = HeldOnly(stats::NumbersByValue(tallies.numberTally, scope, 1), ranges);

  stats::GapTally(table, scope, tallies);
  candidates.cold = HeldOnly(stats::NumbersByValue(tallies.numberTally, scope, kLeastColdGap), ranges);
  return candidates;
}

}  // namespace quickpick
