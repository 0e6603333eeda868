// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/wheel_anneal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <set>
#include <vector>

#include "systems/wheel_ranks.h"

namespace systems::wheel {

namespace {

using Mask = std::uint64_t;

// Looks for few tickets that together hold every t-subset, by swapping one number of one ticket at
// a time. AnnealDown fills an Annealer with given or random tickets, then alternates Run and
// DropWeakest until a run fails to cover or the lowest count is reached. Hold and Release keep the
// subset counts and the list of unheld subsets in step with the tickets. The member bit rows are
// rebuilt at the start of each Run, because Add and DropWeakest do not update them.
constexpr int kMostPoints = 64;
constexpr int kWidest = 8;
constexpr std::uint64_t kMostSubsets = 10'000'000;
constexpr std::uint64_t kMovesBetweenStopChecks = 4096;

constexpr BinomialTable<std::uint32_t> kNarrowBinomials = MakeBinomials<std::uint32_t>();

// Every r-subset of 0..n-1, as index lists.
std::vector<std::array<std::uint8_t, kWidest>> IndexSubsets(int n, int r) {
  std::vector<std::array<std::uint8_t, kWidest>> out;
  std::array<std::uint8_t, kWidest> index{};
  for (int i = 0; i < r; ++i) index[i] = static_cast<std::uint8_t>(i);
  // This has to precede the loop, which would otherwise emit a list with indices beyond n - 1.
  if (r > n) return out;
  while (true) {
    out.push_back(index);
    // Finds the rightmost index that can still rise (place i goes up to n - r + i), raises it and
    // resets those after it. For n = 4, r = 2: 01, 02, 03, 12, 13, 23.
    int i = r - 1;
    while (i >= 0 && index[i] == n - r + i) --i;
    if (i < 0) break;
    ++index[i];
    for (int j = i + 1; j < r; ++j) index[j] = static_cast<std::uint8_t>(index[j - 1] + 1);
  }
  return out;
}

// How many points a mask of a few points holds (a loop beats the library's popcount where the
// processor's instruction is not assumed).
int Size(Mask mask) {
  int n = 0;
  for (; mask; mask &= mask - 1) ++n;
  return n;
}

// The i-th (from 0) point of a mask.
int NthPoint(Mask mask, int i) {
  // Clears the i lowest points, then reads the lowest one left. i must be below the mask's size,
  // or the mask runs empty and the result is 64, which is no point.
  for (; i > 0; --i) mask &= mask - 1;
  return std::countr_zero(mask);
}

// The rules between the fields: held_[r] is the number of tickets holding subset r, unheld_ lists,
// in no particular order, exactly the subsets whose count is 0, and slot_[r] is the place of r in
// that list, meaningful only while r is in it. Change held_ through Hold and Release alone, or the
// three drift apart.
class Annealer {
 public:
  Annealer(const CoverTarget& target, std::uint64_t seed)
      : v_(target.numbers), k_(target.pick), t_(target.match), random_(seed) {
    const std::uint32_t subsets = kNarrowBinomials[v_][t_];
    held_.assign(subsets, 0);
    slot_.assign(subsets, 0);
    unheld_.reserve(subsets);
    for (std::uint32_t r = 0; r < subsets; ++r) MarkUnheld(r);
    within_ = IndexSubsets(k_, t_);
    // Swapping one point touches only subsets containing it, and each of those is the point plus
    // t-1 of the k-1 staying. For k = 6, t = 3 that is 10 subsets lost and 10 gained, against 20
    // in the ticket.
    besides_ = IndexSubsets(k_ - 1, t_ - 1);
    lost_.resize(besides_.size());
    gained_.resize(besides_.size());
  }

  // The block must have exactly k points, since ForEachSubset picks from k places.
  void Add(Mask block) {
    blocks_.push_back(block);
    ForEachSubset(block, [&](std::uint32_t r) { Hold(r); });
  }

  void AddRandom() {
    Mask block = 0;
    while (Size(block) < k_) block |= Mask{1} << random_.Below(v_);
    Add(block);
  }

