// SPDX-License-Identifier: GPL-3.0-or-later
// The tallies against step-by-step renderings of their definitions, and the edge cases that decide the
// hot, cold and overdue lists.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "stats/literal_stats.h"
#include "stats/stats_fixture.h"
#include "stats/tallies.h"

namespace {

using stats::Tallies;
using stats::TallyScope;
using stats_test::TableOf;

void ExpectSameTallies(const Tallies& fast, const Tallies& literal) {
  EXPECT_EQ(fast.numberTally, literal.numberTally);
  EXPECT_EQ(fast.tallyMax, literal.tallyMax);
  EXPECT_EQ(fast.seenGap, literal.seenGap);
  EXPECT_EQ(fast.seenGapMax, literal.seenGapMax);
  EXPECT_EQ(fast.lastSeenDate, literal.lastSeenDate);
  EXPECT_EQ(fast.visibleCount, literal.visibleCount);
  EXPECT_EQ(fast.latestVisibleDrawing.date, literal.latestVisibleDrawing.date);
  EXPECT_EQ(fast.latestVisibleDrawing.numbers, literal.latestVisibleDrawing.numbers);
}

void ExpectSameOrder(const store::DrawingTable& fast, const store::DrawingTable& literal) {
  ASSERT_EQ(fast.drawings.size(), literal.drawings.size());
  for (std::size_t i = 0; i < fast.drawings.size(); ++i) {
    EXPECT_EQ(fast.drawings[i].date, literal.drawings[i].date);
    EXPECT_EQ(fast.drawings[i].numbers, literal.drawings[i].numbers);
  }
}

// Each tally in turn, in a random order, on one table and from the state the previous ones left, as the
// reports and Quick Picks call them: the results and the table's order must match the definitions.
TEST(TalliesProperty, EqualTheDefinitionsOnRandomHistories) {
  std::mt19937 rng(20240611u);
  for (int round = 0; round < 400; ++round) {
    stats_test::RandomHistory history = stats_test::MakeRandomHistory(rng);
    SCOPED_TRACE("round " + std::to_string(round) + ", V " +
                 std::to_string(stats::VisibleDrawings(history.table, history.scope.depth)));
    store::DrawingTable fastTable = history.table;
    store::DrawingTable literalTable = history.table;
    Tallies fast, literal;
    fast.lastSeenDate.fill("old");
    literal.lastSeenDate.fill("old");
    for (int step = 0; step < 6; ++step) {
      const int which = std::uniform_int_distribution<int>(0, 4)(rng);
      const std::string n = std::to_string(std::uniform_int_distribution<int>(-1, 40)(rng));
      switch (which) {
        case 0: stats::FrequencyTally(fastTable, history.scope, fast);
                literal::FrequencyTally(literalTable, history.scope, literal); break;
        case 1: stats::RecentTally(fastTable, history.scope, "10", fast);
                literal::RecentTally(literalTable, history.scope, "10", literal); break;
        case 2: stats::RecentTally(fastTable, history.scope, n, fast);
                literal::RecentTally(literalTable, history.scope, n, literal); break;
        case 3: stats::GapTally(fastTable, history.scope, fast);
                literal::GapTally(literalTable, history.scope, literal); break;
        case 4: stats::SeenGapTally(fastTable, history.scope, fast);
                literal::SeenGapTally(literalTable, history.scope, literal); break;
      }
      ExpectSameTallies(fast, literal);
      ExpectSameOrder(fastTable, literalTable);
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(OverdueThreshold, IsThreeQuartersRoundedDown) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {7, 5}, {8, 6}, {32766, 24574}};
  for (auto [tallyMax, threshold] : cases) EXPECT_EQ(stats::OverdueThreshold(tallyMax), threshold) << tallyMax;
}

// 12 drawings of a pick-5 game of 1 to 20, oldest first. 17 is drawn only in the 10th newest (index 2),
// 18 only in the 11th newest (index 1); 1 to 5 are in every drawing; 20 never.
store::DrawingTable RecencyTable() {
  std::vector<std::vector<int>> drawings(12, std::vector<int>{1, 2, 3, 4, 5});
  drawings[1][4] = 18;
  drawings[2][4] = 17;
  return TableOf(drawings);
}

TEST(Tallies, TenthNewestIsHotAndEleventhIsCold) {
  const TallyScope scope{5, 1, 20, 0};
  store::DrawingTable table = RecencyTable();
  Tallies tallies;

  stats::RecentTally(table, scope, "10", tallies);
  EXPECT_EQ(tallies.numberTally[17], 1);
  EXPECT_EQ(tallies.numberTally[18], 0);
  EXPECT_EQ(tallies.numberTally[5], 9);  // the 10th newest holds 17 instead
  EXPECT_EQ(tallies.tallyMax, 10);

  stats::GapTally(table, scope, tallies);
  EXPECT_EQ(tallies.numberTally[17], 9);
  EXPECT_EQ(tallies.numberTally[18], 10);
  EXPECT_EQ(tallies.numberTally[1], 0);
  EXPECT_EQ(tallies.numberTally[20], 12);  // never drawn: V
  EXPECT_EQ(stats::NumbersByValue(tallies.numberTally, scope, 10),
            (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 18}));

  stats::SeenGapTally(table, scope, tallies);
  EXPECT_EQ(tallies.seenGap[18], 10);
  EXPECT_EQ(tallies.seenGap[20], 0);
  EXPECT_EQ(tallies.seenGapMax, 10);
}

TEST(Tallies, FrequencyKeepsTheLatestDateAndCountsOnlyTheDrawnSlots) {
  // 33 sits in the sixth slot of a pick-5 game: the gap scans see it, the counts do not.
  store::DrawingTable table = TableOf({{4, 8, 15, 16, 23, 33}, {8, 15, 16, 23, 42}});
  const TallyScope scope{5, 1, 49, 0};
  Tallies tallies;
  stats::FrequencyTally(table, scope, tallies);
  EXPECT_EQ(tallies.numberTally[8], 2);
  EXPECT_EQ(tallies.numberTally[4], 1);
  EXPECT_EQ(tallies.numberTally[33], 0);
  EXPECT_EQ(tallies.lastSeenDate[8], "01/02/89");
  EXPECT_EQ(tallies.lastSeenDate[4], "01/01/89");
  EXPECT_EQ(tallies.visibleCount, 2);
  EXPECT_EQ(tallies.latestVisibleDrawing.date, "01/02/89");

  stats::SeenGapTally(table, scope, tallies);
  EXPECT_EQ(tallies.seenGap[33], 1);
}

TEST(Tallies, HistoryModeHidesTheLatestAndNothingVisibleGivesZeros) {
  store::DrawingTable table = TableOf({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}});
  Tallies tallies;
  stats::RecentTally(table, TallyScope{5, 1, 49, 2}, "10", tallies);
  EXPECT_EQ(tallies.numberTally[1], 1);
  EXPECT_EQ(tallies.numberTally[6], 0);
  EXPECT_EQ(tallies.tallyMax, 1);

