// SPDX-License-Identifier: GPL-3.0-or-later
// Hunts a covering C(W,K,T) of a given size that a permutation group maps to itself, by simulated annealing at
// the level of orbits: the tickets are the images of a few base blocks under every element of the group,
// plus a few free blocks. A move takes a random uncovered t-set and a ticket one point short of it, swaps
// that point in and makes the same change, carried by the group, in every image of the ticket's base block;
// the cost is the number of uncovered t-sets. Each thread anneals at its own steady temperature, restarting
// from random blocks after --moves moves. A design found is proved by the checker, printed as base blocks
// (letters, 'a' the first point) and written as a ticket list with --write. It is a figure and fails nothing.
//
//   bench_wheel_orbit_anneal_hunt --cell W,K,T --tickets N (--cycles L,L,... | --group N,COPIES,FIXED[,MULT[,ROT]])
//                                 [--free F] [--threads N] [--time S] [--seed S] [--moves M] [--t0 X] [--tmax X]
//
// --cycles gives one generator as disjoint cycles of the given lengths on consecutive points (lengths of 1
// are fixed points); the tickets must be a multiple of the group's order plus --free.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_orbits.h"
#include "systems/wheel_ranks.h"

namespace {

using namespace systems::wheel;
using Clock = std::chrono::steady_clock;

constexpr BinomialTable<std::uint32_t> kNarrow = MakeBinomials<std::uint32_t>();

struct Options {
  int w = 0, k = 0, t = 0, tickets = 0, freeBlocks = 0, threads = 4;
  double seconds = 600, t0 = 0.35, tmax = 0;
  std::uint64_t seed = 1, moves = 2'000'000'000;
  PermutationGroup group;
  std::string write;
};

// Every element of the group, as point maps (the identity first).
std::vector<Permutation> Elements(const PermutationGroup& group) {
  Permutation identity(static_cast<std::size_t>(group.points));
  for (int p = 0; p < group.points; ++p) identity[static_cast<std::size_t>(p)] = p;
  std::vector<Permutation> elements{identity};
  std::set<Permutation> seen{identity};
  for (std::size_t next = 0; next < elements.size(); ++next) {
    for (const Permutation& generator : group.generators) {
      Permutation product(identity.size());
      for (std::size_t p = 0; p < identity.size(); ++p) {
        product[p] = generator[static_cast<std::size_t>(elements[next][p])];
      }
      if (seen.insert(product).second) elements.push_back(product);
    }
  }
  return elements;
}

Permutation Inverse(const Permutation& permutation) {
  Permutation inverse(permutation.size());
  for (std::size_t p = 0; p < permutation.size(); ++p) inverse[static_cast<std::size_t>(permutation[p])] = static_cast<int>(p);
  return inverse;
}

PermutationGroup CyclesGroup(int points, const std::vector<int>& lengths) {
  PermutationGroup group;
  group.points = points;
  Permutation generator(static_cast<std::size_t>(points));
  int at = 0;
  group.name = "cycles";
  for (int length : lengths) {
    for (int i = 0; i < length; ++i) generator[static_cast<std::size_t>(at + i)] = at + (i + 1) % length;
    at += length;
    group.name += " " + std::to_string(length);
  }
  group.generators.push_back(generator);
  return group;
}

class OrbitAnnealer {
 public:
  OrbitAnnealer(const Options& o, const std::vector<Permutation>& elements, std::uint64_t seed)
      : o_(o),
        elements_(elements),
        order_(static_cast<int>(elements.size())),
        orbits_((o.tickets - o.freeBlocks) / order_),
        random_(seed),
        count_(Choose(o.w, o.t), 0),
        place_(count_.size(), -1) {
    for (const Permutation& element : elements_) inverses_.push_back(Inverse(element));
    for (std::size_t r = 0; r < count_.size(); ++r) Uncover(static_cast<std::uint32_t>(r));
    base_.resize(static_cast<std::size_t>(orbits_));
    for (PointSet& block : base_) block = RandomBlock();
    blocks_.resize(static_cast<std::size_t>(orbits_ * order_ + o.freeBlocks));
    for (int b = 0; b < orbits_; ++b) {
      for (int e = 0; e < order_; ++e) Place(b * order_ + e, Image(elements_[static_cast<std::size_t>(e)], base_[static_cast<std::size_t>(b)]));
    }
    for (int f = 0; f < o.freeBlocks; ++f) Place(orbits_ * order_ + f, RandomBlock());
  }

