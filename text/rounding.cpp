// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/rounding.h"

#include <cmath>

namespace text {

namespace {

// A value is worked out in binary, so one that stands for an exact half (21 x 3/14 is 4.5) can come out
// a hair below it and would be rounded down. Such a hair is no part of the value; the program's
// shares and averages lie much further than this from a half.
constexpr double kHair = 1e-9;

double HalfAwayMagnitude(double value) { return std::floor(std::fabs(value) + 0.5 + kHair); }

}  // namespace

int RoundHalfAway(double value) {
  const double magnitude = HalfAwayMagnitude(value);
  return static_cast<int>(value < 0 ? -magnitude : magnitude);
}

int FirstDecimal(double value) { return static_cast<int>(std::fmod(HalfAwayMagnitude(value * 10.0), 10.0)); }

std::string OneDecimalText(double value) {
  const auto tenths = static_cast<long long>(HalfAwayMagnitude(value * 10.0));
  const std::string digits = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  return value < 0 && tenths != 0 ? "-" + digits : digits;
}

}  // namespace text
