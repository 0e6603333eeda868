// SPDX-License-Identifier: GPL-3.0-or-later
// Every ticket against every drawing, by the Winner's Circle's rule.
#include <gtest/gtest.h>

#include "analysis/wins.h"
#include "analysis_rig.h"

namespace analysis_tests {
namespace {

TEST(Wins, TheRuleCountsDifferentDrawnNumbersOnTheTicket) {
  const analysis::Drawing drawing = Drawings({{3, 17, 22, 31, 40, 45}})[0];
  struct Case {
    store::Ticket ticket;
    int shared;
  };
  // Order does not matter, as the reversed ticket shows. Its 9 in the seventh place is not read,
  // because a pick-6 uses six places; the last case has its only drawn number, 3, there and scores
  // 0.
  for (const Case& c : {Case{{3, 17, 22, 31, 40, 45, 0}, 6}, Case{{45, 40, 31, 22, 17, 3, 9}, 6},
                        Case{{3, 3, 17, 1, 2, 4, 22}, 2},       // a number twice counts once; the 7th byte is no place
                        Case{{0, 100, 255, 17, 1, 2, 0}, 1},    // bytes that are no lottery number never match
                        Case{{1, 2, 4, 5, 6, 7, 3}, 0}}) {
    EXPECT_EQ(analysis::SharedWithDrawing(c.ticket, drawing, 6), c.shared);
  }
}

TEST(Wins, PerTicketBestMatchesAndTotals) {
  const analysis::Lottery lottery{5, 1, 30};
  const std::vector<analysis::Drawing> drawings =
      Drawings({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {1, 2, 3, 9, 10}, {1, 2, 3, 29, 30}});
  const std::vector<store::Ticket> tickets{{1, 2, 3, 11, 12, 0, 0}, {20, 21, 22, 23, 24, 0, 0}, {9, 10, 6, 1, 2, 0, 0}};
  const analysis::Wins wins = analysis::WinsOf(lottery, drawings, tickets);
  EXPECT_EQ(wins.drawings, 4);
  ASSERT_EQ(wins.tickets.size(), 3u);
  EXPECT_EQ(wins.tickets[0].numbers, (std::vector<int>{1, 2, 3, 11, 12}));
  EXPECT_EQ(wins.tickets[0].best, 3);
  // The index is how many numbers were shared: one drawing shared none, three shared three.
  EXPECT_EQ(wins.tickets[0].matches, (std::vector<int>{1, 0, 0, 3, 0, 0}));
  ASSERT_EQ(wins.tickets[0].bestDates.size(), 3u);  // drawings 1, 3 and 4, oldest first
  // The second best date belongs to the third drawing, which falls on January 3.
  EXPECT_EQ(wins.tickets[0].bestDates[1].day, 3);
  EXPECT_EQ(wins.tickets[1].best, 0);
  // A best of 0 is no win, so no dates are listed even though all four drawings tie at it.
  EXPECT_TRUE(wins.tickets[1].bestDates.empty());
  EXPECT_EQ(wins.tickets[2].matches, (std::vector<int>{0, 0, 2, 1, 1, 0}));  // 2, 3, 4, 2 shared
  // Sums of the tickets' matches place by place: 1 + 4 + 0 = 5 for none shared. Together they make
  // 12, three tickets against four drawings.
  EXPECT_EQ(wins.totals, (std::vector<long long>{5, 0, 2, 4, 1, 0}));
  EXPECT_EQ(wins.best, 4);
}

TEST(Wins, NoTicketsOrNoDrawings) {
  const analysis::Wins none = analysis::WinsOf(analysis::Lottery{6, 1, 49}, Drawings({{1, 2, 3, 4, 5, 6}}), {});
  EXPECT_TRUE(none.tickets.empty());
  // A pick-6 has seven places, for 0 to 6 shared, and they are there as zeros even with no ticket
  // to count.
  EXPECT_EQ(none.totals, std::vector<long long>(7, 0));
  const analysis::Wins empty = analysis::WinsOf(analysis::Lottery{6, 1, 49}, {}, {{1, 2, 3, 4, 5, 6, 0}});
  EXPECT_EQ(empty.tickets[0].matches, std::vector<int>(7, 0));
  EXPECT_EQ(empty.tickets[0].best, 0);
}

}  // namespace
}  // namespace analysis_tests