  // Anneals at `temperature` for `moves` moves; the fewest uncovered t-sets seen.
  std::size_t Run(double temperature, std::uint64_t moves, const std::atomic<bool>& stop) {
    std::vector<double> accept(64);
    for (std::size_t d = 0; d < accept.size(); ++d) accept[d] = std::exp(-static_cast<double>(d) / temperature);
    std::size_t fewest = uncovered_.size();
    for (std::uint64_t move = 0; move < moves && !uncovered_.empty(); ++move) {
      if ((move & 0xFFFFF) == 0 && stop.load(std::memory_order_relaxed)) break;
      const std::size_t before = uncovered_.size();
      const PointSet target = TSetOf(uncovered_[random_.Below(static_cast<int>(uncovered_.size()))]);
      const int block = BlockOneShortOf(target);
      if (block < 0) continue;
      const PointSet old = blocks_[static_cast<std::size_t>(block)];
      const PointSet in = target & ~old;
      const PointSet out = RandomPointOf(old & ~target);
      Swap(block, out, in);
      const std::size_t after = uncovered_.size();
      if (after > before) {
        const std::size_t rise = after - before;
        if (rise >= accept.size() || random_.Unit() >= accept[rise]) {
          Swap(block, in, out);
          continue;
        }
      }
      fewest = std::min(fewest, after);
    }
    return std::min(fewest, uncovered_.size());
  }

  bool Covers() const { return uncovered_.empty(); }
  const std::vector<PointSet>& Blocks() const { return blocks_; }
  std::vector<PointSet> BaseBlocks() const {
    std::vector<PointSet> base;
    for (int b = 0; b < orbits_; ++b) base.push_back(blocks_[static_cast<std::size_t>(b * order_)]);
    return base;
  }

 private:
  PointSet RandomBlock() {
    PointSet block = 0;
    while (std::popcount(block) < o_.k) block |= PointSet{1} << random_.Below(o_.w);
    return block;
  }

  PointSet RandomPointOf(PointSet set) {
    for (int skip = random_.Below(std::popcount(set)); skip > 0; --skip) set &= set - 1;
    return set & (~set + 1);
  }

  PointSet TSetOf(std::uint32_t rank) const {
    // Unranks a colex rank: the largest point first.
    PointSet set = 0;
    std::uint64_t left = rank;
    for (int i = o_.t, n = o_.w - 1; i > 0; --i) {
      while (Choose(n, i) > left) --n;
      set |= PointSet{1} << n;
      left -= Choose(n, i);
      --n;
    }
    return set;
  }

  // A random ticket holding all but one point of `target`.
  int BlockOneShortOf(PointSet target) {
    short_.clear();
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      if (std::popcount(blocks_[b] & target) == o_.t - 1) short_.push_back(static_cast<int>(b));
    }
    return short_.empty() ? -1 : short_[static_cast<std::size_t>(random_.Below(static_cast<int>(short_.size())))];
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

  // Adds (+1) or takes away (-1) the t-sets of `block` that hold every point of `through`.
  void Count(PointSet block, PointSet through, int change) {
    const PointSet rest = block & ~through;
    const int need = o_.t - std::popcount(through);
    ForSubsets(rest, need, [&](PointSet subset) {
      const std::uint32_t rank = ColexRank(subset | through);
      if (change > 0) {
        if (count_[rank]++ == 0) Cover(rank);
      } else if (--count_[rank] == 0) {
        Uncover(rank);
      }
    });
  }

  // Calls `visit` with each subset of `size` points of `set`, by Gosper's step over the positions of its points.
  template <typename Visit>
  static void ForSubsets(PointSet set, int size, Visit visit) {
    PointSet points[32];
    int n = 0;
    for (PointSet rest = set; rest; rest &= rest - 1) points[n++] = rest & (~rest + 1);
    if (size > n) return;
    if (size == 0) {
      visit(PointSet{0});
      return;
    }
    for (std::uint64_t pick = (std::uint64_t{1} << size) - 1; pick < (std::uint64_t{1} << n);) {
      PointSet subset = 0;
      for (std::uint64_t bits = pick; bits; bits &= bits - 1) subset |= points[std::countr_zero(bits)];
      visit(subset);
      const std::uint64_t low = pick & (~pick + 1), ripple = pick + low;
      pick = ripple | (((pick ^ ripple) >> 2) / low);
    }
  }

