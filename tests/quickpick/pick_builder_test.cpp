// SPDX-License-Identifier: GPL-3.0-or-later
// Placing the numbers of each source: duplicates, the sources' own refusals, range quotas, draw limits,
// favourites, and the random source's spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "quickpick/pick_builder.h"

namespace {

using quickpick::Candidates;
using quickpick::FavouriteRefusal;
using quickpick::NumberRanges;
using quickpick::PickBuilder;
using quickpick::Quotas;
using quickpick::Source;

// Both bounds belong to the lottery: with 5 and 49 a favourite of 5 or 49 is accepted, while 4 and
// 50 are refused.
NumberRanges Numbers(int lowest, int highest) { return NumberRanges{lowest, highest}; }

// Counts the draws a source makes; every draw gives the lowest value asked for.
class CountingRandom : public platform::Random {
 public:
  int draws = 0;
  void seed(std::uint32_t) override {}
  // The unchanging value makes a source propose the same thing every time, so once that is refused
  // the draw can only end at its limit, and draws then holds that limit.
  int uniform(int low, int) override {
    ++draws;
    return low;
  }
};

TEST(PickBuilder, ANumberBothColdAndOverdueIsNeverPlacedAsCold) {
  // Candidates takes its lists in the order overdue, hot, cold. The cold list is {5, 9, 40}; 5 and
  // 40 also stand in the overdue list, so 9 alone is left.
  PickBuilder builder(Numbers(1, 49), Candidates{{5, 40}, {}, {5, 9, 40}}, {});
  // Six places in 1 to 12 and six in 32 to 49 leave room for 5, 9 and 40, so a full range cannot
  // be what keeps 5 and 40 out.
  builder.setQuotas({6, 0, 6});
  platform::StdRandom random;
  random.seed(7);
  const auto placed = builder.draw(Source::Cold, 3, random);
  EXPECT_EQ(builder.numbers(), std::vector<int>{9});
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].inSource, 1);
  EXPECT_EQ(placed[0].inRange, 1);
  EXPECT_EQ(builder.picked(Source::Cold), 1);
}

TEST(PickBuilder, HotNumbersNeverComeFromTheLatestDrawing) {
  // The last argument is the latest drawing, 1 to 6. Of the hot list 1 to 8 that leaves 7 and 8,
  // so a request for four ends with two.
  PickBuilder builder(Numbers(1, 49), Candidates{{}, {1, 2, 3, 4, 5, 6, 7, 8}, {}}, {1, 2, 3, 4, 5, 6});
  builder.setQuotas({12, 0, 0});
  platform::StdRandom random;
  random.seed(11);
  builder.draw(Source::Hot, 4, random);
  const std::vector<int>& numbers = builder.numbers();
  EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), (std::set<int>{7, 8}));
}

TEST(PickBuilder, TheLastDrawingGivesDifferentNumbersOfThatDrawing) {
  const std::vector<int> latest = {4, 15, 22, 33, 41, 48};
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    PickBuilder builder(Numbers(1, 49), Candidates{}, latest);
    builder.setQuotas({12, 19, 18});
    platform::StdRandom random;
    random.seed(seed);
    builder.draw(Source::LastDrawing, 3, random);
    const std::vector<int>& numbers = builder.numbers();
    EXPECT_EQ(numbers.size(), 3u) << "seed " << seed;
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
    for (int n : numbers) EXPECT_NE(std::find(latest.begin(), latest.end(), n), latest.end()) << n;
  }
}

// Every draw gives the highest value asked for.
class HighestRandom : public platform::Random {
 public:
  void seed(std::uint32_t) override {}
  int uniform(int, int high) override { return high; }
};

TEST(PickBuilder, TheLastDrawingsIndexZeroGivesNothingAndIndexNTheNthNumber) {
  const std::vector<int> latest = {4, 15, 33};
  PickBuilder low(Numbers(1, 49), Candidates{}, latest);
  low.setQuotas({12, 19, 18});
  // The index is drawn from 0 up to the size of the drawing. 0 stands for no number, so a
  // generator stuck there uses up the source's 21 draws and places nothing.
  CountingRandom zero;
  low.draw(Source::LastDrawing, 1, zero);
  EXPECT_TRUE(low.numbers().empty());
  EXPECT_EQ(zero.draws, 21);

  PickBuilder high(Numbers(1, 49), Candidates{}, latest);
  high.setQuotas({12, 19, 18});
  HighestRandom last;
  high.draw(Source::LastDrawing, 1, last);
  // The upper bound is 3, the drawing's size, and index 3 is its third number, 33: indexes count
  // from 1.
  EXPECT_EQ(high.numbers(), std::vector<int>{33});
}

