// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/wheel_odds.h"

#include <algorithm>

namespace systems::wheel {

// Counts how the drawn numbers can fall on a system's tickets, in whole numbers throughout.
// SystemOdds and SystemHits first check the wheel with Playable, then let a SubsetCounter walk the
// subsets of the picks depth first while it keeps each ticket's match count up to date. The walk
// fills tables indexed by subset size and match count. SystemOdds scales the rows by the ways to
// draw the remaining numbers outside the picks, while SystemHits reads one row as it stands.
std::uint64_t Choose(int n, int r) {
  if (r < 0 || n < 0 || r > n) return 0;
  r = std::min(r, n - r);
  std::uint64_t c = 1;
  // After step i, c equals C(n - r + i, i), so each division is exact. For n = 5, r = 2 it goes 1,
  // 4, 10.
  for (int i = 1; i <= r; ++i) c = c * static_cast<std::uint64_t>(n - r + i) / static_cast<std::uint64_t>(i);
  return c;
}

namespace {

constexpr int kMostNumbers = 99;

// For each h = 0..k and each h-subset of the picks, the match count of every ticket, kept as the tickets
// holding each count, so the best ticket of a subset is read off at once.
class SubsetCounter {
 public:
  SubsetCounter(const Wheel& wheel, int most) : wheel_(wheel), most_(most) {
    ticketsWith_.assign(static_cast<std::size_t>(wheel.pick) + 1, 0);
    // Before a number is added all tickets have zero matches, so class 0 starts with all of them.
    ticketsWith_[0] = static_cast<int>(wheel.tickets.size());
    matches_.assign(wheel.tickets.size(), 0);
    ticketsOf_.assign(static_cast<std::size_t>(wheel.numbers) + 1, {});
    for (std::size_t t = 0; t < wheel.tickets.size(); ++t) {
      for (int position : wheel.tickets[t]) ticketsOf_[static_cast<std::size_t>(position)].push_back(t);
    }
    const std::size_t width = static_cast<std::size_t>(wheel.pick) + 1;
    best_.assign(static_cast<std::size_t>(most) + 1, std::vector<std::uint64_t>(width, 0));
    holding_ = best_;
    mostHolding_ = best_;
  }

  void Run() { Visit(1, 0); }

  // [h][m]
  const std::vector<std::vector<std::uint64_t>>& Best() const { return best_; }
  const std::vector<std::vector<std::uint64_t>>& Holding() const { return holding_; }
  const std::vector<std::vector<std::uint64_t>>& MostHolding() const { return mostHolding_; }

 private:
  // Positions are added in increasing order, so each subset is visited once. The second Add undoes
  // the first, which leaves the counts as the caller had them.
  void Visit(int from, int size) {
    Record(size);
    if (size == most_) return;
    for (int position = from; position <= wheel_.numbers; ++position) {
      Add(position, +1);
      Visit(position + 1, size + 1);
      Add(position, -1);
    }
  }

  void Record(int size) {
    const auto h = static_cast<std::size_t>(size);
    // No ticket can match more than the subset's size, so the scan for the best ticket starts
    // there and stops at the highest class that is not empty, or at 0.
    int top = std::min(size, wheel_.pick);
    while (top > 0 && ticketsWith_[static_cast<std::size_t>(top)] == 0) --top;
    ++best_[h][static_cast<std::size_t>(top)];
    for (std::size_t m = 0; m < ticketsWith_.size(); ++m) {
      const auto count = static_cast<std::uint64_t>(ticketsWith_[m]);
      holding_[h][m] += count;
      mostHolding_[h][m] = std::max(mostHolding_[h][m], count);
    }
  }

  // Moves each ticket holding the position from its old match class to the new one. With step -1
  // it exactly reverses an earlier +1.
  void Add(int position, int step) {
    for (std::size_t t : ticketsOf_[static_cast<std::size_t>(position)]) {
      --ticketsWith_[static_cast<std::size_t>(matches_[t])];
      matches_[t] += step;
      ++ticketsWith_[static_cast<std::size_t>(matches_[t])];
    }
  }

