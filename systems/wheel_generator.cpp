// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/wheel_generator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "systems/wheel_anneal.h"
#include "systems/wheel_ranks.h"

namespace systems::wheel {

namespace {

using Mask = std::uint64_t;

// Builds wheels in which every drawn p-subset meets some ticket in at least t points. Tickets are
// handled as 64-bit masks, which is why 64 points is the limit, and each p-subset is known by its
// colex rank, which indexes flat tables. CoverSearch keeps a fixed number of blocks and swaps
// single points until its list of unserved subsets is empty, by annealing or by weighted search
// with a tabu rule. SearchAtCount runs it once at a given count, while LowerTicketCount starts
// from the greedy covering and takes away one block after each success. The generator is seeded,
// so equal inputs repeat the same run unless a stop request cuts it short.
constexpr int kMaxPoints = 64;
// Bounds the memory of a search, since CoverSearch holds several tables with one entry per
// p-subset.
constexpr std::uint64_t kMaxSubsets = 10'000'000;
constexpr int kTabuTenure = 4;
constexpr std::uint64_t kMostGreedyCandidates = 200'000;
constexpr int kGreedySample = 5'000;
constexpr std::uint64_t kMovesBetweenStopChecks = 4096;

bool Stopped(const SearchSettings& settings, std::uint64_t move) {
  // The flag is read at move 0 and then every 4096 moves, so a request made beforehand ends the
  // run before its first move, and a later one may take up to 4096 moves to be seen.
  return settings.stop != nullptr && move % kMovesBetweenStopChecks == 0 &&
         settings.stop->load(std::memory_order_relaxed);
}

std::uint32_t Rank(Mask set) { return ColexRank(set); }

// Every r-subset of the given points, as masks.
std::vector<Mask> SubsetMasks(const std::vector<int>& points, int r) {
  std::vector<Mask> masks;
  const int n = static_cast<int>(points.size());
  // With r = 0 the loop below still runs once and yields the single empty mask. Callers rely on
  // that for subsets that lie wholly inside a block.
  if (r > n || r < 0) return masks;
  std::vector<int> index(r);
  for (int i = 0; i < r; ++i) index[i] = i;
  while (true) {
    Mask mask = 0;
    for (int i : index) mask |= Mask{1} << points[i];
    masks.push_back(mask);
    // Index i can rise no further than n - r + i, so this looks for the rightmost one below its
    // limit. With n = 4 and r = 2, after {0, 3} index 1 is at its limit 3, so index 0 moves to 1
    // and index 1 restarts at 2, giving {1, 2}.
    int i = r - 1;
    while (i >= 0 && index[i] == n - r + i) --i;
    if (i < 0) break;
    ++index[i];
    for (int j = i + 1; j < r; ++j) index[j] = index[j - 1] + 1;
  }
  return masks;
}

std::vector<int> Points(Mask mask) {
  std::vector<int> points;
  while (mask) {
    points.push_back(std::countr_zero(mask));
    mask &= mask - 1;
  }
  return points;
}

// Shifting a 64-bit value by 64 is undefined in C++, so a full set of 64 points needs its own
// case.
Mask AllPoints(int n) { return n >= 64 ? ~Mask{0} : (Mask{1} << n) - 1; }

Ticket TicketOf(Mask block) {
  Ticket ticket;
  for (int point : Points(block)) ticket.push_back(point + 1);
  return ticket;
}

Wheel WheelOf(const CoverTarget& target, const std::vector<Mask>& blocks) {
  Wheel wheel;
  wheel.pick = target.pick;
  wheel.numbers = target.numbers;
  for (Mask block : blocks) wheel.tickets.push_back(TicketOf(block));
  SortTickets(wheel);
  return wheel;
}

Mask RandomBlock(const CoverTarget& target, Random& random) {
  std::vector<int> pool = Points(AllPoints(target.numbers));
  Mask block = 0;
  for (int i = 0; i < target.pick; ++i) {
    // A partial Fisher-Yates shuffle: each draw comes from the part of the pool not yet used, so
    // the block gets exactly `pick` different points.
    const int j = i + random.Below(static_cast<int>(pool.size()) - i);
    std::swap(pool[i], pool[j]);
    block |= Mask{1} << pool[i];
  }
  return block;
}

// The p-subsets a block serves (meets in at least t points), by rank.
template <typename Visit>
void ForServedSubsets(const CoverTarget& target, Mask block, Visit visit) {
  // Splits each served subset into the part inside the block and the part outside. The split is
  // unique, so each rank is visited once, which the service counts depend on. For pick 6, 3 IF 4
  // and 10 numbers there are 20 * 4 subsets meeting the block in three points and 15 meeting it in
  // four, 95 in all.
  const std::vector<int> inside = Points(block);
  const std::vector<int> outside = Points(AllPoints(target.numbers) & ~block);
  for (int met = target.match; met <= std::min(target.pick, target.drawn); ++met) {
    const std::vector<Mask> heads = SubsetMasks(inside, met);
    const std::vector<Mask> tails = SubsetMasks(outside, target.drawn - met);
    for (Mask head : heads) {
      for (Mask tail : tails) visit(Rank(head | tail));
    }
  }
}

// The state of one search: the blocks, how many blocks serve each p-subset, and the unserved ones.
class CoverSearch {
 public:
  // The target must have passed Searchable, which keeps the tables bounded and the ranks within 32
  // bits. Every subset starts out unserved, and blocks are added afterwards.
  CoverSearch(const CoverTarget& target, Random& random) : target_(target), random_(random) {
    const std::uint64_t subsets = Choose(target.numbers, target.drawn);
    served_.assign(subsets, 0);
    slot_.assign(subsets, -1);
    for (std::uint32_t r = 0; r < subsets; ++r) MarkUnserved(r);
    // The ways to choose the t - 1 staying points of a changed subset, as indices into the pick -
    // 1 points that remain in a block during a swap. They are the same for every swap, so they are
    // built once.
    heads_ = SubsetMasksOfIndices(target.pick - 1, target.match - 1);
    tailSize_ = target.drawn - target.match;
  }

