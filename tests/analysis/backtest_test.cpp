// SPDX-License-Identifier: GPL-3.0-or-later
// The backtest against a literal walk: at each drawing, every source's pick worked out afresh from the
// drawings before it, by the plain rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/backtest.h"
#include "analysis_rig.h"

namespace analysis_tests {
namespace {

using analysis::Drawing;
using analysis::Lottery;
using analysis::Source;

// Checks the backtest by recomputing its scores the slow way. Two helpers count a number's past
// drawings and the gap since its last one; the literal pick ranks the numbers by these, and the
// walk compares each pick with the drawing it was made for, then sets the totals against the
// backtest's. The other tests fix ties, the random source and the wording of the verdict.
// Throughout, i is the 0-based index of the drawing being predicted, and only drawings before it
// may be looked at.
int TimesIn(const std::vector<Drawing>& drawings, const Lottery& lottery, int v, int begin, int end) {
  int times = 0;
  for (int j = std::max(begin, 0); j < end; ++j) {
    for (int s = 0; s < lottery.count; ++s) times += drawings[static_cast<std::size_t>(j)].numbers[static_cast<std::size_t>(s)] == v;
  }
  return times;
}

// Counts back from the drawing before i: a number in that drawing gives 0, one last seen in the
// very first drawing gives i - 1.
int DrawingsSince(const std::vector<Drawing>& drawings, const Lottery& lottery, int v, int i) {
  for (int j = i - 1; j >= 0; --j) {
    for (int s = 0; s < lottery.count; ++s) {
      if (drawings[static_cast<std::size_t>(j)].numbers[static_cast<std::size_t>(s)] == v) return i - 1 - j;
    }
  }
  return i;  // never drawn: longer than any number drawn
}

// The k numbers with the highest preference, equal preferences to the lower number.
std::vector<int> LiteralPick(Source source, const std::vector<Drawing>& drawings, const Lottery& lottery, int i) {
  // Needs i of at least 1, as it reads the drawing before. With repeated digits the pick is
  // shorter than the drawing: 4 4 7 1 gives 4, 7, 1.
  if (source == Source::Last) {
    std::vector<int> last;
    for (int s = 0; s < lottery.count; ++s) {
      const int v = drawings[static_cast<std::size_t>(i - 1)].numbers[static_cast<std::size_t>(s)];
      if (std::find(last.begin(), last.end(), v) == last.end()) last.push_back(v);
    }
    return last;
  }
  std::vector<std::pair<int, int>> ranked;
  for (int v = lottery.lowest; v <= lottery.highest; ++v) {
    int preference = 0;
    // The last ten drawings; TimesIn clamps a negative start, so early drawings use what there is.
    if (source == Source::Hot) preference = TimesIn(drawings, lottery, v, i - 10, i);
    if (source == Source::Frequent) preference = TimesIn(drawings, lottery, v, 0, i);
    // Negated so that the fewest times drawn ranks highest in the shared descending sort.
    if (source == Source::Cold) preference = -TimesIn(drawings, lottery, v, 0, i);
    if (source == Source::Overdue) preference = DrawingsSince(drawings, lottery, v, i);
    ranked.emplace_back(preference, v);
  }
  // Only the preference is compared. The list was built in ascending order of number, so stability
  // settles ties: preferences 2, 3, 3 for 1, 2, 3 rank as 2, 3, 1. A plain sort could break this.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<int> pick;
  for (int j = 0; j < lottery.count; ++j) pick.push_back(ranked[static_cast<std::size_t>(j)].second);
  return pick;
}

int SharedLiterally(const std::vector<int>& pick, const Drawing& drawing, int count) {
  int shared = 0;
  // Walks the pick, not the drawing, so a digit drawn twice counts once: pick 1 2 against 2 2 5 5
  // shares 1. Slots past count hold no drawn number and must stay out of the search.
  for (int v : pick) shared += std::find(drawing.numbers.begin(), drawing.numbers.begin() + count, v) != drawing.numbers.begin() + count;
  return shared;
}

void ExpectTheLiteralWalk(const Lottery& lottery, const std::vector<Drawing>& drawings, int from) {
  const analysis::Backtest backtest = analysis::RunBacktest(lottery, drawings, from, 1);
  // An assertion, not an expectation: the other tests index the sources by their enum value.
  ASSERT_EQ(backtest.sources.size(), 6u);
  const bool lotto = analysis::DrawsDifferentNumbers(lottery, drawings);
  const double n = lottery.size(), k = lottery.count;
  const double mu = k * k / n;
  // The hypergeometric variance of one drawing's shared count. For 6 of 49 the mean is 36/49,
  // about 0.735, and the variance about 0.578.
  const double variance = k * (k / n) * ((n - k) / n) * ((n - k) / (n - 1));
  for (const analysis::SourceScore& score : backtest.sources) {
    SCOPED_TRACE(analysis::SourceName(score.source));
    // from is 1-based and is itself scored: 60 drawings from 11 leave 50. A start past the end
    // gives 0.
    const int d = std::max(0, static_cast<int>(drawings.size()) - (from - 1));
    EXPECT_EQ(score.drawings, d);
    // Random picks follow no rule that can be recomputed here, so only their number of drawings is
    // checked.
    if (score.source == Source::Random) continue;
    int matches = 0;
    // One slot for each possible shared count, 0 to count inclusive.
    std::vector<int> distribution(static_cast<std::size_t>(lottery.count) + 1, 0);
    for (int i = from - 1; i < static_cast<int>(drawings.size()); ++i) {
      const int shared = SharedLiterally(LiteralPick(score.source, drawings, lottery, i), drawings[static_cast<std::size_t>(i)], lottery.count);
      matches += shared;
      ++distribution[static_cast<std::size_t>(shared)];
    }
    EXPECT_EQ(score.matches, matches);
    EXPECT_EQ(score.distribution, distribution);
    if (!lotto) continue;  // digits: the chance side is checked against enumeration in the tests of chance
    EXPECT_NEAR(score.expectedMean, mu, 1e-12);
    EXPECT_NEAR(score.variance, variance, 1e-12);
    EXPECT_NEAR(score.mean, static_cast<double>(matches) / d, 1e-12);
    // Means and variances add up over d drawings. d must not be 0 here, which holds for the
    // histories used below.
    const double z = (matches - d * mu) / std::sqrt(d * variance);
    EXPECT_NEAR(score.z, z, 1e-9);
    // The upper tail only: a source doing worse than chance gets a large p-value.
    EXPECT_NEAR(score.pValue, 0.5 * std::erfc(z / std::sqrt(2.0)), 1e-9);
  }
}

TEST(Backtest, EverySourceScoresAsTheLiteralWalk) {
  // Small ranges give many ties, which go to the lower number.
  ExpectTheLiteralWalk(Lottery{3, 1, 8}, MadeUpDrawings(Lottery{3, 1, 8}, 60, 11), 11);
  ExpectTheLiteralWalk(Lottery{6, 1, 49}, MadeUpDrawings(Lottery{6, 1, 49}, 200, 5), 51);
  ExpectTheLiteralWalk(Lottery{5, 0, 30}, MadeUpDrawings(Lottery{5, 0, 30}, 120, 9), 80);
  // Digits drawn with repeats: the last drawing's pick holds each digit once.
  ExpectTheLiteralWalk(Lottery{4, 0, 9}, MadeUpDrawings(Lottery{4, 0, 9}, 70, 3, true), 11);
}

TEST(Backtest, TiesGoToTheLowerNumber) {
  // Ten drawings of 7 8 9 after one of 1 2 3: at drawing 12 hot and frequent pick 7 8 9; cold picks 4 5 6
  // (never drawn), and overdue picks them too, before 1 2 3 that were drawn once.
  std::vector<Drawing> drawings = Drawings({{1, 2, 3}});
  for (int j = 0; j < 10; ++j) drawings.push_back(Drawings({{9, 8, 7}})[0]);
  drawings.push_back(Drawings({{4, 5, 6}})[0]);
  // Drawing 12 is index 11, the 4 5 6 just added, and the only one scored. Overdue gives 4 5 6 a
  // gap of 11, 1 2 3 a gap of 10 and 7 8 9 a gap of 0.
  const analysis::Backtest backtest = analysis::RunBacktest(Lottery{3, 1, 9}, drawings, 12, 1);
  auto matchesOf = [&](Source source) { return backtest.sources[static_cast<std::size_t>(source)].matches; };
  EXPECT_EQ(matchesOf(Source::Hot), 0);
  EXPECT_EQ(matchesOf(Source::Frequent), 0);
  EXPECT_EQ(matchesOf(Source::Cold), 3);
  EXPECT_EQ(matchesOf(Source::Overdue), 3);
  EXPECT_EQ(matchesOf(Source::Last), 0);
}

TEST(Backtest, TheRandomSourcePicksDifferentNumbersAndRepeatsWithItsSeed) {
  const Lottery lottery{7, 1, 99};
  const std::vector<Drawing> drawings = MadeUpDrawings(lottery, 400, 2);
  const auto once = analysis::RunBacktest(lottery, drawings, 51, 42);
  const auto again = analysis::RunBacktest(lottery, drawings, 51, 42);
  const auto other = analysis::RunBacktest(lottery, drawings, 51, 43);
  const auto& random = once.sources[static_cast<std::size_t>(Source::Random)];
  EXPECT_EQ(random.distribution, again.sources[static_cast<std::size_t>(Source::Random)].distribution);
  EXPECT_NE(random.distribution, other.sources[static_cast<std::size_t>(Source::Random)].distribution);
  // Picks of seven different numbers of 1..99 share 7 x 7 / 99 a drawing on average: 350 drawings stay near.
  EXPECT_NEAR(random.mean, 49.0 / 99, 0.12);
  analysis::PickRandom generator(5);
  std::vector<int> seen(10, 0);
  // Each value is expected 1000 times with a standard deviation of 30, so 150 allows five of them.
  for (int j = 0; j < 10000; ++j) ++seen[generator.below(10)];
  for (int count : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(Backtest, VerdictsInPlainWords) {
  // Each drawing repeats the one before: the last drawing's numbers share all of them.
  std::vector<Drawing> repeats;
  // 3 and 4 alternate while the other five numbers stay, so the last drawing's pick shares five of
  // six each time: 150 matches in 30 drawings, where chance gives about 22.
  for (int j = 0; j < 80; ++j) repeats.push_back(Drawings({{j % 2 ? 3 : 4, 10, 20, 30, 40, 45}})[0]);
  const analysis::Backtest rigged = analysis::RunBacktest(Lottery{6, 1, 49}, repeats, 51, 1);
  EXPECT_LT(rigged.sources[static_cast<std::size_t>(Source::Last)].pValue, rigged.threshold);
  EXPECT_NE(rigged.verdict.find("last"), std::string::npos) << rigged.verdict;
  EXPECT_NE(rigged.verdict.find("did better than chance"), std::string::npos) << rigged.verdict;
  EXPECT_NE(rigged.verdict.find("by luck"), std::string::npos) << rigged.verdict;
  // The 0.05 level is split over the six sources, since six tries give luck more chances.
  EXPECT_NEAR(rigged.threshold, 0.05 / 6, 1e-15);

  const analysis::Backtest fair = analysis::RunBacktest(Lottery{6, 1, 49}, MadeUpDrawings(Lottery{6, 1, 49}, 300, 21), 51, 1);
  bool anyBetter = false;
  for (const auto& score : fair.sources) anyBetter = anyBetter || score.pValue < fair.threshold;
  // The wording below applies only if no source passes the threshold, so the seeded history must
  // meet that first.
  ASSERT_FALSE(anyBetter);
  // rfind from position 0 tests that the verdict starts with this sentence.
  EXPECT_EQ(fair.verdict.rfind("No source did better than chance.", 0), 0u) << fair.verdict;
  EXPECT_NE(fair.verdict.find("0.05 / 6"), std::string::npos) << fair.verdict;

  // Only 80 drawings exist, so starting at 100 leaves none to score.
  const analysis::Backtest empty = analysis::RunBacktest(Lottery{6, 1, 49}, repeats, 100, 1);
  EXPECT_EQ(empty.sources.front().drawings, 0);
  EXPECT_NE(empty.verdict.find("no drawing to score"), std::string::npos) << empty.verdict;
}

}  // namespace
}  // namespace analysis_tests
