// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <utility>
#include <string>

#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_ranks.h"
#include "systems/wheel_records.h"
#include "systems/wheel_search.h"
#include "tests/wheels/expect_wheel.h"

namespace {

using systems::wheel::CoverTarget;
using systems::wheel::FindGuarantee;
using systems::wheel::SearchSettings;
using systems::wheel::Strategy;
using systems::wheel::Wheel;

// Labels failures by cell: {10, 6, 3, 3} becomes "3 if 3 of 10, pick-6".
std::string Name(const CoverTarget& t) {
  return std::to_string(t.match) + " if " + std::to_string(t.drawn) + " of " + std::to_string(t.numbers) +
         ", pick-" + std::to_string(t.pick);
}

// A fatal assertion in the shared helper leaves only that helper, so the calling test carries on
// with its next case.
void ExpectWellFormed(const Wheel& wheel, const CoverTarget& target) {
  wheel_tests::ExpectWellFormed(wheel, target, Name(target));
}

void ExpectKeeps(const Wheel& wheel, const CoverTarget& target) { wheel_tests::ExpectKeeps(wheel, target, Name(target)); }

TEST(Generator, ReachesTheBestKnownSizeOnSmallCellsWithFixedSeeds) {
  struct Case {
    CoverTarget target;
    int tickets;  // the best known covering, or a size found once for "t if p"
  };
  // Only the last case has match below drawn: 4 right are promised when 5 of the picks come up,
  // which takes fewer tickets than covering every four.
  const Case cases[] = {
      {{10, 6, 3, 3}, 10}, {{12, 6, 4, 4}, 41}, {{11, 5, 3, 3}, 20},
      {{12, 7, 4, 4}, 24}, {{10, 7, 5, 5}, 20}, {{10, 6, 4, 5}, 7},
  };
  for (const Case& c : cases) {
    SearchSettings settings;
    // With the seed fixed the search repeats exactly, so a case cannot pass on one run and fail on
    // the next.
    settings.seed = 7;
    const auto wheel = systems::wheel::SearchAtCount(c.target, c.tickets, settings);
    ASSERT_TRUE(wheel.has_value()) << Name(c.target);
    EXPECT_EQ(static_cast<int>(wheel->tickets.size()), c.tickets);
    ExpectKeeps(*wheel, c.target);
  }
}

TEST(Generator, TheSameSeedGivesTheSameSystemAndAnotherSeedAnother) {
  const CoverTarget target{14, 6, 3, 3};
  SearchSettings settings;
  settings.seed = 11;
  // 26 tickets is one more than the 25 this target reaches further down, which leaves the search
  // some room to succeed with each seed.
  const auto first = systems::wheel::SearchAtCount(target, 26, settings);
  const auto again = systems::wheel::SearchAtCount(target, 26, settings);
  settings.seed = 12;
  const auto other = systems::wheel::SearchAtCount(target, 26, settings);
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(first->tickets, again->tickets);
  // Ticket lists are compared in order, so this asks only for a different list, not for a system
  // that is different in structure.
  EXPECT_NE(first->tickets, other->tickets);
}

TEST(Generator, GivesUpWithinItsBudgetBelowTheLowerBound) {
  // Schoenheim: C(10,6,3) needs at least ceil(10/6 * ceil(9/5 * ceil(8/4))) = 7 tickets.
  SearchSettings settings;
  settings.moves = 20'000;
  // Worked from the inside: 8/4 = 2, then 9 * 2 / 5 = 3.6 goes up to 4, then 10 * 4 / 6 = 6.67
  // goes up to 7. No system of 6 exists, so only the move budget can end this search, and the
  // answer is an empty optional.
  EXPECT_FALSE(systems::wheel::SearchAtCount({10, 6, 3, 3}, 6, settings).has_value());
}

TEST(Generator, LoweringFromGreedyReachesTheRecordAndAnnealingToo) {
  const CoverTarget target{12, 6, 3, 3};
  const Wheel greedy = systems::wheel::GreedyCovering(target);
  ExpectKeeps(greedy, target);
  SearchSettings lowering;
  lowering.moves = 100'000;  // the failure at 14 tickets (below the optimum) ends the lowering
  // Lowering asks for ever fewer tickets and hands back the last system that worked, not the
  // failed attempt, so 15 tickets must come back complete.
  const auto lowered = systems::wheel::LowerTicketCount(target, lowering, 0);
  EXPECT_EQ(lowered.wheel.tickets.size(), 15u);
  ExpectKeeps(lowered.wheel, target);

  SearchSettings annealing;
  annealing.strategy = Strategy::Annealing;
  annealing.seed = 3;
  // Annealing is asked for 15 directly, without a greedy system to start from.
  const auto annealed = systems::wheel::SearchAtCount(target, 15, annealing);
  ASSERT_TRUE(annealed.has_value());
  ExpectKeeps(*annealed, target);
}

TEST(Generator, ConstructionsAreTheDesignsTheyClaim) {
  struct Case {
    CoverTarget target;
    std::size_t tickets;
  };
  // Some sizes follow from counting: 22 picks have 1540 triples and a ticket of 6 holds 20, so 77
  // tickets cover each exactly once. Likewise 330 / 5 = 66 for the fours of 11 picks, and 680 / 10
  // = 68 for the triples of 17.
  const Case cases[] = {
      {{22, 6, 3, 3}, 77}, {{21, 6, 3, 3}, 77}, {{11, 5, 4, 4}, 66},
      {{17, 5, 3, 3}, 68}, {{15, 7, 3, 3}, 15}, {{14, 7, 3, 3}, 15}, {{24, 6, 3, 3}, 116},
      {{25, 7, 3, 3}, 83}, {{26, 7, 3, 3}, 94},
  };
  for (const Case& c : cases) {
    const auto wheel = systems::wheel::Construction(c.target);
    ASSERT_TRUE(wheel.has_value()) << Name(c.target);
    EXPECT_EQ(wheel->tickets.size(), c.tickets) << Name(c.target);
    ExpectKeeps(*wheel, c.target);
  }
  // A target without a construction gives an empty optional; it does not fall back on a search.
  EXPECT_FALSE(systems::wheel::Construction({12, 6, 3, 3}).has_value());
}

// The searches pick the subset to serve by its rank: the unrank must give back the very set, in colex order
// (the sets of three points 0..3 come as {0,1,2}, {0,1,3}, {0,2,3}, {1,2,3}).
TEST(Generator, ColexUnrankGivesBackTheRankedSet) {
  using systems::wheel::Choose;
  using systems::wheel::ColexRank;
  using systems::wheel::ColexUnrank;
  EXPECT_EQ(ColexUnrank(0, 3), 0b0111u);
  EXPECT_EQ(ColexUnrank(1, 3), 0b1011u);
  EXPECT_EQ(ColexUnrank(2, 3), 0b1101u);
  EXPECT_EQ(ColexUnrank(3, 3), 0b1110u);
  // The four sets within points 0 to 3 take ranks 0 to 3, so rank 4 is the first to use point 4:
  // {0,1,4}, bits 0, 1 and 4.
  EXPECT_EQ(ColexUnrank(4, 3), 0b10011u);
  // The 64-point case reaches bit 63, the last one a 64-bit mask has, where a wrong shift would
  // show.
  for (const auto& [points, size] : {std::pair{24, 3}, std::pair{12, 7}, std::pair{64, 2}}) {
    for (std::uint64_t rank = 0; rank < Choose(points, size); ++rank) {
      const std::uint64_t set = ColexUnrank(rank, size);
      ASSERT_EQ(std::popcount(set), size) << rank;
      // This is the index of the highest set bit. The size check above comes first and rules out
      // an empty mask, for which the expression would be -1 and pass.
      ASSERT_LT(63 - std::countl_zero(set), points) << rank;
      ASSERT_EQ(ColexRank(set), rank) << points << " " << size;
    }
  }
}

TEST(Generator, FullWheelHoldsEveryTicketOnce) {
  const Wheel wheel = systems::wheel::FullWheel(9, 6);
  // C(9,6) = 84; as the next check finds no ticket twice, 84 tickets must be all of them.
  EXPECT_EQ(wheel.tickets.size(), 84u);
  ExpectWellFormed(wheel, {9, 6, 6, 6});
}

TEST(Generator, RefusesTargetsItCannotTake) {
  EXPECT_FALSE(systems::wheel::Searchable({12, 6, 4, 3}));  // t above p
  EXPECT_FALSE(systems::wheel::Searchable({12, 6, 3, 7}));  // p above k
  EXPECT_FALSE(systems::wheel::Searchable({65, 6, 3, 3}));  // more picks than a search holds
  // The search itself turns down such a target with an empty optional, so callers need not ask
  // Searchable first.
  EXPECT_FALSE(systems::wheel::SearchAtCount({12, 6, 4, 3}, 10, SearchSettings{}).has_value());
}

}  // namespace