  void AddRandomBlock() { AddBlock(RandomBlock(target_, random_)); }

  void AddBlock(Mask block) {
    blocks_.push_back(block);
    ForServedSubsets(target_, block, [&](std::uint32_t r) { Serve(r); });
  }

  // Drops the block whose loss leaves the fewest subsets unserved.
  void DropWeakestBlock() {
    std::size_t weakest = 0;
    std::uint64_t fewest = ~std::uint64_t{0};
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      std::uint64_t alone = 0;
      // A subset served once is served by this block alone, so it would be lost with it. On a tie
      // the earliest block goes. At least one block must exist.
      ForServedSubsets(target_, blocks_[b], [&](std::uint32_t r) { alone += served_[r] == 1; });
      if (alone < fewest) {
        fewest = alone;
        weakest = b;
      }
    }
    ForServedSubsets(target_, blocks_[weakest], [&](std::uint32_t r) { Unserve(r); });
    // Moves the later blocks down by one index, so nothing indexed by block may be kept across
    // this call; RunWeighted builds its tabu table anew for that reason.
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(weakest));
  }

  std::size_t Unserved() const { return unserved_.size(); }
  const std::vector<Mask>& Blocks() const { return blocks_; }

  // Searches until every subset is served or the moves are spent; returns the moves used.
  std::uint64_t Run(const SearchSettings& settings) {
    return settings.strategy == Strategy::Annealing ? RunAnnealing(settings) : RunWeighted(settings);
  }

 private:
  static std::vector<std::vector<int>> SubsetMasksOfIndices(int n, int r) {
    std::vector<int> indices(n);
    for (int i = 0; i < n; ++i) indices[i] = i;
    std::vector<std::vector<int>> out;
    for (Mask mask : SubsetMasks(indices, r)) out.push_back(Points(mask));
    return out;
  }

