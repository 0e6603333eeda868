// SPDX-License-Identifier: GPL-3.0-or-later
// Each figure of a small history against a literal computation: counts and gaps by hand, the fair draw's
// distributions by enumerating every drawing a lottery can make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>

#include "analysis/figures.h"
#include "analysis_rig.h"

namespace analysis_tests {
namespace {

using analysis::Drawing;
using analysis::Figures;
using analysis::Lottery;

// Calls `visit` with every drawing the lottery can make, each equally likely.
void EveryDrawing(const Lottery& lottery, bool different, const std::function<void(const std::vector<int>&)>& visit) {
  // The one vector is shared by the whole recursion: a call at depth k sees the k numbers chosen
  // above it, and `visit` gets a reference that holds good only during the call. A caller that
  // wants to keep a drawing must copy it.
  std::vector<int> numbers;
  // Held in a std::function because the lambda calls itself, which a lambda declared with plain
  // auto cannot do by name.
  std::function<void(int)> extend = [&](int from) {
    if (static_cast<int>(numbers.size()) == lottery.count) {
      visit(numbers);
      return;
    }
    // With different numbers the loop starts past the last one chosen, so a set comes up once, in
    // ascending order: pick-3 of 1 to 6 gives 20 visits. With repeats it starts again at the
    // lowest, so every ordered row comes up: three digits of 0 to 9 give 1000. Both ways the
    // visits are equally likely, which lets a plain count stand for a chance.
    for (int v = different ? from : lottery.lowest; v <= lottery.highest; ++v) {
      numbers.push_back(v);
      extend(v + 1);
      // Takes back this level's choice before the next is tried; without it the vector would keep
      // growing and the length test above would fire on wrong rows.
      numbers.pop_back();
    }
  };
  extend(lottery.lowest);
}

// The chance of each value of a figure of a drawing, by enumeration.
std::map<int, double> ChancesByEnumeration(const Lottery& lottery, bool different,
                                           const std::function<int(const std::vector<int>&)>& figure) {
  std::map<int, double> chances;
  double all = 0;
  EveryDrawing(lottery, different, [&](const std::vector<int>& numbers) {
    // A value met for the first time starts from 0.0, as the map makes it. Values no drawing
    // reaches get no entry at all, and ExpectSpreadMatches reads their absence as a chance of
    // zero.
    chances[figure(numbers)] += 1;
    all += 1;
  });
  // Dividing waits until the walk is over, since the number of drawings is known only then.
  for (auto& [value, chance] : chances) chance /= all;
  return chances;
}

// Place j of a spread stands for the value `first` + j. The loop walks only the places the spread
// has, so a possible value missing at either end is not met there; it shows in the total, which
// then falls short of 1.
void ExpectSpreadMatches(const analysis::Spread& spread, const std::map<int, double>& chances) {
  double total = 0;
  for (std::size_t j = 0; j < spread.chances.size(); ++j) {
    const int value = spread.first + static_cast<int>(j);
    const auto found = chances.find(value);
    EXPECT_NEAR(spread.chances[j], found == chances.end() ? 0.0 : found->second, 1e-12) << "value " << value;
    total += spread.chances[j];
  }
  EXPECT_NEAR(total, 1.0, 1e-12) << "every possible value has a place";
}

// Pick-3 of 1 to 6, five drawings, oldest first.
const Lottery kSmall{3, 1, 6};
// The last drawing is out of ascending order on purpose of the pair and triple counts: 6 2 1 has
// to count as 1-2, 1-6 and 2-6. Drawing i falls on day i + 1 of January 2024, as the expected last
// days below rely on.
const std::vector<Drawing> kFive = Drawings({{1, 2, 3}, {2, 4, 6}, {1, 2, 5}, {3, 4, 5}, {6, 2, 1}});

// A gap counts the drawings since the number last came up, and the longest gap also takes in the
// runs before its first drawing and after its last. Number 5 is in drawings 2 and 3: two drawings
// before it, one after, so its gap is 1 and its longest 2.
TEST(Figures, CountsGapsAndLastDatesOfEachNumber) {
  const Figures figures = analysis::FiguresOf(kSmall, kFive);
  struct Row {
    int number, count, gap, longest;
    bool inLatest;
    int lastDay;  // day of January 2024
  };
  // 1: in drawings 0, 2, 4; 3: in 0, 3; 4: in 1, 3 (gap 1 now, longest 1: before drawing 1, between, after).
  const Row rows[] = {{1, 3, 0, 1, true, 5},  {2, 4, 0, 1, true, 5},  {3, 2, 1, 2, false, 4},
                      {4, 2, 1, 1, false, 4}, {5, 2, 1, 2, false, 4}, {6, 2, 0, 2, true, 5}};
  ASSERT_EQ(figures.frequency.numbers.size(), 6u);
  for (const Row& row : rows) {
    // The list is in number order from the lottery's lowest, here 1, so number n sits at n - 1.
    const analysis::NumberFigures& n = figures.frequency.numbers[static_cast<std::size_t>(row.number - 1)];
    SCOPED_TRACE(row.number);
    EXPECT_EQ(n.number, row.number);
    EXPECT_EQ(n.count, row.count);
    EXPECT_EQ(n.gap, row.gap);
    EXPECT_EQ(n.longestGap, row.longest);
    EXPECT_EQ(n.inLatest, row.inLatest);
    ASSERT_TRUE(n.lastDrawn.has_value());
    EXPECT_EQ(n.lastDrawn->day, row.lastDay);
  }
  // Three of six numbers come up in a drawing, so five drawings give each number 2.5 on average.
  EXPECT_DOUBLE_EQ(figures.frequency.expected, 5.0 * 3 / 6);
  EXPECT_EQ(figures.frequency.highestCount, 4);
}

// The same five drawings are read as a pick-3 of 1 to 8, so 7 and 8 are possible but not drawn.
// Place 6 is number 7, and both its gaps span all five drawings.
TEST(Figures, ANumberNeverDrawnHasTheWholeHistoryAsItsGapAndNoDate) {
  const Figures figures = analysis::FiguresOf(Lottery{3, 1, 8}, kFive);
  const analysis::NumberFigures& seven = figures.frequency.numbers[6];
  EXPECT_EQ(seven.count, 0);
  EXPECT_EQ(seven.gap, 5);
  EXPECT_EQ(seven.longestGap, 5);
  EXPECT_FALSE(seven.lastDrawn.has_value());
  EXPECT_FALSE(seven.inLatest);
}

// With no drawings the expected count is zero, and Pearson's statistic divides by it; the test of
// chance is therefore absent rather than zero, and readers of `chance` have to check for it first.
TEST(Figures, NoDrawingsGiveZerosAndNoTestOfChance) {
  const Figures figures = analysis::FiguresOf(kSmall, {});
  EXPECT_EQ(figures.drawings, 0);
  for (const auto& n : figures.frequency.numbers) EXPECT_EQ(n.count, 0);
  EXPECT_TRUE(figures.pairs.drawn.empty());
  EXPECT_TRUE(figures.triples.top.empty());
  EXPECT_FALSE(figures.chance.has_value());
}

TEST(Figures, PairsAndTriplesCountedLiterallyMostOftenFirstThenByNumber) {
  const Figures figures = analysis::FiguresOf(kSmall, kFive);
  std::map<std::pair<int, int>, int> pairs;
  std::map<std::tuple<int, int, int>, int> triples;
  for (const Drawing& d : kFive) {
    // A drawing has room for more numbers than this lottery draws, so only the first three places
    // are taken.
    std::vector<int> n(d.numbers.begin(), d.numbers.begin() + 3);
    std::sort(n.begin(), n.end());
    ++pairs[{n[0], n[1]}], ++pairs[{n[0], n[2]}], ++pairs[{n[1], n[2]}];
    ++triples[{n[0], n[1], n[2]}];
  }
  std::vector<analysis::PairCount> expected;
  for (const auto& [pair, count] : pairs) expected.push_back({pair.first, pair.second, count});
  // The map hands over its pairs in ascending order and the stable sort keeps that order among
  // equal counts, which gives the tie rule: most often first, then by a, then by b.
  std::stable_sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) { return x.count > y.count; });
  ASSERT_EQ(figures.pairs.drawn.size(), expected.size());
  for (std::size_t j = 0; j < expected.size(); ++j) {
    EXPECT_EQ(figures.pairs.drawn[j].a, expected[j].a);
    EXPECT_EQ(figures.pairs.drawn[j].b, expected[j].b);
    EXPECT_EQ(figures.pairs.drawn[j].count, expected[j].count);
  }
  EXPECT_EQ(figures.pairs.drawn.front().a, 1);  // 1-2 three times
  EXPECT_EQ(figures.pairs.drawn.front().count, 3);
  // The grid holds both halves.
  EXPECT_EQ(figures.pairs.grid[0 * 6 + 1], 3);
  // The grid is laid out row by row, pair a-b at (a - 1) * 6 + (b - 1). This is row 2, column 1,
  // the mirror of the place checked before it.
  EXPECT_EQ(figures.pairs.grid[1 * 6 + 0], 3);
  // 1-2-? triples: {1,2,3}, {1,2,5}, {1,2,6} once each; every triple once, listed by number.
  ASSERT_EQ(figures.triples.top.size(), triples.size());
  // All five triples tie at one, so the order by number alone decides: 1-2-3 comes before 1-2-5
  // and 1-2-6.
  EXPECT_EQ(figures.triples.top.front().a, 1);
  EXPECT_EQ(figures.triples.top.front().c, 3);
  // A fair draw: the share of all drawings that hold a given pair or triple.
  EXPECT_NEAR(figures.pairs.expected, 5 * ChancesByEnumeration(kSmall, true, [](const std::vector<int>& n) {
    // Pair 1-2 stands for any pair, as a fair draw treats them alike. Four of the 20 drawings hold
    // both numbers, a chance of 0.2, so five drawings expect 1.0.
    return std::count(n.begin(), n.end(), 1) && std::count(n.begin(), n.end(), 2) ? 1 : 0;
  })[1], 1e-12);
  EXPECT_NEAR(figures.triples.expected, 5.0 / 20, 1e-12);  // one of the C(6, 3) = 20 drawings
}

