// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a fair draw gives: exact distributions of a drawing's figures, and the test of chance.
#include <optional>
#include <vector>

#include "analysis/history.h"

namespace analysis {

// How the drawings are made: k different numbers of the N (a lotto), or k draws each of any of the N (digits).
struct DrawModel {
  int size = 0;    // N
  int count = 0;   // k
  bool different = true;
};
DrawModel ModelOf(const Lottery& lottery, bool drawsDifferentNumbers);

// The chance that a drawing holds every one of `m` given numbers.
double ChanceOfHolding(const DrawModel& model, int m);

// The chance of each count 0..k of a drawing's numbers falling among `marked` of the N numbers (how many
// odd, or how many low numbers a drawing has; a repeated digit counts each time).
std::vector<double> MarkedCountChances(const DrawModel& model, int marked);

// The chance of each sum of a drawing's numbers, index = sum (0 to k x highest).
std::vector<double> SumChances(const DrawModel& model, int lowest);

// The chance of each count 0..k of different numbers that a pick of `picked` different numbers shares with a
// drawing (the hypergeometric distribution for a lotto).
std::vector<double> SharedCountChances(const DrawModel& model, int picked);

struct Moments {
  double mean = 0;
  double variance = 0;
};
Moments MomentsOf(const std::vector<double>& chances);

// The counts 2.5 % and 97.5 % of the way up the distribution of one number's count over `drawings`
// drawings: a fair draw keeps a number within them 95 % of the time.
struct Band {
  int low = 0;
  int high = 0;
};
Band FairBand(const DrawModel& model, int drawings);

// Pearson's statistic over the counts of the N numbers, with the factor (N - 1) / (N - k) for a lotto,
// whose draws are without replacement; df = N - 1; the p-value is the upper tail.
struct ChanceTest {
  double statistic = 0;
  double factor = 1;
  int df = 0;
  double pValue = 1;
};
std::optional<ChanceTest> TestOfChance(const DrawModel& model, const std::vector<int>& counts, int drawings);

// The upper tail of the chi-square distribution with df degrees of freedom, and of the standard normal.
double ChiSquareUpperTail(double statistic, int df);
double NormalUpperTail(double z);

}  // namespace analysis
