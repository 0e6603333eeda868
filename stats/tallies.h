// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Per-number tallies over the visible drawings (every drawing but the HistoryDepth latest), shared by the
// statistics reports and Quick Picks. Each tally sorts the table into the order it walks and leaves it so.
#include <string_view>
#include <vector>

#include "stats/stats_state.h"
#include "store/drawing_table.h"

namespace stats {

// What the tallies need of the current lottery.
struct TallyScope {
  int count = 0;    // numbers per drawing as configured
  int lowest = 0;
  int highest = 0;
  int depth = 0;    // HistoryDepth
};
TallyScope ScopeOf(const store::LotteryConfig& config, int depth);

// ---- Access to a drawing (the only places that know how the table holds its texts) ----

std::string_view DateOf(const store::DrawingRecord& drawing);
std::string_view NumberText(const store::DrawingRecord& drawing, int slot);  // slot 0..6
// The value a number text counts as: 0..99, and 0 for an empty, invalid or out-of-range text.
int NumberValue(std::string_view text);
inline int NumberValue(const store::DrawingRecord& drawing, int slot) {
  return NumberValue(NumberText(drawing, slot));
}
// The value of a text of exactly two digits, else -1 (the gap scans compare texts, so "7" never matches 07).
int TwoDigitValue(std::string_view text);

// ---- The visible drawings ----

// Drawing slots that count: the first three always, up to seven as configured.
int DrawnSlots(int count);
// V: the drawings of the table not hidden by History Mode; 0 when the depth hides them all.
int VisibleDrawings(const store::DrawingTable& table, int depth);
// The numbers of the lottery that have a counter: lowest..highest within 0..99 (empty when first > last).
struct NumberSpan {
  int first = 0;
  int last = -1;
};
NumberSpan NumbersOf(const TallyScope& scope);

// ---- The tallies ----

// numberTally = times drawn over the visible drawings; tallyMax, lastSeenDate, visibleCount,
// latestVisibleDrawing (kept as it was when nothing is visible). Leaves the table ascending.
void FrequencyTally(store::DrawingTable& table, const TallyScope& scope, Tallies& tallies);
// numberTally = times drawn in the latest n visible drawings (n a decimal text, "10"); tallyMax and the
// dates of the drawings counted. Leaves the table descending.
void RecentTally(store::DrawingTable& table, const TallyScope& scope, std::string_view n, Tallies& tallies);
// numberTally = visible drawings since the number was last drawn, V for a number never drawn; tallyMax.
// All seven slots are compared, whatever the count. Leaves the table descending.
void GapTally(store::DrawingTable& table, const TallyScope& scope, Tallies& tallies);
// seenGap = the same gaps, 0 for a number never drawn; seenGapMax. Leaves the table descending.
void SeenGapTally(store::DrawingTable& table, const TallyScope& scope, Tallies& tallies);

// The same tallies over a table already in the order they walk: ascending for FrequencyTallyOfAscending,
// descending for the others; they do not sort. Sorting a table into the order it already has changes
// nothing, so a caller that knows its table's order gets the same results without the sort.
void FrequencyTallyOfAscending(const store::DrawingTable& ascending, const TallyScope& scope, Tallies& tallies);
void RecentTallyOfDescending(const store::DrawingTable& descending, const TallyScope& scope, std::string_view n,
                             Tallies& tallies);
void GapTallyOfDescending(const store::DrawingTable& descending, const TallyScope& scope, Tallies& tallies);
void SeenGapTallyOfDescending(const store::DrawingTable& descending, const TallyScope& scope, Tallies& tallies);

// Three quarters of the highest times-drawn count, rounded down: the least an overdue number was drawn.
constexpr int OverdueThreshold(int tallyMax) { return (3 * tallyMax) / 4; }

// ---- Lists built from the tallies ----

// The lottery's numbers whose value is at least `least`, by value (highest first), then by number.
std::vector<int> NumbersByValue(const NumberCounts& values, const TallyScope& scope, int least);
// Overdue numbers, after SeenGapTally and FrequencyTally: gone for 10 or more visible drawings and drawn
// at least `threshold` times; longest gap first, then by number.
std::vector<int> OverdueNumbers(const Tallies& tallies, const TallyScope& scope, int threshold);

}  // namespace stats