namespace {

using systems::wheel::FindSmallSystem;
using systems::wheel::GenerateResult;
using systems::wheel::GenerateSettings;
using systems::wheel::GenerateStop;

// Sets only threads and seed; every other setting, the time limit included, keeps its default.
GenerateSettings Quick(int threads, std::uint64_t seed = 1) {
  GenerateSettings settings;
  settings.threads = threads;
  settings.seed = seed;
  return settings;
}

TEST(GeneratorSearch, ReachesTheRecordOnASampleOfSmallCells) {
  struct Case {
    CoverTarget target;
    int record;
    GenerateStop stop;
  };
  // The stop tells whether the record is known to be the minimum. For {14, 5, 2, 2} the bound is
  // 13/4 up to 4, then 56/5 up to 12, equal to the record. For {13, 6, 3, 3} it is 11/4 up to 3,
  // 36/5 up to 8, 104/6 up to 18, short of 21, so BestKnown is expected.
  const Case cases[] = {
      {{10, 5, 3, 3}, 17, GenerateStop::Optimal},   {{11, 6, 4, 4}, 32, GenerateStop::Optimal},
      {{13, 6, 3, 3}, 21, GenerateStop::BestKnown}, {{12, 7, 4, 4}, 24, GenerateStop::BestKnown},
      {{14, 5, 2, 2}, 12, GenerateStop::Optimal},   {{11, 7, 5, 5}, 34, GenerateStop::Optimal},
      {{21, 6, 3, 3}, 77, GenerateStop::BestKnown},  // only the construction gets there
      {{24, 6, 3, 3}, 116, GenerateStop::BestKnown}, {{25, 7, 3, 3}, 83, GenerateStop::BestKnown},
      {{26, 7, 3, 3}, 94, GenerateStop::BestKnown},
  };
  for (const Case& c : cases) {
    const GenerateResult result = FindSmallSystem(c.target, Quick(2));
    EXPECT_EQ(static_cast<int>(result.wheel.tickets.size()), c.record) << Name(c.target);
    EXPECT_EQ(result.stop, c.stop) << Name(c.target);
    ExpectKeeps(result.wheel, c.target);
  }
}

TEST(GeneratorSearch, StopsAtOnceAtAProvedOptimumOrTheSchoenheimBound) {
  EXPECT_EQ(systems::wheel::SchoenheimBound(10, 6, 3), 7);
  // Each level rounds up before the next one: 25/4 goes up to 7, then 26 * 7 / 5 = 36.4 goes up to
  // 37.
  EXPECT_EQ(systems::wheel::SchoenheimBound(26, 5, 2), 37);
  EXPECT_EQ(systems::wheel::LowerBound({10, 6, 3, 3}), 10);  // proved optimal, above Schoenheim's 7
  EXPECT_EQ(systems::wheel::LowerBound({10, 6, 4, 5}), 1);   // "t if p": no bound known here
  // C(12,6,3) = 15 is optimal: no try below it, so a single round at most.
  const GenerateResult result = FindSmallSystem({12, 6, 3, 3}, Quick(3));
  EXPECT_EQ(result.wheel.tickets.size(), 15u);
  // Schoenheim gives only 14 here (10/4 up to 3, 33/5 up to 7, 12 * 7 / 6), so Optimal at 15 rests
  // on the proved value.
  EXPECT_EQ(result.stop, GenerateStop::Optimal);
  // Three threads with one try each make the limit of 3.
  EXPECT_LE(result.tries, 3u);
  // A floor above the record (21) stops there.
  GenerateSettings floored = Quick(2);
  floored.floor = 23;
  const GenerateResult atFloor = FindSmallSystem({13, 6, 3, 3}, floored);
  // The size must be exactly 23: the search neither goes on towards the record of 21 nor stops
  // early above the floor.
  EXPECT_EQ(atFloor.wheel.tickets.size(), 23u);
  EXPECT_EQ(atFloor.stop, GenerateStop::Floor);
  ExpectKeeps(atFloor.wheel, {13, 6, 3, 3});
}

TEST(GeneratorSearch, TheThreadCountChangesTheSystemNotItsValidityAndASeedRepeats) {
  const CoverTarget target{14, 6, 3, 3};
  // Repeatability is asked for per thread count only. Across counts the tickets may differ, and
  // just the size and the guarantee must agree.
  for (int threads : {1, 2, 5}) {
    const GenerateResult first = FindSmallSystem(target, Quick(threads, 9));
    const GenerateResult again = FindSmallSystem(target, Quick(threads, 9));
    EXPECT_EQ(first.threads, threads);
    // Equal lists on several threads mean the result cannot depend on which thread happens to
    // finish first.
    EXPECT_EQ(first.wheel.tickets, again.wheel.tickets) << threads << " threads";
    EXPECT_EQ(first.wheel.tickets.size(), 25u) << threads << " threads";
    ExpectKeeps(first.wheel, target);
  }
}

TEST(GeneratorSearch, OutOfTimeItGivesTheBestSystemFoundSoFar) {
  GenerateSettings settings = Quick(2);
  // One millisecond is meant to run out before the search can settle, so the stop reason has to be
  // TimeUp.
  settings.seconds = 0.001;
  const CoverTarget target{16, 6, 3, 3};
  const GenerateResult result = FindSmallSystem(target, settings);
  EXPECT_EQ(result.stop, GenerateStop::TimeUp);
  EXPECT_GT(result.wheel.tickets.size(), 38u);
  // Running out of time may cost extra tickets but never the guarantee: the system returned is
  // still complete.
  ExpectKeeps(result.wheel, target);
}

}  // namespace
