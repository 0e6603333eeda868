// SPDX-License-Identifier: GPL-3.0-or-later
#include "quickpick/suggested_counts.h"

#include "text/rounding.h"

namespace quickpick {

namespace {

// Turns the summary's percentages into whole counts for a given total, three for the ranges and
// four for the sources. Each share is rounded on its own, and when the rounded counts miss the
// total, the first decimals of the unrounded shares decide which count changes. The enumerators
// index Percents, so their order must stay that of the array.
enum Percent { kLow, kMiddle, kHigh, kHot, kCold, kLast, kOver };

double Share(const Percents& percents, Percent which, int total) {
  return total * percents[static_cast<std::size_t>(which)] / 100.0;
}

// Whether a is strictly greater than every other digit given.
bool Greatest(int a, int b, int c) { return a > b && a > c; }
bool Greatest(int a, int b, int c, int d) { return a > b && a > c && a > d; }

void Lower(int& count) {
  if (count > 0) --count;
}

}  // namespace

int RoundHalfAway(double value) { return text::RoundHalfAway(value); }

int FirstDecimal(double value) { return text::FirstDecimal(value); }

// With 33, 33 and 34 percent of 10, the shares 3.3, 3.3 and 3.4 round to 3 each, 9 in all; the
// third has the greatest first decimal, so high becomes 4.
RangeSuggestions SuggestRanges(const Percents& percents, int total) {
  const double a1 = Share(percents, kLow, total);
  const double a2 = Share(percents, kMiddle, total);
  const double a3 = Share(percents, kHigh, total);
  RangeSuggestions r{RoundHalfAway(a1), RoundHalfAway(a2), RoundHalfAway(a3)};
  if (r.low + r.middle + r.high != total) {
    const int d1 = FirstDecimal(a1), d2 = FirstDecimal(a2), d3 = FirstDecimal(a3);
    if (Greatest(d1, d2, d3)) {
      ++r.low;
    } else if (Greatest(d2, d1, d3)) {
      ++r.middle;
    } else if (Greatest(d3, d1, d2)) {
      ++r.high;
    }
  }
  return r;
}

SourceSuggestions SuggestSources(const Percents& percents, int total, int drawnCount) {
  const double aHot = Share(percents, kHot, total);
  const double aCold = Share(percents, kCold, total);
  const double aLast = Share(percents, kLast, total);
  const double aOver = Share(percents, kOver, total);
  SourceSuggestions s{RoundHalfAway(aHot), RoundHalfAway(aCold), RoundHalfAway(aLast), RoundHalfAway(aOver)};
  const int dHot = FirstDecimal(aHot), dCold = FirstDecimal(aCold), dLast = FirstDecimal(aLast),
            dOver = FirstDecimal(aOver);
  // Captures s by reference, so each call counts the changes made so far; the later tests rely on
  // that.
  auto sum = [&s] { return s.hot + s.cold + s.last + s.over; };

  // The last drawing cannot give more numbers than it has; the hot numbers take the rest.
  if (s.last > drawnCount) {
    // Moving the excess keeps the sum as it was: with 5 numbers drawn, a last count of 7 becomes 5
    // and hot grows by 2.
    s.hot += s.last - drawnCount;
    s.last = drawnCount;
  }

  if (sum() < total) {
    if (Greatest(dHot, dCold, dLast, dOver)) {
      ++s.hot;
    } else if (Greatest(dCold, dHot, dLast, dOver)) {
      ++s.cold;
    } else if (Greatest(dLast, dHot, dCold, dOver)) {
      if (s.last == drawnCount) {
        ++s.hot;
      } else {
        ++s.last;
      }
    } else if (Greatest(dOver, dHot, dCold, dLast)) {
      ++s.over;
    }
    if (sum() < total) {
      if (dHot == dCold) ++s.hot;
      if (dHot == dLast) ++s.hot;
      if (dHot == dOver) ++s.hot;
      if (dCold == dLast) ++s.cold;
      if (dCold == dOver) ++s.cold;
      if (dLast == dOver) ++s.last;
    }
  }

  if (sum() > total) {
    // When overdue has no count there is nothing to take from it, so its digit is left out of the
    // comparisons.
    const bool noOver = s.over == 0;
    if (dHot < dCold && dHot < dLast && (noOver || dHot < dOver)) Lower(s.hot);
    if (dCold < dHot && dCold < dLast && (noOver || dCold < dOver)) Lower(s.cold);
    if (dLast < dHot && dLast < dCold && (noOver || dLast < dOver)) Lower(s.last);
    if (!noOver && dOver < dHot && dOver < dCold && dOver < dLast) Lower(s.over);
    // Equal digits are settled here, one step at a time until the sum fits. Four shares of 2.5
    // round to 3 each, 12 for a total of 10: no digit is strictly smallest, so cold and then last
    // drop to 2, and the third test finds the sum already at 10.
    if (sum() > total && dHot == dCold && s.cold > 0) --s.cold;
    if (sum() > total && dHot == dLast && s.last > 0) --s.last;
    if (sum() > total && dHot == dOver && s.over > 0) --s.over;
  }
  return s;
}

}  // namespace quickpick