  // Drops the ticket that alone holds the fewest subsets.
  void DropWeakest() {
    std::size_t weakest = 0;
    int fewest = 1 << 30;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      int alone = 0;
      // A count of 1 means this ticket is the only holder. A repeated ticket scores 0, so dropping
      // it uncovers nothing.
      ForEachSubset(blocks_[b], [&](std::uint32_t r) { alone += held_[r] == 1; });
      if (alone < fewest) fewest = alone, weakest = b;
    }
    ForEachSubset(blocks_[weakest], [&](std::uint32_t r) { Release(r); });
    // Later tickets move down one index here, which leaves the member rows stale until the next
    // Run.
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(weakest));
  }

  std::size_t Tickets() const { return blocks_.size(); }

  // Anneals at the present ticket count until every subset is held, the budget is spent or the search is
  // told to stop; returns the moves made. The temperature goes on from where the last run left it.
  std::uint64_t Run(const AnnealSettings& settings, std::uint64_t budget, AnnealOutcome& outcome) {
    // The number of different single swaps: 20 tickets with k = 6 and W = 10 give 20 * 6 * 4 =
    // 480, and a chainFactor of 0.3 makes a chain of 144 moves.
    const double neighbourhood = static_cast<double>(blocks_.size()) * k_ * (v_ - k_);
    const std::uint64_t sweep = std::max<std::uint64_t>(settings.sweep > 0 ? settings.sweep : settings.moves, 1);
    const auto chain = std::min(sweep, static_cast<std::uint64_t>(std::max(1.0, settings.chainFactor * neighbourhood)));
    // The factor per chain, chosen so that a whole sweep multiplies out to end / start. From 0.4
    // to 0.22 with ten chains to a sweep it is 0.55 to the power 0.1, about 0.942.
    const double cooling = std::pow(settings.endTemperature / settings.startTemperature,
                                    static_cast<double>(chain) / static_cast<double>(sweep));
    if (temperature_ <= 0) temperature_ = settings.startTemperature;
    SetTemperature(temperature_);
    outcome.fewestUnheld = unheld_.size();
    // Restarted with fewestUnheld on every run, so both describe the last ticket count tried, even
    // when no move is left for it.
    closest_ = blocks_;
    IndexMembers();
    std::uint64_t move = 0;
    for (; move < budget && !unheld_.empty(); ++move) {
      // Move 0 is tested too, so a flag that is already set ends the run before its first step.
      if (move % kMovesBetweenStopChecks == 0 && settings.stop != nullptr &&
          settings.stop->load(std::memory_order_relaxed)) {
        break;
      }
      Step();
      unheldSum_ += unheld_.size();
      if (unheld_.size() < outcome.fewestUnheld) {
        outcome.fewestUnheld = unheld_.size();
        closest_ = blocks_;
      }
      if (++inChain_ >= chain) {
        inChain_ = 0;
        temperature_ *= cooling;
        // The slack absorbs rounding: a product that lands a hair under the end temperature still
        // gets its chain there before the restart.
        if (temperature_ < settings.endTemperature * (1 - 1e-9)) temperature_ = settings.startTemperature;
        SetTemperature(temperature_);
      }
    }
    return move;
  }

  bool Covered() const { return unheld_.empty(); }
  const std::vector<Mask>& Closest() const { return closest_; }
  std::uint64_t UnheldSum() const { return unheldSum_; }

  // The tickets, a repeated ticket (which holds nothing another does not) replaced by one not yet there.
  std::vector<Mask> DistinctBlocks() {
    // Works on a copy, so the search itself goes on from its own tickets. The first of several
    // equal tickets stays, which keeps every subset held.
    std::vector<Mask> blocks = blocks_;
    std::set<Mask> seen;
    for (Mask& block : blocks) {
      while (!seen.insert(block).second) {
        block = 0;
        while (Size(block) < k_) block |= Mask{1} << random_.Below(v_);
      }
    }
    return blocks;
  }

