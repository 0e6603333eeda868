// SPDX-License-Identifier: GPL-3.0-or-later
// Hunts coverings C(W,7,3) grown from a Steiner system on fewer points: the Witt design S(3,6,22) (W = 24 to
// 26) or the inversive plane S(3,5,17) (--base 17). Each block of the design takes 7 - k of the W - v new
// points (its colours), and --tickets minus its block count free blocks of seven points are added. Every
// triple of old points lies in a block of the design already, so what is left to cover is the triples with
// a new point. Simulated annealing at a steady temperature over both at once: a move gives a design block
// another colour, or swaps into a free block the point it lacks of a random uncovered triple; the cost is the
// number of uncovered triples. A covering found is proved by the checker and printed as the colours and the
// free blocks in the form systems/wheel_stored_designs.cpp keeps them. It is a figure and fails nothing.
//
//   bench_wheel_witt_hunt --numbers W --tickets N [--base 22|17] [--threads N] [--time S] [--seed S]
//                         [--moves M] [--t0 X] [--tmax X] [--near FILE]
//   (C(26,7,3) = 94: 1 to 10 s on 4 threads at 0.35 to 0.45; --near keeps the state a try ended in with the
//   fewest uncovered, as tickets)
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

#include "bench/hunt_files.h"
#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_ranks.h"

namespace {

using namespace systems::wheel;
using Block = std::uint32_t;
using Clock = std::chrono::steady_clock;

struct Options {
  int numbers = 0, tickets = 0, threads = 4, base = 22;
  double seconds = 600, t0 = 0.4, tmax = 0;
  std::uint64_t seed = 1, moves = 1'000'000;  // short tries and many restarts did best
  std::string near;  // where the nearest miss goes, as tickets (a start for bench_wheel_repair_hunt)
};

Block BlockOf(const Ticket& ticket) {
  Block block = 0;
  for (int n : ticket) block |= Block{1} << (n - 1);
  return block;
}

Block LowestOf(Block set, int skip) {
  for (; skip > 0; --skip) set &= set - 1;
  return set & (~set + 1);
}

// The design's blocks, each grown to seven points by new ones, and the free blocks; only the triples with a
// new point are counted, the others being covered by the design.
class GrowingAnnealer {
 public:
  GrowingAnnealer(const Options& o, int old, const std::vector<Block>& design, std::uint64_t seed)
      : o_(o), old_(old), newPoints_(((Block{1} << o.numbers) - 1) & ~((Block{1} << old) - 1)), random_(seed),
        count_(Choose(o.numbers, 3), 0), place_(count_.size(), -1) {
    for (std::uint32_t r = static_cast<std::uint32_t>(Choose(old_, 3)); r < count_.size(); ++r) Uncover(r);
    for (Block block : design) {
      while (std::popcount(block) < 7) block |= LowestOf(newPoints_ & ~block, random_.Below(std::popcount(newPoints_ & ~block)));
      grown_.push_back(block);
      CountBlock(block, +1);
    }
    for (int f = 0; f < o.tickets - static_cast<int>(design.size()); ++f) {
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
      if (free_.empty() || random_.Below(2) == 0) {
        // Another colour for a design block: one of its new points for one it lacks.
        Block& block = grown_[static_cast<std::size_t>(random_.Below(static_cast<int>(grown_.size())))];
        const Block lacking = newPoints_ & ~block;
        if (lacking == 0) continue;
        const Block out = LowestOf(block & newPoints_, random_.Below(std::popcount(block & newPoints_)));
        const Block in = LowestOf(lacking, random_.Below(std::popcount(lacking)));
        Swap(block, out, in, temperature);
      } else {
        const Block target = TripleOf(uncovered_[static_cast<std::size_t>(random_.Below(static_cast<int>(uncovered_.size())))]);
        Block& block = free_[static_cast<std::size_t>(FreeBlockNear(target))];
        const Block in = LowestOf(target & ~block, random_.Below(std::popcount(target & ~block)));
        const Block out = LowestOf(block & ~target, random_.Below(std::popcount(block & ~target)));
        Swap(block, out, in, temperature);
      }
      fewest = std::min(fewest, uncovered_.size());
    }
    return fewest;
  }

  bool Covers() const { return uncovered_.empty(); }
  std::size_t Uncovered() const { return uncovered_.size(); }
  const std::vector<Block>& Grown() const { return grown_; }
  const std::vector<Block>& Free() const { return free_; }

 private:
  // Swaps `out` for `in` in `block` unless the Metropolis rule turns the change down.
  void Swap(Block& block, Block out, Block in, double temperature) {
    const std::size_t before = uncovered_.size();
    const Block changed = (block & ~out) | in;
    CountBlock(block, -1);
    CountBlock(changed, +1);
    const std::size_t after = uncovered_.size();
    if (after > before && random_.Unit() >= std::exp(-static_cast<double>(after - before) / temperature)) {
      CountBlock(changed, -1);
      CountBlock(block, +1);
      return;
    }
    block = changed;
  }

