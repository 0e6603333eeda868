// SPDX-License-Identifier: GPL-3.0-or-later
// Hunts coverings C(W,7,3), W = 23..26, grown from the Witt design S(3,6,22): each of its 77 blocks takes one
// of the W - 22 new points (its colour), and --tickets minus 77 free blocks of seven points are added. Every
// triple of old points lies in a block of the design already, so what is left to cover is the triples with
// a new point. Simulated annealing at a steady temperature over both at once: a move gives a block another
// colour, or swaps into a free block the point it lacks of a random uncovered triple; the cost is the number
// of uncovered triples. A covering found is proved by the checker and printed as the colours and the free
// blocks in the form systems/wheel_stored_designs.cpp keeps them. It is a figure and fails nothing.
//
//   bench_wheel_witt_hunt --numbers W --tickets N [--threads N] [--time S] [--seed S] [--moves M]
//                         [--t0 X] [--tmax X]   (C(26,7,3) = 94: 10 s on 4 threads at 0.35 to 0.45)
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_ranks.h"

namespace {

using namespace systems::wheel;
using Block = std::uint32_t;
using Clock = std::chrono::steady_clock;

constexpr int kOld = 22;

struct Options {
  int numbers = 0, tickets = 0, threads = 4;
  double seconds = 600, t0 = 0.4, tmax = 0;
  std::uint64_t seed = 1, moves = 1'000'000;  // short tries and many restarts did best
};

struct Found {
  std::vector<int> colours;
  std::vector<Block> freeBlocks;
};

Block BlockOf(const Ticket& ticket) {
  Block block = 0;
  for (int n : ticket) block |= Block{1} << (n - 1);
  return block;
}

std::uint32_t RankOf(int a, int b, int c) { return static_cast<std::uint32_t>(ColexRank((1ull << a) | (1ull << b) | (1ull << c))); }

class WittAnnealer {
 public:
  WittAnnealer(const Options& o, const std::vector<Block>& hexads, std::uint64_t seed)
      : o_(o), hexads_(hexads), colours_(hexads.size()), random_(seed), count_(Choose(o.numbers, 3), 0),
        place_(count_.size(), -1) {
    for (std::uint32_t r = 0; r < count_.size(); ++r) {
      if (HasNewPoint(r)) Uncover(r);
    }
    for (Block h : hexads_) {
      for (int a = 0; a < kOld; ++a) {
        for (int b = a + 1; b < kOld; ++b) {
          if ((h >> a & 1u) && (h >> b & 1u)) pairsOf_.push_back({a, b});
        }
      }
    }
    for (std::size_t h = 0; h < hexads_.size(); ++h) {
      colours_[h] = random_.Below(o.numbers - kOld);
      Recount(h, colours_[h], +1);
    }
    for (int f = 0; f < o.tickets - static_cast<int>(hexads_.size()); ++f) {
      Block block = 0;
      while (std::popcount(block) < 7) block |= Block{1} << random_.Below(o.numbers);
      free_.push_back(block);
      CountBlock(block, +1);
    }
  }

  std::size_t Run(double temperature, const std::atomic<bool>& stop) {
    std::size_t fewest = uncovered_.size();
    for (std::uint64_t move = 0; move < o_.moves && !uncovered_.empty(); ++move) {
      if ((move & 0xFFFF) == 0 && stop.load(std::memory_order_relaxed)) break;
      const std::size_t before = uncovered_.size();
      if (random_.Below(2) == 0) {
        const std::size_t h = static_cast<std::size_t>(random_.Below(static_cast<int>(hexads_.size())));
        const int old = colours_[h];
        const int colour = (old + 1 + random_.Below(o_.numbers - kOld - 1)) % (o_.numbers - kOld);
        Recount(h, old, -1);
        Recount(h, colour, +1);
        if (Rejected(before, temperature)) {
          Recount(h, colour, -1);
          Recount(h, old, +1);
        } else {
          colours_[h] = colour;
        }
      } else if (!free_.empty()) {
        const Block target = TripleOf(uncovered_[static_cast<std::size_t>(random_.Below(static_cast<int>(uncovered_.size())))]);
        const int f = FreeBlockOneShortOf(target);
        const Block old = free_[static_cast<std::size_t>(f)];
        Block in = target & ~old;
        if (std::popcount(in) != 1) in = LowestOf(in, random_.Below(std::popcount(in)));
        const Block out = LowestOf(old & ~target, random_.Below(std::popcount(old & ~target)));
        CountBlock(old, -1);
        const Block changed = (old & ~out) | in;
        CountBlock(changed, +1);
        if (Rejected(before, temperature)) {
          CountBlock(changed, -1);
          CountBlock(old, +1);
        } else {
          free_[static_cast<std::size_t>(f)] = changed;
        }
      }
      fewest = std::min(fewest, uncovered_.size());
    }
    return fewest;
  }

