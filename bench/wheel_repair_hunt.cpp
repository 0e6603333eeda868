// SPDX-License-Identifier: GPL-3.0-or-later
// Repairs a near covering C(W,K,T) by large-neighbourhood search: from a start of the wanted size that
// leaves a few t-sets uncovered, each round takes R tickets out (tickets near an uncovered t-set, the rest at
// random) and asks an integer-program solver (cbc) for the R tickets that cover the most of what is then
// uncovered, among the k-sets that cover enough of it. The answer replaces the R tickets when it leaves no
// more uncovered than before. A covering found is proved by the checker and written with --write. It runs
// cbc from the PATH (Debian's coinor-cbc, `tools/install-packages.sh hunt`); a hunting tool, never needed
// by the build or the tests.
//
//   bench_wheel_repair_hunt --cell W,K,T --start FILE [--remove R] [--columns N] [--solve-seconds S]
//                           [--time S] [--seed S] [--worse P] [--work DIR] [--write FILE]
//                           [--keep FILE]  (the tickets at each new fewest uncovered, a start for another run)
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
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
  int w = 0, k = 0, t = 0, remove = 8, columns = 20'000;
  double solveSeconds = 20, seconds = 600;
  double worse = 0;  // the chance of taking an answer that leaves one t-set more uncovered
  std::uint64_t seed = 1;
  std::string start, write, keep, work = "/tmp";
};


// Every subset of `size` points of `set`, in turn.
template <typename Visit>
void ForSubsets(Block set, int size, Visit visit) {
  int points[32], n = 0;
  for (Block rest = set; rest; rest &= rest - 1) points[n++] = std::countr_zero(rest);
  if (size > n || size < 1) return;
  for (std::uint64_t pick = (std::uint64_t{1} << size) - 1; pick < (std::uint64_t{1} << n);) {
    Block subset = 0;
    for (std::uint64_t bits = pick; bits; bits &= bits - 1) subset |= Block{1} << points[std::countr_zero(bits)];
    visit(subset);
    const std::uint64_t low = pick & (~pick + 1), ripple = pick + low;
    pick = ripple | (((pick ^ ripple) >> 2) / low);
  }
}


