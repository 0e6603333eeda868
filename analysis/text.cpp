// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/text.h"

#include <cmath>
#include <cstdio>

namespace analysis {

// Writes numbers as text for people. ChanceSentence puts a test's figures into words through
// PValueText and Fixed, and PValueText itself uses Fixed from 0.01 up. The functions share no
// state.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string fixed = text;
  // -0.004 with two decimals prints as "-0.00", which has no digit but 0, so the sign goes;
  // "-0.01" keeps its sign because of the 1.
  if (fixed.find_first_not_of("-0.") == std::string::npos && fixed[0] == '-') fixed.erase(0, 1);  // no "-0.00"
  return fixed;
}

std::string PValueText(double p) {
  // Written as a negation so that a NaN, which fails every comparison, is printed here too.
  if (!(p >= 0.01)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2g", p);
    return text;
  }
  // With two decimals 0.996 would read "1.00", as if certain; the third decimal keeps it "0.996".
  return Fixed(p, p > 0.99 && p < 1 ? 3 : 2);
}

std::string Counted(long long count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace analysis

namespace analysis {

std::string ChanceSentence(const std::optional<ChanceTest>& test) {
  if (!test) return "With no drawings there is nothing to test.";
  const std::string figures = " (chi-square " + Fixed(test->statistic, 2) + " with " + std::to_string(test->df) +
                              " degrees of freedom).";
  const std::string caution =
      " A small p now and then is to be expected: over many lotteries and many looks, one look in twenty gives "
      "p below 0.05 by chance alone.";
  // Tested before the 0.05 limit, which such a p would also pass.
  if (test->pValue > 0.99) {
    return "The numbers come up more evenly than a fair draw usually has them: p = " + PValueText(test->pValue) +
           figures + caution;
  }
  if (test->pValue >= 0.05) {
    return "The numbers come up as evenly as a fair draw would have them: p = " + PValueText(test->pValue) + figures +
           caution;
  }
  return "The numbers come up less evenly than a fair draw usually has them: p = " + PValueText(test->pValue) +
         figures + caution;
}

}  // namespace analysis