  bool Covers() const { return uncovered_.empty(); }
  Found Result() const { return {colours_, free_}; }

 private:
  bool HasNewPoint(std::uint32_t rank) const { return (TripleOf(rank) >> kOld) != 0; }

  bool Rejected(std::size_t before, double temperature) {
    const std::size_t after = uncovered_.size();
    return after > before && random_.Unit() >= std::exp(-static_cast<double>(after - before) / temperature);
  }

  static Block LowestOf(Block set, int skip) {
    for (; skip > 0; --skip) set &= set - 1;
    return set & (~set + 1);
  }

  Block TripleOf(std::uint32_t rank) const {
    Block set = 0;
    std::uint64_t left = rank;
    for (int i = 3, n = o_.numbers - 1; i > 0; --i) {
      while (Choose(n, i) > left) --n;
      set |= Block{1} << n;
      left -= Choose(n, i);
      --n;
    }
    return set;
  }

  // A free block two points into `target` when there is one, else any.
  int FreeBlockOneShortOf(Block target) {
    short_.clear();
    for (std::size_t f = 0; f < free_.size(); ++f) {
      if (std::popcount(free_[f] & target) == 2) short_.push_back(static_cast<int>(f));
    }
    if (short_.empty()) return random_.Below(static_cast<int>(free_.size()));
    return short_[static_cast<std::size_t>(random_.Below(static_cast<int>(short_.size())))];
  }

  void Change(std::uint32_t rank, int change) {
    if (change > 0) {
      if (count_[rank]++ == 0 && place_[rank] >= 0) Cover(rank);
    } else if (--count_[rank] == 0 && HasNewPointCached(rank)) {
      Uncover(rank);
    }
  }

  bool HasNewPointCached(std::uint32_t rank) const { return rank >= Choose(kOld, 3); }

  // The triples of hexad h's pairs with its colour's point.
  void Recount(std::size_t h, int colour, int change) {
    for (std::size_t i = h * 15; i < h * 15 + 15; ++i) Change(RankOf(pairsOf_[i][0], pairsOf_[i][1], kOld + colour), change);
  }

  void CountBlock(Block block, int change) {
    int points[7], n = 0;
    for (Block rest = block; rest; rest &= rest - 1) points[n++] = std::countr_zero(rest);
    for (int a = 0; a < n; ++a) {
      for (int b = a + 1; b < n; ++b) {
        for (int c = b + 1; c < n; ++c) {
          if (points[c] >= kOld) Change(RankOf(points[a], points[b], points[c]), change);
        }
      }
    }
  }

  void Uncover(std::uint32_t rank) {
    place_[rank] = static_cast<std::int32_t>(uncovered_.size());
    uncovered_.push_back(rank);
  }

  void Cover(std::uint32_t rank) {
    const std::int32_t at = place_[rank];
    const std::uint32_t last = uncovered_.back();
    uncovered_[static_cast<std::size_t>(at)] = last;
    place_[last] = at;
    uncovered_.pop_back();
    place_[rank] = -1;
  }