  // Plain annealing: a random serving swap, taken when it does not raise the count of unserved subsets,
  // otherwise with the usual falling probability; the temperature sweeps down again and again.
  std::uint64_t RunAnnealing(const SearchSettings& settings) {
    // The factor per move that takes the temperature from start to end in movesPerCooling moves.
    // From 1 to 0.01 in 100 moves it is 0.01^(1/100), about 0.955. The lower bound of 1 avoids a
    // division by zero.
    const double cooling = std::pow(settings.endTemperature / settings.startTemperature,
                                    1.0 / static_cast<double>(std::max<std::uint64_t>(settings.movesPerCooling, 1)));
    double temperature = settings.startTemperature;
    std::uint64_t move = 0;
    for (; move < settings.moves && !unserved_.empty() && !Stopped(settings, move); ++move) {
      AnnealingStep(temperature);
      temperature *= cooling;
      if (temperature < settings.endTemperature) temperature = settings.startTemperature;
    }
    return move;
  }

  void AnnealingStep(double temperature) {
    const std::uint32_t aim = unserved_[random_.Below(static_cast<int>(unserved_.size()))];
    const Mask subset = Unrank(aim);
    // A block one match short of the subset can serve it by a single swap; failing that, any block.
    int chosen = -1;
    int seen = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      // Picks evenly among the fitting blocks in one pass: the n-th one found replaces the choice
      // with probability 1/n. `seen` grows only for blocks that pass the first test.
      if (std::popcount(blocks_[b] & subset) == target_.match - 1 && random_.Below(++seen) == 0) {
        chosen = static_cast<int>(b);
      }
    }
    // No block is one point short, so the swap below only brings a random block one point nearer
    // to the subset and does not yet serve it.
    if (chosen < 0) chosen = random_.Below(static_cast<int>(blocks_.size()));
    const Mask block = blocks_[chosen];
    const std::vector<int> leaving = Points(block & ~subset);
    const std::vector<int> coming = Points(subset & ~block);
    if (leaving.empty() || coming.empty()) return;
    const int out = leaving[random_.Below(static_cast<int>(leaving.size()))];
    const int in = coming[random_.Below(static_cast<int>(coming.size()))];

