// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three number ranges a quick pick set is split over (1 to 12, 13 to 31, 32 and up), each holding only
// the lottery's own numbers, and the bounds the count prompts apply to them.
#include <array>

#include "store/records.h"

namespace quickpick {

enum class Range { Low, Middle, High };
constexpr int kRangeCount = 3;

constexpr int Index(Range range) { return static_cast<int>(range); }
// The range a number belongs to: up to 12 low, 13 to 31 middle, 32 and up high.
Range RangeOf(int number);

// The numbers a set can hold: the lottery's, never 0 (it marks "no number") and never above 99 (a number
// is two digits on screen and one byte in the pick file).
struct NumberRanges {
  int lowest = 1;
  int highest = 0;

  bool holds(int number) const { return number >= lowest && number <= highest; }
  // How many of the lottery's numbers there are, and how many lie in a range.
  int count() const { return highest >= lowest ? highest - lowest + 1 : 0; }
  int room(Range range) const;
};

NumberRanges RangesOf(const store::LotteryConfig& config);

using Quotas = std::array<int, kRangeCount>;

// A total is at least 1 and at most the lottery's count of numbers.
bool TotalAccepted(int total, const NumberRanges& ranges);
// A low quota is not negative, not above the total, and fits its range.
bool LowQuotaAccepted(int low, int total, const NumberRanges& ranges);

struct MiddleAnswer {
  bool accepted = false;
  int low = 0;     // the low quota, raised when the middle range cannot take what the high range cannot
  int middle = 0;
};
// A middle quota is not negative, not above what the low quota leaves and fits its range. When the high
// range cannot hold the rest, the middle quota grows to take it, and what the middle range cannot hold
// either goes to the low quota.
MiddleAnswer MiddleQuotaFor(int middle, int total, int low, const NumberRanges& ranges);

}  // namespace quickpick
