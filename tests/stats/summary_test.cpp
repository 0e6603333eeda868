// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing summary's classification against its step-by-step definition, and its closing figures.
#include "stats/summary.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "stats/literal_stats.h"
#include "stats/stats_fixture.h"

namespace stats {
void PrintTo(const SummaryRow& row, std::ostream* out) {
  *out << row.date << " " << row.low << row.mid << row.high << " h" << row.hot << " l" << row.last << " c" << row.cold
       << " o" << row.overdue;
}
}  // namespace stats

namespace {

using stats::SummaryRow;
using stats_test::TableOf;

std::vector<SummaryRow> Classify(const store::DrawingTable& table, int count) {
  std::vector<SummaryRow> rows;
  stats::ClassifyDrawings(table, static_cast<int>(table.drawings.size()), count, rows);
  return rows;
}

TEST(SummaryProperty, RowsEqualTheDefinitionOnRandomHistories) {
  std::mt19937 rng(19890107u);
  for (int round = 0; round < 300; ++round) {
    stats_test::RandomHistory history = stats_test::MakeRandomHistory(rng);
    const int count = std::uniform_int_distribution<int>(5, 7)(rng);
    store::SortDrawingTable(history.table, store::SortOrder::Ascending);
    const int visible = stats::VisibleDrawings(history.table, history.scope.depth);
    std::vector<SummaryRow> fast;
    stats::ClassifyDrawings(history.table, visible, count, fast);
    const std::vector<SummaryRow> literal = literal::SummaryRows(history.table, visible, count);
    ASSERT_EQ(fast, literal) << "round " << round << ", V " << visible << ", count " << count;
  }
}

TEST(Summary, RangesOfAPickSixDrawing) {
  const std::vector<SummaryRow> rows = Classify(TableOf({{3, 9, 15, 22, 33, 40}}), 6);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(stats::SummaryRowText(rows[0]),
            " 01/01/89       2         2         2          0       0       0      0");
  EXPECT_EQ(stats::SummaryRowText(rows[0]).size(), 71u);
}

// Drawings 1 to 10 each draw five numbers of their own (1..50); drawing 11 takes 50 (drawn in drawing 10:
// last), 41 and 1 (drawings 9 and 1: hot), and two numbers never drawn, 60 and 61: overdue, as M = 1 and
// J = 0 >= (3 x 1) div 4.
TEST(Summary, EleventhDrawingIsTheFirstWithClasses) {
  std::vector<std::vector<int>> drawings;
  for (int g = 0; g < 10; ++g) drawings.push_back({5 * g + 1, 5 * g + 2, 5 * g + 3, 5 * g + 4, 5 * g + 5});
  drawings.push_back({50, 41, 1, 60, 61});
  const std::vector<SummaryRow> rows = Classify(TableOf(drawings), 5);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[9].hot + rows[9].last + rows[9].cold + rows[9].overdue, 0);
  EXPECT_EQ(rows[10].last, 1);
  EXPECT_EQ(rows[10].hot, 2);
  EXPECT_EQ(rows[10].overdue, 2);
  EXPECT_EQ(rows[10].cold, 0);
}

TEST(Summary, FiguresAndTheirTexts) {
  struct Case {
    const char* name;
    std::vector<SummaryRow> rows;
    const char* average;
    const char* percent;
    int count = 5;
  };
  std::vector<SummaryRow> tenRows(10, SummaryRow{"01/01/89", 2, 2, 1, 0, 0, 0, 0});
  // 20 rows; the last ten carry classes: hot 1 (20 %), last 0, cold 4 of 5 once and 3 of 5 nine times,
  // overdue once 1 of 5.
  std::vector<SummaryRow> twenty = tenRows;
  for (int i = 0; i < 10; ++i) twenty.push_back(SummaryRow{"01/01/89", 5, 0, 0, 1, 0, i == 0 ? 4 : 3, i == 0 ? 0 : 1});
  // 18 pick-6 rows; the last eight carry classes: cold 27 of 48 numbers (56.25 %), overdue 2 of 8
  // drawings (0.25 on average): exact halves, which round away from zero.
  std::vector<SummaryRow> halves(10, SummaryRow{"01/01/89", 2, 2, 2, 0, 0, 0, 0});
  for (int i = 0; i < 8; ++i) {
    const int cold = i < 3 ? 4 : 3, overdue = i < 2 ? 1 : 0;
    halves.push_back(SummaryRow{"01/01/89", 2, 2, 2, 6 - cold - overdue - 1, 1, cold, overdue});
  }
  const Case cases[] = {
      {"nothing visible", {}, " Average:       0.0       0.0       0.0        0.0     0.0     0.0    0.0",
       " Percent:      00.0      00.0      00.0       00.0    00.0    00.0   00.0"},
      {"ten drawings", tenRows, " Average:       2.0       2.0       1.0        0.0     0.0     0.0    0.0",
       " Percent:      40.0      40.0      20.0       00.0    00.0    00.0   00.0"},
      {"twenty drawings", twenty, " Average:       3.5       1.0       0.5        1.0     0.0     3.1    0.9",
       " Percent:      70.0      20.0      10.0       20.0    00.0    62.0   18.0"},
      {"exact halves", halves, " Average:       2.0       2.0       2.0        1.4     1.0     3.4    0.3",
       " Percent:      33.3      33.3      33.3       22.9    16.7    56.3   04.2", 6},
  };
  for (const Case& c : cases) {
    const stats::SummaryFigures figures = stats::SummaryFiguresOf(c.rows, c.count);
    EXPECT_EQ(stats::AverageLine(figures), c.average) << c.name;
    EXPECT_EQ(stats::PercentLine(figures), c.percent) << c.name;
  }
}

TEST(Summary, FullColumnAndSmallPercentKeepFourCharacters) {
  // 11 drawings; the 11th: all five numbers last (100 %); hot none.
  std::vector<SummaryRow> rows(10, SummaryRow{"01/01/89", 5, 0, 0, 0, 0, 0, 0});
  rows.push_back(SummaryRow{"01/01/89", 5, 0, 0, 0, 5, 0, 0});
  EXPECT_EQ(stats::PercentLine(stats::SummaryFiguresOf(rows, 5)),
            " Percent:      100.0      0.0      0.0       00.0    100.    00.0   00.0");
}

// The largest file: totals far beyond 16 bits still give the right averages.
TEST(Summary, TotalsOfTheLargestFileDoNotOverflow) {
  std::vector<SummaryRow> rows(10, SummaryRow{"01/01/89", 7, 0, 0, 0, 0, 0, 0});
  rows.resize(32766, SummaryRow{"01/01/89", 7, 0, 0, 0, 0, 7, 0});
  const stats::SummaryFigures figures = stats::SummaryFiguresOf(rows, 7);
  EXPECT_DOUBLE_EQ(figures.averages[stats::kLowRange], 7.0);
  EXPECT_DOUBLE_EQ(figures.averages[stats::kCold], 7.0);
  EXPECT_DOUBLE_EQ(figures.percents[stats::kLowRange], 100.0);
}

}  // namespace