    CollectChanges(block, out, in);
    int delta = 0;
    // A lost subset counts only when this block was its sole server, a gained one only when
    // nothing served it. No subset is in both lists, so the two sums give the exact change in the
    // unserved count.
    for (std::uint32_t r : lost_) delta += served_[r] == 1;
    for (std::uint32_t r : gained_) delta -= served_[r] == 0;
    // A change that does not raise the count is always made. With delta 2 and temperature 0.5 the
    // chance is exp(-4), about 1.8 percent.
    if (delta > 0 && random_.Unit() >= std::exp(-static_cast<double>(delta) / temperature)) return;
    ApplyChanges(chosen, out, in);
  }

  // Weighted local search: for an unserved subset, every single swap that serves it is weighed by the
  // subsets it loses and gains, each counted by its weight; the best one not tabu is made, and the weight of
  // every subset still unserved grows, so that the search leaves the traps it falls into.
  std::uint64_t RunWeighted(const SearchSettings& settings) {
    weight_.assign(served_.size(), 1);
    // One entry per block and point: the move number from which that point may enter that block
    // again. Weights and tabu entries start afresh in each run.
    tabuUntil_.assign(blocks_.size() * kMaxPoints, 0);
    std::uint64_t move = 0;
    for (; move < settings.moves && !unserved_.empty() && !Stopped(settings, move); ++move) {
      WeightedStep(move);
      for (std::uint32_t r : unserved_) ++weight_[r];
    }
    return move;
  }

  void WeightedStep(std::uint64_t now) {
    const std::uint32_t aim = unserved_[random_.Below(static_cast<int>(unserved_.size()))];
    const Mask subset = Unrank(aim);
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    int bestBlock = -1, bestOut = -1, bestIn = -1, ties = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      const Mask block = blocks_[b];
      // The aim is unserved, so no block meets it in t points or more. Those with exactly t - 1
      // are the only ones a single swap can make serve it.
      if (std::popcount(block & subset) != target_.match - 1) continue;
      Mask leaving = block & ~subset;
      while (leaving) {
        const int out = std::countr_zero(leaving);
        leaving &= leaving - 1;
        Mask coming = subset & ~block;
        while (coming) {
          const int in = std::countr_zero(coming);
          coming &= coming - 1;
          if (tabuUntil_[b * kMaxPoints + in] > now) continue;
          CollectChanges(block, out, in);
          std::int64_t delta = 0;
          for (std::uint32_t r : lost_) if (served_[r] == 1) delta += weight_[r];
          for (std::uint32_t r : gained_) if (served_[r] == 0) delta -= weight_[r];
          if (delta < best) {
            best = delta;
            ties = 1;
            bestBlock = static_cast<int>(b), bestOut = out, bestIn = in;
          } else if (delta == best && random_.Below(++ties) == 0) {
            bestBlock = static_cast<int>(b), bestOut = out, bestIn = in;
          }
        }
      }
    }
    if (bestBlock < 0) {
      // Every serving swap is tabu or none exists: a random swap keeps the search moving.
      bestBlock = random_.Below(static_cast<int>(blocks_.size()));
      const std::vector<int> leaving = Points(blocks_[bestBlock] & ~subset);
      const std::vector<int> coming = Points(subset & ~blocks_[bestBlock]);
      if (leaving.empty() || coming.empty()) return;
      bestOut = leaving[random_.Below(static_cast<int>(leaving.size()))];
      bestIn = coming[random_.Below(static_cast<int>(coming.size()))];
    }
    // The lists still hold the last candidate tried, not the best one, so they must be gathered
    // again before the swap is applied.
    CollectChanges(blocks_[bestBlock], bestOut, bestIn);
    ApplyChanges(bestBlock, bestOut, bestIn);
    // Keeps the point that left from returning to this block at once. The entry is 4 to 7 moves
    // ahead and blocks while it is greater than the move number, so the next 3 to 6 moves are
    // barred; the random part helps to break cycles.
    tabuUntil_[bestBlock * kMaxPoints + bestOut] = now + kTabuTenure + static_cast<std::uint64_t>(random_.Below(kTabuTenure));
  }

  // The subsets whose service by this block changes when `out` leaves it and `in` comes: those meeting it
  // in exactly t points, one of them the moving point.
  void CollectChanges(Mask block, int out, int in) {
    lost_.clear();
    gained_.clear();
    const Mask outBit = Mask{1} << out;
    const Mask inBit = Mask{1} << in;
    // Holds the pick - 1 staying points, at most 6 because Searchable limits the pick to 7.
    std::array<int, 8> rest{};
    int restSize = 0;
    for (Mask left = block & ~outBit; left; left &= left - 1) rest[restSize++] = std::countr_zero(left);
    if (tailSize_ > 0) {
      // Tails leave out the whole block and also `in`. A tail with `in` would make a subset
      // holding both moving points, whose match the swap does not change.
      tails_ = SubsetMasks(Points(AllPoints(target_.numbers) & ~block & ~inBit), tailSize_);
    } else {
      tails_.assign(1, 0);
    }
    for (const std::vector<int>& head : heads_) {
      Mask headMask = 0;
      for (int i : head) headMask |= Mask{1} << rest[i];
      for (Mask tail : tails_) {
        lost_.push_back(Rank(headMask | tail | outBit));
        gained_.push_back(Rank(headMask | tail | inBit));
      }
    }
  }

  // Makes the swap whose changes CollectChanges gathered.
  void ApplyChanges(int b, int out, int in) {
    for (std::uint32_t r : lost_) Unserve(r);
    for (std::uint32_t r : gained_) Serve(r);
    blocks_[b] = (blocks_[b] & ~(Mask{1} << out)) | (Mask{1} << in);
  }

  Mask Unrank(std::uint32_t rank) const { return static_cast<Mask>(ColexUnrank(rank, target_.drawn)); }

  // When the first server arrives, the last unserved entry fills the gap, so removal takes
  // constant time. Removing 5 from {5, 9, 2} leaves {2, 9}. The slot of r is cleared last, which
  // also makes it right when r is itself the last entry.
  void Serve(std::uint32_t r) {
    if (served_[r]++ == 0) {
      const int last = static_cast<int>(unserved_.size()) - 1;
      const std::uint32_t moved = unserved_[last];
      unserved_[slot_[r]] = moved;
      slot_[moved] = slot_[r];
      unserved_.pop_back();
      slot_[r] = -1;
    }
  }

  // The count must be above zero on entry, as it is unsigned and would wrap. Callers pass only
  // subsets that a present block serves.
  void Unserve(std::uint32_t r) {
    if (--served_[r] == 0) MarkUnserved(r);
  }

  void MarkUnserved(std::uint32_t r) {
    slot_[r] = static_cast<std::int32_t>(unserved_.size());
    unserved_.push_back(r);
  }

  CoverTarget target_;
  // Borrowed from the caller, which must keep it alive as long as the search; drawing from it
  // elsewhere would change the run.
  Random& random_;
  std::vector<Mask> blocks_;
  // Blocks serving each subset, by rank; equal blocks are counted separately.
  std::vector<std::uint32_t> served_;
  // Where each subset stands in unserved_, or -1 when it is served. It is -1 exactly when the
  // count in served_ is above zero.
  std::vector<std::int32_t> slot_;
  std::vector<std::uint32_t> unserved_;
  std::vector<std::vector<int>> heads_;
  int tailSize_ = 0;
  // Scratch lists refilled by each CollectChanges call and kept as members so that their memory is
  // reused.
  std::vector<std::uint32_t> lost_;
  std::vector<std::uint32_t> gained_;
  std::vector<Mask> tails_;
  std::vector<std::uint32_t> weight_;
  std::vector<std::uint64_t> tabuUntil_;
};

}  // namespace

