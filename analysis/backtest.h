// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The walk-forward backtest: at each drawing from the chosen one on, every source picks numbers from the
// drawings before it only, and scores the numbers it shares with that drawing, beside what chance gives.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/history.h"

namespace analysis {

enum class Source { Hot, Frequent, Cold, Overdue, Last, Random };
constexpr std::array<Source, 6> kSources{Source::Hot, Source::Frequent, Source::Cold,
                                         Source::Overdue, Source::Last, Source::Random};
const char* SourceName(Source source);

constexpr int kDefaultFrom = 51;
constexpr int kLeastFrom = 11;       // hot numbers need the 10 drawings before
constexpr int kHotDrawings = 10;
constexpr double kSignificance = 0.05;

struct SourceScore {
  Source source = Source::Hot;
  int drawings = 0;                  // D
  int matches = 0;                   // numbers shared, over all D drawings
  double mean = 0;                   // matches / D
  std::vector<int> distribution;     // drawings that shared 0..k numbers
  double expectedMean = 0;           // what chance gives a drawing: k x k / N for a lotto
  std::vector<double> expected;      // chance of sharing 0..k numbers (hypergeometric for a lotto)
  double variance = 0;               // of the numbers shared by one drawing, by chance
  double z = 0;
  double pValue = 1;                 // upper tail of the standard normal at z
};

struct Backtest {
  int from = kDefaultFrom;           // the first drawing scored, counted from 1 in date order
  std::uint64_t seed = 1;
  std::vector<SourceScore> sources;  // in the order of kSources
  double threshold = kSignificance / static_cast<double>(kSources.size());  // Bonferroni
  std::string verdict;               // in plain words
};

// Picks and scores with tallies kept up to date as the walk goes on: linear in the drawings.
Backtest RunBacktest(const Lottery& lottery, std::span<const Drawing> drawings, int from, std::uint64_t seed);

// The pseudo-random numbers of the random source: the same seed gives the same picks everywhere.
class PickRandom {
 public:
  explicit PickRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // Uniform in 0..bound-1.
  std::uint64_t below(std::uint64_t bound);

 private:
  std::uint64_t state_;
};

}  // namespace analysis
