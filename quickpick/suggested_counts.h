// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts proposed from the drawing summary's percentages, for the first pass of the dialogue.
#include <array>

namespace quickpick {

// The summary's seven percentages: low, middle and high range, then hot, cold, last drawing, overdue.
using Percents = std::array<double, 7>;

struct RangeSuggestions {
  int low = 0, middle = 0, high = 0;  // r1, r2, r3
};

struct SourceSuggestions {
  int hot = 0, cold = 0, last = 0, over = 0;
};

// The program's one rounding (text/rounding.h), as the suggestions use it.
int RoundHalfAway(double value);
int FirstDecimal(double value);

RangeSuggestions SuggestRanges(const Percents& percents, int total);
// drawnCount: the numbers of a drawing, which caps the last-drawing count.
SourceSuggestions SuggestSources(const Percents& percents, int total, int drawnCount);

}  // namespace quickpick