bool Searchable(const CoverTarget& target) {
  // Orders t, p and k as 1 <= t <= p <= k, which the head and tail sizes of CoverSearch need to
  // stay non-negative.
  if (target.match < 1 || target.match > target.drawn || target.drawn > target.pick) return false;
  if (target.pick > 7 || target.pick > target.numbers || target.numbers > kMaxPoints) return false;
  // For 49 numbers, p = 5 gives 1,906,884 subsets and is accepted, while p = 6 gives 13,983,816
  // and is refused.
  return Choose(target.numbers, target.drawn) <= kMaxSubsets;
}

Random::Random(std::uint64_t seed) {
  // splitmix64 fills the state of xoshiro256**.
  for (std::uint64_t& word : state_) {
    seed += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    word = z ^ (z >> 31);
  }
}

std::uint64_t Random::Next() {
  const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = std::rotl(state_[3], 45);
  return result;
}

// For n of 1 or less no number is drawn, so the sequence does not advance. Changing that would
// alter what every seed produces.
int Random::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

// Keeps the top 53 bits, as many as a double holds exactly, and scales them to 0 <= x < 1.
double Random::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

std::optional<Wheel> SearchAtCount(const CoverTarget& target, int tickets, const SearchSettings& settings,
                                   const Wheel* start) {
  if (!Searchable(target) || tickets < 1) return std::nullopt;
  // Cooling has its own search for targets that Annealable accepts. For others it goes on below,
  // where Run treats every strategy but Annealing as the weighted search.
  if (settings.strategy == Strategy::Cooling && Annealable(target)) {
    AnnealSettings anneal;
    anneal.seed = settings.seed;
    anneal.moves = settings.moves;
    anneal.stop = settings.stop;
    return AnnealAtCount(target, tickets, anneal, start).wheel;
  }
  Random random(settings.seed);
  CoverSearch search(target, random);
  // A start wheel may have another size: surplus blocks are dropped weakest first, and missing
  // ones are filled in at random. Its positions must lie in 1 to target.numbers, since position 1
  // becomes bit 0.
  if (start != nullptr) {
    for (const Ticket& ticket : start->tickets) {
      Mask block = 0;
      for (int position : ticket) block |= Mask{1} << (position - 1);
      search.AddBlock(block);
    }
    while (static_cast<int>(search.Blocks().size()) > tickets) search.DropWeakestBlock();
  }
  while (static_cast<int>(search.Blocks().size()) < tickets) search.AddRandomBlock();
  search.Run(settings);
  // An empty result means only that no covering was found within the moves or before the stop; it
  // does not prove that none exists at this count.
  if (search.Unserved() != 0) return std::nullopt;
  return WheelOf(target, search.Blocks());
}