  void Place(int slot, PointSet block) {
    blocks_[static_cast<std::size_t>(slot)] = block;
    Count(block, 0, +1);
  }

  // Adds (+1) or takes away (-1) the t-sets of `block` through `point`: the (t-1)-subsets of its other points
  // in turn, each ranked with the point merged in (the hot loop, so no subset masks are built).
  void CountThrough(PointSet block, int point, int change) {
    int others[32];
    int n = 0;
    for (PointSet rest = block & ~(PointSet{1} << point); rest; rest &= rest - 1) others[n++] = std::countr_zero(rest);
    const int need = o_.t - 1;
    int pick[kRankWidest];
    for (int i = 0; i < need; ++i) pick[i] = i;
    while (true) {
      std::uint32_t rank = 0;
      int place = 1;
      bool merged = false;
      for (int i = 0; i < need; ++i) {
        const int other = others[pick[i]];
        if (!merged && point < other) {
          rank += kNarrow[point][place++];
          merged = true;
        }
        rank += kNarrow[other][place++];
      }
      if (!merged) rank += kNarrow[point][place];
      if (change > 0) {
        if (count_[rank]++ == 0) Cover(rank);
      } else if (--count_[rank] == 0) {
        Uncover(rank);
      }
      int i = need - 1;
      while (i >= 0 && pick[i] == n - need + i) --i;
      if (i < 0) break;
      ++pick[i];
      for (int j = i + 1; j < need; ++j) pick[j] = pick[j - 1] + 1;
    }
  }

  void SwapOne(int slot, PointSet out, PointSet in) {
    PointSet& block = blocks_[static_cast<std::size_t>(slot)];
    CountThrough(block, std::countr_zero(out), -1);
    block = (block & ~out) | in;
    CountThrough(block, std::countr_zero(in), +1);
  }

  // Swaps `out` for `in` in ticket `slot` and, for a ticket of an orbit, the same carried to every image.
  void Swap(int slot, PointSet out, PointSet in) {
    if (slot >= orbits_ * order_) {
      SwapOne(slot, out, in);
      return;
    }
    const int orbit = slot / order_, member = slot % order_;
    const Permutation& back = inverses_[static_cast<std::size_t>(member)];
    const PointSet baseOut = Image(back, out), baseIn = Image(back, in);
    for (int e = 0; e < order_; ++e) {
      const Permutation& element = elements_[static_cast<std::size_t>(e)];
      SwapOne(orbit * order_ + e, Image(element, baseOut), Image(element, baseIn));
    }
  }

