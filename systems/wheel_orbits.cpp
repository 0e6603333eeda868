// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/wheel_orbits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <limits>
#include <mutex>
#include <numeric>
#include <set>
#include <span>
#include <thread>
#include <unordered_set>

#include "systems/wheel_generator.h"
#include "systems/wheel_ranks.h"

namespace systems::wheel {

namespace {

// Looks for coverings made of whole orbits of a permutation group, so that a search picks among a
// few orbits instead of many single tickets. BuildInstance splits the t-sets and the k-sets into
// orbits and tabulates which block orbit covers which t-orbit. Each OrbitSearch then swaps block
// orbits within a ticket budget, optionally leaving a small remainder to free blocks.
// SearchOrbitCovering runs one search per thread on the same read-only instance, takes the result
// of the lowest-numbered successful thread and expands it into tickets. CyclicGroup and
// GroupFamilies supply groups to try.
constexpr int kMostPoints = 32;
constexpr int kWidest = 8;
constexpr std::uint64_t kMovesBetweenStopChecks = 1024;
// GroupOrder stops multiplying out elements once it has this many.
constexpr std::uint64_t kMostGroupOrder = 2'000'000;
// With point swaps on, about one step in this many uses the wide neighbourhood instead.
constexpr int kWideEvery = 16;

std::uint64_t Binomial(int n, int r) { return n > kMostPoints ? 0 : Choose(n, r); }

std::uint32_t Rank(PointSet set) { return ColexRank(set); }

// The next set of the same size in colex order (Gosper's step); past the last one it leaves `limit`.
std::uint64_t NextOfSameSize(std::uint64_t set) {
  // From 0110 the lowest bit is 0010, the ripple is 1000 and the result 1001. The set must not be
  // empty, since its lowest bit is the divisor; ForEachSubset handles size 0 on its own for that
  // reason.
  const std::uint64_t lowest = set & (~set + 1);
  const std::uint64_t ripple = set + lowest;
  return ripple | (((set ^ ripple) >> 2) / lowest);
}

// Calls `visit` with each r-subset of 0..points-1 in colex order.
template <typename Visit>
void ForEachSubset(int points, int r, Visit visit) {
  if (r < 0 || r > points) return;
  if (r == 0) {
    visit(PointSet{0});
    return;
  }
  // Kept in 64 bits so that the end mark for 32 points, bit 32, still fits.
  const std::uint64_t end = std::uint64_t{1} << points;
  for (std::uint64_t set = (std::uint64_t{1} << r) - 1; set < end; set = NextOfSameSize(set)) {
    visit(static_cast<PointSet>(set));
  }
}

// Each r-subset of `set`.
std::vector<PointSet> SubsetsOf(PointSet set, int r) {
  std::vector<int> points;
  for (PointSet s = set; s; s &= s - 1) points.push_back(std::countr_zero(s));
  std::vector<PointSet> subsets;
  // The walk runs over indices into `points`, which are then mapped back: for the set {1, 4, 6},
  // the local subset {0, 2} becomes {1, 6}.
  ForEachSubset(static_cast<int>(points.size()), r, [&](PointSet local) {
    PointSet subset = 0;
    for (PointSet s = local; s; s &= s - 1)
      subset |= PointSet{1} << points[static_cast<std::size_t>(std::countr_zero(s))];
    subsets.push_back(subset);
  });
  return subsets;
}

// The orbits of the r-subsets, and the orbit each subset (by rank) lies in.
struct OrbitPartition {
  std::vector<SetOrbit> orbits;
  std::vector<std::int32_t> orbitOfRank;
};

// Grows each orbit breadth first from the first set not yet marked. Applying the generators alone
// is enough, because in a finite group an inverse is a power of the element itself.
OrbitPartition PartitionSets(const PermutationGroup& group, int r) {
  OrbitPartition partition;
  partition.orbitOfRank.assign(Binomial(group.points, r), -1);
  std::vector<PointSet> queue;
  ForEachSubset(group.points, r, [&](PointSet set) {
    if (partition.orbitOfRank[Rank(set)] >= 0) return;
    const auto id = static_cast<std::int32_t>(partition.orbits.size());
    queue.assign(1, set);
    // Marked before the queue is worked through, so that a generator mapping back to the start
    // does not queue it twice.
    partition.orbitOfRank[Rank(set)] = id;
    for (std::size_t at = 0; at < queue.size(); ++at) {
      for (const Permutation& g : group.generators) {
        const PointSet image = Image(g, queue[at]);
        std::int32_t& mark = partition.orbitOfRank[Rank(image)];
        if (mark < 0) {
          mark = id;
          queue.push_back(image);
        }
      }
    }
    // The representative is the first set of its orbit in colex order, and the queue now holds
    // each member once, so its length is the orbit's size.
    partition.orbits.push_back({set, static_cast<int>(queue.size())});
  });
  return partition;
}

// Bits count from 0 and ticket positions from 1. Taking the lowest bit first gives the positions
// in increasing order.
Ticket TicketOf(PointSet block) {
  Ticket ticket;
  for (PointSet s = block; s; s &= s - 1) ticket.push_back(std::countr_zero(s) + 1);
  return ticket;
}

// The orbit-level instance: block orbits as weighted sets of t-set orbits.
struct CoverInstance {
  int pick = 0, match = 0, points = 0;
  OrbitPartition tSets;
  std::vector<SetOrbit> blocks;
  std::vector<std::int32_t> blockOfRank;  // the orbit of each k-set
  // Points to the caller's group, which must outlive the instance; Members uses it to expand
  // orbits during the search.
  const PermutationGroup* group = nullptr;
  std::vector<std::uint32_t> coversStart;  // block b covers coversList[coversStart[b] .. coversStart[b + 1])
  std::vector<std::int32_t> coversList;
  std::vector<std::uint32_t> coveredStart;  // t-orbit o is covered by the blocks coveredList[...]
  std::vector<std::int32_t> coveredList;
};

// Builds the orbit tables and the cover relation in both directions, each as one flat list with
// start offsets.
CoverInstance BuildInstance(const PermutationGroup& group, int pick, int match) {
  CoverInstance instance;
  instance.pick = pick;
  instance.match = match;
  instance.points = group.points;
  instance.tSets = PartitionSets(group, match);
  instance.group = &group;
  {
    OrbitPartition blocks = PartitionSets(group, pick);
    instance.blocks = std::move(blocks.orbits);
    instance.blockOfRank = std::move(blocks.orbitOfRank);
  }
  std::vector<std::int32_t> covers;
  instance.coversStart.push_back(0);
  std::vector<std::uint32_t> coveredCount(instance.tSets.orbits.size(), 0);
  for (const SetOrbit& block : instance.blocks) {
    covers.clear();
    // One representative speaks for its whole orbit: if g(B) contains T, then B contains the image
    // of T under the inverse of g, which lies in the same t-orbit.
    for (PointSet subset : SubsetsOf(block.representative, match)) {
      covers.push_back(instance.tSets.orbitOfRank[Rank(subset)]);
    }
    std::sort(covers.begin(), covers.end());
    // Several subsets of one block can lie in the same t-orbit. Keeping each orbit once makes the
    // search's counts mean chosen block orbits, not subsets.
    covers.erase(std::unique(covers.begin(), covers.end()), covers.end());
    for (std::int32_t o : covers) ++coveredCount[static_cast<std::size_t>(o)];
    instance.coversList.insert(instance.coversList.end(), covers.begin(), covers.end());
    instance.coversStart.push_back(static_cast<std::uint32_t>(instance.coversList.size()));
  }
  // Turns the cover lists round by counting. If block 0 covers {0, 1} and block 1 covers {1}, the
  // counts are 1 and 2, the starts 0, 1, 3 and the list 0, 0, 1.
  instance.coveredStart.assign(instance.tSets.orbits.size() + 1, 0);
  for (std::size_t o = 0; o < coveredCount.size(); ++o)
    instance.coveredStart[o + 1] = instance.coveredStart[o] + coveredCount[o];
  instance.coveredList.assign(instance.coveredStart.back(), 0);
  // A moving write position for each t-orbit; coveredStart itself has to stay unchanged as the
  // offsets.
  std::vector<std::uint32_t> fill(instance.coveredStart.begin(), instance.coveredStart.end() - 1);
  for (std::size_t b = 0; b < instance.blocks.size(); ++b) {
    for (std::uint32_t i = instance.coversStart[b]; i < instance.coversStart[b + 1]; ++i) {
      instance.coveredList[fill[static_cast<std::size_t>(instance.coversList[i])]++] = static_cast<std::int32_t>(b);
    }
  }
  return instance;
}

// Finds a few blocks covering the given t-sets: greedy, each step the block through the first uncovered
// t-set that covers the most of the rest, the ties broken at random; a few tries.
std::optional<std::vector<PointSet>> CompleteWithFreeBlocks(const std::vector<PointSet>& uncovered, int points,
                                                            int pick, int match, int blocks, Random& random) {
  // Nothing left to cover is a success with no blocks, unlike the empty optional returned when all
  // tries fail.
  if (uncovered.empty()) return std::vector<PointSet>{};
  std::unordered_set<PointSet> wanted(uncovered.begin(), uncovered.end());
  constexpr int kTries = 4;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::unordered_set<PointSet> left = wanted;
    std::vector<PointSet> chosen;
    while (!left.empty() && static_cast<int>(chosen.size()) < blocks) {
      // The least t-set left: a fixed choice keeps a try cheap; the ties give the variety.
      const PointSet first = *std::min_element(left.begin(), left.end());
      // The 32-point case is separate because shifting a 32-bit value by its full width is
      // undefined.
      const PointSet others = ~first & ((points == 32 ? ~PointSet{0} : (PointSet{1} << points) - 1));
      std::vector<int> rest;
      for (PointSet s = others; s; s &= s - 1) rest.push_back(std::countr_zero(s));
      PointSet best = 0;
      int bestGain = -1, ties = 0;
      // Tries each way to fill `first` up to a whole block. For 22 points, pick 6 and match 3 that
      // is C(19, 3) = 969 blocks, each scored on its 20 triples.
      ForEachSubset(static_cast<int>(rest.size()), pick - match, [&](PointSet local) {
        PointSet block = first;
        for (PointSet s = local; s; s &= s - 1)
          block |= PointSet{1} << rest[static_cast<std::size_t>(std::countr_zero(s))];
        int gain = 0;
        for (PointSet subset : SubsetsOf(block, match)) gain += static_cast<int>(left.count(subset));
        // The n-th block with an equal gain replaces the held one with chance 1/n, which makes the
        // choice even among all ties without storing them.
        if (gain > bestGain) {
          bestGain = gain;
          best = block;
          ties = 1;
        } else if (gain == bestGain && random.Below(++ties) == 0) {
          best = block;
        }
      });
      chosen.push_back(best);
      // The chosen block contains `first`, so at least one t-set goes in each round.
      for (PointSet subset : SubsetsOf(best, match)) left.erase(subset);
    }
    if (left.empty()) return chosen;
  }
  return std::nullopt;
}

// One local search at the orbit level. Chosen orbits never weigh more than the budget; each move takes an
// orbit covering a random uncovered t-orbit in, in place of a chosen one if it must, the best such swap by
// the weights of the t-orbits it covers and uncovers; weights of t-orbits that stay uncovered grow.
class OrbitSearch {
 public:
  // Starts with nothing covered and fills the budget greedily. The instance is held by reference
  // and must outlive the search.
  OrbitSearch(const CoverInstance& instance, int budget, int freeBlocks, bool pointSwaps, std::uint64_t seed)
      : in_(instance),
        budget_(budget),
        freeBlocks_(freeBlocks),
        pointSwaps_(pointSwaps),
        random_(seed),
        members_(instance.blocks.size()),
        tOrbits_(instance.tSets.orbits.size()),
        chosenFlag_(instance.blocks.size(), 0),
        tabuIn_(instance.blocks.size(), 0),
        tabuOut_(instance.blocks.size(), 0),
        count_(tOrbits_, 0),
        base_(tOrbits_, 1),
        weight_(tOrbits_, 1),
        place_(tOrbits_, -1),
        mark_(tOrbits_, 0) {
    // With free blocks the number of single t-sets left decides whether they can finish the job,
    // so a t-orbit weighs as much as its size. Without them each t-orbit starts at weight 1.
    if (freeBlocks_ > 0) {
      for (std::size_t o = 0; o < tOrbits_; ++o) base_[o] = static_cast<std::uint64_t>(in_.tSets.orbits[o].size);
      weight_ = base_;
    }
    // Must come before GreedyStart: Cover takes a t-orbit out of uncovered_ through its entry in
    // place_, so all of them have to be listed first.
    for (std::size_t o = 0; o < tOrbits_; ++o) Uncover(static_cast<std::int32_t>(o));
    GreedyStart();
  }

