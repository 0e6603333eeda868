// SPDX-License-Identifier: GPL-3.0-or-later
// The odds of a system against a literal count over every drawing of a small game.
#include "systems/wheel_odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "systems/wheel_generator.h"

namespace {

using systems::wheel::Wheel;

// Every r-subset of 1..n as a bit mask (bit i for number i + 1), by walking all masks.
std::vector<std::uint32_t> AllSubsets(int n, int r) {
  std::vector<std::uint32_t> subsets;
  for (std::uint32_t mask = 0; mask < (1u << n); ++mask) {
    if (std::popcount(mask) == r) subsets.push_back(mask);
  }
  return subsets;
}

// The tickets as masks of game numbers: position p of the system is the p-th of `picks`.
std::vector<std::uint32_t> TicketNumbers(const Wheel& wheel, const std::vector<int>& picks) {
  std::vector<std::uint32_t> tickets;
  for (const auto& ticket : wheel.tickets) {
    std::uint32_t mask = 0;
    for (int position : ticket) mask |= 1u << (picks[static_cast<std::size_t>(position - 1)] - 1);
    tickets.push_back(mask);
  }
  return tickets;
}

struct Literal {
  std::vector<std::uint64_t> best, atLeast, ticketsHolding, single;
};

// Plays the tickets against every drawing of k of 1..n.
Literal PlayEveryDrawing(const std::vector<std::uint32_t>& tickets, int n, int k) {
  Literal literal{std::vector<std::uint64_t>(k + 1), std::vector<std::uint64_t>(k + 1),
                  std::vector<std::uint64_t>(k + 1), std::vector<std::uint64_t>(k + 1)};
  for (std::uint32_t drawing : AllSubsets(n, k)) {
    int best = 0;
    for (std::uint32_t ticket : tickets) {
      const int right = std::popcount(ticket & drawing);
      best = std::max(best, right);
      ++literal.ticketsHolding[right];
    }
    ++literal.best[best];
    for (int m = 0; m <= best; ++m) ++literal.atLeast[m];
    ++literal.single[std::popcount(tickets.front() & drawing)];
  }
  return literal;
}

Wheel HandMade(int numbers, int pick, std::vector<std::vector<int>> tickets) {
  Wheel wheel;
  wheel.numbers = numbers;
  wheel.pick = pick;
  for (auto& ticket : tickets) wheel.tickets.push_back(ticket);
  return wheel;
}

struct GameCase {
  const char* name;
  Wheel wheel;
  std::vector<int> picks;  // the game numbers played, by position
  int of;
};

std::vector<GameCase> Games() {
  const auto covering = systems::wheel::SearchAtCount({9, 5, 3, 3}, 12, systems::wheel::SearchSettings{});
  return {
      {"pick-5 of 15, C(9,5,3) on scattered picks", covering.value(), {2, 3, 5, 7, 8, 11, 12, 14, 15}, 15},
      {"pick-6 of 14, three overlapping tickets", HandMade(10, 6, {{1, 2, 3, 4, 5, 6}, {1, 2, 7, 8, 9, 10}, {3, 4, 5, 7, 9, 10}}),
       {1, 4, 6, 7, 9, 10, 11, 12, 13, 14}, 14},
      {"pick-5 with every number of the game picked", HandMade(7, 5, {{1, 2, 3, 4, 5}, {3, 4, 5, 6, 7}}),
       {1, 2, 3, 4, 5, 6, 7}, 7},
      {"a single ticket is the single-ticket figure", HandMade(5, 5, {{1, 2, 3, 4, 5}}), {3, 6, 9, 12, 15}, 16},
  };
}

TEST(Odds, EqualALiteralCountOverEveryDrawing) {
  for (const GameCase& game : Games()) {
    SCOPED_TRACE(game.name);
    const int k = game.wheel.pick;
    const auto odds = systems::wheel::SystemOdds(game.wheel, game.of);
    ASSERT_TRUE(odds.has_value());
    const Literal literal = PlayEveryDrawing(TicketNumbers(game.wheel, game.picks), game.of, k);
    EXPECT_EQ(odds->drawings, AllSubsets(game.of, k).size());
    EXPECT_EQ(odds->best, literal.best);
    EXPECT_EQ(odds->atLeast, literal.atLeast);
    EXPECT_EQ(odds->single, literal.single);
    const auto tickets = static_cast<long double>(game.wheel.tickets.size());
    for (int m = 0; m <= k; ++m) {
      // The expected count of tickets with m right is that of as many random tickets.
      EXPECT_NEAR(static_cast<double>(odds->Expected(m)),
                  static_cast<double>(literal.ticketsHolding[m]) / static_cast<double>(odds->drawings), 1e-12)
          << m;
      EXPECT_NEAR(static_cast<double>(odds->Expected(m)), static_cast<double>(tickets * odds->Chance(odds->single[m])),
                  1e-12);
    }
  }
}

TEST(Odds, TheHitsTableEqualsALiteralCountOverEverySubsetOfThePicks) {
  for (const GameCase& game : Games()) {
    SCOPED_TRACE(game.name);
    const int k = game.wheel.pick, w = game.wheel.numbers;
    std::vector<std::uint32_t> tickets;
    for (const auto& ticket : game.wheel.tickets) {
      std::uint32_t mask = 0;
      for (int position : ticket) mask |= 1u << (position - 1);
      tickets.push_back(mask);
    }
    for (int h = 0; h <= std::min(k, w); ++h) {
      const auto table = systems::wheel::SystemHits(game.wheel, h);
      ASSERT_TRUE(table.has_value()) << h;
      std::vector<std::uint64_t> best(k + 1), holding(k + 1), most(k + 1), single(k + 1);
      for (std::uint32_t subset : AllSubsets(w, h)) {
        std::vector<std::uint64_t> with(k + 1);
        int top = 0;
        for (std::uint32_t ticket : tickets) {
          const int right = std::popcount(ticket & subset);
          ++with[right];
          top = std::max(top, right);
        }
        ++best[top];
        for (int m = 0; m <= k; ++m) {
          holding[m] += with[m];
          most[m] = std::max(most[m], with[m]);
        }
        ++single[std::popcount(tickets.front() & subset)];
      }
      EXPECT_EQ(table->subsets, AllSubsets(w, h).size());
      EXPECT_EQ(table->best, best) << h;
      EXPECT_EQ(table->holding, holding) << h;
      EXPECT_EQ(table->mostHolding, most) << h;
      // The single-ticket column counts for any one ticket of k of the picks.
      EXPECT_EQ(table->single, single) << h;
    }
  }
}

TEST(Odds, RefuseWhatCannotBePlayedOrCounted) {
  const Wheel wheel = HandMade(10, 6, {{1, 2, 3, 4, 5, 6}});
  EXPECT_FALSE(systems::wheel::SystemOdds(wheel, 9).has_value());    // fewer numbers in the game than picks
  EXPECT_FALSE(systems::wheel::SystemOdds(wheel, 100).has_value());  // no game has more than 99
  EXPECT_FALSE(systems::wheel::SystemHits(wheel, 7).has_value());    // more hits than a drawing has
  EXPECT_FALSE(systems::wheel::SystemOdds(HandMade(10, 6, {}), 49).has_value());
  EXPECT_TRUE(systems::wheel::OddsSubsets(26, 7).has_value());
  EXPECT_FALSE(systems::wheel::OddsSubsets(99, 7).has_value());  // C(99,7) subsets: too many to walk
}

}  // namespace
