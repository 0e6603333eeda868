// SPDX-License-Identifier: GPL-3.0-or-later
// The candidate lists the drawn sources choose from, made from the tallies of the visible drawings.
#include "quickpick/candidates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "quick_rig.h"

namespace quick_test {
namespace {

using Numbers = std::set<int>;

Numbers Span(int first, int last) {
  Numbers numbers;
  for (int n = first; n <= last; ++n) numbers.insert(n);
  return numbers;
}

Numbers Union(const Numbers& a, const Numbers& b) {
  Numbers both = a;
  both.insert(b.begin(), b.end());
  return both;
}

Numbers DrawnIn(const std::vector<std::vector<int>>& drawings) {
  Numbers drawn;
  for (const auto& drawing : drawings) drawn.insert(drawing.begin(), drawing.end());
  return drawn;
}

Numbers NotDrawnIn(const std::vector<std::vector<int>>& drawings) {
  Numbers missing;
  const Numbers drawn = DrawnIn(drawings);
  for (int n = 1; n <= 49; ++n) {
    if (!drawn.count(n)) missing.insert(n);
  }
  return missing;
}

// 1 to 6 drawn in the ten oldest drawings (6 only nine times, 13 once instead), 7 to 12 in the ten latest.
std::vector<std::vector<int>> GoneQuiet() {
  std::vector<std::vector<int>> drawings(10, {1, 2, 3, 4, 5, 6});
  drawings[0] = {1, 2, 3, 4, 5, 13};
  for (int k = 0; k < 10; ++k) drawings.push_back({7, 8, 9, 10, 11, 12});
  return drawings;
}

TEST(Candidates, OverdueHotAndColdFromTheVisibleDrawings) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> drawings;
    Numbers overdue, hot, cold;
  };
  const std::vector<Case> cases = {
      {"nine drawings: nothing has been away ten drawings", LowDrawings(9), {}, DrawnIn(LowDrawings(9)), {}},
      {"ten drawings: the numbers never drawn are cold, none overdue", LowDrawings(10), {},
       DrawnIn(LowDrawings(10)), NotDrawnIn(LowDrawings(10))},
      // 1 to 6 were drawn at least 3/4 as often as the most drawn and not in the latest ten: overdue, and
      // cold too; 13, drawn once long ago, only cold.
      {"numbers gone quiet", GoneQuiet(), Span(1, 6), Span(7, 12), Union(Span(1, 6), Span(13, 49))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    StartWith(rig, Lottery{"OHIO", 1, 49, 6, c.drawings});
    store::DrawingTable table;
    ASSERT_TRUE(frame::LoadCurrentDrawings(rig.program, table));
    const quickpick::Candidates lists =
        quickpick::BuildCandidates(stats::ScopeOf(rig.program.lottery.config, rig.program.history.depth),
                                   rig.program.stats.tallies, table, quickpick::RangesOf(rig.program.lottery.config));
    EXPECT_EQ(Numbers(lists.overdue.begin(), lists.overdue.end()), c.overdue);
    EXPECT_EQ(Numbers(lists.hot.begin(), lists.hot.end()), c.hot);
    EXPECT_EQ(Numbers(lists.cold.begin(), lists.cold.end()), c.cold);
    EXPECT_EQ(lists.cold.size(), c.cold.size()) << "no number twice";
  }
}

}  // namespace
}  // namespace quick_test
