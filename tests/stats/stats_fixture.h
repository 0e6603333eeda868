// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing tables made in memory for the statistics tests, and seeded random histories.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "stats/tallies.h"
#include "store/drawing_table.h"
#include "store/records.h"

namespace stats_test {

inline store::DrawingRecord Drawing(const std::string& date, const std::vector<std::string>& numbers) {
  store::DrawingRecord drawing;
  drawing.status = store::kStatusInUse;
  drawing.date = date;
  for (std::size_t i = 0; i < drawing.numbers.size(); ++i) drawing.numbers[i] = i < numbers.size() ? numbers[i] : "00";
  return drawing;
}

inline std::string Two(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

// "MM/DD/YY" of the k-th day counted from 01/01 of the year (28-day months keep it simple).
inline std::string DayDate(int k, int year = 89) {
  const int month = (k / 28) % 12 + 1;
  const int day = k % 28 + 1;
  const int yy = (year + k / (28 * 12)) % 100;
  return Two(month) + "/" + Two(day) + "/" + Two(yy);
}

// A table of drawings given oldest first, one a day.
inline store::DrawingTable TableOf(const std::vector<std::vector<int>>& drawings) {
  store::DrawingTable table;
  for (std::size_t k = 0; k < drawings.size(); ++k) {
    std::vector<std::string> texts;
    for (int n : drawings[k]) texts.push_back(Two(n));
    table.drawings.push_back(Drawing(DayDate(static_cast<int>(k)), texts));
  }
  table.loaded = true;
  return table;
}

struct RandomHistory {
  stats::TallyScope scope;
  store::DrawingTable table;
};

// Dates from a few years around 2000 (repeats included), numbers mostly in range and now and then texts
// that count as 0 or match nothing: "E", "-5", "7", "", "00".
inline RandomHistory MakeRandomHistory(std::mt19937& rng) {
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  RandomHistory history;
  stats::TallyScope& scope = history.scope;
  scope.count = pick(3, 7);
  scope.lowest = pick(0, 3);
  scope.highest = pick(scope.lowest + 8, 99);
  const int drawings = pick(0, 1) == 0 ? pick(0, 25) : pick(0, 300);
  scope.depth = pick(0, 2) == 0 ? 0 : pick(0, drawings + 2);
  static const char* const kOdd[] = {"E", "-5", "7", "", "00", "+3", "1 "};
  for (int k = 0; k < drawings; ++k) {
    const std::string date = Two(pick(1, 12)) + "/" + Two(pick(1, 28)) + "/" + Two((97 + pick(0, 5)) % 100);
    std::vector<std::string> numbers;
    for (int slot = 0; slot < store::kMaxNumbers; ++slot) {
      if (slot >= scope.count && pick(0, 3) != 0) {
        numbers.push_back("00");
      } else if (pick(0, 40) == 0) {
        numbers.push_back(kOdd[pick(0, 6)]);
      } else {
        numbers.push_back(Two(pick(scope.lowest, scope.highest)));
      }
    }
    history.table.drawings.push_back(Drawing(date, numbers));
  }
  history.table.loaded = true;
  return history;
}

}  // namespace stats_test
