// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/tallies.h"

#include <algorithm>

#include "text/numbers.h"

namespace stats {

namespace {

constexpr int kNotSeen = -1;
constexpr int kGapSlots = store::kMaxNumbers;  // the gap scans look at every slot
constexpr int kLeastGap = 10;                  // drawings a number must be missing to be overdue

using Drawings = std::vector<store::DrawingRecord>;

// Where each number was first met in a walk, as a position of that walk.
using FirstSeen = std::array<int, kNumberSlots>;

// Leaves lastSeenDate, visibleCount and the seenGap fields alone; a tally that owns those resets
// them itself.
void ClearNumberTally(Tallies& tallies) {
  tallies.numberTally.fill(0);
  tallies.tallyMax = 0;
}

int LargestOf(const NumberCounts& counts) { return *std::max_element(counts.begin(), counts.end()); }

// Adds the drawing's counted numbers to the tally, noting for each the drawing that counted it last.
void CountDrawing(const store::DrawingRecord& drawing, int slots, int position, NumberCounts& tally,
                  FirstSeen& lastCounted) {
  for (int slot = 0; slot < slots; ++slot) {
    const int value = NumberValue(drawing, slot);
    // A blank or unreadable slot counts under 0, so the index stays within the array.
    ++tally[value];
    // Later calls overwrite earlier ones, so the walk's direction decides the result: the newest
    // drawing in an ascending walk, the oldest one counted in a descending walk.
    lastCounted[value] = position;
  }
}

// The dates of the drawings that counted each number last; numbers not counted keep the date they had.
void TakeLastSeenDates(const Drawings& drawings, const FirstSeen& lastCounted, Tallies& tallies) {
  // The positions index the whole table, so a caller that skips hidden drawings must include the
  // depth in them.
  for (int value = 0; value < kNumberSlots; ++value) {
    if (lastCounted[value] != kNotSeen) {
      tallies.lastSeenDate[value] = std::string(DateOf(drawings[static_cast<std::size_t>(lastCounted[value])]));
    }
  }
}

// One walk of the visible drawings newest first (the table descending): the position of each number's
// latest appearance, 0 for the latest visible drawing. It stops once every number of the span was met.
FirstSeen LatestAppearances(const store::DrawingTable& table, int depth, const NumberSpan& span) {
  FirstSeen first;
  first.fill(kNotSeen);
  // A span of 1 to 49 starts at 49 and an empty span at 0, which skips the walk altogether.
  int unseen = std::max(span.last - span.first + 1, 0);
  const int visible = VisibleDrawings(table, depth);
  for (int j = 0; j < visible && unseen > 0; ++j) {
    const store::DrawingRecord& drawing = table.drawings[static_cast<std::size_t>(depth + j)];
    for (int slot = 0; slot < kGapSlots; ++slot) {
      const int value = TwoDigitValue(NumberText(drawing, slot));
      // A blank slot gives -1 and is passed over, so unlike in CountDrawing it never counts as the
      // number 0. A number already met keeps its smaller, more recent position.
      if (value < 0 || first[value] != kNotSeen) continue;
      first[value] = j;
      // Numbers outside the span are recorded but not counted down. As the walk may stop before
      // meeting them, callers should read entries inside the span only.
      if (value >= span.first && value <= span.last) --unseen;
    }
  }
  return first;
}

}  // namespace

TallyScope ScopeOf(const store::LotteryConfig& config, int depth) {
  return TallyScope{config.count, config.lowest, config.highest, depth};
}

std::string_view DateOf(const store::DrawingRecord& drawing) { return drawing.date; }

std::string_view NumberText(const store::DrawingRecord& drawing, int slot) {
  return drawing.numbers[static_cast<std::size_t>(slot)];
}

// Takes the two-digit path first and falls back to general conversion, so "07" and "7" both give
// 7, while 100 or a negative value gives 0.
int NumberValue(std::string_view text) {
  const int twoDigits = TwoDigitValue(text);  // how the table holds nearly every number
  if (twoDigits >= 0) return twoDigits;
  const int value = text::TextToInt(text);
  return value >= 0 && value < kNumberSlots ? value : 0;
}

int TwoDigitValue(std::string_view text) {
  if (text.size() != 2) return -1;
  return text::DigitsValue(text, 2).value_or(-1);
}

// A configured count of 2 still reads three slots, 5 reads five, and 9 is held to the seven a
// record has.
int DrawnSlots(int count) { return std::clamp(count, 3, store::kMaxNumbers); }

int VisibleDrawings(const store::DrawingTable& table, int depth) {
  // With 100 drawings, a depth of 10 leaves 90 and a depth of 120 leaves 0; a negative depth hides
  // nothing.
  return std::max(static_cast<int>(table.drawings.size()) - std::max(depth, 0), 0);
}

NumberSpan NumbersOf(const TallyScope& scope) {
  // Both ends are cut to the counters that exist, so loops over the span can index a NumberCounts
  // directly: 1 to 120 becomes 1 to 99.
  return NumberSpan{std::max(scope.lowest, 0), std::min(scope.highest, kNumberSlots - 1)};
}

void FrequencyTally(store::DrawingTable& table, const TallyScope& scope, Tallies& tallies) {
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  FrequencyTallyOfAscending(table, scope, tallies);
}

void RecentTally(store::DrawingTable& table, const TallyScope& scope, std::string_view n, Tallies& tallies) {
  store::SortDrawingTable(table, store::SortOrder::Descending);
  RecentTallyOfDescending(table, scope, n, tallies);
}

void GapTally(store::DrawingTable& table, const TallyScope& scope, Tallies& tallies) {
  store::SortDrawingTable(table, store::SortOrder::Descending);
  GapTallyOfDescending(table, scope, tallies);
}

void SeenGapTally(store::DrawingTable& table, const TallyScope& scope, Tallies& tallies) {
  store::SortDrawingTable(table, store::SortOrder::Descending);
  SeenGapTallyOfDescending(table, scope, tallies);
}

void FrequencyTallyOfAscending(const store::DrawingTable& table, const TallyScope& scope, Tallies& tallies) {
  ClearNumberTally(tallies);
  tallies.visibleCount = 0;
  const int visible = VisibleDrawings(table, scope.depth);
  const int slots = DrawnSlots(scope.count);
  FirstSeen lastCounted;
  lastCounted.fill(kNotSeen);
  // In ascending order the hidden drawings are the last entries, so the walk starts at 0 and stops
  // short of them. The descending tallies start at `depth` instead.
  for (int i = 0; i < visible; ++i) {
    ++tallies.visibleCount;
    CountDrawing(table.drawings[static_cast<std::size_t>(i)], slots, i, tallies.numberTally, lastCounted);
  }
  // With nothing visible the index would be -1, so the earlier record is kept.
  if (visible > 0) tallies.latestVisibleDrawing = table.drawings[static_cast<std::size_t>(visible - 1)];
  TakeLastSeenDates(table.drawings, lastCounted, tallies);
  tallies.tallyMax = LargestOf(tallies.numberTally);
}

void RecentTallyOfDescending(const store::DrawingTable& table, const TallyScope& scope, std::string_view n,
                             Tallies& tallies) {
  ClearNumberTally(tallies);
  const int depth = std::max(scope.depth, 0);
  // Asking for "10" with only 4 visible drawings counts 4.
  const int latest = std::min(text::TextToInt(n), VisibleDrawings(table, depth));
  // The counts are already zero at this point, but the dates of an earlier tally remain.
  if (latest <= 0) return;
  const int slots = DrawnSlots(scope.count);
  FirstSeen lastCounted;
  lastCounted.fill(kNotSeen);
  for (int i = 0; i < latest; ++i) {
    CountDrawing(table.drawings[static_cast<std::size_t>(depth + i)], slots, depth + i, tallies.numberTally,
                 lastCounted);
  }
  TakeLastSeenDates(table.drawings, lastCounted, tallies);
  tallies.tallyMax = LargestOf(tallies.numberTally);
}

void GapTallyOfDescending(const store::DrawingTable& table, const TallyScope& scope, Tallies& tallies) {
  ClearNumberTally(tallies);
  const int depth = std::max(scope.depth, 0);
  const int visible = VisibleDrawings(table, depth);
  const NumberSpan numbers = NumbersOf(scope);
  const FirstSeen first = LatestAppearances(table, depth, numbers);
  for (int value = numbers.first; value <= numbers.last; ++value) {
    // A drawn number's gap is at most visible - 1, so with 30 visible drawings a number never
    // drawn gets 30 and ranks above every drawn one.
    tallies.numberTally[value] = first[value] == kNotSeen ? visible : first[value];
  }
  tallies.tallyMax = LargestOf(tallies.numberTally);
}

// Writes only the seenGap fields, leaving numberTally and tallyMax intact so that OverdueNumbers
// can read gaps and times drawn side by side.
void SeenGapTallyOfDescending(const store::DrawingTable& table, const TallyScope& scope, Tallies& tallies) {
  tallies.seenGap.fill(0);
  const int depth = std::max(scope.depth, 0);
  const NumberSpan numbers = NumbersOf(scope);
  const FirstSeen first = LatestAppearances(table, depth, numbers);
  for (int value = numbers.first; value <= numbers.last; ++value) {
    // A gap of 0 has two meanings afterwards: drawn in the latest visible drawing, or never drawn.
    if (first[value] != kNotSeen) tallies.seenGap[value] = first[value];
  }
  tallies.seenGapMax = LargestOf(tallies.seenGap);
}

std::vector<int> NumbersByValue(const NumberCounts& values, const TallyScope& scope, int least) {
  std::vector<int> numbers;
  const NumberSpan span = NumbersOf(scope);
  for (int value = span.first; value <= span.last; ++value) {
    if (values[value] >= least) numbers.push_back(value);
  }
  // The list was built in number order and the sort is stable, so ties stay that way: values 3, 7
  // and 3 for numbers 5, 8 and 12 give 8, 5, 12.
  std::stable_sort(numbers.begin(), numbers.end(), [&values](int a, int b) { return values[a] > values[b]; });
  return numbers;
}

// numberTally must still hold FrequencyTally's counts; a RecentTally or GapTally run in between
// replaces them. With a threshold of 15 and a tallyMax of 20, a number drawn 16 times and gone for
// 12 drawings is listed, one drawn 14 times is not. Numbers never drawn have gap 0 and drop out at
// kLeastGap.
std::vector<int> OverdueNumbers(const Tallies& tallies, const TallyScope& scope, int threshold) {
  std::vector<int> overdue;
  for (int value : NumbersByValue(tallies.seenGap, scope, kLeastGap)) {
    const int drawn = tallies.numberTally[value];
    if (drawn >= threshold && drawn <= tallies.tallyMax) overdue.push_back(value);
  }
  return overdue;
}

}  // namespace stats
