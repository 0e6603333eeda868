// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures as the analyses write them for people: fixed decimals, p-values, plural words, verdicts.
#include <optional>
#include <string>

#include "analysis/chance.h"

namespace analysis {

// 12.346 for (12.3456, 3).
std::string Fixed(double value, int decimals);
// Two decimals from 0.01 up, two significant digits below: "0.43", "0.0021", "3.1e-07".
std::string PValueText(double p);
// "1 drawing", "2 drawings".
std::string Counted(long long count, const std::string& one, const std::string& many);

// What the test of chance says, in plain words, with the warning that small p-values turn up by luck.
std::string ChanceSentence(const std::optional<ChanceTest>& test);

}  // namespace analysis
