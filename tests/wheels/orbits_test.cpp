// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_odds.h"
#include "systems/wheel_orbits.h"
#include "systems/wheel_records.h"
#include "systems/wheel_search.h"
#include "systems/wheel_stored_designs.h"
#include "tests/wheels/expect_wheel.h"

namespace {

using namespace systems::wheel;

// Proved by the checker: every t-subset of the W positions lies in a ticket, and no ticket is repeated.
void ExpectCovering(const Wheel& wheel, int numbers, int pick, int match, const std::string& name) {
  wheel_tests::ExpectKeeps(wheel, {numbers, pick, match, match}, name);
}

std::map<int, int> SizeCounts(const std::vector<SetOrbit>& orbits) {
  std::map<int, int> counts;
  for (const SetOrbit& orbit : orbits) ++counts[orbit.size];
  return counts;
}

TEST(Orbits, ShortOrbitsOfSetsFixedByASubgroup) {
  // Z6 on 6 points: the pairs {x, x+3} form an orbit of 3, the triples {x, x+2, x+4} one of 2.
  const PermutationGroup z6 = CyclicGroup(6, 1, 0);
  EXPECT_EQ(SizeCounts(OrbitsOfSets(z6, 2)), (std::map<int, int>{{3, 1}, {6, 2}}));
  EXPECT_EQ(SizeCounts(OrbitsOfSets(z6, 3)), (std::map<int, int>{{2, 1}, {6, 3}}));
  EXPECT_EQ(OrbitOf(z6, 0b010101), (std::vector<PointSet>{0b010101, 0b101010}));
  // Z7 with x -> 2x: order 21; the lines {0,1,3} of the Fano plane are one orbit of 7.
  const PermutationGroup frobenius = CyclicGroup(7, 1, 0, 2);
  EXPECT_EQ(GroupOrder(frobenius), 21u);
  EXPECT_EQ(OrbitOf(frobenius, 0b1011).size(), 7u);
  // Z3 on two copies, the copies swapped too, and a fixed point: order 6; the fixed point is its own orbit,
  // and a copy with the fixed point is an orbit of 2.
  const PermutationGroup rotated = CyclicGroup(3, 2, 1, 1, true);
  EXPECT_EQ(rotated.points, 7);
  EXPECT_EQ(GroupOrder(rotated), 6u);
  EXPECT_EQ(OrbitOf(rotated, 1u << 6).size(), 1u);
  EXPECT_EQ(OrbitOf(rotated, 0b1000111).size(), 2u);
  // The orbits partition all r-subsets.
  for (int r = 1; r <= 5; ++r) {
    int total = 0;
    for (const SetOrbit& orbit : OrbitsOfSets(rotated, r)) total += orbit.size;
    EXPECT_EQ(total, static_cast<int>(Choose(7, r))) << r;
  }
}

TEST(Orbits, SizesCanSumToTheTicketsOnlyWithEnoughFreeBlocks) {
  const std::vector<SetOrbit> fives(3, SetOrbit{1, 5});
  EXPECT_TRUE(SizesCanSumTo(fives, 10, 0));
  EXPECT_FALSE(SizesCanSumTo(fives, 12, 1));
  EXPECT_TRUE(SizesCanSumTo(fives, 12, 2));
  EXPECT_FALSE(SizesCanSumTo(fives, 20, 4));  // three orbits of five at most
  EXPECT_TRUE(SizesCanSumTo(fives, 20, 5));
}

TEST(Orbits, SearchReachesTheBestKnownCoveringsOfSmallCells) {
  struct Case {
    PermutationGroup group;
    int pick, match, tickets, freeBlocks;
  };
  const Case cases[] = {
      {CyclicGroup(13, 1, 0), 3, 2, 26, 0},  // a cyclic Steiner triple system
      {CyclicGroup(15, 1, 0), 7, 3, 15, 0},  // the planes of PG(3,2) by a Singer cycle
      {CyclicGroup(11, 2, 0), 6, 3, 77, 0},  // S(3,6,22) in 7 orbits
      {CyclicGroup(21, 1, 0), 5, 2, 21, 0},  // the projective plane of order 4
      {CyclicGroup(3, 2, 2), 5, 3, 8, 0},    // orbits of 3 and a block made of orbits
      {CyclicGroup(5, 2, 1), 3, 2, 19, 4},   // three orbits of 5 and four free blocks
      {CyclicGroup(3, 6, 1), 6, 3, 60, 0},   // the best known C(19,6,3), out of point-level search's reach
  };
  for (const Case& c : cases) {
    const int numbers = c.group.points, tickets = c.tickets;
    const std::string name = c.group.name + " C(" + std::to_string(numbers) + "," + std::to_string(c.pick) + "," +
                             std::to_string(c.match) + ")";
    OrbitSearchSettings settings;
    settings.seed = 3;
    settings.moves = 100'000;
    settings.freeBlocks = c.freeBlocks;
    const auto found = SearchOrbitCovering(c.group, c.pick, c.match, tickets, settings);
    ASSERT_TRUE(found.has_value()) << name;
    EXPECT_LE(static_cast<int>(found->wheel.tickets.size()), tickets) << name;
    EXPECT_LE(static_cast<int>(found->freeBlocks.size()), c.freeBlocks) << name;
    ExpectCovering(found->wheel, numbers, c.pick, c.match, name);
    // The wheel is what the base blocks expand to.
    EXPECT_EQ(ExpandOrbits(c.group, c.pick, found->baseBlocks, found->freeBlocks).tickets, found->wheel.tickets)
        << name;
  }
}

TEST(Orbits, ASeedAndAThreadCountGiveOneResultAndAnyThreadCountAValidOne) {
  struct Case {
    PermutationGroup group;
    int pick, match, tickets, freeBlocks;
  };
  const Case cases[] = {{CyclicGroup(11, 2, 0), 6, 3, 77, 0}, {CyclicGroup(5, 2, 1), 3, 2, 19, 4}};
  for (const Case& c : cases) {
    OrbitSearchSettings settings;
    settings.seed = 11;
    settings.moves = 200'000;
    settings.freeBlocks = c.freeBlocks;
    settings.threads = 3;
    const auto first = SearchOrbitCovering(c.group, c.pick, c.match, c.tickets, settings);
    const auto again = SearchOrbitCovering(c.group, c.pick, c.match, c.tickets, settings);
    ASSERT_TRUE(first.has_value()) << c.group.name;
    ASSERT_TRUE(again.has_value()) << c.group.name;
    EXPECT_EQ(first->baseBlocks, again->baseBlocks) << c.group.name;
    EXPECT_EQ(first->freeBlocks, again->freeBlocks) << c.group.name;
    EXPECT_EQ(first->wheel.tickets, again->wheel.tickets) << c.group.name;
    for (int threads : {1, 4}) {
      settings.threads = threads;
      const auto other = SearchOrbitCovering(c.group, c.pick, c.match, c.tickets, settings);
      ASSERT_TRUE(other.has_value()) << c.group.name << threads;
      ExpectCovering(other->wheel, c.group.points, c.pick, c.match,
                     c.group.name + " threads " + std::to_string(threads));
    }
  }
}

TEST(Orbits, BadGroupsAndImpossibleAimsFindNothing) {
  PermutationGroup notAPermutation;
  notAPermutation.points = 4;
  notAPermutation.generators = {{0, 1, 1, 3}};
  EXPECT_FALSE(ValidGroup(notAPermutation));
  OrbitSearchSettings settings;
  settings.moves = 2'000;
  EXPECT_FALSE(SearchOrbitCovering(notAPermutation, 2, 2, 6, settings).has_value());
  PermutationGroup wrongLength = CyclicGroup(5, 1, 0);
  wrongLength.generators.push_back({0, 1, 2});
  EXPECT_FALSE(ValidGroup(wrongLength));
  // C(7,3,2) = 7: no 6 triples cover the pairs, and the search must say so rather than return too many.
  EXPECT_FALSE(SearchOrbitCovering(CyclicGroup(7, 1, 0), 3, 2, 6, settings).has_value());
  EXPECT_FALSE(SearchOrbitCovering(CyclicGroup(7, 1, 0), 8, 2, 7, settings).has_value());  // k > W
}

// Below the best known size nothing is found, and the nearest miss it reports is what it says: its orbits
// leave exactly the fewest uncovered t-sets any thread saw.
TEST(Orbits, TheNearestMissLeavesTheFewestUncovered) {
  const PermutationGroup group = CyclicGroup(3, 6, 1);
  OrbitSearchSettings settings;
  settings.moves = 20'000;
  settings.threads = 2;
  std::uint64_t least = ~std::uint64_t{0};
  std::vector<PointSet> nearest;
  settings.leastUncovered = &least;
  settings.nearest = &nearest;
  ASSERT_FALSE(SearchOrbitCovering(group, 6, 3, 54, settings).has_value());  // C(19,6,3) = 60
  ASSERT_FALSE(nearest.empty());
  const Wheel near = ExpandOrbits(group, 6, nearest);
  EXPECT_LE(near.tickets.size(), 54u);
  std::set<PointSet> held;
  for (const Ticket& ticket : near.tickets) {
    PointSet block = 0;
    for (int n : ticket) block |= PointSet{1} << (n - 1);
    for (int a = 0; a < 19; ++a)
      for (int b = a + 1; b < 19; ++b)
        for (int c = b + 1; c < 19; ++c) {
          const PointSet triple = PointSet{1} << a | PointSet{1} << b | PointSet{1} << c;
          if ((block & triple) == triple) held.insert(triple);
        }
  }
  EXPECT_EQ(969 - held.size(), least);  // 969 triples of 19 points
  EXPECT_GT(least, 0u);
}

TEST(StoredDesigns, EachExpandsToACoveringOfTheBestKnownSize) {
  for (const StoredDesign& design : StoredDesigns()) {
    const std::string name = "C(" + std::to_string(design.numbers) + "," + std::to_string(design.pick) + "," +
                             std::to_string(design.match) + ")";
    const Wheel wheel = ExpandStoredDesign(design);
    const auto record = KnownCovering(design.numbers, design.pick, design.match);
    ASSERT_TRUE(record.has_value()) << name;
    EXPECT_EQ(static_cast<int>(wheel.tickets.size()), record->tickets) << name;
    ExpectCovering(wheel, design.numbers, design.pick, design.match, name);
    // The generator starts from it and stops there, at the best known size.
    const CoverTarget target{design.numbers, design.pick, design.match, design.match};
    ASSERT_TRUE(Construction(target).has_value()) << name;
    GenerateSettings settings;
    settings.seconds = 30;
    const GenerateResult generated = FindSmallSystem(target, settings);
    EXPECT_NE(generated.stop, GenerateStop::TimeUp) << name;
    EXPECT_EQ(generated.wheel.tickets, wheel.tickets) << name;
  }
}

}  // namespace
