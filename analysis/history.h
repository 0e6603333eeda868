// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lottery's drawings as plain values, oldest first, for the analyses: read once from a data file's bytes.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/drawing_dates.h"
#include "store/records.h"

namespace analysis {

struct Lottery {
  int count = 0;  // numbers in a drawing, k
  int lowest = 0;
  int highest = 0;
  int size() const { return highest - lowest + 1; }  // N
  bool holds(int number) const { return number >= lowest && number <= highest; }
};

struct Drawing {
  store::CalendarDate date;
  std::array<std::uint8_t, store::kMaxNumbers> numbers{};  // the first `count` are drawn, in stored order
};

struct History {
  Lottery lottery;
  std::vector<Drawing> drawings;       // in date order (the two-digit-year window); equal dates in file order
  std::vector<std::string> leftOut;    // in-use records that are no drawing of the lottery, a line each
  bool fileHasFaults = false;
};

// False with the reason when the bytes hold no lottery the program can serve. Reads as the program loads:
// the in-use records within the header's count.
bool HistoryOfFile(const std::vector<std::uint8_t>& bytes, History& history, std::string& error);

// Every drawing but the `depth` latest, as History Mode leaves them.
std::span<const Drawing> Visible(const History& history, int depth);

// True when every drawing holds `count` different numbers (draws without replacement); a game of digits,
// which may draw a digit twice, shows it by a repeat, and so does a lottery that has no more numbers than it
// draws.
bool DrawsDifferentNumbers(const Lottery& lottery, std::span<const Drawing> drawings);

}  // namespace analysis
