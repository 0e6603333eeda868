// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small histories for the analyses' tests, written as plain values or as a data file on disk.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/history.h"
#include "store/file_image.h"
#include "support/temp_files.h"

namespace analysis_tests {

// Drawings on consecutive days from 2024-01-01, each the numbers given.
inline std::vector<analysis::Drawing> Drawings(std::initializer_list<std::vector<int>> rows) {
  std::vector<analysis::Drawing> drawings;
  int day = 1, month = 1;
  for (const std::vector<int>& row : rows) {
    analysis::Drawing drawing;
    drawing.date = store::CalendarDate{2024, month, day};
    for (std::size_t s = 0; s < row.size(); ++s) drawing.numbers[s] = static_cast<std::uint8_t>(row[s]);
    drawings.push_back(drawing);
    if (++day > 28) day = 1, ++month;
  }
  return drawings;
}

// A reproducible history of `count` different numbers from lowest..highest (or digits with repeats).
inline std::vector<analysis::Drawing> MadeUpDrawings(const analysis::Lottery& lottery, int drawings, std::uint32_t seed,
                                                     bool repeats = false) {
  std::vector<analysis::Drawing> made;
  std::uint32_t state = seed;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (int i = 0; i < drawings; ++i) {
    analysis::Drawing drawing;
    drawing.date = store::CalendarDate{2000 + i / 336, 1 + i / 28 % 12, 1 + i % 28};
    for (int s = 0; s < lottery.count; ++s) {
      int v = 0;
      do {
        v = lottery.lowest + static_cast<int>(next() % static_cast<std::uint32_t>(lottery.size()));
      } while (!repeats && std::find(drawing.numbers.begin(), drawing.numbers.begin() + s, v) != drawing.numbers.begin() + s);
      drawing.numbers[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(v);
    }
    made.push_back(drawing);
  }
  return made;
}

// A data file as the program writes it: the drawings in the order given, dates as MM/DD/YY.
inline void WriteLottery(const std::string& path, const analysis::Lottery& lottery,
                         const std::vector<std::pair<std::string, std::vector<int>>>& drawings) {
  store::LotteryConfig config;
  config.count = static_cast<std::int16_t>(lottery.count);
  config.lowest = static_cast<std::int16_t>(lottery.lowest);
  config.highest = static_cast<std::int16_t>(lottery.highest);
  store::DataFileImage image = store::NewDataFile("TEST", config);
  for (const auto& [date, numbers] : drawings) store::AddDrawing(image, store::LaidOutDrawing(date, numbers));
  testing_support::WriteFileBytes(path, store::FileBytes(image));
}

inline std::string StoredDate(const store::CalendarDate& date) { return store::StoredDateText(date); }

}  // namespace analysis_tests