  std::optional<std::pair<std::vector<std::int32_t>, std::vector<PointSet>>> Run(std::uint64_t moves,
                                                                                 const std::atomic<bool>* stop) {
    // Success is tested before a step is made, so a greedy start that already covers everything
    // returns at once, and Step can rely on an uncovered t-orbit to aim at.
    for (std::uint64_t move = 1; move <= moves; ++move) {
      if (uncovered_.empty()) return std::pair{chosen_, std::vector<PointSet>{}};
      if (freeBlocks_ > 0) {
        if (auto free = TryCompletion()) return std::pair{chosen_, *free};
      }
      if (stop != nullptr && move % kMovesBetweenStopChecks == 0 && stop->load(std::memory_order_relaxed)) break;
      Step(move);
      if (uncoveredSets_ < least_) {
        least_ = uncoveredSets_;
        if (keepNearest_) nearest_ = chosen_;
      }
    }
    return std::nullopt;
  }

  // Counted in single t-sets, not orbits, and taken after steps only: it stays at the largest
  // value until the first step has been made.
  std::uint64_t LeastUncovered() const { return least_; }
  // The chosen orbits when the fewest t-sets were uncovered (kept only when asked for: a copy each time).
  void KeepNearest() { keepNearest_ = true; }
  const std::vector<std::int32_t>& Nearest() const { return nearest_; }