// The same tickets, in whatever order.
bool SameBlocks(std::vector<Block> a, std::vector<Block> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// A path as one word for the shell, whatever it holds.
std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class Repair {
 public:
  Repair(const Options& o, std::vector<Block> blocks)
      : o_(o), blocks_(std::move(blocks)), count_(Choose(o.w, o.t), 0), random_(o.seed) {
    for (Block b : blocks_) Count(b, +1);
    const Block all = o.w == 32 ? ~Block{0} : (Block{1} << o.w) - 1;
    ForSubsets(all, o.k, [&](Block b) { everyBlock_.push_back(b); });
  }

  std::size_t Uncovered() const { return static_cast<std::size_t>(std::count(count_.begin(), count_.end(), 0)); }
  const std::vector<Block>& Blocks() const { return blocks_; }

  // One round; whether the tickets changed.
  bool Round(int round) {
    const std::vector<std::size_t> out = ChooseOut();
    std::vector<Block> removed;
    for (std::size_t i : out) {
      removed.push_back(blocks_[i]);
      Count(blocks_[i], -1);
    }
    const std::size_t before = UncoveredWith(removed);
    std::vector<std::uint32_t> open;
    for (std::uint32_t r = 0; r < count_.size(); ++r) {
      if (count_[r] == 0) open.push_back(r);
    }
    const std::vector<Block> columns = Columns(open, removed);
    std::vector<Block> chosen = Solve(open, columns, round);
    std::size_t after = before + 1;
    if (chosen.size() == removed.size()) after = UncoveredWith(chosen);
    const bool worse = after == before + 1 && chosen.size() == removed.size() && random_.Unit() < o_.worse;
    const bool take = (after <= before || worse) && !SameBlocks(chosen, removed);
    const std::vector<Block>& in = take ? chosen : removed;
    for (std::size_t j = 0; j < out.size(); ++j) {
      blocks_[out[j]] = in[j];
      Count(in[j], +1);
    }
    std::printf("round %d: %zu open with %d out, %zu columns, %zu uncovered before, %zu after%s\n", round, open.size(),
                o_.remove, columns.size(), before, after, take ? " (taken)" : "");
    std::fflush(stdout);
    return take;
  }

 private:
  void Count(Block block, int change) {
    ForSubsets(block, o_.t, [&](Block s) { count_[ColexRank(s)] += change; });
  }

  std::size_t UncoveredWith(const std::vector<Block>& extra) {
    for (Block b : extra) Count(b, +1);
    const std::size_t left = Uncovered();
    for (Block b : extra) Count(b, -1);
    return left;
  }

  Block TSetOf(std::uint32_t rank) const { return static_cast<Block>(ColexUnrank(rank, o_.t)); }


  // Half the tickets out are one point short of an uncovered t-set, one for each in turn, the rest random.
  std::vector<std::size_t> ChooseOut() {
    std::vector<std::uint32_t> open;
    for (std::uint32_t r = 0; r < count_.size(); ++r) {
      if (count_[r] == 0) open.push_back(r);
    }
    for (std::size_t i = open.size(); i > 1; --i) std::swap(open[i - 1], open[static_cast<std::size_t>(random_.Below(static_cast<int>(i)))]);
    std::vector<std::size_t> order(blocks_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::size_t> out;
    const auto taken = [&](std::size_t i) { return std::find(out.begin(), out.end(), i) != out.end(); };
    for (std::size_t n = 0; static_cast<int>(out.size()) * 2 < o_.remove && !open.empty(); ++n) {
      const Block target = TSetOf(open[n % open.size()]);
      for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<std::size_t>(random_.Below(static_cast<int>(i)))]);
      for (std::size_t i : order) {
        if (std::popcount(blocks_[i] & target) == o_.t - 1 && !taken(i)) {
          out.push_back(i);
          break;
        }
      }
      if (n > 4 * open.size() + 8) break;
    }
    for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<std::size_t>(random_.Below(static_cast<int>(i)))]);
    for (std::size_t i : order) {
      if (static_cast<int>(out.size()) >= o_.remove) break;
      if (!taken(i)) out.push_back(i);
    }
    return out;
  }

  // The k-sets covering the most open t-sets, at most --columns of them, and the tickets taken out.
  std::vector<Block> Columns(const std::vector<std::uint32_t>& open, const std::vector<Block>& removed) {
    std::vector<std::uint8_t> isOpen(count_.size(), 0);
    for (std::uint32_t r : open) isOpen[r] = 1;
    std::vector<std::pair<int, Block>> scored;
    for (Block b : everyBlock_) {
      int score = 0;
      ForSubsets(b, o_.t, [&](Block s) { score += isOpen[ColexRank(s)]; });
      if (score > 0) scored.emplace_back(score + static_cast<int>(random_.Below(2)), b);
    }
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (static_cast<int>(scored.size()) > o_.columns) scored.resize(static_cast<std::size_t>(o_.columns));
    std::vector<Block> columns;
    for (const auto& [score, b] : scored) columns.push_back(b);
    for (Block b : removed) {
      if (std::find(columns.begin(), columns.end(), b) == columns.end()) columns.push_back(b);
    }
    return columns;
  }

  // Most open t-sets covered by exactly R of the columns: y_T <= sum of x over the columns holding T.
  std::vector<Block> Solve(const std::vector<std::uint32_t>& open, const std::vector<Block>& columns, int round) {
    std::vector<std::vector<std::size_t>> holders(open.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
      ForSubsets(columns[c], o_.t, [&](Block s) {
        const auto at = std::lower_bound(open.begin(), open.end(), ColexRank(s));
        if (at != open.end() && *at == ColexRank(s)) holders[static_cast<std::size_t>(at - open.begin())].push_back(c);
      });
    }
    const std::string lp = o_.work + "/repair.lp", sol = o_.work + "/repair.sol";
    {
      std::ofstream out(lp);
      out << "Maximize\n obj:";
      for (std::size_t i = 0; i < open.size(); ++i) out << " + y" << i << (i % 16 == 15 ? "\n" : "");
      out << "\nSubject To\n count:";
      for (std::size_t c = 0; c < columns.size(); ++c) out << " + x" << c << (c % 16 == 15 ? "\n" : "");
      out << " = " << o_.remove << "\n";
      for (std::size_t i = 0; i < open.size(); ++i) {
        out << " t" << i << ": y" << i;
        for (std::size_t c : holders[i]) out << " - x" << c;
        out << " <= 0\n";
      }
      out << "Bounds\n";
      for (std::size_t i = 0; i < open.size(); ++i) out << " 0 <= y" << i << " <= 1\n";
      out << "Binary\n";
      for (std::size_t c = 0; c < columns.size(); ++c) out << " x" << c << "\n";
      out << "End\n";
    }
    std::remove(sol.c_str());
    const std::string command = "cbc " + Quoted(lp) + " randomSeed " +
                                std::to_string(o_.seed + static_cast<std::uint64_t>(round)) + " sec " +
                                std::to_string(o_.solveSeconds) + " solve solu " + Quoted(sol) + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(sol);
    std::vector<Block> chosen;
    std::string line;
    std::getline(in, line);  // the status line
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::size_t index = 0;
      std::string name;
      double value = 0;
      if (!(words >> index >> name >> value) || name.size() < 2 || name[0] != 'x' || value < 0.5) continue;
      const std::size_t c = std::strtoull(name.c_str() + 1, nullptr, 10);
      if (c < columns.size()) chosen.push_back(columns[c]);
    }
    return chosen;
  }

  const Options& o_;
  std::vector<Block> blocks_;
  std::vector<int> count_;
  std::vector<Block> everyBlock_;
  Random random_;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const char* value = argv[i + 1];
    if (arg == "--cell") {
      std::sscanf(value, "%d,%d,%d", &o.w, &o.k, &o.t);
    } else if (arg == "--start") {
      o.start = value;
    } else if (arg == "--remove") {
      o.remove = std::atoi(value);
    } else if (arg == "--columns") {
      o.columns = std::atoi(value);
    } else if (arg == "--solve-seconds") {
      o.solveSeconds = std::atof(value);
    } else if (arg == "--time") {
      o.seconds = std::atof(value);
    } else if (arg == "--seed") {
      o.seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--worse") {
      o.worse = std::atof(value);
    } else if (arg == "--work") {
      o.work = value;
    } else if (arg == "--write") {
      o.write = value;
    } else if (arg == "--keep") {
      o.keep = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (o.w < 2 || o.w > 32 || o.k < 2 || o.k > 8 || o.t < 1 || o.t >= o.k || o.k > o.w || o.remove < 1) {
    std::fprintf(stderr, "need --cell W,K,T (W <= 32, T < K <= 8) and --start FILE\n");
    return 2;
  }
  std::vector<Block> start;
  if (const auto read = hunt::ReadTickets(o.start, o.w, o.k)) {
    for (const Ticket& ticket : read->tickets) {
      Block block = 0;
      for (int n : ticket) block |= Block{1} << (n - 1);
      start.push_back(block);
    }
  }
  if (start.empty() || static_cast<int>(start.size()) < o.remove) {
    std::fprintf(stderr, "%s: no start of more than %d tickets\n", o.start.c_str(), o.remove);
    return 2;
  }
  const auto began = Clock::now();
  Repair repair(o, std::move(start));
  std::printf("C(%d,%d,%d) from %zu tickets, %zu uncovered\n", o.w, o.k, o.t, repair.Blocks().size(), repair.Uncovered());
  std::size_t fewest = repair.Uncovered();
  for (int round = 1; repair.Uncovered() > 0; ++round) {
    if (std::chrono::duration<double>(Clock::now() - began).count() >= o.seconds) break;
    repair.Round(round);
    if (!o.keep.empty() && repair.Uncovered() < fewest) hunt::WriteTickets(o.keep, hunt::WheelOfBlocks(o.w, o.k, repair.Blocks()));
    fewest = std::min(fewest, repair.Uncovered());
  }
  if (repair.Uncovered() > 0) {
    std::printf("not repaired: %zu uncovered\n", repair.Uncovered());
    return 1;
  }
  Wheel wheel = hunt::WheelOfBlocks(o.w, o.k, repair.Blocks());
  SortTickets(wheel);
  const Guarantee guarantee = FindGuarantee(wheel);
  const bool keeps = guarantee.Exact() && guarantee.Keeps(o.t, o.t);
  std::printf("repaired: %zu tickets, %s\n", wheel.tickets.size(), keeps ? "proved by the checker" : "NOT PROVED");
  if (keeps && !o.write.empty()) {
    std::printf("%s %s\n", hunt::WriteTickets(o.write, wheel) ? "written to" : "NOT WRITTEN to", o.write.c_str());
  }
  return keeps ? 0 : 1;
}