  const Options& o_;
  const std::vector<Block>& hexads_;
  std::vector<std::array<int, 2>> pairsOf_;
  std::vector<int> colours_;
  std::vector<Block> free_;
  Random random_;
  std::vector<int> count_;
  std::vector<std::int32_t> place_;
  std::vector<std::uint32_t> uncovered_;
  std::vector<int> short_;
};

std::string Letters(Block block) {
  std::string text;
  for (int p = 0; p < 26; ++p) {
    if (block >> p & 1u) text += static_cast<char>('a' + p);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const char* value = argv[i + 1];
    if (arg == "--numbers") {
      o.numbers = std::atoi(value);
    } else if (arg == "--tickets") {
      o.tickets = std::atoi(value);
    } else if (arg == "--threads") {
      o.threads = std::max(1, std::atoi(value));
    } else if (arg == "--time") {
      o.seconds = std::atof(value);
    } else if (arg == "--seed") {
      o.seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--moves") {
      o.moves = static_cast<std::uint64_t>(std::atof(value));
    } else if (arg == "--t0") {
      o.t0 = std::atof(value);
    } else if (arg == "--tmax") {
      o.tmax = std::atof(value);
    } else {
      std::fprintf(stderr, "unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (o.numbers < kOld + 2 || o.numbers > 26 || o.tickets < 77) {
    std::fprintf(stderr, "need --numbers 24 to 26 and --tickets 77 or more\n");
    return 2;
  }
  const std::optional<Wheel> witt = Construction({kOld, 6, 3, 3});
  if (!witt) return 2;
  std::vector<Block> hexads;
  for (const Ticket& ticket : witt->tickets) hexads.push_back(BlockOf(ticket));

  const auto began = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::optional<Found> found;
  std::size_t best = ~std::size_t{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < o.threads; ++w) {
    workers.emplace_back([&, w] {
      const double temperature = o.tmax > 0 ? o.t0 + (o.tmax - o.t0) * w / std::max(o.threads - 1, 1) : o.t0;
      for (std::uint64_t attempt = 0; !stop.load(); ++attempt) {
        WittAnnealer annealer(o, hexads, o.seed * 1'000'003 + static_cast<std::uint64_t>(w) * 7919 + attempt * 104'729);
        const std::size_t fewest = annealer.Run(temperature, stop);
        std::lock_guard lock(mutex);
        best = std::min(best, fewest);
        std::printf("%8.1f s  thread %d (%.3f) try %llu: fewest uncovered %zu (best %zu)\n", elapsed(), w, temperature,
                    static_cast<unsigned long long>(attempt), fewest, best);
        std::fflush(stdout);
        if (annealer.Covers() && !found) {
          found = annealer.Result();
          stop.store(true);
        }
      }
    });
  }
  while (!stop.load() && elapsed() < o.seconds) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  stop.store(true);
  for (std::thread& worker : workers) worker.join();
  if (!found) {
    std::printf("none found in %.1f s (fewest uncovered %zu)\n", elapsed(), best);
    return 1;
  }
  Wheel wheel;
  wheel.numbers = o.numbers;
  wheel.pick = 7;
  for (std::size_t h = 0; h < hexads.size(); ++h) {
    Ticket ticket = witt->tickets[h];
    ticket.push_back(kOld + 1 + found->colours[h]);
    wheel.tickets.push_back(ticket);
  }
  std::sort(found->freeBlocks.begin(), found->freeBlocks.end(),
            [](Block a, Block b) { return Letters(a) < Letters(b); });
  for (Block block : found->freeBlocks) {
    Ticket ticket;
    for (int p = 0; p < o.numbers; ++p) {
      if (block >> p & 1u) ticket.push_back(p + 1);
    }
    wheel.tickets.push_back(ticket);
  }
  SortTickets(wheel);
  const Guarantee guarantee = FindGuarantee(wheel);
  const bool keeps = guarantee.Exact() && guarantee.Keeps(3, 3);
  std::printf("found after %.1f s; proved: %s\ncolours:", elapsed(), keeps ? "every triple is held" : "NOT A COVERING");
  for (int colour : found->colours) std::printf(" %d", colour);
  std::printf("\nfree blocks:");
  for (Block block : found->freeBlocks) std::printf(" %s", Letters(block).c_str());
  std::printf("\n");
  return keeps ? 0 : 1;
}