 private:
  using Score = long long;

  // The weight of a block orbit is the number of tickets it adds, which is what the budget limits.
  std::uint64_t Weight(std::int32_t block) const {
    return static_cast<std::uint64_t>(in_.blocks[static_cast<std::size_t>(block)].size);
  }

  std::span<const std::int32_t> Covers(std::int32_t block) const {
    const auto b = static_cast<std::size_t>(block);
    return {in_.coversList.data() + in_.coversStart[b], in_.coversStart[b + 1] - in_.coversStart[b]};
  }
  std::span<const std::int32_t> CoveredBy(std::int32_t o) const {
    const auto i = static_cast<std::size_t>(o);
    return {in_.coveredList.data() + in_.coveredStart[i], in_.coveredStart[i + 1] - in_.coveredStart[i]};
  }

  // Appends the t-orbit and notes where it stands, so that Cover can take it out without a search.
  void Uncover(std::int32_t o) {
    place_[static_cast<std::size_t>(o)] = static_cast<std::int32_t>(uncovered_.size());
    uncovered_.push_back(o);
    uncoveredSets_ += static_cast<std::uint64_t>(in_.tSets.orbits[static_cast<std::size_t>(o)].size);
  }
  // Fills the gap with the last entry: covering 4 in [4, 7, 9] leaves [9, 7]. The -1 is written
  // last because the t-orbit may itself be that last entry, and its place would otherwise be set
  // again.
  void Cover(std::int32_t o) {
    const auto at = static_cast<std::size_t>(place_[static_cast<std::size_t>(o)]);
    uncovered_[at] = uncovered_.back();
    place_[static_cast<std::size_t>(uncovered_[at])] = static_cast<std::int32_t>(at);
    uncovered_.pop_back();
    place_[static_cast<std::size_t>(o)] = -1;
    uncoveredSets_ -= static_cast<std::uint64_t>(in_.tSets.orbits[static_cast<std::size_t>(o)].size);
  }

