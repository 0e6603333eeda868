#pragma once
// The run-long values of the current lottery: its configuration and the drawings the program keeps in view.
#include <array>
#include <string>

#include "store/records.h"

namespace store {

struct LotteryState {
  LotteryConfig config;
  int drawingCount = 0;
  DrawingRecord latest = EmptyDrawing();       // greatest SortKey
  DrawingRecord historyLast = EmptyDrawing();  // latest visible drawing
  std::array<std::string, kMaxNumbers> currentNumbers;  // of the latest visible drawing
};

}  // namespace store