// Each drawing holds C(6, 3) = 20 triples, so 200 drawings make 4000 counts spread over the 1140
// possible triples. Many triples then share a count, and the tie rule settles both the order and
// which of them make the cut at twenty.
TEST(Figures, OnlyTheTwentyMostFrequentTriplesAreKept) {
  const Lottery lottery{6, 1, 20};
  const std::vector<Drawing> drawings = MadeUpDrawings(lottery, 200, 7);
  const Figures figures = analysis::FiguresOf(lottery, drawings);
  std::map<std::tuple<int, int, int>, int> triples;
  for (const Drawing& d : drawings) {
    std::vector<int> n(d.numbers.begin(), d.numbers.begin() + 6);
    std::sort(n.begin(), n.end());
    for (int x = 0; x < 6; ++x)
      for (int y = x + 1; y < 6; ++y)
        for (int z = y + 1; z < 6; ++z) ++triples[{n[x], n[y], n[z]}];
  }
  std::vector<std::pair<int, std::tuple<int, int, int>>> ranked;
  for (const auto& [t, count] : triples) ranked.push_back({count, t});
  // Triples leave the map in ascending order and the stable sort preserves it within a count, so
  // the first twenty are well defined.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  ASSERT_EQ(figures.triples.top.size(), 20u);
  for (std::size_t j = 0; j < 20; ++j) {
    const auto& [a, b, c] = ranked[j].second;
    EXPECT_EQ(std::make_tuple(figures.triples.top[j].a, figures.triples.top[j].b, figures.triples.top[j].c), std::make_tuple(a, b, c));
    EXPECT_EQ(figures.triples.top[j].count, ranked[j].first);
  }
}

