// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/wheel_guarantee.h"

#include <algorithm>

namespace systems::wheel {

namespace {

enum class Outcome { Proved, Refuted, OutOfSteps };

// Looks for a p-subset of the picks that meets every ticket in fewer than `match` positions. The subset
// grows in increasing position order; a branch ends as soon as one ticket reaches `match`, because every
// subset grown from it is then served by that ticket.
class WitnessSearch {
 public:
  WitnessSearch(const Wheel& wheel, std::uint64_t budget) : numbers_(wheel.numbers), budget_(budget) {
    holders_.assign(numbers_ + 1, {});
    for (std::size_t t = 0; t < wheel.tickets.size(); ++t) {
      for (int position : wheel.tickets[t]) holders_[position].push_back(static_cast<int>(t));
    }
    counts_.assign(wheel.tickets.size(), 0);
  }

  Outcome Run(int drawn, int match) {
    match_ = match;
    std::fill(counts_.begin(), counts_.end(), 0);
    outOfSteps_ = false;
    if (Grow(1, drawn)) return Outcome::Refuted;
    return outOfSteps_ ? Outcome::OutOfSteps : Outcome::Proved;
  }

  std::uint64_t Spent() const { return spent_; }

 private:
  // True when a witness was found below this point.
  bool Grow(int from, int left) {
    if (left == 0) return true;
    for (int position = from; position <= numbers_ - left + 1; ++position) {
      if (spent_ >= budget_) {
        outOfSteps_ = true;
        return false;
      }
      ++spent_;
      if (Add(position)) {
        const bool found = Grow(position + 1, left - 1);
        Remove(position);
        if (found) return true;
        if (outOfSteps_) return false;
      } else {
        Remove(position);
      }
    }
    return false;
  }

  // Counts the position on its tickets; false when some ticket now reaches the match count.
  bool Add(int position) {
    bool open = true;
    for (int t : holders_[position]) {
      if (++counts_[t] >= match_) open = false;
    }
    return open;
  }

  void Remove(int position) {
    for (int t : holders_[position]) --counts_[t];
  }

  int numbers_;
  std::uint64_t budget_;
  std::uint64_t spent_ = 0;
  bool outOfSteps_ = false;
  int match_ = 0;
  std::vector<std::vector<int>> holders_;
  std::vector<int> counts_;
};

}  // namespace

bool Guarantee::Exact() const {
  return std::all_of(byDrawn.begin(), byDrawn.end(), [](const GuaranteeEntry& e) { return e.exact; });
}

bool Guarantee::Keeps(int match, int drawn) const {
  if (drawn < 1 || drawn > static_cast<int>(byDrawn.size())) return false;
  const GuaranteeEntry& entry = byDrawn[drawn - 1];
  return entry.possible && entry.least >= match;
}

Guarantee FindGuarantee(const Wheel& wheel, std::uint64_t stepBudget) {
  Guarantee guarantee;
  WitnessSearch search(wheel, stepBudget);
  // One more drawn number among the picks adds at most one match to any ticket and takes none away, so
  // each count of drawn numbers needs one question only: does it reach one more than the count before?
  int previous = 0;
  bool proving = true;
  for (int drawn = 1; drawn <= wheel.pick; ++drawn) {
    GuaranteeEntry entry;
    entry.drawnAmongPicks = drawn;
    if (drawn > wheel.numbers) {
      entry.possible = false;
    } else if (!proving) {
      entry.exact = false;
      entry.least = previous;
    } else {
      switch (search.Run(drawn, previous + 1)) {
        case Outcome::Proved: entry.least = previous + 1; break;
        case Outcome::Refuted: entry.least = previous; break;
        case Outcome::OutOfSteps:
          entry.exact = false;
          entry.least = previous;
          proving = false;
          break;
      }
      previous = entry.least;
    }
    guarantee.byDrawn.push_back(entry);
  }
  guarantee.steps = search.Spent();
  return guarantee;
}

std::vector<std::string> GuaranteeLines(const Guarantee& guarantee) {
  std::vector<std::string> lines;
  for (const GuaranteeEntry& entry : guarantee.byDrawn) {
    std::string line = std::to_string(entry.drawnAmongPicks) + " drawn among the picks: ";
    if (!entry.possible) {
      line += "cannot happen (fewer picks)";
    } else if (entry.exact) {
      line += std::to_string(entry.least) + " right on the best ticket, proved for every such drawing";
    } else {
      line += "at least " + std::to_string(entry.least) + " right, proved; could not prove more (too many drawings to try)";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace systems::wheel
