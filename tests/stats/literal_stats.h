// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Straightforward renderings of the statistics' definitions, step by step, with none of the shortcuts of
// the program's own code: the oracle of the property tests and the reference of the benchmarks.
#include <string>

#include "stats/stats_state.h"
#include "stats/tallies.h"
#include "store/drawing_table.h"
#include "text/numbers.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace literal {

using stats::Tallies;
using stats::TallyScope;

// Recounts from a drawing table how often and how long ago numbers were drawn, and sorts each
// drawing's numbers by what came before it. Each Tally function sorts the table it is given and
// then calls its Walk, which relies on that order: FrequencyWalk needs the oldest first, the other
// walks the newest first, where the first depth entries are the hidden ones. FrequencyWalk,
// RecentWalk and GapWalk share numberTally and tallyMax, so a later walk wipes the earlier result,
// while SeenGapWalk fills fields of its own. SummaryRows stands apart, sorts nothing and needs an
// ascending table.
inline int Visible(const store::DrawingTable& table, int depth) {
  const int v = static_cast<int>(table.drawings.size()) - depth;
  return v < 0 ? 0 : v;
}

// Entry i of the table, counted from 1.
inline const store::DrawingRecord& Entry(const store::DrawingTable& table, int i) {
  return table.drawings[static_cast<std::size_t>(i - 1)];
}

// The counting step: slots 1-3 always, 4 if count > 3, ... 7 if count >= 7.
inline void CountOne(const store::DrawingRecord& drawing, int count, Tallies& t) {
  for (int slot = 1; slot <= 7; ++slot) {
    if (slot > 3 && !(count > slot - 1)) break;
    const int v = stats::NumberValue(drawing.numbers[static_cast<std::size_t>(slot - 1)]);
    t.numberTally[v] += 1;
    if (t.numberTally[v] > t.tallyMax) t.tallyMax = t.numberTally[v];
    // Each call overwrites the date, so it ends as that of the last entry walked; only an
    // ascending walk leaves the latest date here.
    t.lastSeenDate[v] = drawing.date;
  }
}

// Each tally: step 1 sorts, the walk does the rest.
inline void FrequencyWalk(const store::DrawingTable& table, const TallyScope& s, Tallies& t) {
  t.numberTally.fill(0);
  t.visibleCount = 0;
  t.tallyMax = 0;
  const int V = Visible(table, s.depth);
  for (int i = 1; i <= V; ++i) {
    const store::DrawingRecord& d = Entry(table, i);
    // Only entries in use add to visibleCount, but CountOne takes the numbers of each visible
    // entry whatever its status.
    if (d.status == store::kStatusInUse) t.visibleCount += 1;
    CountOne(d, s.count, t);
    if (i == V) t.latestVisibleDrawing = d;
  }
}

inline void FrequencyTally(store::DrawingTable& table, const TallyScope& s, Tallies& t) {
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  FrequencyWalk(table, s, t);
}

inline void RecentWalk(const store::DrawingTable& table, const TallyScope& s, const std::string& n, Tallies& t) {
  t.numberTally.fill(0);
  t.tallyMax = 0;
  int a = text::TextToInt(n);
  const int V = Visible(table, s.depth);
  // With 17 drawings, depth 2 and n "10", V is 15 and entries 3 to 12 are counted; n "20" would be
  // cut to 15 so that the walk stays inside the table.
  if (V < a) a = V;
  if (a <= 0) return;
  for (int i = 1; i <= a; ++i) CountOne(Entry(table, s.depth + i), s.count, t);
}

inline void RecentTally(store::DrawingTable& table, const TallyScope& s, const std::string& n, Tallies& t) {
  store::SortDrawingTable(table, store::SortOrder::Descending);
  RecentWalk(table, s, n, t);
}

// The scan of one number over the visible drawings newest first; -1 when no slot matches its text.
inline int ScanFor(const store::DrawingTable& table, int depth, int v) {
  const std::string text = ui::PadLeft(std::to_string(v), 2, '0');
  const int V = Visible(table, depth);
  int j = 0;
  for (int looked = 0; looked < V; ++looked) {
    const store::DrawingRecord& d = Entry(table, depth + 1 + looked);
    if (d.status == store::kStatusInUse) {
      for (int slot = 0; slot < 7; ++slot) {
        // j is the number of drawings in use that are newer than the match, so a number in the
        // newest one gives 0. Entries not in use are passed over without adding to the gap.
        if (d.numbers[static_cast<std::size_t>(slot)] == text) return j;
      }
      j += 1;
    }
  }
  return -1;
}

