// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics' run-long values: what the last tally produced and the drawing summary's percentages.
#include <array>
#include <string>

#include "store/records.h"

namespace stats {

// One counter per lottery number 0..99 (numbers have at most two digits).
constexpr int kNumberSlots = 100;
using NumberCounts = std::array<int, kNumberSlots>;

// Filled by the tallies; the reports, their printouts and Quick Picks read what the last tally left.
// Counts are plain ints: the largest file holds 32,766 drawings, far beyond 16 bits once summed.
struct Tallies {
  NumberCounts numberTally{};  // its meaning is that of the tally that ran last
  int tallyMax = 0;            // largest value the last of FrequencyTally, RecentTally, GapTally wrote
  NumberCounts seenGap{};      // visible drawings since last drawn; 0 for a number never drawn
  int seenGapMax = 0;
  std::array<std::string, kNumberSlots> lastSeenDate;  // date of the drawing that last counted the number
  int visibleCount = 0;                                // visible drawings FrequencyTally counted
  store::DrawingRecord latestVisibleDrawing = store::EmptyDrawing();
};

// The summary's seven columns, in the order its percentages are kept.
enum SummaryColumn { kLowRange, kMidRange, kHighRange, kHot, kCold, kLast, kOverdue, kSummaryColumns };

struct StatsState {
  Tallies tallies;
  std::array<double, kSummaryColumns> summaryPercents{};
  bool summaryReady = false;  // cleared when another lottery becomes the current one
};

}  // namespace stats