TEST(Figures, SumsOddAndLowAgainstEveryPossibleDrawing) {
  struct Case {
    Lottery lottery;
    bool digits;
  };
  // A lotto, and a game of digits (a repeat in the history marks it).
  for (const Case& c : {Case{{3, 1, 7}, false}, Case{{3, 0, 9}, true}, Case{{4, 1, 9}, false}}) {
    SCOPED_TRACE(c.lottery.highest);
    std::vector<Drawing> drawings = MadeUpDrawings(c.lottery, 40, 3, c.digits);
    // A written-in repeat makes this history a game of digits whatever the made-up drawings hold;
    // `different` is worked out from the drawings, not passed in.
    if (c.digits) drawings[0].numbers = {4, 4, 1};
    const Figures figures = analysis::FiguresOf(c.lottery, drawings);
    EXPECT_EQ(figures.different, !c.digits);
    // The halving rounds down, so with an odd number of choices the middle one counts as high: 1
    // to 7 splits into 1 to 3 and 4 to 7, while 0 to 9 splits evenly at 5.
    const int firstHigh = c.lottery.lowest + c.lottery.size() / 2;
    auto sum = [](const std::vector<int>& n) { return std::accumulate(n.begin(), n.end(), 0); };
    auto odd = [](const std::vector<int>& n) { return static_cast<int>(std::count_if(n.begin(), n.end(), [](int v) { return v % 2; })); };
    auto low = [firstHigh](const std::vector<int>& n) {
      return static_cast<int>(std::count_if(n.begin(), n.end(), [firstHigh](int v) { return v < firstHigh; }));
    };
    // The enumeration has to follow the same rule of drawing as the figures. For three digits a
    // sum of 1 has three ordered rows out of 1000, a chance of 0.003; counting unordered sets
    // would give another value.
    ExpectSpreadMatches(figures.sums, ChancesByEnumeration(c.lottery, !c.digits, sum));
    ExpectSpreadMatches(figures.odd, ChancesByEnumeration(c.lottery, !c.digits, odd));
    ExpectSpreadMatches(figures.low, ChancesByEnumeration(c.lottery, !c.digits, low));
    // The drawings' own figures, counted by hand.
    std::map<int, int> sums, odds, lows;
    double total = 0;
    for (const Drawing& d : drawings) {
      const std::vector<int> n(d.numbers.begin(), d.numbers.begin() + c.lottery.count);
      ++sums[sum(n)], ++odds[odd(n)], ++lows[low(n)], total += sum(n);
    }
    // Sums start at the smallest possible one, so `first` is taken off to find the place. The odd
    // and low counts below start at 0 and serve as their own index.
    for (const auto& [value, count] : sums) EXPECT_EQ(figures.sums.observed[static_cast<std::size_t>(value - figures.sums.first)], count);
    for (const auto& [value, count] : odds) EXPECT_EQ(figures.odd.observed[static_cast<std::size_t>(value)], count);
    for (const auto& [value, count] : lows) EXPECT_EQ(figures.low.observed[static_cast<std::size_t>(value)], count);
    EXPECT_EQ(figures.lowNumbers, firstHigh - c.lottery.lowest);
    EXPECT_NEAR(figures.sums.mean, total / 40, 1e-12);
  }
}

