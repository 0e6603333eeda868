// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/backtest.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/chance.h"
#include "analysis/text.h"

namespace analysis {

namespace {

// Replays a history in order and checks whether simple ways of picking numbers share more of them
// with the next drawing than luck would. RunBacktest keeps one Walk of tallies: for a scored
// drawing, PickOf turns them into a pick per source, Shared counts the hits, and the chance
// figures for a pick of that size are summed beside them. Only then does the drawing enter the
// Walk, so no pick sees the result it is scored on. The sums end as a z and a p-value, which
// VerdictOf puts into words. Tallies are indexed by the number itself, so numbers must stay below
// 100.
constexpr std::size_t kNumbers = 100;
using Tally = std::array<int, kNumbers>;

// The `want` numbers of the lottery with the largest keys; a key grows with the source's preference and
// ends with the number's place from the top, so equal preferences go to the lower number.
template <typename Preference>
std::vector<int> Largest(const Lottery& lottery, int want, Preference preference) {
  struct Candidate {
    long long key;
    int number;
  };
  // Kept sorted by falling key in its first `size` places; `want` must lie in 1..kMaxNumbers.
  std::array<Candidate, store::kMaxNumbers> best{};
  int size = 0;
  for (int v = lottery.lowest; v <= lottery.highest; ++v) {
    // The tail 127 - v stays in 0..127, so it only decides between equal preferences. With 3 draws
    // each, 7 gets 3 * 128 + 120 = 504 and 12 gets 499; 1 with 2 draws gets 382 and comes after
    // both.
    const Candidate candidate{static_cast<long long>(preference(v)) * 128 + (127 - v), v};
    if (size == want && candidate.key <= best[static_cast<std::size_t>(size - 1)].key) continue;
    // A full list gives up its last place, which the test above has shown to be the weaker key.
    int at = size < want ? size++ : size - 1;
    while (at > 0 && best[static_cast<std::size_t>(at - 1)].key < candidate.key) {
      best[static_cast<std::size_t>(at)] = best[static_cast<std::size_t>(at - 1)];
      --at;
    }
    best[static_cast<std::size_t>(at)] = candidate;
  }
  std::vector<int> picked;
  for (int j = 0; j < size; ++j) picked.push_back(best[static_cast<std::size_t>(j)].number);
  return picked;
}

// Keeps the drawn order and drops repeats: digits 3, 3, 5 give {3, 5}, a pick of two that must be
// scored by the chances for two.
std::vector<int> DifferentOf(const Drawing& drawing, int count) {
  std::vector<int> numbers;
  for (int s = 0; s < count; ++s) {
    const int v = drawing.numbers[static_cast<std::size_t>(s)];
    if (std::find(numbers.begin(), numbers.end(), v) == numbers.end()) numbers.push_back(v);
  }
  return numbers;
}

// Counts picked numbers, not draws: the pick {3, 5} against digits 3, 3, 7 shares 1. The pick must
// not repeat a number, or that number would count twice.
int Shared(const std::vector<int>& pick, const Drawing& drawing, int count) {
  std::array<bool, kNumbers> drawn{};
  for (int s = 0; s < count; ++s) drawn[drawing.numbers[static_cast<std::size_t>(s)]] = true;
  int shared = 0;
  for (int v : pick) shared += drawn[static_cast<std::size_t>(v)] ? 1 : 0;
  return shared;
}

// k different numbers of the lottery, by Floyd's way of sampling.
std::vector<int> RandomPick(const Lottery& lottery, int want, PickRandom& random) {
  std::vector<int> picked;
  const int n = lottery.size();
  // Needs want <= n. With the numbers 1..5 and want = 2, j runs over 3 and 4; if both rounds draw
  // t = 2, the first gives 3 and the second falls back to 1 + 4 = 5.
  for (int j = n - want; j < n; ++j) {
    const int t = static_cast<int>(random.below(static_cast<std::uint64_t>(j) + 1));
    const int number = lottery.lowest + t;
    if (std::find(picked.begin(), picked.end(), number) == picked.end()) {
      picked.push_back(number);
    } else {
      // This number cannot be in the pick yet, because earlier rounds only reach offsets below j.
      picked.push_back(lottery.lowest + j);
    }
  }
  return picked;
}

// The tallies of the drawings before the one being scored.
struct Walk {
  Tally all{};       // times drawn
  Tally recent{};    // times drawn in the latest kHotDrawings
  std::array<int, kNumbers> lastAt{};  // the latest drawing holding the number, -1 for none
  Walk() { lastAt.fill(-1); }

