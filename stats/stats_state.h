#pragma once
// The statistics' run-long values: the drawing summary's percentages, which Quick Picks offers as
// suggested counts.
#include <array>

namespace stats {

// Range 1 to 12, range 13 to 31, range 32 and up, hot, cold, last, overdue.
using SummaryPercents = std::array<double, 7>;

struct StatsState {
  SummaryPercents summaryPercents{};
  bool summaryReady = false;  // the percentages have been computed for the current lottery
};

}  // namespace stats
