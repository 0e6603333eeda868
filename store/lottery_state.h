// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run-long values of the current lottery: its configuration and the drawings the program keeps in view.
#include <cstdint>
#include <string>

#include "store/records.h"

namespace store {

// Which file, in which state, DrawingCount and LatestDrawing were taken from: a function that needs only
// those values can keep them when the file it opens is still in that state.
struct ValuesSource {
  std::string name;  // the lottery name; empty when the values are not known to agree with any file
  std::int16_t recordCount = 0;
  std::int16_t freeHead = 0;
  int drawingCount = 0;  // as taken; a count changed since by anything else no longer agrees
  bool operator==(const ValuesSource&) const = default;
};

struct LotteryState {
  LotteryConfig config;
  int drawingCount = 0;
  DrawingRecord latest = EmptyDrawing();       // greatest SortKey
  DrawingRecord historyLast = EmptyDrawing();  // latest visible drawing
  DrawingNumbers currentNumbers;               // of the latest visible drawing
  ValuesSource source;
};

}  // namespace store