  // A t-orbit leaves the uncovered list only when its count goes from 0 to 1; further covers just
  // raise the count. The caller checks the budget.
  void Add(std::int32_t block) {
    chosenFlag_[static_cast<std::size_t>(block)] = 1;
    chosen_.push_back(block);
    total_ += Weight(block);
    for (std::int32_t o : Covers(block)) {
      if (count_[static_cast<std::size_t>(o)]++ == 0) Cover(o);
    }
  }
  // The block must be chosen. Erasing shifts the later entries of chosen_, so indices into it, and
  // the loss_ and critical_ lists that run parallel to it, no longer match afterwards.
  void Remove(std::int32_t block) {
    chosenFlag_[static_cast<std::size_t>(block)] = 0;
    chosen_.erase(std::find(chosen_.begin(), chosen_.end(), block));
    total_ -= Weight(block);
    for (std::int32_t o : Covers(block)) {
      if (--count_[static_cast<std::size_t>(o)] == 0) Uncover(o);
    }
  }

  // Weighs only what is uncovered now; t-orbits that are already covered add nothing.
  std::uint64_t Gain(std::int32_t block) const {
    std::uint64_t gain = 0;
    for (std::int32_t o : Covers(block)) {
      if (count_[static_cast<std::size_t>(o)] == 0) gain += weight_[static_cast<std::size_t>(o)];
    }
    return gain;
  }

  // Best gain per ticket first, until no orbit fits the budget or all is covered.
  void GreedyStart() {
    while (!uncovered_.empty()) {
      std::int32_t best = -1;
      double bestRatio = 0;
      int ties = 0;
      for (std::size_t b = 0; b < in_.blocks.size(); ++b) {
        const auto block = static_cast<std::int32_t>(b);
        if (chosenFlag_[b] || total_ + Weight(block) > static_cast<std::uint64_t>(budget_)) continue;
        // Judging by gain per ticket lets a small orbit win: 12 for 4 tickets (3 each) beats 20
        // for 10 (2 each). As bestRatio starts at 0, an orbit that gains nothing is not taken.
        const double ratio = static_cast<double>(Gain(block)) / static_cast<double>(Weight(block));
        if (ratio > bestRatio) {
          bestRatio = ratio;
          best = block;
          ties = 1;
        } else if (ratio == bestRatio && best >= 0 && random_.Below(++ties) == 0) {
          best = block;
        }
      }
      if (best < 0) break;
      Add(best);
    }
  }

  // Aims at one random uncovered t-orbit, scores the swaps that would cover it and hands the best
  // to Finish. Needs at least one uncovered t-orbit.
  void Step(std::uint64_t move) {
    const std::int32_t target =
        uncovered_[static_cast<std::size_t>(random_.Below(static_cast<int>(uncovered_.size())))];
    // What each chosen orbit alone holds: lost if it goes.
    loss_.assign(chosen_.size(), 0);
    critical_.assign(chosen_.size(), {});
    for (std::size_t a = 0; a < chosen_.size(); ++a) {
      for (std::int32_t o : Covers(chosen_[a])) {
        // A count of 1 means this chosen orbit is the only one covering the t-orbit, so removing
        // it would uncover it. Both neighbourhoods use these sums instead of recomputing them for
        // each swap.
        if (count_[static_cast<std::size_t>(o)] == 1) {
          loss_[a] += weight_[static_cast<std::size_t>(o)];
          critical_[a].push_back(o);
        }
      }
    }
    Score bestScore = std::numeric_limits<Score>::min();
    std::int32_t bestIn = -1;
    int bestOut = -1;  // index into chosen_, -1 for none
    int ties = 0;
    // Keeps the best swap offered so far and chooses evenly at random among equal ones.
    auto consider = [&](Score score, std::int32_t in, int out) {
      if (score > bestScore) {
        bestScore = score;
        bestIn = in;
        bestOut = out;
        ties = 1;
      } else if (score == bestScore && random_.Below(++ties) == 0) {
        bestIn = in;
        bestOut = out;
      }
    };
    // Now and then the wide neighbourhood, to leave a spot the point swaps circle in.
    if (pointSwaps_ && random_.Below(kWideEvery) != 0) {
      PointSwaps(target, move, consider);
    } else {
      AnySwaps(target, move, consider);
    }
    Finish(move, bestScore, bestIn, bestOut);
  }

  // Every orbit through the target in place of any chosen one: the widest neighbourhood.
  template <typename Consider>
  void AnySwaps(std::int32_t target, std::uint64_t move, Consider& consider) {
    // A chosen orbit cannot cover the target, since the target is uncovered, so each orbit in this
    // list is a true newcomer.
    for (std::int32_t in : CoveredBy(target)) {
      if (chosenFlag_[static_cast<std::size_t>(in)] || tabuIn_[static_cast<std::size_t>(in)] > move) continue;
      // A new stamp makes all older marks stale at once, so mark_ need not be cleared for each
      // candidate.
      ++stamp_;
      std::uint64_t gain = 0;
      for (std::int32_t o : Covers(in)) {
        mark_[static_cast<std::size_t>(o)] = stamp_;
        if (count_[static_cast<std::size_t>(o)] == 0) gain += weight_[static_cast<std::size_t>(o)];
      }
      const std::uint64_t weight = Weight(in);
      // When the newcomer fits beside the present choice, it can also come in with nothing going
      // out.
      if (total_ + weight <= static_cast<std::uint64_t>(budget_)) consider(static_cast<Score>(gain), in, -1);
      for (std::size_t a = 0; a < chosen_.size(); ++a) {
        const std::int32_t out = chosen_[a];
        if (tabuOut_[static_cast<std::size_t>(out)] > move ||
            total_ - Weight(out) + weight > static_cast<std::uint64_t>(budget_))
          continue;
        // What the outgoing orbit alone held but the incoming one covers too is not lost. With
        // gain 5, loss 4 and kept 3 the score is 5 - 4 + 3 = 4.
        std::uint64_t kept = 0;
        for (std::int32_t o : critical_[a]) {
          if (mark_[static_cast<std::size_t>(o)] == stamp_) kept += weight_[static_cast<std::size_t>(o)];
        }
        consider(static_cast<Score>(gain) - static_cast<Score>(loss_[a]) + static_cast<Score>(kept), in,
                 static_cast<int>(a));
      }
    }
  }