TEST(Figures, PearsonsStatisticWithTheFactorForDrawsWithoutReplacement) {
  const Figures lotto = analysis::FiguresOf(kSmall, kFive);
  // Counts 3 4 2 2 2 2 against E = 2.5: (0.25 + 2.25 + 4 x 0.25) / 2.5 = 1.4, times (6 - 1) / (6 - 3).
  ASSERT_TRUE(lotto.chance.has_value());
  EXPECT_NEAR(lotto.chance->statistic, 1.4 * 5 / 3, 1e-12);
  EXPECT_EQ(lotto.chance->df, 5);
  EXPECT_NEAR(lotto.chance->pValue, analysis::ChiSquareUpperTail(1.4 * 5 / 3, 5), 1e-15);

  // Digits take the statistic as it is.
  const Figures digits = analysis::FiguresOf(Lottery{3, 0, 9}, Drawings({{1, 1, 2}, {3, 4, 5}}));
  EXPECT_FALSE(digits.different);
  // Counts of 0..9: 0 2 1 1 1 1 0 0 0 0, E = 0.6.
  double statistic = 0;
  // The five digits not drawn give 5 x 0.36, the doubled 1 gives 1.96 and the four single ones 4 x
  // 0.16: 4.4 / 0.6, about 7.33. With replacement the average is already N - 1, so no factor
  // applies.
  for (int count : {0, 2, 1, 1, 1, 1, 0, 0, 0, 0}) statistic += (count - 0.6) * (count - 0.6) / 0.6;
  EXPECT_NEAR(digits.chance->statistic, statistic, 1e-12);
  EXPECT_DOUBLE_EQ(digits.chance->factor, 1.0);
  EXPECT_EQ(digits.chance->df, 9);
}

TEST(Figures, TheFairBandHoldsNinetyFivePercentAndNoMore) {
  // One number's count over V drawings of a pick-6 of 1 to 49: binomial(V, 6/49), summed by hand.
  const int v = 300;
  const double p = 6.0 / 49;
  std::vector<double> pmf(v + 1);
  for (int c = 0; c <= v; ++c) {
    // Worked in logarithms because 300! is far beyond a double's range; lgamma(n + 1) is the
    // logarithm of n!, and log1p(-p) that of 1 - p.
    pmf[static_cast<std::size_t>(c)] = std::exp(std::lgamma(v + 1) - std::lgamma(c + 1) - std::lgamma(v - c + 1) +
                                                c * std::log(p) + (v - c) * std::log1p(-p));
  }
  // Both tails leave out c itself: `below` sums the counts 0 to c - 1, `above` those from c + 1
  // up.
  auto below = [&](int c) { return std::accumulate(pmf.begin(), pmf.begin() + c, 0.0); };
  auto above = [&](int c) { return std::accumulate(pmf.begin() + c + 1, pmf.end(), 0.0); };
  const analysis::Band band = analysis::FairBand(analysis::DrawModel{49, 6, true}, v);
  EXPECT_LE(below(band.low), 0.025);
  // Moving the edge in by one puts the count `low` itself in the tail and takes it over 2.5
  // percent. With the check before it this pins the edge exactly; the upper edge is pinned the
  // same way.
  EXPECT_GT(below(band.low + 1), 0.025);
  EXPECT_LE(above(band.high), 0.025);
  EXPECT_GT(above(band.high - 1), 0.025);
}

}  // namespace
}  // namespace analysis_tests