LoweringResult LowerTicketCount(const CoverTarget& target, const SearchSettings& settings, int floor) {
  LoweringResult result;
  result.wheel = GreedyCovering(target);
  // For a target that is not searchable, GreedyCovering has returned a wheel without tickets, and
  // that is the result.
  if (!Searchable(target)) return result;
  Random random(settings.seed);
  CoverSearch search(target, random);
  for (const Ticket& ticket : result.wheel.tickets) {
    Mask block = 0;
    for (int position : ticket) block |= Mask{1} << (position - 1);
    search.AddBlock(block);
  }
  // Each round drops one block and repairs the damage with a fresh allowance of settings.moves.
  // The wheel is stored only after full repair, so a failed round leaves the last complete
  // covering in the result. Even with a floor of 0 or less, one block is kept.
  while (static_cast<int>(search.Blocks().size()) > std::max(floor, 1)) {
    search.DropWeakestBlock();
    result.moves += search.Run(settings);
    if (search.Unserved() != 0) break;
    result.wheel = WheelOf(target, search.Blocks());
  }
  return result;
}

Wheel GreedyCovering(const CoverTarget& target) {
  Wheel wheel;
  wheel.pick = target.pick;
  wheel.numbers = target.numbers;
  if (!Searchable(target)) return wheel;
  const std::uint64_t subsets = Choose(target.numbers, target.drawn);
  std::vector<bool> served(subsets, false);
  std::uint64_t left = subsets;
  // Every k-subset is a candidate while there are few enough; past that a fresh sample each step.
  const bool sampling = Choose(target.numbers, target.pick) > kMostGreedyCandidates;
  std::vector<Mask> candidates;
  if (!sampling) candidates = SubsetMasks(Points(AllPoints(target.numbers)), target.pick);
  // The seed is fixed, so a target gives the same greedy wheel whatever seed the later search
  // uses.
  Random random(1);
  std::vector<Mask> blocks;
  while (left > 0) {
    if (sampling) {
      candidates.clear();
      for (int c = 0; c < kGreedySample; ++c) candidates.push_back(RandomBlock(target, random));
    }
    Mask best = 0;
    std::uint64_t bestGain = 0;
    for (Mask candidate : candidates) {
      std::uint64_t gain = 0;
      // Counts only subsets not yet served, so a candidate's gain shrinks as blocks are added and
      // has to be worked out again in each round.
      ForServedSubsets(target, candidate, [&](std::uint32_t r) { gain += !served[r]; });
      if (gain > bestGain) {
        bestGain = gain;
        best = candidate;
      }
    }
    ForServedSubsets(target, best, [&](std::uint32_t r) {
      if (!served[r]) {
        served[r] = true;
        --left;
      }
    });
    blocks.push_back(best);
  }
  return WheelOf(target, blocks);
}

Wheel FullWheel(int numbers, int pick) {
  Wheel wheel;
  wheel.pick = pick;
  wheel.numbers = numbers;
  std::vector<int> positions;
  // Positions start at 1 here, so bit p stands for position p and Points gives ticket numbers
  // directly, without the + 1 of TicketOf. Bit 0 stays unused, so `numbers` must not exceed 63.
  for (int p = 1; p <= numbers; ++p) positions.push_back(p);
  for (Mask mask : SubsetMasks(positions, pick)) wheel.tickets.push_back(Points(mask));
  SortTickets(wheel);
  return wheel;
}

}  // namespace systems::wheel