  // A member of a chosen orbit one point short of the target's representative takes the missing point for
  // one of its others: the orbit of that block in place of the chosen one (the point-level move, lifted).
  template <typename Consider>
  void PointSwaps(std::int32_t target, std::uint64_t move, Consider& consider) {
    // One representative is enough, because all members of each chosen orbit are tried against it;
    // other pairs are images of these under the group.
    const PointSet wanted = in_.tSets.orbits[static_cast<std::size_t>(target)].representative;
    for (std::size_t a = 0; a < chosen_.size(); ++a) {
      const std::int32_t out = chosen_[a];
      if (tabuOut_[static_cast<std::size_t>(out)] > move) continue;
      for (PointSet member : Members(out)) {
        // Only a member that shares all but one of the wanted points can reach the target by a
        // single swap, so `missing` is always one point.
        if (std::popcount(member & wanted) != in_.match - 1) continue;
        const PointSet missing = wanted & ~member;
        for (PointSet others = member & ~wanted; others; others &= others - 1) {
          // Drops the lowest remaining spare point and adds the missing one. With member {0, 1, 2,
          // 3} and target {0, 1, 5} the blocks are {0, 1, 3, 5} and then {0, 1, 2, 5}.
          const PointSet block = (member & ~(others & (~others + 1))) | missing;
          // The new block stands for its whole orbit, whose size can differ from the outgoing
          // one's, hence the budget test below.
          const std::int32_t in = in_.blockOfRank[Rank(block)];
          if (chosenFlag_[static_cast<std::size_t>(in)] || tabuIn_[static_cast<std::size_t>(in)] > move) continue;
          if (total_ - Weight(out) + Weight(in) > static_cast<std::uint64_t>(budget_)) continue;
          ++stamp_;
          std::uint64_t gain = 0;
          for (std::int32_t o : Covers(in)) {
            mark_[static_cast<std::size_t>(o)] = stamp_;
            if (count_[static_cast<std::size_t>(o)] == 0) gain += weight_[static_cast<std::size_t>(o)];
          }
          std::uint64_t kept = 0;
          for (std::int32_t o : critical_[a]) {
            if (mark_[static_cast<std::size_t>(o)] == stamp_) kept += weight_[static_cast<std::size_t>(o)];
          }
          consider(static_cast<Score>(gain) - static_cast<Score>(loss_[a]) + static_cast<Score>(kept), in,
                   static_cast<int>(a));
        }
      }
    }
    // Room left in the budget: any orbit through the target may come in as well.
    for (std::int32_t in : CoveredBy(target)) {
      if (chosenFlag_[static_cast<std::size_t>(in)] || tabuIn_[static_cast<std::size_t>(in)] > move) continue;
      if (total_ + Weight(in) > static_cast<std::uint64_t>(budget_)) continue;
      consider(static_cast<Score>(Gain(in)), in, -1);
    }
  }

  // Expands an orbit on first use and keeps it. An empty list can serve as "not yet expanded"
  // because an orbit has at least one member.
  const std::vector<PointSet>& Members(std::int32_t block) {
    auto& members = members_[static_cast<std::size_t>(block)];
    if (members.empty()) members = OrbitOf(*in_.group, in_.blocks[static_cast<std::size_t>(block)].representative);
    return members;
  }

  // Carries out the swap found by Step. It relies on chosen_ being unchanged since loss_ was
  // computed, as the indices must still agree.
  void Finish(std::uint64_t move, long long bestScore, std::int32_t bestIn, int bestOut) {
    if (bestIn < 0) {
      // Nothing fits: let the weakest chosen orbit go, to make room.
      if (chosen_.empty()) return;
      std::size_t weakest = 0;
      for (std::size_t a = 1; a < chosen_.size(); ++a) {
        if (loss_[a] < loss_[weakest]) weakest = a;
      }
      const std::int32_t out = chosen_[weakest];
      Remove(out);
      // An orbit is barred while its entry is above the move number, so this one stays out for
      // exactly the next move and cannot return straight away.
      tabuIn_[static_cast<std::size_t>(out)] = move + 2;
      return;
    }
    if (bestOut >= 0) {
      // Read before Remove, which shifts the entries that bestOut indexes.
      const std::int32_t out = chosen_[static_cast<std::size_t>(bestOut)];
      Remove(out);
      // The random part is the number of following moves on which the orbit may not return: 0, 1
      // or 2. The newcomer below is likewise held in for 0 or 1 moves.
      tabuIn_[static_cast<std::size_t>(out)] = move + 1 + static_cast<std::uint64_t>(random_.Below(3));
    }
    Add(bestIn);
    tabuOut_[static_cast<std::size_t>(bestIn)] = move + 1 + static_cast<std::uint64_t>(random_.Below(2));
    // No swap improved the weighted cover, so what is still uncovered gets heavier until covering
    // it pays. A t-orbit of base 1 left uncovered through three such moves weighs 4.
    if (bestScore <= 0) {
      for (std::int32_t o : uncovered_) weight_[static_cast<std::size_t>(o)] += base_[static_cast<std::size_t>(o)];
    }
  }