  Block TripleOf(std::uint32_t rank) const { return static_cast<Block>(ColexUnrank(rank, 3)); }


  // A free block two points into `target` when there is one, else any.
  int FreeBlockNear(Block target) {
    short_.clear();
    for (std::size_t f = 0; f < free_.size(); ++f) {
      if (std::popcount(free_[f] & target) == 2) short_.push_back(static_cast<int>(f));
    }
    if (short_.empty()) return random_.Below(static_cast<int>(free_.size()));
    return short_[static_cast<std::size_t>(random_.Below(static_cast<int>(short_.size())))];
  }

  // The triples of `block` with a new point (in colex order those rank after every triple of old points).
  void CountBlock(Block block, int change) {
    int points[7], n = 0;
    for (Block rest = block; rest && n < 7; rest &= rest - 1) points[n++] = std::countr_zero(rest);
    for (int c = 2; c < n; ++c) {
      if (points[c] < old_) continue;
      for (int b = 1; b < c; ++b) {
        for (int a = 0; a < b; ++a) {
          const auto rank = static_cast<std::uint32_t>(
              ColexRank((std::uint64_t{1} << points[a]) | (std::uint64_t{1} << points[b]) | (std::uint64_t{1} << points[c])));
          if (change > 0) {
            if (count_[rank]++ == 0) Cover(rank);
          } else if (--count_[rank] == 0) {
            Uncover(rank);
          }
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
  int old_;
  Block newPoints_;
  std::vector<Block> grown_, free_;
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
    } else if (arg == "--base") {
      o.base = std::atoi(value);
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
    } else if (arg == "--near") {
      o.near = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  const int pick = o.base == 22 ? 6 : o.base == 17 ? 5 : 0;
  const std::optional<Wheel> design = pick > 0 ? Construction({o.base, pick, 3, 3}) : std::nullopt;
  if (!design || o.numbers < o.base + 7 - pick + 1 || o.numbers > 26 ||
      o.tickets < static_cast<int>(design->tickets.size())) {
    std::fprintf(stderr, "need --base 22 or 17, --numbers from a few more to 26, and at least the design's tickets\n");
    return 2;
  }
  std::vector<Block> blocks;
  for (const Ticket& ticket : design->tickets) blocks.push_back(BlockOf(ticket));

  const auto began = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::optional<std::pair<std::vector<Block>, std::vector<Block>>> found;
  std::size_t best = ~std::size_t{0}, nearest = ~std::size_t{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < o.threads; ++w) {
    workers.emplace_back([&, w] {
      const double temperature = o.tmax > 0 ? o.t0 + (o.tmax - o.t0) * w / std::max(o.threads - 1, 1) : o.t0;
      for (std::uint64_t attempt = 0; !stop.load(); ++attempt) {
        GrowingAnnealer annealer(o, o.base, blocks,
                                 o.seed * 1'000'003 + static_cast<std::uint64_t>(w) * 7919 + attempt * 104'729);
        const std::size_t fewest = annealer.Run(temperature, stop);
        std::lock_guard lock(mutex);
        if (!o.near.empty() && annealer.Uncovered() < nearest) {
          nearest = annealer.Uncovered();
          std::vector<Block> all = annealer.Grown();
          all.insert(all.end(), annealer.Free().begin(), annealer.Free().end());
          hunt::WriteTickets(o.near, hunt::WheelOfBlocks(o.numbers, 7, all));
        }
        best = std::min(best, fewest);
        if (attempt % 16 == 0 || annealer.Covers()) {
          std::printf("%8.1f s  thread %d (%.3f) try %llu: fewest uncovered %zu (best %zu)\n", elapsed(), w,
                      temperature, static_cast<unsigned long long>(attempt), fewest, best);
          std::fflush(stdout);
        }
        if (annealer.Covers() && !found) {
          found = std::pair{annealer.Grown(), annealer.Free()};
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
  std::sort(found->second.begin(), found->second.end(), [](Block a, Block b) { return Letters(a) < Letters(b); });
  std::vector<Block> all = found->first;
  all.insert(all.end(), found->second.begin(), found->second.end());
  Wheel wheel = hunt::WheelOfBlocks(o.numbers, 7, all);
  SortTickets(wheel);
  const Guarantee guarantee = FindGuarantee(wheel);
  const bool keeps = guarantee.Exact() && guarantee.Keeps(3, 3);
  std::printf("found after %.1f s; proved: %s\ncolours (new points of each design block, 0 the first):",
              elapsed(), keeps ? "every triple is held" : "NOT A COVERING");
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    std::printf(" ");
    for (Block rest = found->first[b] & ~blocks[b]; rest; rest &= rest - 1) std::printf("%d", std::countr_zero(rest) - o.base);
  }
  std::printf("\nfree blocks:");
  for (Block block : found->second) std::printf(" %s", Letters(block).c_str());
  std::printf("\n");
  return keeps ? 0 : 1;
}
