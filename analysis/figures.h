// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of a history: each number's count and gaps, pairs and triples, sums and splits, each beside
// what a fair draw gives.
#include <optional>
#include <span>
#include <vector>

#include "analysis/chance.h"
#include "analysis/history.h"

namespace analysis {

struct NumberFigures {
  int number = 0;
  int count = 0;        // times drawn (a digit drawn twice in one drawing counts twice)
  int gap = 0;          // drawings since last drawn: 0 when in the latest; all of them when never drawn
  int longestGap = 0;   // the longest run of drawings without it, the current run included
  std::optional<store::CalendarDate> lastDrawn;
  bool inLatest = false;
};

struct Frequency {
  std::vector<NumberFigures> numbers;  // lowest to highest
  double expected = 0;                 // V x k / N
  Band band;                           // a fair draw keeps a number's count within it 95 % of the time
  int highestCount = 0;
};

struct PairCount {
  int a = 0;
  int b = 0;
  int count = 0;
};
struct TripleCount {
  int a = 0;
  int b = 0;
  int c = 0;
  int count = 0;
};

struct Pairs {
  std::vector<int> grid;          // N x N, [a - lowest][b - lowest], both halves filled
  std::vector<PairCount> drawn;   // every pair drawn together at least once, most often first, then by a, b
  double expected = 0;            // the count a fair draw gives each pair
  int highestCount = 0;
};

struct Triples {
  std::vector<TripleCount> top;   // the most frequent, most often first, then by a, b, c
  double expected = 0;
};

// A figure of each drawing (a sum, a count of odd numbers) against its exact distribution.
struct Spread {
  int first = 0;                 // the value of observed[0] and chances[0]
  std::vector<int> observed;     // drawings by value
  std::vector<double> chances;   // a fair drawing's chance of each value
  double mean = 0;
  double expectedMean = 0;
};

struct Figures {
  Lottery lottery;
  int drawings = 0;              // V
  bool different = true;         // a lotto (different numbers) or digits
  Frequency frequency;
  Pairs pairs;
  Triples triples;
  Spread sums;
  Spread odd;                    // how many odd numbers a drawing holds
  Spread low;                    // how many low numbers (the lower half of the range) a drawing holds
  int lowNumbers = 0;            // the lower half: lowest to lowest + lowNumbers - 1
  std::optional<ChanceTest> chance;
};

constexpr int kTopTriples = 20;

Figures FiguresOf(const Lottery& lottery, std::span<const Drawing> drawings);

// The counts of the numbers lowest..highest, as the test of chance takes them.
std::vector<int> CountsOf(const Frequency& frequency);

}  // namespace analysis