  // With few t-sets left, a few free blocks may take them.
  std::optional<std::vector<PointSet>> TryCompletion() {
    // A block holds C(pick, match) t-sets, so 2 free blocks of 6 with match 3 reach at most 2 * 20
    // = 40. With more left over, a try would be hopeless.
    const std::uint64_t reach = static_cast<std::uint64_t>(freeBlocks_) * Binomial(in_.pick, in_.match);
    if (uncoveredSets_ > reach) return std::nullopt;
    // Sorted so that the same selection reached in another order gives the same hash and is not
    // tried again; completion is costly next to a step.
    std::vector<std::int32_t> key = chosen_;
    std::sort(key.begin(), key.end());
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::int32_t b : key) hash = (hash ^ static_cast<std::uint64_t>(b)) * 1099511628211ULL;
    if (!tried_.insert(hash).second) return std::nullopt;
    return CompleteWithFreeBlocks(UncoveredSets(), in_.points, in_.pick, in_.match, freeBlocks_, random_);
  }

  // Goes through the single t-sets, since free blocks are not bound to orbits and must cover each
  // of them separately.
  std::vector<PointSet> UncoveredSets() const {
    std::vector<PointSet> sets;
    ForEachSubset(in_.points, in_.match, [&](PointSet set) {
      if (count_[static_cast<std::size_t>(in_.tSets.orbitOfRank[Rank(set)])] == 0) sets.push_back(set);
    });
    return sets;
  }

  const CoverInstance& in_;
  int budget_;
  int freeBlocks_;
  bool pointSwaps_;
  Random random_;
  std::vector<std::vector<PointSet>> members_;  // of each chosen orbit, filled when first chosen
  // Has to be declared before the vectors below, because their initialisers use it and members are
  // initialised in declaration order.
  std::size_t tOrbits_;
  std::vector<char> chosenFlag_;
  // By block orbit: the first move on which it may come in, or go out, again.
  std::vector<std::uint64_t> tabuIn_, tabuOut_;
  // By t-orbit: how many chosen orbits cover it. It is in uncovered_ exactly when this is 0.
  std::vector<std::uint32_t> count_;
  std::vector<std::uint64_t> base_, weight_;
  // By t-orbit: its index in uncovered_, or -1 when it is covered.
  std::vector<std::int32_t> place_;
  std::vector<std::uint32_t> mark_;
  std::uint32_t stamp_ = 0;
  std::vector<std::int32_t> chosen_;
  std::vector<std::int32_t> uncovered_;
  std::uint64_t uncoveredSets_ = 0;
  std::uint64_t least_ = std::numeric_limits<std::uint64_t>::max();
  bool keepNearest_ = false;
  std::vector<std::int32_t> nearest_;
  // Tickets in the chosen orbits together; each addition is checked so that this stays within
  // budget_.
  std::uint64_t total_ = 0;
  std::vector<std::uint64_t> loss_;
  std::vector<std::vector<std::int32_t>> critical_;
  std::unordered_set<std::uint64_t> tried_;
};

// Gives each thread its own repeatable seed. The multiplier is odd, so different thread numbers
// give different inputs to the generator.
std::uint64_t ThreadSeed(std::uint64_t seed, int thread) {
  Random random(seed ^ (static_cast<std::uint64_t>(thread) * 0x9e3779b97f4a7c15ULL));
  return random.Next();
}

}  // namespace

// A generator must be a permutation: as many entries as points, each in range and none twice. A
// group without generators passes and leaves each set in an orbit of its own.
bool ValidGroup(const PermutationGroup& group) {
  if (group.points < 1 || group.points > kMostPoints) return false;
  for (const Permutation& g : group.generators) {
    if (static_cast<int>(g.size()) != group.points) return false;
    std::vector<char> seen(g.size(), 0);
    for (int image : g) {
      if (image < 0 || image >= group.points || seen[static_cast<std::size_t>(image)]) return false;
      seen[static_cast<std::size_t>(image)] = 1;
    }
  }
  return true;
}

// Multiplies out the group from the identity, each new element by each generator. When the limit
// stops it, the number returned is only a lower bound.
std::uint64_t GroupOrder(const PermutationGroup& group) {
  Permutation identity(static_cast<std::size_t>(group.points));
  std::iota(identity.begin(), identity.end(), 0);
  std::set<Permutation> elements{identity};
  std::vector<Permutation> queue{identity};
  for (std::size_t at = 0; at < queue.size() && elements.size() < kMostGroupOrder; ++at) {
    for (const Permutation& g : group.generators) {
      Permutation product(queue[at].size());
      // Applies the queued element first and then the generator.
      for (std::size_t x = 0; x < product.size(); ++x) product[x] = g[static_cast<std::size_t>(queue[at][x])];
      if (elements.insert(product).second) queue.push_back(std::move(product));
    }
  }
  return elements.size();
}

PointSet Image(const Permutation& permutation, PointSet set) {
  PointSet image = 0;
  for (PointSet s = set; s; s &= s - 1)
    image |= PointSet{1} << permutation[static_cast<std::size_t>(std::countr_zero(s))];
  return image;
}

std::vector<SetOrbit> OrbitsOfSets(const PermutationGroup& group, int r) { return PartitionSets(group, r).orbits; }

// The members come back in increasing order, whichever of them was given.
std::vector<PointSet> OrbitOf(const PermutationGroup& group, PointSet set) {
  std::set<PointSet> seen{set};
  std::vector<PointSet> queue{set};
  for (std::size_t at = 0; at < queue.size(); ++at) {
    for (const Permutation& g : group.generators) {
      const PointSet image = Image(g, queue[at]);
      if (seen.insert(image).second) queue.push_back(image);
    }
  }
  return {seen.begin(), seen.end()};
}