 private:
  template <typename Visit>
  void ForEachSubset(Mask block, Visit visit) const {
    std::array<int, kWidest> points{};
    int n = 0;
    for (Mask left = block; left; left &= left - 1) points[n++] = std::countr_zero(left);
    for (const auto& subset : within_) {
      std::uint32_t rank = 0;
      // Ranks a subset by summing C(point, place) over its ascending points, places counted from
      // 1. {0, 2, 3} gives C(0,1) + C(2,2) + C(3,3) = 0 + 1 + 1 = 2. The ranks run without gaps
      // from 0, so they can index held_.
      for (int i = 0; i < t_; ++i) rank += kNarrowBinomials[points[subset[i]]][i + 1];
      visit(rank);
    }
  }

  void SetTemperature(double temperature) {
    for (std::size_t d = 0; d < accept_.size(); ++d) {
      const double chance = std::exp(-static_cast<double>(d) / temperature);
      // The chance is scaled to the range of a 64-bit random number, so Step compares integers and
      // calls no exp. A chance of 1 would scale to 2^64, which does not fit, hence the largest
      // value instead. At temperature 0.4 a rise of 1 passes with chance exp(-2.5), about 0.08.
      accept_[d] = chance >= 1.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(chance * 0x1.0p64);
    }
  }

  Mask Unrank(std::uint32_t rank, std::array<int, kWidest>& points) const {
    Mask set = 0;
    for (int i = t_; i >= 1; --i) {
      // Undoes the ranking from the highest place down, taking the largest point whose binomial
      // still fits. Rank 2 with t = 3: point 3 takes 1, point 2 takes 1, point 0 takes nothing,
      // which gives {0, 2, 3}.
      int point = i - 1;
      while (kNarrowBinomials[point + 1][i] <= rank) ++point;
      rank -= kNarrowBinomials[point][i];
      set |= Mask{1} << point;
      points[i - 1] = point;
    }
    return set;
  }

  // The rank of the sorted (t-1)-subset `rest` with `z` put in its place.
  std::uint32_t RankWith(const std::array<int, kWidest>& rest, int z) const {
    std::uint32_t rank = 0;
    int i = 1;
    bool placed = false;
    for (int j = 0; j < t_ - 1; ++j) {
      // Once z is placed, every later point counts one place higher. The points of rest must be
      // ascending and must not include z.
      if (!placed && z < rest[j]) {
        rank += kNarrowBinomials[z][i++];
        placed = true;
      }
      rank += kNarrowBinomials[rest[j]][i++];
    }
    if (!placed) rank += kNarrowBinomials[z][i];
    return rank;
  }

