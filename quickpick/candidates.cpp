#include "quickpick/candidates.h"

#include <algorithm>

namespace quickpick {

namespace {

// A number has to be missing from this many of the latest drawings to be cold or overdue.
constexpr int kLongGap = 10;

int CountOf(TallyView tally, int number) { return tally.counts[static_cast<std::size_t>(number)]; }

// The lottery's numbers that have a tally entry.
int FirstNumber(const NumberRanges& ranges) { return std::max(ranges.lowest, 0); }
int LastNumber(const NumberRanges& ranges) { return std::min(ranges.highest, 99); }

}  // namespace

std::vector<int> OverdueCandidatesOf(TallyView seenGap, TallyView frequency, const NumberRanges& ranges) {
  std::vector<int> list;
  const int threshold = (3 * frequency.max) / 4;
  for (int gap = seenGap.max; gap >= kLongGap; --gap) {
    for (int v = FirstNumber(ranges); v <= LastNumber(ranges); ++v) {
      const int drawn = CountOf(frequency, v);
      if (CountOf(seenGap, v) == gap && drawn >= threshold && drawn <= frequency.max) list.push_back(v);
    }
  }
  return list;
}

std::vector<int> HotCandidatesOf(TallyView recent, const NumberRanges& ranges) {
  std::vector<int> list;
  for (int hits = recent.max; hits >= 1; --hits) {
    for (int v = FirstNumber(ranges); v <= LastNumber(ranges); ++v) {
      if (CountOf(recent, v) == hits) list.push_back(v);
    }
  }
  return list;
}

std::vector<int> ColdCandidatesOf(TallyView gap, const NumberRanges& ranges) {
  std::vector<int> list;
  for (int g = gap.max; g >= kLongGap; --g) {
    for (int v = FirstNumber(ranges); v <= LastNumber(ranges); ++v) {
      if (CountOf(gap, v) == g) list.push_back(v);
    }
  }
  return list;
}

}  // namespace quickpick
