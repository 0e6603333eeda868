// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Coverings invariant under a permutation group. If a block covers a t-set, each image of the block covers
// the image of the t-set, so a block orbit covers a t-set orbit wholly or not at all: the covering problem
// shrinks to choosing block orbits (weighed by their sizes) that meet every t-set orbit, an instance small
// enough to search in seconds where point-level search stalls. A few free blocks may finish what the orbits
// leave, for sizes that are no sum of orbit sizes.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "systems/wheel_system.h"

namespace systems::wheel {

// Points 0..W-1, W <= 32, as bits.
using PointSet = std::uint32_t;
// The image of each point 0..W-1.
using Permutation = std::vector<int>;

struct PermutationGroup {
  int points = 0;
  std::vector<Permutation> generators;  // the group is what they generate
  std::string name;                     // how the hunt reports it, e.g. "Z19 x1 +5"
};

// Whether every generator is a permutation of 0..points-1 and 1 <= points <= 32.
bool ValidGroup(const PermutationGroup& group);

// The number of elements of the group (by closing the generators; fine for the few thousand the hunt uses).
std::uint64_t GroupOrder(const PermutationGroup& group);

PointSet Image(const Permutation& permutation, PointSet set);

struct SetOrbit {
  PointSet representative = 0;  // the least member in colex order
  int size = 0;                 // |G| over the order of the set's stabiliser
};

// The orbits of all r-subsets of the points, in colex order of their representatives.
std::vector<SetOrbit> OrbitsOfSets(const PermutationGroup& group, int r);

// Every member of the orbit of `set`, sorted.
std::vector<PointSet> OrbitOf(const PermutationGroup& group, PointSet set);

// The cyclic group Z_n acting as x -> x + 1 on each of `copies` blocks of n points (points c*n .. c*n+n-1),
// the last `fixed` points left alone. With `multiplier` m > 1 (a unit mod n) the map x -> m*x on every
// copy is a generator too (a Frobenius-like group Z_n : <m>); with `swapCopies` the cyclic shift of the
// copies is one more.
PermutationGroup CyclicGroup(int n, int copies, int fixed, int multiplier = 1, bool swapCopies = false);

// Groups worth trying for coverings of `numbers` points, largest first: cyclic groups on all splits
// c*n + f, with multipliers, with the copies shifted.
std::vector<PermutationGroup> GroupFamilies(int numbers);

struct OrbitSearchSettings {
  std::uint64_t seed = 1;
  std::uint64_t moves = 200'000;  // per thread
  int threads = 1;
  int freeBlocks = 0;  // tickets left for blocks outside any orbit, found by point-level completion
  // Moves: a chosen orbit's member one point short of an uncovered t-set takes that point (the orbit of the
  // new block in place of the old), cheap and many; or else any orbit through the t-set in place of any
  // chosen one, the whole neighbourhood at each move.
  bool pointSwaps = true;
  const std::atomic<bool>* stop = nullptr;
  // When given: the fewest t-sets any thread left uncovered, a figure for the hunt.
  std::uint64_t* leastUncovered = nullptr;
  // When given and nothing is found: the base blocks of the nearest miss (the fewest t-sets uncovered), a
  // start for a point-level search.
  std::vector<PointSet>* nearest = nullptr;
};

// A covering found at the orbit level: the base blocks of the chosen orbits, the free blocks, and the whole
// system.
struct OrbitCovering {
  std::vector<PointSet> baseBlocks;
  std::vector<PointSet> freeBlocks;
  Wheel wheel;
};

// A covering of every t-subset of the group's points by k-sets, invariant under the group but for its free
// blocks, of at most `tickets` tickets; nothing when the search does not find one in its moves. The same
// seed, moves and thread count give the same result.
std::optional<OrbitCovering> SearchOrbitCovering(const PermutationGroup& group, int pick, int match, int tickets,
                                                 const OrbitSearchSettings& settings);

// The orbit-level problem as it is searched, for a solver outside: each block orbit's size and the t-set
// orbits it covers (indices into tOrbits).
struct OrbitCoverProblem {
  std::vector<SetOrbit> tOrbits;
  std::vector<SetOrbit> blockOrbits;
  std::vector<std::vector<std::int32_t>> covers;
};
OrbitCoverProblem OrbitCoverOf(const PermutationGroup& group, int pick, int match);

// The system made of the orbits of the base blocks and the free blocks (each block once), tickets sorted.
Wheel ExpandOrbits(const PermutationGroup& group, int pick, const std::vector<PointSet>& baseBlocks,
                   const std::vector<PointSet>& freeBlocks = {});

// Whether some sum of the orbit sizes (each orbit at most once) plus up to `freeBlocks` comes to `tickets`;
// a quick filter before a search.
bool SizesCanSumTo(const std::vector<SetOrbit>& blockOrbits, int tickets, int freeBlocks);

}  // namespace systems::wheel
