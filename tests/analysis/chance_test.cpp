// SPDX-License-Identifier: GPL-3.0-or-later
// The distributions against known values and against enumeration.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "analysis/chance.h"

namespace analysis_tests {
namespace {

using analysis::DrawModel;

// Checks the chance calculations from several sides: tail probabilities against table values,
// shared counts against binomial coefficients and a full enumeration, and the chance of holding
// given numbers against closed formulas. A draw model is written as the size of the range, the
// numbers drawn, and whether they must differ. The last test covers input for which no test of
// chance can be given.
TEST(Chance, UpperTailsAgreeWithTabulatedValues) {
  struct Case {
    double statistic;
    int df;
    double p;
  };
  // Critical values of the chi-square tables; with two degrees of freedom the tail is exp(-x / 2).
  for (const Case& c : {Case{3.841458820694124, 1, 0.05}, Case{18.307038053275146, 10, 0.05},
                        Case{65.17076890356982, 48, 0.05}, Case{6.6348966010212145, 1, 0.01},
                        Case{4.605170185988091, 2, 0.1}}) {
    EXPECT_NEAR(analysis::ChiSquareUpperTail(c.statistic, c.df), c.p, 2e-5) << c.statistic << " df " << c.df;
  }
  EXPECT_DOUBLE_EQ(analysis::ChiSquareUpperTail(0, 5), 1.0);
  EXPECT_NEAR(analysis::NormalUpperTail(0), 0.5, 1e-15);
  EXPECT_NEAR(analysis::NormalUpperTail(1.6448536269514722), 0.05, 1e-12);
  EXPECT_NEAR(analysis::NormalUpperTail(2.3263478740408408), 0.01, 1e-12);
  EXPECT_NEAR(analysis::NormalUpperTail(-1.959963984540054), 0.975, 1e-12);
}

TEST(Chance, SharingWithALottoDrawingIsHypergeometric) {
  const std::vector<double> six = analysis::SharedCountChances(DrawModel{49, 6, true}, 6);
  // Shared counts run from 0 to 6, hence seven entries; the assertion guards the indexing below.
  ASSERT_EQ(six.size(), 7u);
  // The value is about 7e-8, so the tolerance has to be far smaller than elsewhere to mean
  // anything.
  EXPECT_NEAR(six[6], 1.0 / 13983816, 1e-20);
  EXPECT_NEAR(six[3], 246820.0 / 13983816, 1e-15);  // C(6,3) C(43,3)
  EXPECT_NEAR(six[0], 6096454.0 / 13983816, 1e-15);  // C(43,6)
  const analysis::Moments moments = analysis::MomentsOf(six);
  EXPECT_NEAR(moments.mean, 36.0 / 49, 1e-12);
  const double k = 6, n = 49;
  EXPECT_NEAR(moments.variance, k * (k / n) * ((n - k) / n) * ((n - k) / (n - 1)), 1e-12);
}

TEST(Chance, SharingWithDigitsMatchesEveryPossibleDrawing) {
  // A pick of `picked` different digits against three draws of 0..9 with repeats: all 1000 drawings.
  for (int picked : {1, 2, 3}) {
    const std::vector<double> chances = analysis::SharedCountChances(DrawModel{10, 3, false}, picked);
    std::vector<double> counted(4, 0);
    for (int a = 0; a < 10; ++a)
      for (int b = 0; b < 10; ++b)
        for (int c = 0; c < 10; ++c) {
          std::set<int> shared;
          for (int v : {a, b, c}) {
            // The digits are equally likely, so 0 to picked - 1 can stand for any pick. The set
            // counts a repeated digit once: 0 0 5 with two picked shares 1.
            if (v < picked) shared.insert(v);
          }
          counted[shared.size()] += 1.0 / 1000;
        }
    // Shared counts above the number picked must come out as 0, such as 2 and 3 when one digit is
    // picked.
    for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(chances[j], counted[j], 1e-12) << picked << " picked, " << j << " shared";
  }
}

TEST(Chance, TheChanceOfHoldingGivenNumbers) {
  // The first given number is among the six with chance 6/49, the second then with 5/48.
  EXPECT_NEAR(analysis::ChanceOfHolding(DrawModel{49, 6, true}, 2), 6.0 * 5 / (49 * 48), 1e-15);
  EXPECT_NEAR(analysis::ChanceOfHolding(DrawModel{49, 6, true}, 3), 6.0 * 5 * 4 / (49 * 48 * 47), 1e-15);
  // Digits: 1 - 2 (9/10)^3 + (8/10)^3 that both 0 and 1 turn up in three draws.
  EXPECT_NEAR(analysis::ChanceOfHolding(DrawModel{10, 3, false}, 2), 1 - 2 * 0.729 + 0.512, 1e-15);
}

TEST(Chance, NoTestWithoutDrawings) {
  EXPECT_FALSE(analysis::TestOfChance(DrawModel{6, 3, true}, std::vector<int>(6, 0), 0).has_value());
  // Five counts do not cover the model's six numbers, so there is no result even with two
  // drawings.
  EXPECT_FALSE(analysis::TestOfChance(DrawModel{6, 3, true}, std::vector<int>(5, 1), 2).has_value());
}

}  // namespace
}  // namespace analysis_tests
