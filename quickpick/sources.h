// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six sources of a quick pick set, in the order the dialogue asks for them, and the rules that decide
// what a count typed for one of them does.
#include <array>
#include <string>

namespace quickpick {

enum class Source { Cold, Overdue, LastDrawing, Hot, Favourite, Random };
constexpr int kSourceCount = 6;
constexpr std::array<Source, kSourceCount> kSourceOrder = {Source::Cold,      Source::Overdue,   Source::LastDrawing,
                                                           Source::Hot,       Source::Favourite, Source::Random};

constexpr int Index(Source source) { return static_cast<int>(source); }

enum class CountAnswer {
  Unchanged,  // the source stays as it is and the dialogue moves on
  Refused,    // beep and ask again
  Accepted,
};

struct CountPrompt {
  Source source = Source::Cold;
  bool firstPass = true;
  std::string text;  // the field text padded to two digits with "0"
  int value = 0;     // its value (0 when it is no number)
  int oldCount = 0;  // the source's count before the prompt
  int remaining = 0; // picks remaining before the prompt
  int drawnCount = 0;  // numbers in a drawing: the last drawing cannot give more
};

struct CountVerdict {
  CountAnswer answer = CountAnswer::Unchanged;
  int remaining = 0;  // the picks remaining once the count is accepted
};

// Counts only grow: a count not above the old one is refused, unless the source's no-change rule lets it
// stand; a count the remaining picks cannot pay for is refused too.
CountVerdict JudgeCount(const CountPrompt& prompt);

}  // namespace quickpick