  const Options& o_;
  const std::vector<Permutation>& elements_;
  std::vector<Permutation> inverses_;
  int order_, orbits_;
  Random random_;
  std::vector<PointSet> base_, blocks_;
  std::vector<std::uint16_t> count_;
  std::vector<std::int32_t> place_;
  std::vector<std::uint32_t> uncovered_;
  std::vector<int> short_;
};

std::string Letters(PointSet block) {
  std::string text;
  for (int p = 0; p < 32; ++p) {
    if (block >> p & 1u) text += p < 26 ? static_cast<char>('a' + p) : static_cast<char>('A' + p - 26);
  }
  return text;
}

Wheel WheelOfBlocks(const Options& o, const std::vector<PointSet>& blocks) {
  Wheel wheel;
  wheel.numbers = o.w;
  wheel.pick = o.k;
  for (PointSet block : blocks) {
    Ticket ticket;
    for (int p = 0; p < o.w; ++p) {
      if (block >> p & 1u) ticket.push_back(p + 1);
    }
    wheel.tickets.push_back(ticket);
  }
  SortTickets(wheel);
  return wheel;
}

std::vector<int> NumbersOf(const char* text) {
  std::vector<int> numbers;
  for (const char* p = text; *p;) {
    char* end = nullptr;
    numbers.push_back(static_cast<int>(std::strtol(p, &end, 10)));
    if (end == p) break;
    p = *end == ',' ? end + 1 : end;
  }
  return numbers;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<int> cycles, cyclic;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const char* value = argv[i + 1];
    if (arg == "--cell") {
      const std::vector<int> cell = NumbersOf(value);
      if (cell.size() == 3) o.w = cell[0], o.k = cell[1], o.t = cell[2];
    } else if (arg == "--tickets") {
      o.tickets = std::atoi(value);
    } else if (arg == "--free") {
      o.freeBlocks = std::atoi(value);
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
    } else if (arg == "--cycles") {
      cycles = NumbersOf(value);
    } else if (arg == "--group") {
      cyclic = NumbersOf(value);
    } else if (arg == "--write") {
      o.write = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (!cycles.empty()) {
    int points = 0;
    for (int length : cycles) points += length;
    o.group = CyclesGroup(points, cycles);
  } else if (cyclic.size() >= 3) {
    o.group = CyclicGroup(cyclic[0], cyclic[1], cyclic[2], cyclic.size() > 3 ? cyclic[3] : 1,
                          cyclic.size() > 4 && cyclic[4] != 0);
  }
  if (o.w < 2 || o.w > 32 || o.k < 2 || o.k > 8 || o.t < 1 || o.t >= o.k || o.k > o.w || o.group.points != o.w ||
      !ValidGroup(o.group)) {
    std::fprintf(stderr, "need --cell W,K,T (W <= 32, T < K <= 8) and a group on the W points (--cycles or --group)\n");
    return 2;
  }
  const std::vector<Permutation> elements = Elements(o.group);
  const int order = static_cast<int>(elements.size());
  if (o.tickets <= o.freeBlocks || (o.tickets - o.freeBlocks) % order != 0) {
    std::fprintf(stderr, "the tickets (%d) less the free blocks (%d) must be a multiple of the group's order %d\n",
                 o.tickets, o.freeBlocks, order);
    return 2;
  }
  std::printf("C(%d,%d,%d) at %d tickets: %s, order %d, %d orbits and %d free blocks, %d threads\n", o.w, o.k, o.t,
              o.tickets, o.group.name.c_str(), order, (o.tickets - o.freeBlocks) / order, o.freeBlocks, o.threads);
  std::fflush(stdout);

  const auto began = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::optional<std::pair<std::vector<PointSet>, std::vector<PointSet>>> found;
  std::size_t best = ~std::size_t{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < o.threads; ++w) {
    workers.emplace_back([&, w] {
      const double temperature = o.tmax > 0 ? o.t0 + (o.tmax - o.t0) * w / std::max(o.threads - 1, 1) : o.t0;
      for (std::uint64_t attempt = 0; !stop.load(); ++attempt) {
        OrbitAnnealer annealer(o, elements, o.seed * 1'000'003 + static_cast<std::uint64_t>(w) * 7919 + attempt * 104'729);
        const std::size_t fewest = annealer.Run(temperature, o.moves, stop);
        std::lock_guard lock(mutex);
        best = std::min(best, fewest);
        std::printf("%8.1f s  thread %d (%.3f) try %llu: fewest uncovered %zu (best %zu)\n", elapsed(), w, temperature,
                    static_cast<unsigned long long>(attempt), fewest, best);
        std::fflush(stdout);
        if (annealer.Covers() && !found) {
          found = std::pair{annealer.BaseBlocks(), annealer.Blocks()};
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
  const Wheel wheel = WheelOfBlocks(o, found->second);
  const Guarantee guarantee = FindGuarantee(wheel);
  const bool keeps = guarantee.Exact() && guarantee.Keeps(o.t, o.t);
  std::printf("found after %.1f s; proved: %s\nbase blocks:", elapsed(), keeps ? "every t-subset is held" : "NOT A COVERING");
  for (PointSet block : found->first) std::printf(" %s", Letters(block).c_str());
  std::printf("\nfree blocks:");
  for (std::size_t f = found->second.size() - static_cast<std::size_t>(o.freeBlocks); f < found->second.size(); ++f) {
    std::printf(" %s", Letters(found->second[f]).c_str());
  }
  std::printf("\n");
  if (keeps && !o.write.empty()) {
    std::ofstream out(o.write);
    for (const Ticket& ticket : wheel.tickets) {
      for (std::size_t i = 0; i < ticket.size(); ++i) out << (i ? " " : "") << ticket[i];
      out << "\n";
    }
    std::printf("%s to %s\n", out ? "written" : "NOT WRITTEN", o.write.c_str());
  }
  return keeps ? 0 : 1;
}