  // One proposed move. It needs a non-empty unheld_, which the loop in Run checks before each
  // call. Nothing but the random state and scratch arrays changes until the move is accepted.
  void Step() {
    const std::uint32_t aim = unheld_[Below(static_cast<std::uint32_t>(unheld_.size()))];
    std::array<int, kWidest> aimPoints{};
    const Mask subset = Unrank(aim, aimPoints);
    // No ticket holds the whole subset, so the tickets one short of it are those holding all of it but one
    // point: for each point, the tickets holding every other.
    std::uint32_t count = 0;
    for (std::size_t w = 0; w < words_; ++w) {
      std::uint64_t shortOfOne = 0;
      for (int skip = 0; skip < t_; ++skip) {
        // Starts with all bits set and is narrowed by t-1 member rows. With t at least 2 one row
        // is always applied, which clears the bits that belong to no ticket.
        std::uint64_t all = ~std::uint64_t{0};
        for (int i = 0; i < t_; ++i) {
          if (i != skip) all &= members_[static_cast<std::size_t>(aimPoints[i]) * words_ + w];
        }
        shortOfOne |= all;
      }
      shortOfOne_[w] = shortOfOne;
      count += static_cast<std::uint32_t>(Size(shortOfOne));
    }
    std::size_t b;
    if (count > 0) {
      // Walks the words to the nth candidate: if they hold 3 and 5 tickets, nth = 4 skips the
      // first word and takes the second candidate (index 1) of the next.
      std::uint32_t nth = Below(count);
      std::size_t w = 0;
      while (true) {
        const auto here = static_cast<std::uint32_t>(Size(shortOfOne_[w]));
        if (nth < here) break;
        nth -= here;
        ++w;
      }
      b = w * 64 + static_cast<std::size_t>(NthPoint(shortOfOne_[w], static_cast<int>(nth)));
    } else {
      b = Below(static_cast<std::uint32_t>(blocks_.size()));  // no ticket is one short: any ticket moves
    }
    const Mask block = blocks_[b];
    // Neither mask can be empty: no ticket holds an unheld subset, so something is coming, and k >
    // t leaves a ticket at least one point outside the subset.
    const Mask coming = subset & ~block;
    const Mask leaving = block & ~subset;
    const int in = NthPoint(coming, static_cast<int>(Below(static_cast<std::uint32_t>(Size(coming)))));
    const int out = NthPoint(leaving, static_cast<int>(Below(static_cast<std::uint32_t>(Size(leaving)))));

    std::array<int, kWidest> rest{};
    int n = 0;
    for (Mask left = block & ~(Mask{1} << out); left; left &= left - 1) rest[n++] = std::countr_zero(left);
    int delta = 0;
    std::array<int, kWidest> part{};
    for (std::size_t c = 0; c < besides_.size(); ++c) {
      for (int i = 0; i < t_ - 1; ++i) part[i] = rest[besides_[c][i]];
      lost_[c] = RankWith(part, out);
      gained_[c] = RankWith(part, in);
      // The change in unheld subsets: one more for each lost subset that only this ticket held,
      // one fewer for each gained subset nobody held. Lost subsets contain the leaving point and
      // gained ones do not, so the two never overlap and held_ can be read before it changes.
      delta += (held_[lost_[c]] == 1) - (held_[gained_[c]] == 0);
    }
    // A move that does not raise the count is taken without drawing a random number.
    if (delta > 0 && random_.Next() >= accept_[std::min<std::size_t>(static_cast<std::size_t>(delta), accept_.size() - 1)]) {
      return;
    }
    for (std::uint32_t r : lost_) Release(r);
    for (std::uint32_t r : gained_) Hold(r);
    Move(b, out, in);
  }

  // A number below n from the top bits, without a division.
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(((random_.Next() >> 32) * n) >> 32); }

  void Move(std::size_t b, int out, int in) {
    blocks_[b] = (blocks_[b] & ~(Mask{1} << out)) | (Mask{1} << in);
    const std::uint64_t bit = std::uint64_t{1} << (b % 64);
    members_[static_cast<std::size_t>(out) * words_ + b / 64] &= ~bit;
    members_[static_cast<std::size_t>(in) * words_ + b / 64] |= bit;
  }

  // Which tickets hold each point, as bit rows a word per 64 tickets.
  void IndexMembers() {
    // Rounded up to whole words: 70 tickets need 2, and ticket 69 is bit 5 of word 1.
    words_ = (blocks_.size() + 63) / 64;
    members_.assign(static_cast<std::size_t>(v_) * words_, 0);
    shortOfOne_.assign(words_, 0);
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      for (Mask left = blocks_[b]; left; left &= left - 1) {
        members_[static_cast<std::size_t>(std::countr_zero(left)) * words_ + b / 64] |= std::uint64_t{1} << (b % 64);
      }
    }
  }

  void Hold(std::uint32_t r) {
    // Removes r in constant time by moving the list's last entry into its slot. This also works
    // when r is itself the last.
    if (held_[r]++ == 0) {
      const std::uint32_t moved = unheld_.back();
      unheld_[slot_[r]] = moved;
      slot_[moved] = slot_[r];
      unheld_.pop_back();
    }
  }

  void Release(std::uint32_t r) {
    if (--held_[r] == 0) MarkUnheld(r);
  }

  void MarkUnheld(std::uint32_t r) {
    slot_[r] = static_cast<std::uint32_t>(unheld_.size());
    unheld_.push_back(r);
  }

  int v_, k_, t_;
  Random random_;
  std::vector<Mask> blocks_;
  std::vector<Mask> closest_;  // the tickets when the fewest subsets were unheld
  std::vector<std::uint32_t> held_;
  std::vector<std::uint32_t> slot_;
  std::vector<std::uint32_t> unheld_;
  std::vector<std::array<std::uint8_t, kWidest>> within_;   // t-subsets of a ticket's k places
  std::vector<std::array<std::uint8_t, kWidest>> besides_;  // (t-1)-subsets of the k-1 places left
  std::vector<std::uint32_t> lost_, gained_;
  std::array<std::uint64_t, 64> accept_{};
  double temperature_ = 0;     // 0 until the first run
  std::uint64_t unheldSum_ = 0;
  std::uint64_t inChain_ = 0;  // moves made at the present temperature
  std::size_t words_ = 0;
  std::vector<std::uint64_t> members_;     // per point, the tickets holding it
  std::vector<std::uint64_t> shortOfOne_;  // the tickets one point short of the subset aimed at
};

