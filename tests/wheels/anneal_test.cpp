// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>

#include "systems/wheel_anneal.h"
#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_records.h"
#include "systems/wheel_search.h"
#include "tests/wheels/expect_wheel.h"

namespace {

using systems::wheel::AnnealAtCount;
using systems::wheel::AnnealDown;
using systems::wheel::AnnealOutcome;
using systems::wheel::AnnealSettings;
using systems::wheel::CoverTarget;
using systems::wheel::Wheel;

std::string Name(const CoverTarget& t) {
  return "C(" + std::to_string(t.numbers) + "," + std::to_string(t.pick) + "," + std::to_string(t.match) + ")";
}

// A covering of exactly `tickets` distinct tickets of k numbers from 1..W, proved by the guarantee finder.
void ExpectCovering(const Wheel& wheel, const CoverTarget& target, std::size_t tickets) {
  EXPECT_EQ(wheel.tickets.size(), tickets) << Name(target);
  wheel_tests::ExpectKeeps(wheel, target, Name(target));
}

AnnealSettings Seeded(std::uint64_t seed, std::uint64_t moves = 5'000'000) {
  AnnealSettings settings;
  settings.seed = seed;
  settings.moves = moves;
  settings.startTemperature = settings.endTemperature = 0.3;
  return settings;
}

TEST(Anneal, ReachesTheBestKnownSizeOnSmallCellsOfEachStrength) {
  const CoverTarget cells[] = {
      {12, 6, 3, 3}, {11, 5, 3, 3}, {14, 6, 3, 3}, {12, 7, 4, 4}, {10, 7, 5, 5}, {11, 6, 4, 4}, {14, 5, 2, 2},
  };
  for (const CoverTarget& target : cells) {
    const auto record = systems::wheel::KnownCovering(target.numbers, target.pick, target.match);
    ASSERT_TRUE(record.has_value()) << Name(target);
    const AnnealOutcome outcome = AnnealAtCount(target, record->tickets, Seeded(5));
    ASSERT_TRUE(outcome.wheel.has_value()) << Name(target);
    ExpectCovering(*outcome.wheel, target, static_cast<std::size_t>(record->tickets));
    EXPECT_EQ(outcome.fewestUnheld, 0u);
  }
}

TEST(Anneal, TheSameSeedGivesTheSameSystemAndAnotherSeedAnother) {
  const CoverTarget target{14, 6, 3, 3};
  const auto first = AnnealAtCount(target, 26, Seeded(11)).wheel;
  const auto again = AnnealAtCount(target, 26, Seeded(11)).wheel;
  const auto other = AnnealAtCount(target, 26, Seeded(12)).wheel;
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(first->tickets, again->tickets);
  EXPECT_NE(first->tickets, other->tickets);
}

TEST(Anneal, BelowTheBoundItSpendsItsBudgetAndSaysHowCloseItCame) {
  // Schoenheim: C(10,6,3) needs at least 7 tickets (and 10 are proved necessary).
  const CoverTarget target{10, 6, 3, 3};
  const AnnealOutcome outcome = AnnealAtCount(target, 6, Seeded(1, 30'000));
  EXPECT_FALSE(outcome.wheel.has_value());
  EXPECT_EQ(outcome.moves, 30'000u);
  EXPECT_GT(outcome.fewestUnheld, 0u);
  EXPECT_EQ(outcome.closest.tickets.size(), 6u);
}

TEST(Anneal, GoingDownItKeepsTheSmallestSystemAndStopsAtTheLowestCount) {
  const CoverTarget target{13, 6, 3, 3};  // best known 21
  const AnnealOutcome down = AnnealDown(target, 30, 22, Seeded(3));
  ASSERT_TRUE(down.wheel.has_value());
  ExpectCovering(*down.wheel, target, 22);
  EXPECT_LT(down.moves, 5'000'000u);  // it stopped at 22 without spending the budget
  // Below the optimum it keeps the last system it found.
  const AnnealOutcome floor = AnnealDown(target, 10, 1, Seeded(3, 50'000));
  EXPECT_FALSE(floor.wheel.has_value());
  const AnnealOutcome past = AnnealDown({10, 6, 3, 3}, 12, 1, Seeded(3, 200'000));
  ASSERT_TRUE(past.wheel.has_value());
  ExpectCovering(*past.wheel, {10, 6, 3, 3}, 10);  // optimal: 9 fails however long
}

TEST(Anneal, StartsFromAGivenSystemWithItsWeakestTicketsDropped) {
  const CoverTarget target{16, 6, 3, 3};  // greedy 43, best known 38
  const Wheel greedy = systems::wheel::GreedyCovering(target);
  ASSERT_GT(greedy.tickets.size(), 40u);
  AnnealSettings cold = Seeded(2, 2'000'000);
  cold.startTemperature = cold.endTemperature = 0.15;
  const AnnealOutcome outcome = AnnealAtCount(target, 40, cold, &greedy);
  ASSERT_TRUE(outcome.wheel.has_value());
  ExpectCovering(*outcome.wheel, target, 40);
  // A start already small enough is searched as it is: it holds everything, so no move is made.
  const AnnealOutcome asIs = AnnealAtCount(target, static_cast<int>(greedy.tickets.size()), cold, &greedy);
  ASSERT_TRUE(asIs.wheel.has_value());
  EXPECT_EQ(asIs.moves, 0u);
  EXPECT_EQ(asIs.wheel->tickets, greedy.tickets);
}

TEST(Anneal, AStartWithTicketsThatAreNotTicketsOfTheSystemLeavesThemOut) {
  const CoverTarget target{12, 6, 3, 3};
  Wheel start = systems::wheel::GreedyCovering(target);
  start.tickets.push_back({1, 2, 3});               // too short
  start.tickets.push_back({1, 2, 3, 4, 5, 13});     // a number beyond W
  start.tickets.push_back({0, 1, 2, 3, 4, 5});      // a number below 1
  start.tickets.push_back({1, 1, 2, 3, 4, 5});      // a number twice
  // As many tickets as the start holds, so that none is dropped as the weakest: the four are replaced.
  const auto all = static_cast<int>(start.tickets.size());
  const AnnealOutcome outcome = AnnealAtCount(target, all, Seeded(6), &start);
  ASSERT_TRUE(outcome.wheel.has_value());
  ExpectCovering(*outcome.wheel, target, static_cast<std::size_t>(all));
}

TEST(Anneal, AStopAlreadyGivenEndsTheSearchAtOnce) {
  std::atomic<bool> stop{true};
  AnnealSettings settings = Seeded(1);
  settings.stop = &stop;
  const AnnealOutcome outcome = AnnealAtCount({16, 6, 3, 3}, 38, settings);
  EXPECT_FALSE(outcome.wheel.has_value());
  EXPECT_EQ(outcome.moves, 0u);
}

TEST(Anneal, TakesCoveringsOnlyAndSearchAtCountHandsThemOver) {
  EXPECT_TRUE(systems::wheel::Annealable({26, 7, 3, 3}));
  EXPECT_FALSE(systems::wheel::Annealable({12, 6, 3, 4}));  // "t if p" with p above t
  EXPECT_FALSE(systems::wheel::Annealable({12, 6, 6, 6}));  // t = k: only the full wheel
  EXPECT_FALSE(systems::wheel::Annealable({65, 6, 3, 3}));  // more numbers than a mask holds
  EXPECT_FALSE(AnnealAtCount({12, 6, 3, 4}, 10, Seeded(1)).wheel.has_value());

  systems::wheel::SearchSettings settings;
  settings.strategy = systems::wheel::Strategy::Cooling;
  settings.seed = 4;
  const auto wheel = systems::wheel::SearchAtCount({13, 6, 3, 3}, 21, settings);
  ASSERT_TRUE(wheel.has_value());
  ExpectCovering(*wheel, {13, 6, 3, 3}, 21);
  // A "t if p" target goes to the weighted search.
  const auto partial = systems::wheel::SearchAtCount({10, 6, 4, 5}, 7, settings);
  ASSERT_TRUE(partial.has_value());
  EXPECT_TRUE(systems::wheel::FindGuarantee(*partial).Keeps(4, 5));
}

// Tiny first budgets make both kinds of round run, weighted and annealing, before the record is reached:
// the same seed and thread count must still give the same system, and a thread count another valid one.
TEST(AnnealingRounds, ASeededSearchRepeatsWhileBothKindsOfRoundTakeTurns) {
  const CoverTarget target{15, 6, 3, 3};  // best known 31
  for (int threads : {1, 3}) {
    systems::wheel::GenerateSettings settings;
    settings.threads = threads;
    settings.seed = 21;
    settings.firstMoves = 64;
    const auto first = systems::wheel::FindSmallSystem(target, settings);
    const auto again = systems::wheel::FindSmallSystem(target, settings);
    EXPECT_EQ(first.stop, systems::wheel::GenerateStop::BestKnown) << threads << " threads";
    EXPECT_GT(first.tries, static_cast<std::uint64_t>(threads)) << "more than one round ran";
    ExpectCovering(first.wheel, target, 31);
    EXPECT_EQ(first.wheel.tickets, again.wheel.tickets) << threads << " threads";
  }
}

}  // namespace