TEST(PickBuilder, AFullRangeRefusesCandidatesAndFavourites) {
  PickBuilder builder(Numbers(1, 49), Candidates{{}, {}, {7, 20}}, {});
  // Favourites 3 and 5 take both low places, so of the cold candidates 7 is refused and 20 takes
  // the single middle place.
  builder.setQuotas({2, 1, 0});
  builder.placeFavourite(3);
  builder.placeFavourite(5);
  platform::StdRandom random;
  random.seed(3);
  builder.draw(Source::Cold, 2, random);
  EXPECT_EQ(builder.numbers(), (std::vector<int>{3, 5, 20}));
  EXPECT_EQ(builder.picked(Source::Cold), 1);
  EXPECT_EQ(builder.picked(quickpick::Range::Low), 2);
  EXPECT_EQ(builder.judgeFavourite(7), FavouriteRefusal::RangeFull);
  // Already picked is said first, even when the range is full too.
  EXPECT_EQ(builder.judgeFavourite(5), FavouriteRefusal::AlreadyPicked);
  // 40 lies in the high range, whose quota is 0, so that range is full before anything is placed
  // in it.
  EXPECT_EQ(builder.judgeFavourite(40), FavouriteRefusal::RangeFull);
}

TEST(PickBuilder, FavouritesOutsideTheLottery) {
  PickBuilder builder(Numbers(5, 49), Candidates{}, {});
  builder.setQuotas({12, 19, 18});
  for (int n : {0, -1, 4, 50, 99}) EXPECT_EQ(builder.judgeFavourite(n), FavouriteRefusal::OutsideLottery) << n;
  for (int n : {5, 12, 13, 49}) EXPECT_EQ(builder.judgeFavourite(n), FavouriteRefusal::None) << n;
}

TEST(PickBuilder, EmptyListsPlaceNothing) {
  PickBuilder builder(Numbers(1, 49), Candidates{}, {});
  builder.setQuotas({2, 2, 2});
  platform::StdRandom random;
  // Source::Random is left out because it needs no list: it places numbers even when the
  // candidates and the latest drawing are empty.
  for (Source source : {Source::Cold, Source::Overdue, Source::Hot, Source::LastDrawing}) {
    EXPECT_TRUE(builder.draw(source, 3, random).empty());
    EXPECT_EQ(builder.picked(source), 0);
  }
  EXPECT_TRUE(builder.numbers().empty());
}

TEST(PickBuilder, EveryDrawStopsAtItsLimit) {
  struct Case {
    Source source;
    int draws;
  };
  // Every candidate is already in the set, so each source draws until its limit.
  for (const Case& c : std::vector<Case>{{Source::Cold, 501},
                                         {Source::Overdue, 51},
                                         {Source::LastDrawing, 21},
                                         {Source::Hot, 1001},
                                         {Source::Random, 4 * 101}}) {
    PickBuilder builder(Numbers(1, 49), Candidates{{1}, {1}, {1}}, {1});
    builder.setQuotas({12, 19, 18});
    builder.placeFavourite(1);
    CountingRandom random;
    builder.draw(c.source, 2, random);
    EXPECT_EQ(random.draws, c.draws) << static_cast<int>(c.source);
    EXPECT_EQ(builder.picked(c.source), 0);
  }
}

TEST(PickBuilder, RandomNumbersOutsideTheOnlyFreeRangeAreRefused) {
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    PickBuilder builder(Numbers(1, 49), Candidates{}, {});
    // The middle and high quotas are 0, so a random number from 13 to 49 has to be refused and
    // another drawn until one fits the single low place.
    builder.setQuotas({1, 0, 0});
    platform::StdRandom random;
    random.seed(seed);
    builder.draw(Source::Random, 1, random);
    ASSERT_EQ(builder.numbers().size(), 1u);
    EXPECT_LE(builder.numbers()[0], 12);
  }
}

// Pearson's chi-square over lowest..highest for numbers the random source placed, one per set, with a fixed
// seed: the result is always the same, and it lies far below the 0.1 % critical value.
TEST(PickBuilder, RandomNumbersAreUniformOverTheLotterysNumbers) {
  const NumberRanges ranges = Numbers(5, 40);
  constexpr int kSets = 36000;
  // One generator serves all the sets; seeding it inside the loop would give the same number 36000
  // times.
  platform::StdRandom random;
  random.seed(20240611u);
  std::map<int, int> seen;
  for (int i = 0; i < kSets; ++i) {
    PickBuilder builder(ranges, Candidates{}, {});
    // The quotas equal what each range holds of 5 to 40: 8 numbers up to 12, 19 from 13 to 31 and
    // 9 from 32. No range is full at the single draw, so the quotas cannot skew the counts.
    builder.setQuotas({8, 19, 9});
    builder.draw(Source::Random, 1, random);
    ASSERT_EQ(builder.numbers().size(), 1u);
    ++seen[builder.numbers()[0]];
  }
  EXPECT_EQ(seen.begin()->first, 5);
  EXPECT_EQ(seen.rbegin()->first, 40);
  // The sum below covers only numbers that were seen, so one that never came up would go unnoticed
  // without this check.
  ASSERT_EQ(seen.size(), 36u);
  // 36000 sets over 36 numbers give 1000 each; a number seen 1030 times adds 30 * 30 / 1000 = 0.9
  // to the sum.
  const double expected = kSets / 36.0;
  double chiSquare = 0;
  for (const auto& [number, count] : seen) chiSquare += (count - expected) * (count - expected) / expected;
  EXPECT_LT(chiSquare, 66.6);  // 35 degrees of freedom, p = 0.001
}

}  // namespace