Wheel WheelOfMasks(const CoverTarget& target, const std::vector<Mask>& blocks) {
  Wheel wheel;
  wheel.pick = target.pick;
  wheel.numbers = target.numbers;
  for (Mask block : blocks) {
    Ticket ticket;
    for (Mask left = block; left; left &= left - 1) ticket.push_back(std::countr_zero(left) + 1);
    wheel.tickets.push_back(ticket);
  }
  SortTickets(wheel);
  return wheel;
}

}  // namespace

bool Annealable(const CoverTarget& target) {
  if (target.match < 2 || target.match != target.drawn || target.match >= target.pick) return false;
  if (target.pick > kWidest || target.pick > target.numbers || target.numbers > kMostPoints) return false;
  // The match is at most 7 by now, and C(64,7) = 621,216,192 fits 32 bits, so the limit is
  // compared with the true count.
  return kNarrowBinomials[target.numbers][target.match] <= kMostSubsets;
}

AnnealOutcome AnnealDown(const CoverTarget& target, int tickets, int lowest, const AnnealSettings& settings,
                         const Wheel* start) {
  AnnealOutcome outcome;
  if (!Annealable(target) || tickets < 1) return outcome;
  Annealer annealer(target, settings.seed);
  if (start != nullptr) {
    for (const Ticket& ticket : start->tickets) {
      // A ticket that is not k distinct numbers of 1..W cannot be a ticket of this system: left out.
      Mask block = 0;
      bool inRange = true;
      for (int position : ticket) {
        inRange = inRange && position >= 1 && position <= target.numbers;
        // The range is tested before the shift, which would be undefined for a position outside
        // the mask. A repeated number sets no new bit and shows up below as too small a size.
        if (inRange) block |= Mask{1} << (position - 1);
      }
      if (inRange && Size(block) == target.pick) annealer.Add(block);
    }
    while (static_cast<int>(annealer.Tickets()) > tickets) annealer.DropWeakest();
  }
  while (static_cast<int>(annealer.Tickets()) < tickets) annealer.AddRandom();
  while (true) {
    // Run never makes more moves than it is given, so the unsigned remainder cannot wrap.
    outcome.moves += annealer.Run(settings, settings.moves - outcome.moves, outcome);
    if (!annealer.Covered()) break;
    outcome.wheel = WheelOfMasks(target, annealer.DistinctBlocks());
    if (settings.smallest != nullptr) {
      int seen = settings.smallest->load();
      const int now = static_cast<int>(annealer.Tickets());
      // A failed exchange reloads seen, so the loop ends as soon as the stored count is as low as
      // this one, whoever stored it.
      while (now < seen && !settings.smallest->compare_exchange_weak(seen, now)) {
      }
    }
    if (static_cast<int>(annealer.Tickets()) <= std::max(lowest, 1)) break;
    annealer.DropWeakest();
  }
  outcome.closest = WheelOfMasks(target, annealer.Closest());
  outcome.meanUnheld = outcome.moves ? static_cast<double>(annealer.UnheldSum()) / static_cast<double>(outcome.moves) : 0;
  return outcome;
}

AnnealOutcome AnnealAtCount(const CoverTarget& target, int tickets, const AnnealSettings& settings,
                            const Wheel* start) {
  return AnnealDown(target, tickets, tickets, settings, start);
}

}  // namespace systems::wheel
