// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reals as the program shows them: rounded to the nearest, halves away from zero, on screen, on paper
// and in the counts proposed from them alike.
#include <string>

namespace text {

// A real rounded to the nearest integer, halves away from zero (2.5 gives 3, -2.5 gives -3).
int RoundHalfAway(double value);
// The digit after the decimal point once the value is rounded to one decimal, halves away from zero.
int FirstDecimal(double value);
// The value rounded to one decimal, halves away from zero, without leading blanks: 56.25 gives "56.3".
std::string OneDecimalText(double value);

}  // namespace text
