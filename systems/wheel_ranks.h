// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Binomial coefficients and colex ranks of subsets, shared by the searches: n <= 64 points, subsets of at
// most 8, all built at compile time.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

namespace systems::wheel {

inline constexpr int kRankPoints = 64;
inline constexpr int kRankWidest = 8;

template <typename Count>
using BinomialTable = std::array<std::array<Count, kRankWidest + 1>, kRankPoints + 1>;

// n choose r in `Count`, entries too large for it held at its largest value (a narrow table keeps the
// annealer's hot loop in cache; no subset it ranks comes near that value).
template <typename Count>
constexpr BinomialTable<Count> MakeBinomials() {
  BinomialTable<Count> table{};
  for (int n = 0; n <= kRankPoints; ++n) {
    table[n][0] = 1;
    for (int r = 1; r <= kRankWidest; ++r) {
      const std::uint64_t sum = n == 0 ? 0 : std::uint64_t{table[n - 1][r - 1]} + table[n - 1][r];
      table[n][r] = static_cast<Count>(std::min<std::uint64_t>(sum, std::numeric_limits<Count>::max()));
    }
  }
  return table;
}

inline constexpr BinomialTable<std::uint64_t> kBinomials = MakeBinomials<std::uint64_t>();

constexpr std::uint64_t Choose(int n, int r) {
  return r < 0 || r > kRankWidest || n < 0 || n > kRankPoints ? 0 : kBinomials[n][r];
}

// The colex rank of a set of points given as bits, among the sets of its size.
constexpr std::uint32_t ColexRank(std::uint64_t set) {
  std::uint64_t rank = 0;
  int i = 1;
  while (set) {
    rank += kBinomials[std::countr_zero(set)][i++];
    set &= set - 1;
  }
  return static_cast<std::uint32_t>(rank);
}

// The set of `size` points whose colex rank is `rank` (the inverse of ColexRank).
constexpr std::uint64_t ColexUnrank(std::uint64_t rank, int size) {
  std::uint64_t set = 0;
  for (int i = size; i >= 1; --i) {
    int point = i - 1;
    while (Choose(point + 1, i) <= rank) ++point;
    rank -= Choose(point, i);
    set |= std::uint64_t{1} << point;
  }
  return set;
}

}  // namespace systems::wheel
