// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/chance.h"

#include <algorithm>
#include <cmath>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/binomial.hpp>

namespace analysis {

namespace {

// Gives the chances of a fair draw in two forms: counting combinations when the numbers differ,
// and independent draws with repeats for digits. ModelOf settles which form applies, and the other
// functions branch on that flag. The chances rest on Choose, which answers 0 for impossible
// choices, so sums can run over 0..k without checks of their own. FairBand and TestOfChance set
// observed counts against these models, with Boost supplying the distribution functions.
double Choose(int n, int r) {
  if (r < 0 || n < 0 || r > n) return 0;
  return boost::math::binomial_coefficient<double>(static_cast<unsigned>(n), static_cast<unsigned>(r));
}

}  // namespace

// Different numbers need N > k, whatever the caller says; this also keeps N - k above 0 where
// TestOfChance divides by it.
DrawModel ModelOf(const Lottery& lottery, bool drawsDifferentNumbers) {
  return DrawModel{lottery.size(), lottery.count, drawsDifferentNumbers && lottery.size() > lottery.count};
}

double ChanceOfHolding(const DrawModel& model, int m) {
  // Fixes the m numbers and chooses the rest freely. For a pair in 6 of 49 that is C(47, 4) /
  // C(49, 6) = 0.01276; with m > k it is 0.
  if (model.different) return Choose(model.size - m, model.count - m) / Choose(model.size, model.count);
  // Inclusion and exclusion over the numbers a drawing misses.
  double chance = 0;
  // Two given digits in three draws of 0..9: 1 - 2 * 0.9^3 + 0.8^3 = 0.054, that is 54 of the 1000
  // drawings.
  for (int j = 0; j <= m; ++j) {
    const double missing = std::pow(1.0 - static_cast<double>(j) / model.size, model.count);
    chance += (j % 2 == 0 ? 1 : -1) * Choose(m, j) * missing;
  }
  // Where the terms should cancel to 0, as with m > k, rounding can leave a tiny negative.
  return std::max(chance, 0.0);
}

std::vector<double> MarkedCountChances(const DrawModel& model, int marked) {
  std::vector<double> chances(static_cast<std::size_t>(model.count) + 1, 0.0);
  for (int j = 0; j <= model.count; ++j) {
    double chance = 0;
    if (model.different) {
      // With 25 odd numbers in 1..49, three odd of six has the chance C(25, 3) * C(24, 3) / C(49,
      // 6) = 0.333.
      chance = Choose(marked, j) * Choose(model.size - marked, model.count - j) / Choose(model.size, model.count);
    } else {
      const double p = static_cast<double>(marked) / model.size;
      // Also holds when none or all of the numbers are marked, because std::pow(0, 0) is 1.
      chance = Choose(model.count, j) * std::pow(p, j) * std::pow(1 - p, model.count - j);
    }
    chances[static_cast<std::size_t>(j)] = chance;
  }
  return chances;
}

std::vector<double> SumChances(const DrawModel& model, int lowest) {
  const int highest = lowest + model.size - 1;
  // The index is the sum itself, so places below the least possible sum exist and stay 0; numbers
  // must not be negative.
  const std::size_t sums = static_cast<std::size_t>(model.count * highest) + 1;
  // ways[j][s]: ways to reach sum s with j numbers.
  std::vector<std::vector<double>> ways(static_cast<std::size_t>(model.count) + 1, std::vector<double>(sums, 0.0));
  ways[0][0] = 1;
  if (model.different) {
    for (int v = lowest; v <= highest; ++v) {
      // Going down in j keeps ways[j - 1] free of v until it has been read, so no number is used
      // twice in a sum.
      for (int j = model.count; j >= 1; --j) {
        auto& into = ways[static_cast<std::size_t>(j)];
        const auto& from = ways[static_cast<std::size_t>(j - 1)];
        for (std::size_t s = sums; s-- > static_cast<std::size_t>(v);) into[s] += from[s - static_cast<std::size_t>(v)];
      }
    }
  } else {
    // Counts ordered draws: with two digits, the sum 1 has two ways, 0 + 1 and 1 + 0, out of 100.
    for (int j = 1; j <= model.count; ++j) {
      auto& into = ways[static_cast<std::size_t>(j)];
      const auto& from = ways[static_cast<std::size_t>(j - 1)];
      for (std::size_t s = 0; s < sums; ++s) {
        if (from[s] == 0) continue;
        for (int v = lowest; v <= highest && s + static_cast<std::size_t>(v) < sums; ++v) into[s + static_cast<std::size_t>(v)] += from[s];
      }
    }
  }
  std::vector<double> chances = ways[static_cast<std::size_t>(model.count)];
  // The total must match the way of counting above: unordered sets for different numbers, ordered
  // draws for digits.
  const double all = model.different ? Choose(model.size, model.count) : std::pow(model.size, model.count);
  for (double& chance : chances) chance /= all;
  return chances;
}

std::vector<double> SharedCountChances(const DrawModel& model, int picked) {
  const int k = model.count;
  std::vector<double> chances(static_cast<std::size_t>(k) + 1, 0.0);
  if (model.different) {
    for (int j = 0; j <= k; ++j) {
      // Three shared of a 6-number pick in 6 of 49: 20 * 12341 / 13983816 = 0.0177.
      chances[static_cast<std::size_t>(j)] =
          Choose(picked, j) * Choose(model.size - picked, k - j) / Choose(model.size, k);
    }
    return chances;
  }
  // Draw by draw: a draw hits a picked number not hit yet, or one hit already, or none of them.
  std::vector<double> hit(static_cast<std::size_t>(k) + 1, 0.0);
  hit[0] = 1;
  for (int draw = 0; draw < k; ++draw) {
    // A fresh row for each draw, so that one draw cannot add two hits.
    std::vector<double> next(hit.size(), 0.0);
    for (int h = 0; h <= draw; ++h) {
      const double now = hit[static_cast<std::size_t>(h)];
      if (now == 0) continue;
      // Picked numbers already hit no longer count as new. Picking 2 of 10 digits with two draws
      // gives 0.8 and 0.2 after the first, then 0.64, 0.34 and 0.02 for 0, 1 and 2 shared.
      const double fresh = static_cast<double>(std::max(picked - h, 0)) / model.size;
      next[static_cast<std::size_t>(h)] += now * (1 - fresh);
      if (h < k) next[static_cast<std::size_t>(h) + 1] += now * fresh;
    }
    hit = next;
  }
  return hit;
}

Moments MomentsOf(const std::vector<double>& chances) {
  Moments moments;
  // The mean must be finished before the second pass measures distances from it. The chances are
  // taken to add up to 1.
  for (std::size_t j = 0; j < chances.size(); ++j) moments.mean += static_cast<double>(j) * chances[j];
  for (std::size_t j = 0; j < chances.size(); ++j) {
    const double off = static_cast<double>(j) - moments.mean;
    moments.variance += off * off * chances[j];
  }
  return moments;
}

Band FairBand(const DrawModel& model, int drawings) {
  if (drawings <= 0 || model.size <= 0) return Band{};
  // A lotto holds a number or not in each drawing; digits give it k chances a drawing.
  const double trials = model.different ? drawings : static_cast<double>(drawings) * model.count;
  // Either way the expected count is drawings * k / N: 100 drawings of three digits from ten are
  // 300 trials at 0.1, so 30.
  const double p = model.different ? static_cast<double>(model.count) / model.size : 1.0 / model.size;
  if (p >= 1) return Band{drawings, drawings};
  const boost::math::binomial_distribution<double> counts(trials, p);
  // The tightest band with at most 2.5 % below it and at most 2.5 % above it: the library's quantiles are
  // a start, made exact by the distribution function.
  constexpr double kTail = 0.025;
  // The chance of fewer than c, with 0 answered here because the distribution function takes no
  // negative count.
  auto below = [&](int c) { return c <= 0 ? 0.0 : boost::math::cdf(counts, c - 1.0); };
  auto above = [&](int c) { return boost::math::cdf(boost::math::complement(counts, static_cast<double>(c))); };
  // The casts may cut the quantiles one way or the other, so each end is moved inward as far as
  // its tail allows and then outward if the tail is too heavy. Ten trials at 0.5 give 2..8: below
  // 2 lies 11/1024 = 0.011, but below 3 already 0.055.
  Band band{static_cast<int>(boost::math::quantile(counts, kTail)), static_cast<int>(boost::math::quantile(counts, 1 - kTail))};
  while (below(band.low + 1) <= kTail) ++band.low;
  while (band.low > 0 && below(band.low) > kTail) --band.low;
  while (band.high > 0 && above(band.high - 1) <= kTail) --band.high;
  while (above(band.high) > kTail) ++band.high;
  return band;
}

std::optional<ChanceTest> TestOfChance(const DrawModel& model, const std::vector<int>& counts, int drawings) {
  // Two numbers at least, so that df is 1 or more, and one count for each number of the model.
  if (drawings <= 0 || model.size < 2 || static_cast<int>(counts.size()) != model.size) return std::nullopt;
  const double expected = static_cast<double>(drawings) * model.count / model.size;
  ChanceTest test;
  for (int count : counts) {
    const double off = count - expected;
    test.statistic += off * off / expected;
  }
  if (model.different) {
    // Numbers in one drawing shut each other out, so the plain statistic averages N - k rather
    // than N - 1; the factor restores the mean that the chi-square distribution expects. For 6 of
    // 49 it is 48 / 43 = 1.116.
    test.factor = static_cast<double>(model.size - 1) / (model.size - model.count);
    test.statistic *= test.factor;
  }
  test.df = model.size - 1;
  test.pValue = ChiSquareUpperTail(test.statistic, test.df);
  return test;
}

double ChiSquareUpperTail(double statistic, int df) {
  if (statistic <= 0) return 1;
  const boost::math::chi_squared_distribution<double> distribution(df);
  // Asking for the complement keeps the digits of a very small tail, which 1 - cdf would lose.
  return boost::math::cdf(boost::math::complement(distribution, statistic));
}

double NormalUpperTail(double z) {
  const boost::math::normal_distribution<double> normal;
  return boost::math::cdf(boost::math::complement(normal, z));
}

}  // namespace analysis
