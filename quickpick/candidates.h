#pragma once
// The candidate lists of the drawn sources, made from the number tallies: longest gap or most recent hits
// first, lower numbers first within a value.
#include <array>
#include <cstdint>
#include <vector>

#include "quickpick/number_ranges.h"

namespace quickpick {

// A tally by lottery number 0..99 with its largest value.
struct TallyView {
  const std::array<std::int16_t, 100>& counts;
  int max;
};

// Numbers absent from at least the latest 10 visible drawings (gap from the seen-gap tally) that were
// still drawn at least three quarters as often as the most frequent number (frequency tally).
std::vector<int> OverdueCandidatesOf(TallyView seenGap, TallyView frequency, const NumberRanges& ranges);
// Numbers drawn in the latest 10 visible drawings (recent tally), most often drawn first.
std::vector<int> HotCandidatesOf(TallyView recent, const NumberRanges& ranges);
// Numbers absent from at least the latest 10 visible drawings (gap tally), longest gap first.
std::vector<int> ColdCandidatesOf(TallyView gap, const NumberRanges& ranges);

}  // namespace quickpick
