// SPDX-License-Identifier: GPL-3.0-or-later
#include "quickpick/number_ranges.h"

#include <algorithm>

namespace quickpick {

namespace {

constexpr int kLowTop = 12;
constexpr int kMiddleTop = 31;
constexpr int kLargestNumber = 99;

struct Bounds {
  int first, last;
};

Bounds BoundsOf(Range range) {
  switch (range) {
    case Range::Low: return {1, kLowTop};
    case Range::Middle: return {kLowTop + 1, kMiddleTop};
    case Range::High: break;
  }
  return {kMiddleTop + 1, kLargestNumber};
}

}  // namespace

// Does not check the number: 0 and below land in the low range, so callers test holds() first.
Range RangeOf(int number) {
  if (number <= kLowTop) return Range::Low;
  if (number <= kMiddleTop) return Range::Middle;
  return Range::High;
}

// Clips the range to the lottery. For numbers 1 to 40 the high range keeps 32 to 40, so 9; for 1
// to 30 the clipped bounds cross and the room is 0.
int NumberRanges::room(Range range) const {
  const Bounds bounds = BoundsOf(range);
  const int first = std::max(bounds.first, lowest);
  const int last = std::min(bounds.last, highest);
  return last >= first ? last - first + 1 : 0;
}

NumberRanges RangesOf(const store::LotteryConfig& config) {
  NumberRanges ranges;
  ranges.lowest = std::max<int>(config.lowest, 1);
  ranges.highest = std::min<int>(config.highest, kLargestNumber);
  return ranges;
}

bool TotalAccepted(int total, const NumberRanges& ranges) { return total >= 1 && total <= ranges.count(); }

bool LowQuotaAccepted(int low, int total, const NumberRanges& ranges) {
  return low >= 0 && low <= total && low <= ranges.room(Range::Low);
}

MiddleAnswer MiddleQuotaFor(int middle, int total, int low, const NumberRanges& ranges) {
  MiddleAnswer answer;
  if (middle < 0 || total - low - middle < 0 || middle > ranges.room(Range::Middle)) return answer;
  answer.accepted = true;
  answer.low = low;
  const int highRoom = ranges.room(Range::High);
  // Take a lottery of 1 to 40 (rooms 12, 19 and 9) and a total of 35 with 5 low and 15 middle: 15
  // are left for the high range, so middle becomes 35 - 5 - 9 = 21, is cut to 19, and low rises to
  // 7.
  if (highRoom < total - low - middle) {
    middle = total - low - highRoom;
    const int middleRoom = ranges.room(Range::Middle);
    if (middle > middleRoom) {
      // Low still fits its range, provided the total passed TotalAccepted.
      answer.low += middle - middleRoom;
      middle = middleRoom;
    }
  }
  answer.middle = middle;
  return answer;
}

}  // namespace quickpick