  const Wheel& wheel_;
  int most_;
  std::vector<int> ticketsWith_;
  std::vector<int> matches_;
  std::vector<std::vector<std::size_t>> ticketsOf_;
  std::vector<std::vector<std::uint64_t>> best_, holding_, mostHolding_;
};

bool Playable(const Wheel& wheel) {
  return wheel.pick >= 1 && wheel.numbers >= wheel.pick && wheel.numbers <= kMostNumbers && !wheel.tickets.empty() &&
         OddsSubsets(wheel.numbers, wheel.pick).has_value();
}

}  // namespace

std::optional<std::uint64_t> OddsSubsets(int numbers, int pick) {
  std::uint64_t total = 0;
  // For 5 numbers and pick 2 the total is 1 + 5 + 10 = 16. The limit is tested after each term, so
  // an oversized enumeration is refused early.
  for (int h = 0; h <= pick; ++h) {
    total += Choose(numbers, h);
    if (total > kMostOddsSubsets) return std::nullopt;
  }
  return total;
}

std::optional<Odds> SystemOdds(const Wheel& wheel, int of) {
  if (!Playable(wheel) || of < wheel.numbers || of > kMostNumbers) return std::nullopt;
  const int k = wheel.pick, w = wheel.numbers;
  SubsetCounter counter(wheel, k);
  counter.Run();
  Odds odds;
  odds.pick = k;
  odds.numbers = w;
  odds.tickets = static_cast<int>(wheel.tickets.size());
  odds.of = of;
  odds.drawings = Choose(of, k);
  const auto width = static_cast<std::size_t>(k) + 1;
  odds.best.assign(width, 0);
  odds.single.assign(width, 0);
  // A drawing with h numbers among the picks falls on each h-subset of them in C(N - W, k - h) ways.
  for (int h = 0; h <= k; ++h) {
    // With N = 10, W = 6, k = 3, each 2-subset of the picks stands for C(4, 1) = 4 drawings.
    // Choose gives 0 when too few numbers lie outside the picks.
    const std::uint64_t outside = Choose(of - w, k - h);
    for (std::size_t m = 0; m < width; ++m) odds.best[m] += outside * counter.Best()[static_cast<std::size_t>(h)][m];
  }
  for (int m = 0; m <= k; ++m) odds.single[static_cast<std::size_t>(m)] = Choose(k, m) * Choose(of - k, k - m);
  odds.atLeast.assign(width, 0);
  odds.singleAtLeast.assign(width, 0);
  std::uint64_t best = 0, single = 0;
  // Summing down from m = k turns the exact counts into "m or more" counts, so entry 0 ends up as
  // the total over all drawings.
  for (int m = k; m >= 0; --m) {
    best += odds.best[static_cast<std::size_t>(m)];
    single += odds.single[static_cast<std::size_t>(m)];
    odds.atLeast[static_cast<std::size_t>(m)] = best;
    odds.singleAtLeast[static_cast<std::size_t>(m)] = single;
  }
  return odds;
}

std::optional<HitsTable> SystemHits(const Wheel& wheel, int hits) {
  // A drawing has only `pick` numbers, so more hits than that cannot occur; zero hits is accepted.
  if (!Playable(wheel) || hits < 0 || hits > wheel.numbers || hits > wheel.pick) return std::nullopt;
  SubsetCounter counter(wheel, hits);
  counter.Run();
  HitsTable table;
  table.hits = hits;
  table.subsets = Choose(wheel.numbers, hits);
  const auto h = static_cast<std::size_t>(hits);
  table.best = counter.Best()[h];
  table.holding = counter.Holding()[h];
  table.mostHolding = counter.MostHolding()[h];
  table.single.assign(static_cast<std::size_t>(wheel.pick) + 1, 0);
  for (int m = 0; m <= wheel.pick; ++m) {
    table.single[static_cast<std::size_t>(m)] = Choose(wheel.pick, m) * Choose(wheel.numbers - wheel.pick, hits - m);
  }
  return table;
}

}  // namespace systems::wheel