  // Call once per drawing, with i rising from 0: lastAt takes the newest i as the latest, and the
  // recent window assumes that drawing i - kHotDrawings was added before.
  void add(std::span<const Drawing> drawings, int i, int count) {
    const Drawing& drawing = drawings[static_cast<std::size_t>(i)];
    for (int s = 0; s < count; ++s) {
      const std::size_t v = drawing.numbers[static_cast<std::size_t>(s)];
      ++all[v];
      ++recent[v];
      lastAt[v] = i;
    }
    // Keeps the window at ten drawings: adding i = 10 takes drawing 0 out again and leaves 1..10.
    if (i >= kHotDrawings) {
      const Drawing& old = drawings[static_cast<std::size_t>(i - kHotDrawings)];
      for (int s = 0; s < count; ++s) --recent[old.numbers[static_cast<std::size_t>(s)]];
    }
  }
};

// The walk must hold exactly the drawings 0..i-1, and i must be at least 1 for the last drawing to
// exist.
std::vector<int> PickOf(Source source, const Lottery& lottery, int want, const Walk& walk,
                        std::span<const Drawing> drawings, int i, PickRandom& random) {
  switch (source) {
    case Source::Hot: return Largest(lottery, want, [&](int v) { return walk.recent[static_cast<std::size_t>(v)]; });
    case Source::Frequent: return Largest(lottery, want, [&](int v) { return walk.all[static_cast<std::size_t>(v)]; });
    // Negated, so the fewest draws make the largest key.
    case Source::Cold: return Largest(lottery, want, [&](int v) { return -walk.all[static_cast<std::size_t>(v)]; });
    case Source::Overdue:
      // The drawings missed since the number last came: 0 if it was in drawing i - 1, and i if it
      // was never drawn, which puts such numbers first.
      return Largest(lottery, want, [&](int v) { return i - 1 - walk.lastAt[static_cast<std::size_t>(v)]; });
    case Source::Last: return DifferentOf(drawings[static_cast<std::size_t>(i - 1)], lottery.count);
    case Source::Random: return RandomPick(lottery, want, random);
  }
  return {};
}

// A lotto's hypergeometric mean and variance in closed form (picked x k / N for the mean); digits from
// their distribution.
Moments SharedCountMoments(const DrawModel& model, int picked, const std::vector<double>& chances) {
  // A 6 of 49 lotto with 6 picked has mean 36 / 49 = 0.735 and variance 0.735 * 43/49 * 43/48 =
  // 0.578. Doubles are used throughout, since k / n in integers would be 0.
  if (!model.different) return MomentsOf(chances);
  const double n = model.size, k = model.count, m = picked;
  return Moments{m * k / n, m * (k / n) * ((n - k) / n) * ((n - m) / (n - 1))};
}

std::string SourcesText(const std::vector<const SourceScore*>& scores) {
  std::string text;
  for (std::size_t j = 0; j < scores.size(); ++j) {
    // Three names read "hot, cold and last", two read "hot and cold".
    if (j > 0) text += j + 1 == scores.size() ? " and " : ", ";
    text += SourceName(scores[j]->source);
  }
  return text;
}

std::string VerdictOf(const Backtest& backtest, int visible) {
  // The sources are scored on the same drawings, so the first one speaks for them all.
  if (backtest.sources.empty() || backtest.sources.front().drawings == 0) {
    return "There is no drawing to score: the backtest starts at drawing " + std::to_string(backtest.from) +
           " and the history has " + Counted(visible, "drawing", "drawings") + ".";
  }
  // With six sources the bar is 0.00833. The 0.05 is spelled out in the text, so it has to change
  // together with kSignificance.
  const std::string bar = "0.05 / " + std::to_string(kSources.size()) + " = " + PValueText(backtest.threshold);
  std::vector<const SourceScore*> better;
  const SourceScore* best = &backtest.sources.front();
  for (const SourceScore& score : backtest.sources) {
    if (score.pValue < backtest.threshold) better.push_back(&score);
    // Strictly smaller, so among equal p-values the source earliest in kSources is named.
    if (score.pValue < best->pValue) best = &score;
  }
  if (better.empty()) {
    return "No source did better than chance. The best, " + std::string(SourceName(best->source)) + ", shared " +
           Fixed(best->mean, 3) + " numbers a drawing where chance gives " + Fixed(best->expectedMean, 3) +
           " (p = " + PValueText(best->pValue) + "); with " + std::to_string(kSources.size()) + " sources looked at, it takes p below " + bar +
           " to count.";
  }
  return SourcesText(better) + " did better than chance here (p below " + bar + "). Over many lotteries and many looks, a result like this "
         "turns up by luck now and then: it says nothing sure about the drawings to come.";
}

}  // namespace

const char* SourceName(Source source) {
  switch (source) {
    case Source::Hot: return "hot";
    case Source::Frequent: return "frequent";
    case Source::Cold: return "cold";
    case Source::Overdue: return "overdue";
    case Source::Last: return "last";
    case Source::Random: return "random";
  }
  return "";
}

std::uint64_t PickRandom::next() {
  // splitmix64: small, fast and the same on every platform.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  // Both mixing steps and the last shift can be undone, so different states never give the same
  // result.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// `bound` must be at least 1. If the generator gave only 0..15, a bound of 6 would make the limit
// 12: 12..15 are drawn again, and 0..11 hold each remainder twice.
std::uint64_t PickRandom::below(std::uint64_t bound) {
  // Rejecting the top of the range that does not divide evenly leaves every value equally likely.
  const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
  std::uint64_t value = next();
  while (value >= limit) value = next();
  return value % bound;
}

Backtest RunBacktest(const Lottery& lottery, std::span<const Drawing> drawings, int from, std::uint64_t seed) {
  Backtest backtest;
  // Raised to 11 if lower, so the first scored drawing has ten before it.
  backtest.from = std::max(from, kLeastFrom);
  backtest.seed = seed;
  const int visible = static_cast<int>(drawings.size());
  const int k = lottery.count;
  // A pick has different numbers, so it cannot be larger than the range even when more digits are
  // drawn.
  const int want = std::min(k, lottery.size());
  const DrawModel model = ModelOf(lottery, DrawsDifferentNumbers(lottery, drawings));
  std::map<int, std::vector<double>> chancesByPick;  // a pick of fewer numbers (a digit drawn twice) has its own
  // Returning a reference is sound because a std::map never moves its entries when others are
  // added.
  auto chancesOf = [&](int picked) -> const std::vector<double>& {
    auto found = chancesByPick.find(picked);
    if (found == chancesByPick.end()) found = chancesByPick.emplace(picked, SharedCountChances(model, picked)).first;
    return found->second;
  };

  // Sums over the scored drawings of what chance gives; they are added drawing by drawing because
  // the size of a pick can change.
  struct Running {
    double mean = 0;
    double variance = 0;
    std::vector<double> expected;
  };
  std::vector<Running> running(kSources.size(), Running{0, 0, std::vector<double>(static_cast<std::size_t>(k) + 1, 0.0)});
  for (Source source : kSources) {
    SourceScore score;
    score.source = source;
    score.distribution.assign(static_cast<std::size_t>(k) + 1, 0);
    backtest.sources.push_back(score);
  }

  // One generator serves the whole run, and only the random source draws from it, so the seed
  // alone fixes its picks for a given history.
  PickRandom random(seed);
  Walk walk;
  const int first = backtest.from - 1;
  // Fills the tallies with the drawings before the first scored one; a shorter history is added
  // whole and the next loop does not run.
  for (int i = 0; i < std::min(first, visible); ++i) walk.add(drawings, i, k);
  for (int i = first; i < visible; ++i) {
    const Drawing& drawing = drawings[static_cast<std::size_t>(i)];
    for (std::size_t s = 0; s < kSources.size(); ++s) {
      const std::vector<int> pick = PickOf(kSources[s], lottery, want, walk, drawings, i, random);
      const int shared = Shared(pick, drawing, k);
      SourceScore& score = backtest.sources[s];
      ++score.drawings;
      score.matches += shared;
      ++score.distribution[static_cast<std::size_t>(shared)];
      const std::vector<double>& chances = chancesOf(static_cast<int>(pick.size()));
      const Moments moments = SharedCountMoments(model, static_cast<int>(pick.size()), chances);
      running[s].mean += moments.mean;
      // Under chance the drawings are independent, so their variances add up.
      running[s].variance += moments.variance;
      for (std::size_t j = 0; j < chances.size(); ++j) running[s].expected[j] += chances[j];
    }
    // Must follow the loop over the sources: any earlier, and a pick would already know this
    // drawing.
    walk.add(drawings, i, k);
  }

  for (std::size_t s = 0; s < kSources.size(); ++s) {
    SourceScore& score = backtest.sources[s];
    const double d = score.drawings;
    // Nothing scored: the chance figures of a full pick are still given, while z stays 0 and the
    // p-value 1.
    if (score.drawings == 0) {
      score.expected = SharedCountChances(model, want);
      const Moments moments = SharedCountMoments(model, want, score.expected);
      score.expectedMean = moments.mean;
      score.variance = moments.variance;
      continue;
    }
    score.mean = score.matches / d;
    score.expectedMean = running[s].mean / d;
    score.variance = running[s].variance / d;
    score.expected = running[s].expected;
    for (double& chance : score.expected) chance /= d;
    // A variance of 0 means the result was certain, as with a single possible number, and z would
    // divide by 0.
    if (running[s].variance > 0) {
      // For 100 drawings of 6 of 49, chance gives 73.5 matches with variance 57.8; 85 matches make
      // z = 11.5 / 7.6 = 1.52 and p about 0.065, well above the bar.
      score.z = (score.matches - running[s].mean) / std::sqrt(running[s].variance);
      score.pValue = NormalUpperTail(score.z);
    }
  }
  backtest.verdict = VerdictOf(backtest, visible);
  return backtest;
}

}  // namespace analysis
