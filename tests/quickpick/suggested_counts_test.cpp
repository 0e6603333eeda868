// SPDX-License-Identifier: GPL-3.0-or-later
// Counts proposed from the drawing summary's percentages: rounding, the first decimal digits that settle
// a shortfall or an excess, and the last drawing's cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quickpick/suggested_counts.h"

namespace {

using quickpick::Percents;

// FirstDecimal reads the digit after rounding to one decimal place, not the digit cut off the raw
// value, so 2.96 gives 0 and not 9.
TEST(SuggestedCounts, RoundingAndTheFirstDecimal) {
  EXPECT_EQ(quickpick::RoundHalfAway(2.5), 3);
  EXPECT_EQ(quickpick::RoundHalfAway(2.49), 2);
  EXPECT_EQ(quickpick::FirstDecimal(2.96), 0);  // written 3.0
  EXPECT_EQ(quickpick::FirstDecimal(1.25), 3);  // halves away from zero here too
  EXPECT_EQ(quickpick::FirstDecimal(0.04), 0);
  EXPECT_EQ(quickpick::FirstDecimal(10 * 23 / 100.0), 3);
  // Shares that stand for exact halves but come out of the binary sum a hair below them: 21 numbers at
  // 3/14 are 4.5, at 3/28 they are 2.25.
  EXPECT_EQ(quickpick::RoundHalfAway(21 * (100.0 * 3 / 14) / 100.0), 5);
  // 2.25 to one decimal is 2.3, hence 3. A plain rounding of the slightly low binary value would
  // give 2.
  EXPECT_EQ(quickpick::FirstDecimal(21 * (100.0 * 3 / 28) / 100.0), 3);
  EXPECT_EQ(quickpick::FirstDecimal(27 * (100.0 * 11 / 60) / 100.0), 0);  // 4.95 is written 5.0
  // The allowance for binary error must stay small: a value 0.0001 under the half still rounds
  // down.
  EXPECT_EQ(quickpick::RoundHalfAway(4.4999), 4);
}

TEST(SuggestedCounts, Ranges) {
  struct Case {
    const char* what;
    double p1, p2, p3;
    int total;
    int r1, r2, r3;
  };
  // Each share of the total is rounded on its own, then corrected. For 33, 33, 34 of 10 the shares
  // 3.3, 3.3, 3.4 round to 9 in all, and the digit 4 earns the high range one more. The result
  // need not add up to the total: 35, 35, 30 stays at 11, and 26, 26, 48 goes from 11 to 12.
  const std::vector<Case> cases = {
      {"exact shares", 50, 30, 20, 10, 5, 3, 2},
      {"short by one: the strictly greatest digit gets it", 33, 33, 34, 10, 3, 3, 4},
      {"short by one, the low range's digit greatest", 34, 33, 33, 10, 4, 3, 3},
      {"digits tie: nothing changes", 35, 35, 30, 10, 4, 4, 3},
      {"the sum differs upwards: the greatest digit still gets one", 26, 26, 48, 10, 3, 3, 6},
  };
  for (const Case& c : cases) {
    const quickpick::RangeSuggestions r = quickpick::SuggestRanges(Percents{c.p1, c.p2, c.p3, 0, 0, 0, 0}, c.total);
    EXPECT_EQ(r.low, c.r1) << c.what;
    EXPECT_EQ(r.middle, c.r2) << c.what;
    EXPECT_EQ(r.high, c.r3) << c.what;
  }
}

TEST(SuggestedCounts, Sources) {
  struct Case {
    const char* what;
    double hot, cold, last, over;
    // drawn is the ceiling for the last drawing's count, whatever its percentage asks for.
    int total, drawn;
    int eHot, eCold, eLast, eOver;
  };
  // The order of the corrections shows in the results. With 10, 10, 90, 0 the rounded counts are
  // 1, 1, 9, 0; the cap of 6 moves 3 to hot, making 4, 1, 6, 0, and the tie then takes cold to 0.
  // With four times 24 the counts start at 2 each, six additions make 14, and three taken back
  // leave 11, still one above the total.
  const std::vector<Case> cases = {
      {"exact shares", 40, 30, 20, 10, 10, 6, 4, 3, 2, 1},
      {"the last drawing capped, the excess to hot, then cold lowered on the hot tie", 10, 10, 90, 0, 10, 6,
       4, 0, 6, 0},
      {"short: the strictly greatest digit (last) gets one", 23, 27, 18, 22, 10, 6, 2, 3, 3, 2},
      {"short: the greatest digit is the last drawing's but it is full, hot gets one", 21, 12, 54, 13, 10, 5,
       3, 1, 5, 1},
      {"short with every digit equal: all six tie tests add, then the hot ties take back", 24, 24, 24, 24, 10, 6,
       5, 3, 2, 1},
      {"above: overdue has the strictly smallest digit", 36, 26, 17, 21, 10, 6, 4, 3, 2, 1},
      {"above: no overdue, hot has the smallest digit of the rest", 26, 37, 37, 0, 10, 6, 2, 4, 4, 0},
      {"above: the smallest digit's count is 0 and stays 0", 2, 36, 36, 26, 10, 6, 0, 4, 4, 3},
      {"above after the ties: hot ties with a cold count of 0, which stays 0", 44, 4, 41, 11, 10, 6, 5, 0, 5, 1},
      {"total 1: one tie adds too many, the last drawing gives it back", 40, 40, 10, 10, 1, 6, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Percents is filled by position: three ranges first, then hot, cold, last and overdue. The
    // ranges play no part here and stay 0.
    const quickpick::SourceSuggestions s =
        quickpick::SuggestSources(Percents{0, 0, 0, c.hot, c.cold, c.last, c.over}, c.total, c.drawn);
    EXPECT_EQ(s.hot, c.eHot) << c.what;
    EXPECT_EQ(s.cold, c.eCold) << c.what;
    EXPECT_EQ(s.last, c.eLast) << c.what;
    EXPECT_EQ(s.over, c.eOver) << c.what;
    EXPECT_LE(s.last, c.drawn) << c.what;
  }
}

// Only the lower bound is checked, since the counts may miss the total.
TEST(SuggestedCounts, NoneBelowZeroOverManyPercentages) {
  for (int total = 1; total <= 30; ++total) {
    for (int step = 0; step <= 100; step += 5) {
      const double a = step, b = (100 - step) / 2.0, c = (100 - step) / 3.0;
      // The mixes include shares adding up to less than 100, a last drawing far over its cap of 5,
      // and cold as the sole source, so both additions and subtractions meet counts of 0.
      for (const Percents& p : {Percents{a, b, c, a, b, c, 0}, Percents{0, 0, 0, c, 0, a, b}, Percents{0, 0, 0, 0, a, 0, 0}}) {
        const quickpick::SourceSuggestions s = quickpick::SuggestSources(p, total, 5);
        EXPECT_GE(s.hot, 0);
        EXPECT_GE(s.cold, 0);
        EXPECT_GE(s.last, 0);
        EXPECT_GE(s.over, 0);
        const quickpick::RangeSuggestions r = quickpick::SuggestRanges(p, total);
        EXPECT_GE(r.low, 0);
        EXPECT_GE(r.middle, 0);
        EXPECT_GE(r.high, 0);
      }
    }
  }
}

}  // namespace