// Copy c takes the points c * n to c * n + n - 1, and the fixed points follow after the last copy.
// The multiplier must share no factor with n, or scaling would not be a permutation.
PermutationGroup CyclicGroup(int n, int copies, int fixed, int multiplier, bool swapCopies) {
  PermutationGroup group;
  group.points = n * copies + fixed;
  Permutation shift(static_cast<std::size_t>(group.points)), scale(shift.size()), rotate(shift.size());
  for (int x = 0; x < group.points; ++x) {
    // All three start as the identity, which is what keeps the fixed points in place.
    shift[static_cast<std::size_t>(x)] = scale[static_cast<std::size_t>(x)] = rotate[static_cast<std::size_t>(x)] = x;
  }
  for (int c = 0; c < copies; ++c) {
    for (int x = 0; x < n; ++x) {
      shift[static_cast<std::size_t>(c * n + x)] = c * n + (x + 1) % n;
      // For n = 7 and multiplier 2, residue 3 goes to 6 and 5 goes to 3, the same way in each
      // copy.
      scale[static_cast<std::size_t>(c * n + x)] = c * n + (x * multiplier) % n;
      // Sends each copy to the next and the last to the first: with n = 7 and 3 copies, point 16
      // (copy 2, residue 2) goes to point 2.
      rotate[static_cast<std::size_t>(c * n + x)] = (c + 1) % copies * n + x;
    }
  }
  group.generators.push_back(shift);
  group.name = "Z" + std::to_string(n);
  if (multiplier > 1) {
    group.generators.push_back(scale);
    group.name += ":<" + std::to_string(multiplier) + ">";
  }
  group.name += " x" + std::to_string(copies);
  if (swapCopies && copies > 1) {
    group.generators.push_back(rotate);
    group.name += " rotated";
  }
  group.name += " +" + std::to_string(fixed);
  return group;
}

// Lists the cyclic families that fill exactly `numbers` points, the largest groups first.
std::vector<PermutationGroup> GroupFamilies(int numbers) {
  struct Entry {
    std::uint64_t order;
    PermutationGroup group;
  };
  std::vector<Entry> entries;
  for (int n = 2; n <= numbers; ++n) {
    // One multiplier per cyclic subgroup of the units mod n.
    std::vector<std::set<int>> subgroups;
    std::vector<int> multipliers{1};
    for (int m = 2; m < n; ++m) {
      if (std::gcd(m, n) != 1) continue;
      std::set<int> generated;
      // Collects the powers of m until one repeats. For n = 7, 2 gives {1, 2, 4}, 3 gives all six
      // units, 4 and 5 repeat these and are skipped, and 6 gives {1, 6}.
      for (int x = 1; generated.insert(x).second;) x = x * m % n;
      if (std::find(subgroups.begin(), subgroups.end(), generated) != subgroups.end()) continue;
      subgroups.push_back(generated);
      multipliers.push_back(m);
    }
    for (int copies = 1; copies * n <= numbers; ++copies) {
      const int fixed = numbers - copies * n;
      for (std::size_t i = 0; i < multipliers.size(); ++i) {
        // Multiplier 1 has no entry in `subgroups`, so the two lists are one apart.
        const std::uint64_t units = i == 0 ? 1 : subgroups[i - 1].size();
        for (int rotated = 0; rotated < (copies > 1 ? 2 : 1); ++rotated) {
          // Shifts, units and copy rotations multiply: n = 7 with multiplier 2 and 3 rotated
          // copies gives 7 * 3 * 3 = 63.
          const std::uint64_t order =
              static_cast<std::uint64_t>(n) * units * (rotated ? static_cast<std::uint64_t>(copies) : 1);
          entries.push_back({order, CyclicGroup(n, copies, fixed, multipliers[i], rotated == 1)});
        }
      }
    }
  }
  // The stable sort keeps groups of equal order in the order they were built, so the list is the
  // same on each run.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order > b.order; });
  std::vector<PermutationGroup> groups;
  for (Entry& e : entries) groups.push_back(std::move(e.group));
  return groups;
}

// Tells whether some choice of whole orbits, each used at most once, leaves no more than
// freeBlocks tickets to fill. Sizes 3, 3 and 4 reach 10 but not 9; with 2 free blocks 9 works, as
// 3 + 4 = 7.
bool SizesCanSumTo(const std::vector<SetOrbit>& blockOrbits, int tickets, int freeBlocks) {
  if (tickets < 0) return false;
  std::vector<int> available(static_cast<std::size_t>(tickets) + 1, 0);
  for (const SetOrbit& orbit : blockOrbits) {
    // Larger orbits can never fit, and their size would index past the end of the table.
    if (orbit.size <= tickets) ++available[static_cast<std::size_t>(orbit.size)];
  }
  std::vector<char> reachable(static_cast<std::size_t>(tickets) + 1, 0);
  reachable[0] = 1;
  for (int size = 1; size <= tickets; ++size) {
    const int uses = std::min(available[static_cast<std::size_t>(size)], tickets / size);
    for (int u = 0; u < uses; ++u) {
      bool changed = false;
      // Going down keeps one pass to one orbit: a sum reached in this pass is not built on again
      // until the next.
      for (int sum = tickets; sum >= size; --sum) {
        if (!reachable[static_cast<std::size_t>(sum)] && reachable[static_cast<std::size_t>(sum - size)]) {
          reachable[static_cast<std::size_t>(sum)] = 1;
          changed = true;
        }
      }
      // A pass that adds no sum means further orbits of this size cannot add one either.
      if (!changed) break;
    }
  }
  for (int sum = std::max(0, tickets - freeBlocks); sum <= tickets; ++sum) {
    if (reachable[static_cast<std::size_t>(sum)]) return true;
  }
  return false;
}

