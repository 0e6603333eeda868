// SPDX-License-Identifier: GPL-3.0-or-later
// The bounds of the total and range prompts, and what a count typed for a source does, pass by pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quickpick/number_ranges.h"
#include "quickpick/sources.h"

namespace {

using quickpick::CountAnswer;
using quickpick::NumberRanges;
using quickpick::Range;
using quickpick::Source;

// Checks the rules for the counts typed at the quick pick prompts, from plain values and without a
// screen. Lottery turns a lowest and highest number into the NumberRanges that the quota tests
// pass on. There the order is that of the prompts: the total is accepted first, then the low
// quota, then the middle one, and the high range gets what is left. The source tests fill a
// CountPrompt and compare both the verdict and the picks that remain after it.
NumberRanges Lottery(int lowest, int highest) {
  store::LotteryConfig config;
  config.lowest = static_cast<std::int16_t>(lowest);
  config.highest = static_cast<std::int16_t>(highest);
  config.count = 6;
  return quickpick::RangesOf(config);
}

TEST(RangeQuotas, BoundsAndTheMiddleAdjustment) {
  struct Case {
    int highest, total, low, middle;
    bool lowAccepted, middleAccepted;
    // Read only when both quotas are accepted; in the other rows the zeros are fillers.
    int finalLow, finalMiddle;
  };
  // The ranges end at 12 and 31, so 1 to 33 holds 12, 19 and 2 numbers. With total 24, low 0 and
  // middle 5, 19 would be left for the high range, 17 too many. The middle would grow to 22, stops
  // at its 19, and the last 3 go to the low range: 3 + 19 + 2 = 24.
  const std::vector<Case> cases = {
      {40, 6, 3, 3, true, true, 3, 3},
      {40, 6, 13, 0, false, false, 0, 0},
      {40, 6, 0, 20, true, false, 0, 0},
      {40, 6, 0, 0, true, true, 0, 0},      // the high quota takes all 6
      {40, 6, 7, 0, false, false, 0, 0},    // above the total
      {40, 6, 2, 5, true, false, 0, 0},     // above what the low quota leaves
      {40, 6, -1, 0, false, false, 0, 0},   // no quota is negative
      {40, 6, 2, -1, true, false, 0, 0},
      {36, 10, 2, 3, true, true, 2, 3},     // 32..36 holds the 5 left
      {36, 10, 0, 2, true, true, 0, 5},     // 32..36 holds only 5 of 8: the middle takes 3 more
      {33, 24, 0, 5, true, true, 3, 19},    // 32..33 holds 2: the middle would need 22, the low range takes 3
      {49, 49, 12, 19, true, true, 12, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("highest " + std::to_string(c.highest) + ", total " + std::to_string(c.total) + ", low " +
                 std::to_string(c.low) + ", middle " + std::to_string(c.middle));
    const NumberRanges ranges = Lottery(1, c.highest);
    // The quota checks take an accepted total for granted, so a refusal here ends the test.
    ASSERT_TRUE(quickpick::TotalAccepted(c.total, ranges));
    EXPECT_EQ(quickpick::LowQuotaAccepted(c.low, c.total, ranges), c.lowAccepted);
    // A refused low quota leaves nothing to subtract from the total, so the middle quota is not
    // judged for such a row.
    if (!c.lowAccepted) continue;
    const quickpick::MiddleAnswer answer = quickpick::MiddleQuotaFor(c.middle, c.total, c.low, ranges);
    EXPECT_EQ(answer.accepted, c.middleAccepted);
    if (!answer.accepted) continue;
    EXPECT_EQ(answer.low, c.finalLow);
    EXPECT_EQ(answer.middle, c.finalMiddle);
    // The purpose of the adjustment: whatever the two quotas leave must fit into the high range.
    EXPECT_LE(c.total - answer.low - answer.middle, ranges.room(Range::High));
  }
}

// A number can be picked only once, so the total ends at the 49 numbers there are, not at the 6 of
// a drawing.
TEST(RangeQuotas, TotalFromOneToTheLotterysCountOfNumbers) {
  const NumberRanges ranges = Lottery(1, 49);
  EXPECT_FALSE(quickpick::TotalAccepted(0, ranges));
  EXPECT_FALSE(quickpick::TotalAccepted(-3, ranges));
  EXPECT_TRUE(quickpick::TotalAccepted(1, ranges));
  EXPECT_TRUE(quickpick::TotalAccepted(49, ranges));
  EXPECT_FALSE(quickpick::TotalAccepted(50, ranges));
}

TEST(RangeQuotas, OtherLotteriesHoldOnlyTheirOwnNumbersInEachRange) {
  // Numbers 5 to 20: 5..12, 13..20 and nothing above 31.
  const NumberRanges small = Lottery(5, 20);
  EXPECT_EQ(small.count(), 16);
  EXPECT_EQ(small.room(Range::Low), 8);
  EXPECT_EQ(small.room(Range::Middle), 8);
  EXPECT_EQ(small.room(Range::High), 0);
  EXPECT_TRUE(quickpick::TotalAccepted(16, small));
  EXPECT_FALSE(quickpick::TotalAccepted(17, small));
  EXPECT_FALSE(quickpick::LowQuotaAccepted(9, 16, small));
  EXPECT_TRUE(quickpick::LowQuotaAccepted(8, 16, small));
  // The total would leave room for 9, but the range holds only 8 numbers, so its size alone
  // refuses the quota.
  EXPECT_FALSE(quickpick::MiddleQuotaFor(9, 16, 0, small).accepted);
  // Nothing fits above 20, so the middle range takes what it can and the low range the rest.
  const quickpick::MiddleAnswer answer = quickpick::MiddleQuotaFor(3, 10, 1, small);
  // Of 10 picks, 1 low and 3 middle leave 6 for an empty high range. The middle would need 9 and
  // stops at 8, and the one left over raises the low quota to 2.
  ASSERT_TRUE(answer.accepted);
  EXPECT_EQ(answer.middle, 8);
  EXPECT_EQ(answer.low, 2);

  // A header beyond two digits offers 1 to 99 only; 0 is never a number of a set.
  const NumberRanges wide = Lottery(0, 150);
  EXPECT_EQ(wide.lowest, 1);
  EXPECT_EQ(wide.highest, 99);
  // 32 to 99 makes 68 numbers, counted after the upper end has been cut to 99.
  EXPECT_EQ(wide.room(Range::High), 68);
  EXPECT_FALSE(wide.holds(0));
}

// An accepted count costs only what it adds: from 2 to 5 takes 3 of the 3 remaining picks, while 6
// would take 4 and is refused. Refused and unchanged answers leave the remaining picks as they
// were. Typing 00 leaves the last drawing and the favourites alone on a later pass, but for the
// cold and random sources it is refused once they have a count.
TEST(SourceCounts, NoChangeRulesAndLimitsOnFirstAndLaterPasses) {
  struct Case {
    const char* what;
    Source source;
    bool firstPass;
    std::string text;
    int old, remaining;
    CountAnswer answer;
    int remainingAfter;
  };
  const std::vector<Case> cases = {
      {"nothing typed on the first pass", Source::Cold, true, "00", 0, 6, CountAnswer::Unchanged, 6},
      {"a count the picks pay for", Source::Cold, true, "03", 0, 6, CountAnswer::Accepted, 3},
      {"more than remain", Source::Overdue, true, "07", 0, 6, CountAnswer::Refused, 6},
      {"a negative count", Source::Hot, true, "-1", 0, 6, CountAnswer::Refused, 6},
      {"a text that is no number counts 0, not above the old count", Source::Cold, true, "0.", 0, 6,
       CountAnswer::Refused, 6},
      {"later pass: the shown count kept", Source::Cold, false, "02", 2, 3, CountAnswer::Unchanged, 3},
      {"later pass: 0 is not above the count", Source::Cold, false, "00", 2, 3, CountAnswer::Refused, 3},
      {"later pass: 0 random", Source::Random, false, "00", 2, 3, CountAnswer::Refused, 3},
      {"later pass: fewer than before", Source::Hot, false, "01", 2, 3, CountAnswer::Refused, 3},
      {"later pass: only the added numbers cost", Source::Random, false, "05", 2, 3, CountAnswer::Accepted, 0},
      {"later pass: the added numbers exceed", Source::Overdue, false, "06", 2, 3, CountAnswer::Refused, 3},
      {"last drawing: 0 leaves it", Source::LastDrawing, false, "00", 2, 3, CountAnswer::Unchanged, 3},
      {"last drawing: the old count leaves it", Source::LastDrawing, false, "02", 2, 3, CountAnswer::Unchanged, 3},
      {"last drawing: more than a drawing has", Source::LastDrawing, true, "07", 0, 10, CountAnswer::Refused, 10},
      {"last drawing: all of a drawing", Source::LastDrawing, true, "06", 0, 10, CountAnswer::Accepted, 4},
      {"favourites: 00 leaves them", Source::Favourite, false, "00", 1, 3, CountAnswer::Unchanged, 3},
      {"favourites: the old count leaves them", Source::Favourite, false, "01", 1, 3, CountAnswer::Unchanged, 3},
      {"favourites: more", Source::Favourite, false, "03", 1, 3, CountAnswer::Accepted, 1},
  };
  for (const Case& c : cases) {
    quickpick::CountPrompt prompt;
    prompt.source = c.source;
    prompt.firstPass = c.firstPass;
    prompt.text = c.text;
    // std::stoi stops at the first character that is no digit, so "0." gives 0 just as "00" does;
    // the verdicts differ because the text is judged as well. A text without a leading number
    // would throw here.
    prompt.value = std::stoi(c.text);
    prompt.oldCount = c.old;
    prompt.remaining = c.remaining;
    // The size of a drawing limits the last-drawing source separately from the remaining picks: 07
    // is refused although 10 remain.
    prompt.drawnCount = 6;
    const quickpick::CountVerdict verdict = quickpick::JudgeCount(prompt);
    EXPECT_EQ(verdict.answer, c.answer) << c.what;
    EXPECT_EQ(verdict.remaining, c.remainingAfter) << c.what;
  }
}

}  // namespace
