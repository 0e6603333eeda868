// SPDX-License-Identifier: GPL-3.0-or-later
// Hunts coverings invariant under a group for one cell C(W,K,T): tries the group families for W, largest
// groups first, each for a slice of the time, and reports per group its order, its orbit counts, the free
// blocks allowed, the size found and the time. With --lp it writes one group's problem as an integer program
// instead (for a solver such as cbc) and with --solution reads the solver's answer back. A design found at the aim is
// proved by the checker, printed with its group and base blocks, and written to --out when given. It is a figure and
// fails nothing.
//
//   bench_wheel_orbit_hunt --cell W,K,T [--tickets N] [--time S] [--slice S] [--threads N] [--seed S] [--restarts R]
//                          [--free F [--force-free]] [--group N,COPIES,FIXED,MULT,ROT] [--most-orbits N] [--out FILE]
//                          [--near FILE]  (the nearest miss as tickets, topped up with random ones: a start for
//                                          bench_wheel_anneal_hunt --start)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/hunt_files.h"
#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_orbits.h"
#include "systems/wheel_records.h"

namespace {

using namespace systems::wheel;
using Clock = std::chrono::steady_clock;

struct Options {
  int w = 0, k = 0, t = 0, tickets = 0, threads = 7, free = 0;
  int restarts = 1;  // tries per group, each with the next seed
  double seconds = 60, slice = 10;
  std::uint64_t seed = 1;
  std::size_t mostOrbits = 120'000;
  int mostFixed = -1;
  std::uint64_t leastOrder = 1,
                mostOrder = ~std::uint64_t{0};  // fixed points a group may leave, -1: no more than the cycle's length
  std::vector<PermutationGroup> groups;
  std::string out;
  std::string near;        // where the nearest miss goes, as tickets
  bool forceFree = false;  // exactly --free F free blocks, even where orbit sizes alone can sum to the count
  bool anySwaps = false;     // the wide neighbourhood
  bool list = false;         // print the groups the filters keep and their orbit counts, search nothing
  std::string lp, solution;  // write the first group's problem for a solver; read a solver's answer
};

// The problem as an integer program in the LP file format: the fewest tickets, every t-orbit met.
void WriteLp(const PermutationGroup& group, const Options& o) {
  const OrbitCoverProblem problem = OrbitCoverOf(group, o.k, o.t);
  std::vector<std::vector<std::size_t>> coveredBy(problem.tOrbits.size());
  for (std::size_t b = 0; b < problem.covers.size(); ++b) {
    for (std::int32_t t : problem.covers[b]) coveredBy[static_cast<std::size_t>(t)].push_back(b);
  }
  std::ofstream out(o.lp);
  out << "Minimize\n obj:";
  for (std::size_t b = 0; b < problem.blockOrbits.size(); ++b) {
    out << " + " << problem.blockOrbits[b].size << " x" << b << (b % 8 == 7 ? "\n" : "");
  }
  out << "\nSubject To\n";
  for (std::size_t t = 0; t < coveredBy.size(); ++t) {
    out << " c" << t << ":";
    for (std::size_t i = 0; i < coveredBy[t].size(); ++i)
      out << " + x" << coveredBy[t][i] << (i % 12 == 11 ? "\n" : "");
    out << " >= 1\n";
  }
  out << "Binary\n";
  for (std::size_t b = 0; b < problem.blockOrbits.size(); ++b) out << " x" << b << (b % 12 == 11 ? "\n" : "");
  out << "\nEnd\n";
  std::printf("%s: %zu block orbits, %zu t-orbits written to %s\n", group.name.c_str(), problem.blockOrbits.size(),
              problem.tOrbits.size(), o.lp.c_str());
}

// A solution file lists the variables set, "x<index> <value>" somewhere on each line.
std::vector<PointSet> ReadSolution(const PermutationGroup& group, const Options& o) {
  const std::vector<SetOrbit> blocks = OrbitsOfSets(group, o.k);
  std::ifstream in(o.solution);
  std::vector<PointSet> base;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t at = line.find(" x");
    if (at == std::string::npos) continue;
    std::size_t index = 0;
    double value = 0;
    if (std::sscanf(line.c_str() + at + 2, "%zu %lf", &index, &value) == 2 && value > 0.5 && index < blocks.size()) {
      base.push_back(blocks[index].representative);
    }
  }
  return base;
}

std::string Blocks(const std::vector<PointSet>& blocks) {
  std::string text;
  for (PointSet block : blocks) {
    text += " {";
    bool first = true;
    for (int p = 0; p < 32; ++p) {
      if (block >> p & 1u) {
        text += (first ? "" : ",") + std::to_string(p);
        first = false;
      }
    }
    text += "}";
  }
  return text;
}

std::string SizeHistogram(const std::vector<SetOrbit>& orbits) {
  std::map<int, int> bySize;
  for (const SetOrbit& o : orbits) ++bySize[o.size];
  std::string text;
  for (const auto& [size, count] : bySize) text += " " + std::to_string(size) + "x" + std::to_string(count);
  return text;
}