inline void GapWalk(const store::DrawingTable& table, const TallyScope& s, Tallies& t) {
  t.numberTally.fill(0);
  t.tallyMax = 0;
  const int V = Visible(table, s.depth);
  for (int v = s.lowest; v <= s.highest; ++v) {
    if (v < 0 || v > 99) continue;  // no counter for it
    const int j = ScanFor(table, s.depth, v);
    // A number never found gets the whole visible count, so it ranks at least as high as one that
    // was found.
    t.numberTally[v] = j < 0 ? V : j;
    if (t.numberTally[v] > t.tallyMax) t.tallyMax = t.numberTally[v];
  }
}

inline void GapTally(store::DrawingTable& table, const TallyScope& s, Tallies& t) {
  store::SortDrawingTable(table, store::SortOrder::Descending);
  GapWalk(table, s, t);
}

inline void SeenGapWalk(const store::DrawingTable& table, const TallyScope& s, Tallies& t) {
  t.seenGap.fill(0);
  t.seenGapMax = 0;
  for (int v = s.lowest; v <= s.highest; ++v) {
    if (v < 0 || v > 99) continue;
    const int j = ScanFor(table, s.depth, v);
    // A number never found keeps the 0 from the fill and cannot raise seenGapMax, unlike in
    // GapWalk.
    if (j >= 0) t.seenGap[v] = j;
    if (t.seenGap[v] > t.seenGapMax) t.seenGapMax = t.seenGap[v];
  }
}

inline void SeenGapTally(store::DrawingTable& table, const TallyScope& s, Tallies& t) {
  store::SortDrawingTable(table, store::SortOrder::Descending);
  SeenGapWalk(table, s, t);
}

}  // namespace literal

#include <vector>

#include "stats/summary.h"

namespace literal {

// The classification of drawing g (1-based) against all earlier drawings, recounted every time.
inline std::vector<stats::SummaryRow> SummaryRows(const store::DrawingTable& ascending, int V, int count) {
  std::vector<stats::SummaryRow> rows;
  auto value = [&](int g, int slot) {
    return stats::NumberValue(Entry(ascending, g).numbers[static_cast<std::size_t>(slot)]);
  };
  for (int g = 1; g <= V; ++g) {
    stats::SummaryRow row;
    row.date = Entry(ascending, g).date;
    for (int s = 0; s < count; ++s) {
      const int x = value(g, s);
      if (x < 13) row.low += 1;
      if (x > 12 && x < 32) row.mid += 1;
      if (x > 31) row.high += 1;
    }
    // Two recounts of the earlier drawings: all of 1..g-1, and 1..g-11.
    stats::NumberCounts earlier{}, beforeWindow{};
    for (int h = 1; h <= g - 1; ++h)
      for (int t = 0; t < count; ++t) earlier[value(h, t)] += 1;
    // Drawings g-10 to g-1 form the window of ten, so this stops at g-11; for g = 12 only drawing
    // 1 counts.
    for (int h = 1; h <= g - 11; ++h)
      for (int t = 0; t < count; ++t) beforeWindow[value(h, t)] += 1;
    int M = 0;
    for (int n : earlier) M = n > M ? n : M;
    int recent = 0, last = 0, overdue = 0;
    for (int s = 0; s < count; ++s) {
      const int x = value(g, s);
      int R = 0, L = 0;
      for (int back = 1; back <= 10; ++back) {
        if (g - back < 1) break;
        for (int t = 0; t < count; ++t) {
          if (value(g - back, t) == x) {
            R += 1;
            if (back == 1) L += 1;
          }
        }
      }
      if (R > 0) recent += 1;
      if (L > 0) last += 1;
      if (R == 0) {
        const int J = g < 12 ? 0 : beforeWindow[x];
        // The division drops the remainder: M = 7 gives 21 / 4 = 5, so 5 earlier draws are enough
        // and 4 are not. M = 1 gives 0, which even a number never drawn before meets.
        if (J >= (3 * M) / 4) overdue += 1;
      }
    }
    if (g > 10) {
      // recent also includes the numbers of the drawing just before, so they are taken out here;
      // hot, last, overdue and cold then add up to count.
      row.hot = recent - last;
      row.last = last;
      row.overdue = overdue;
      row.cold = count - row.hot - row.last - row.overdue;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace literal
