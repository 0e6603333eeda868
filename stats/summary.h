// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing summary: each visible drawing's numbers by range (1-12, 13-31, 32 and up) and by how they
// stand against the ten drawings before it (hot, last, cold, overdue), with the columns' averages.
#include <array>
#include <string>
#include <vector>

#include "stats/stats_state.h"
#include "store/drawing_table.h"

namespace stats {

struct SummaryRow {
  std::string date;
  int low = 0, mid = 0, high = 0;            // numbers in 1 to 12, 13 to 31, 32 and up
  int hot = 0, last = 0, cold = 0, overdue = 0;  // 0 for the first ten drawings
  bool operator==(const SummaryRow&) const = default;
};

// Drawings needed before a drawing's numbers are classed by recency.
constexpr int kSummaryWindow = 10;

// Appends one row per visible drawing, oldest first, of a table sorted ascending. Works in one pass with
// running counts, so the largest file takes no longer than a few passes over it.
void ClassifyDrawings(const store::DrawingTable& ascending, int visible, int count, std::vector<SummaryRow>& rows);

// Averages and percentages of the seven columns, in SummaryColumn order.
struct SummaryFigures {
  int visible = 0;
  std::array<double, kSummaryColumns> averages{};
  std::array<double, kSummaryColumns> percents{};
};
SummaryFigures SummaryFiguresOf(const std::vector<SummaryRow>& rows, int count);

// The 71-character line of a row, on screen and on paper.
std::string SummaryRowText(const SummaryRow& row);
std::string AverageLine(const SummaryFigures& figures);
std::string PercentLine(const SummaryFigures& figures);

}  // namespace stats