Ticket RandomTicket(int numbers, int pick, Random& random) {
  std::vector<int> all(static_cast<std::size_t>(numbers));
  for (int n = 0; n < numbers; ++n) all[static_cast<std::size_t>(n)] = n + 1;
  for (int i = 0; i < pick; ++i) std::swap(all[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(i + random.Below(numbers - i))]);
  Ticket ticket(all.begin(), all.begin() + pick);
  std::sort(ticket.begin(), ticket.end());
  return ticket;
}

void Write(const Wheel& wheel, const std::string& path) {
  std::printf("%s %s\n", hunt::WriteTickets(path, wheel) ? "written to" : "NOT WRITTEN to", path.c_str());
}

int FixedPoints(const PermutationGroup& group) {
  int fixed = 0;
  for (int x = 0; x < group.points; ++x) {
    bool moved = false;
    for (const Permutation& g : group.generators) moved = moved || g[static_cast<std::size_t>(x)] != x;
    fixed += !moved;
  }
  return fixed;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--any-swaps") {
      o.anySwaps = true;
      continue;
    }
    if (arg == "--force-free") {
      o.forceFree = true;
      continue;
    }
    if (arg == "--list-groups") {
      o.list = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--cell") {
      if (std::sscanf(value, "%d,%d,%d", &o.w, &o.k, &o.t) != 3) return false;
    } else if (arg == "--tickets") {
      o.tickets = std::atoi(value);
    } else if (arg == "--time") {
      o.seconds = std::atof(value);
    } else if (arg == "--slice") {
      o.slice = std::atof(value);
    } else if (arg == "--threads") {
      o.threads = std::atoi(value);
    } else if (arg == "--seed") {
      o.seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--restarts") {
      o.restarts = std::max(1, std::atoi(value));
    } else if (arg == "--free") {
      o.free = std::atoi(value);
    } else if (arg == "--most-orbits") {
      o.mostOrbits = std::strtoull(value, nullptr, 10);
    } else if (arg == "--orders") {
      unsigned long long lo = 0, hi = 0;
      if (std::sscanf(value, "%llu,%llu", &lo, &hi) != 2) return false;
      o.leastOrder = lo;
      o.mostOrder = hi;
    } else if (arg == "--most-fixed") {
      o.mostFixed = std::atoi(value);
    } else if (arg == "--lp") {
      o.lp = value;
    } else if (arg == "--solution") {
      o.solution = value;
    } else if (arg == "--out") {
      o.out = value;
    } else if (arg == "--near") {
      o.near = value;
    } else if (arg == "--perm") {
      // Generators as image lists: "1,2,0,3;0,1,3,2" (points beyond a list's length stay fixed).
      PermutationGroup group;
      group.points = o.w;
      group.name = "given";
      for (const char* at = value; *at;) {
        Permutation g;
        while (*at && *at != ';') {
          char* end = nullptr;
          g.push_back(static_cast<int>(std::strtol(at, &end, 10)));
          at = end;
          if (*at == ',') ++at;
        }
        if (*at == ';') ++at;
        while (static_cast<int>(g.size()) < o.w) g.push_back(static_cast<int>(g.size()));
        group.generators.push_back(g);
      }
      if (!ValidGroup(group)) return false;
      o.groups.push_back(group);
    } else if (arg == "--group") {
      int n = 0, copies = 0, fixed = 0, mult = 1, rot = 0;
      if (std::sscanf(value, "%d,%d,%d,%d,%d", &n, &copies, &fixed, &mult, &rot) < 3) return false;
      o.groups.push_back(CyclicGroup(n, copies, fixed, mult, rot != 0));
    } else {
      return false;
    }
  }
  return o.w > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: %s --cell W,K,T [--tickets N] [--time S] [--slice S] [--threads N] [--seed S] [--restarts R]\n"
                 "          [--free F [--force-free]] [--near FILE]\n"
                 "          [--group N,COPIES,FIXED[,MULT[,ROT]]]... [--most-orbits N] [--most-fixed N] [--orders "
                 "LO,HI] [--out FILE]\n"
                 "          [--perm IMAGES;IMAGES...] [--any-swaps] [--list-groups] [--lp FILE | --solution FILE]  "
                 "(with --group: the problem for a solver, its answer)\n",
                 argv[0]);
    return 2;
  }
  if (o.tickets == 0) {
    if (auto r = KnownCovering(o.w, o.k, o.t)) o.tickets = r->tickets;
  }
  if (o.groups.empty()) o.groups = GroupFamilies(o.w);
  if (!o.lp.empty()) {
    WriteLp(o.groups.front(), o);
    return 0;
  }
  if (!o.solution.empty()) {
    const PermutationGroup& group = o.groups.front();
    const std::vector<PointSet> base = ReadSolution(group, o);
    const Wheel wheel = ExpandOrbits(group, o.k, base);
    const Guarantee proof = FindGuarantee(wheel);
    const bool proved = proof.Exact() && proof.Keeps(o.t, o.t);
    std::printf("%s: %zu tickets, %s; base blocks%s\n", group.name.c_str(), wheel.tickets.size(),
                proved ? "proved by the checker" : "NOT A COVERING", Blocks(base).c_str());
    if (proved && !o.out.empty()) Write(wheel, o.out);
    return 0;
  }
  std::printf("C(%d,%d,%d) at %d tickets, %d threads, seed %llu\n", o.w, o.k, o.t, o.tickets, o.threads,
              static_cast<unsigned long long>(o.seed));
  const auto started = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
  std::uint64_t nearestLeft = ~std::uint64_t{0};
  for (const PermutationGroup& group : o.groups) {
    if (elapsed() >= o.seconds) break;
    if (group.points != o.w) continue;
    const int fixed = FixedPoints(group);
    if (o.mostFixed >= 0 ? fixed > o.mostFixed : fixed > o.w - fixed) continue;
    const std::uint64_t order = GroupOrder(group);
    if (order > static_cast<std::uint64_t>(o.tickets) || order < o.leastOrder || order > o.mostOrder) continue;
    const std::vector<SetOrbit> blocks = OrbitsOfSets(group, o.k);
    if (blocks.size() > o.mostOrbits) continue;
    const std::size_t tOrbits = OrbitsOfSets(group, o.t).size();
    if (o.list) {
      std::printf("%s|%llu|%zu|%zu|%d\n", group.name.c_str(), static_cast<unsigned long long>(order), tOrbits,
                  blocks.size(), SizesCanSumTo(blocks, o.tickets, 0) ? 1 : 0);
      continue;
    }
    for (int tryNo = 0; tryNo < o.restarts * (o.free + 1); ++tryNo) {
      const int free = tryNo % (o.free + 1);
      const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(tryNo / (o.free + 1));
      // The fewest free blocks the orbit sizes allow, no more.
      if (!SizesCanSumTo(blocks, o.tickets, free)) continue;
      if (o.forceFree ? free != o.free : free > 0 && SizesCanSumTo(blocks, o.tickets, free - 1)) continue;
      if (elapsed() >= o.seconds) break;
      std::atomic<bool> stop = false;
      const double slice = std::min(o.slice, o.seconds - elapsed());
      std::thread timer([&] {
        const auto end =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(slice));
        while (!stop && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
      });
      OrbitSearchSettings settings;
      settings.seed = seed;
      settings.threads = o.threads;
      settings.moves = ~std::uint64_t{0};
      settings.freeBlocks = free;
      settings.pointSwaps = !o.anySwaps;
      settings.stop = &stop;
      std::uint64_t least = ~std::uint64_t{0};
      settings.leastUncovered = &least;
      std::vector<PointSet> nearest;
      if (!o.near.empty()) settings.nearest = &nearest;
      const auto tried = Clock::now();
      const auto found = SearchOrbitCovering(group, o.k, o.t, o.tickets, settings);
      stop = true;
      timer.join();
      const double seconds = std::chrono::duration<double>(Clock::now() - tried).count();
      std::printf(
          "%-24s |G|=%-6llu t-orbits %-6zu k-orbits %-7zu seed %llu free %d: %s (least uncovered %llu) %.2f s  "
          "sizes%s\n",
          group.name.c_str(), static_cast<unsigned long long>(order), tOrbits, blocks.size(),
          static_cast<unsigned long long>(seed), free,
          found ? std::to_string(found->wheel.tickets.size()).c_str() : "-", static_cast<unsigned long long>(least),
          seconds, SizeHistogram(blocks).c_str());
      std::fflush(stdout);
      if (!found && !nearest.empty() && least < nearestLeft) {
        // The orbits of the nearest miss, topped up with random blocks to the count.
        nearestLeft = least;
        Wheel near = ExpandOrbits(group, o.k, nearest);
        Random random(seed);
        while (static_cast<int>(near.tickets.size()) < o.tickets) near.tickets.push_back(RandomTicket(o.w, o.k, random));
        Write(near, o.near);
      }
      if (!found) continue;
      const Guarantee proof = FindGuarantee(found->wheel);
      const bool proved = proof.Exact() && proof.Keeps(o.t, o.t);
      std::printf("FOUND %zu tickets, %s; base blocks%s; free blocks%s\n", found->wheel.tickets.size(),
                  proved ? "proved by the checker" : "NOT PROVED", Blocks(found->baseBlocks).c_str(),
                  Blocks(found->freeBlocks).c_str());
      if (proved && !o.out.empty()) Write(found->wheel, o.out);
      return 0;
    }
  }
  std::printf("none found in %.1f s\n", elapsed());
  return 0;
}