// Gives the orbit tables in a plain form. Arguments outside the supported range give an empty
// problem rather than an error.
OrbitCoverProblem OrbitCoverOf(const PermutationGroup& group, int pick, int match) {
  OrbitCoverProblem problem;
  if (!ValidGroup(group) || match < 1 || match > pick || pick > group.points || pick > kWidest) return problem;
  const CoverInstance instance = BuildInstance(group, pick, match);
  problem.tOrbits = instance.tSets.orbits;
  problem.blockOrbits = instance.blocks;
  for (std::size_t b = 0; b < instance.blocks.size(); ++b) {
    problem.covers.emplace_back(instance.coversList.begin() + instance.coversStart[b],
                                instance.coversList.begin() + instance.coversStart[b + 1]);
  }
  return problem;
}

Wheel ExpandOrbits(const PermutationGroup& group, int pick, const std::vector<PointSet>& baseBlocks,
                   const std::vector<PointSet>& freeBlocks) {
  // The set drops repeats, for instance a free block that also lies in a chosen orbit, so the
  // wheel can have fewer tickets than the parts add up to.
  std::set<PointSet> blocks(freeBlocks.begin(), freeBlocks.end());
  for (PointSet base : baseBlocks) {
    for (PointSet block : OrbitOf(group, base)) blocks.insert(block);
  }
  Wheel wheel;
  wheel.numbers = group.points;
  wheel.pick = pick;
  for (PointSet block : blocks) wheel.tickets.push_back(TicketOf(block));
  SortTickets(wheel);
  return wheel;
}

std::optional<OrbitCovering> SearchOrbitCovering(const PermutationGroup& group, int pick, int match, int tickets,
                                                 const OrbitSearchSettings& settings) {
  if (!ValidGroup(group) || match < 1 || match > pick || pick > group.points || pick > kWidest || tickets < 1) {
    return std::nullopt;
  }
  // Built once before a thread starts and const from then on, so the searches share it without a
  // lock.
  const CoverInstance instance = BuildInstance(group, pick, match);
  // Free blocks count towards the ticket total, so the orbits may use only what is left. A
  // negative setting counts as none.
  const int budget = tickets - std::max(settings.freeBlocks, 0);
  if (budget < 0) return std::nullopt;
  const int threads = std::max(settings.threads, 1);
  std::vector<std::optional<std::pair<std::vector<std::int32_t>, std::vector<PointSet>>>> results(
      static_cast<std::size_t>(threads));
  // One flag for each search, so that a success can stop some threads and let others run on.
  std::vector<std::atomic<bool>> stops(static_cast<std::size_t>(threads));
  std::mutex mutex;
  std::uint64_t nearestLeft = std::numeric_limits<std::uint64_t>::max();
  auto work = [&](int i) {
    OrbitSearch search(instance, budget, std::max(settings.freeBlocks, 0), settings.pointSwaps,
                       ThreadSeed(settings.seed, i));
    if (settings.nearest != nullptr) search.KeepNearest();
    // Another thread's stop, or the caller's: the searches check theirs only.
    auto found = search.Run(settings.moves, &stops[static_cast<std::size_t>(i)]);
    // Guards the shared best figures and the caller's output pointers; the search itself runs
    // outside the lock.
    std::lock_guard lock(mutex);
    if (settings.nearest != nullptr && !found && search.LeastUncovered() < nearestLeft) {
      nearestLeft = search.LeastUncovered();
      settings.nearest->clear();
      for (std::int32_t b : search.Nearest()) {
        settings.nearest->push_back(instance.blocks[static_cast<std::size_t>(b)].representative);
      }
    }
    if (settings.leastUncovered != nullptr) {
      *settings.leastUncovered = std::min(*settings.leastUncovered, found ? 0 : search.LeastUncovered());
    }
    if (found) {
      // The lowest thread that finds one wins: stop those above it only, so the result is the same
      // however the threads are timed.
      for (int j = i + 1; j < threads; ++j) stops[static_cast<std::size_t>(j)] = true;
    }
    results[static_cast<std::size_t>(i)] = std::move(found);
  };
  // Counts the searches still at work, so that the watcher ends when they do even if the caller
  // never asks to stop.
  std::atomic<int> running = threads;
  std::vector<std::thread> workers;
  for (int i = 1; i < threads; ++i) {
    workers.emplace_back([&, i] {
      work(i);
      --running;
    });
  }
  std::thread watcher;
  if (settings.stop != nullptr) {
    // Checks the caller's flag every 20 ms and passes a stop on to each search's own flag.
    watcher = std::thread([&] {
      while (running.load() > 0) {
        if (settings.stop->load()) {
          for (auto& stop : stops) stop = true;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  // The calling thread does the work of thread 0, so with one thread no worker is started.
  work(0);
  --running;
  // After these joins nothing else writes to the results, so they are read without the lock.
  for (std::thread& worker : workers) worker.join();
  if (watcher.joinable()) watcher.join();
  // Going up from thread 0 picks the lowest successful one, in line with the stopping rule in
  // `work`.
  for (auto& result : results) {
    if (!result) continue;
    OrbitCovering covering;
    for (std::int32_t b : result->first)
      covering.baseBlocks.push_back(instance.blocks[static_cast<std::size_t>(b)].representative);
    std::sort(covering.baseBlocks.begin(), covering.baseBlocks.end());
    covering.freeBlocks = result->second;
    covering.wheel = ExpandOrbits(group, pick, covering.baseBlocks, covering.freeBlocks);
    return covering;
  }
  return std::nullopt;
}

}  // namespace systems::wheel