  tallies.latestVisibleDrawing = stats_test::Drawing("07/04/76", {});
  const TallyScope hidden{5, 1, 49, 5};  // deletions left fewer drawings than the depth hides
  stats::FrequencyTally(table, hidden, tallies);
  EXPECT_EQ(tallies.tallyMax, 0);
  EXPECT_EQ(tallies.visibleCount, 0);
  EXPECT_EQ(tallies.latestVisibleDrawing.date, "07/04/76");
  stats::GapTally(table, hidden, tallies);
  EXPECT_EQ(tallies.tallyMax, 0);
  EXPECT_EQ(tallies.numberTally[1], 0);
}

TEST(Tallies, OverdueNeedsTheThresholdAndTenMissedDrawings) {
  // 30 is drawn in the 5 oldest of 16 drawings, 31 in the next 4, 1 to 4 in all of them.
  std::vector<std::vector<int>> drawings;
  for (int k = 0; k < 16; ++k) drawings.push_back({1, 2, 3, 4, k < 5 ? 30 : k < 9 ? 31 : 40 + k % 2});
  // 30 last in drawing 5 of 16 (gap 11), 31 last in drawing 9 (gap 7).
  store::DrawingTable table = TableOf(drawings);
  const TallyScope scope{5, 1, 49, 0};
  Tallies tallies;
  stats::SeenGapTally(table, scope, tallies);
  stats::FrequencyTally(table, scope, tallies);
  EXPECT_EQ(tallies.seenGap[30], 11);
  EXPECT_EQ(stats::OverdueNumbers(tallies, scope, 5), std::vector<int>{30});
  EXPECT_TRUE(stats::OverdueNumbers(tallies, scope, 6).empty());
}

TEST(NumberValue, OddTextsCountAsZero) {
  const std::pair<const char*, int> cases[] = {{"07", 7}, {"7", 7}, {"99", 99}, {"", 0}, {"E", 0}, {"-5", 0},
                                               {"4a", 0}};
  for (auto [text, value] : cases) EXPECT_EQ(stats::NumberValue(text), value) << text;
  EXPECT_EQ(stats::TwoDigitValue("07"), 7);
  EXPECT_EQ(stats::TwoDigitValue("7"), -1);
  EXPECT_EQ(stats::TwoDigitValue("-5"), -1);
}

}  // namespace
