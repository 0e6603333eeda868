// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report as one self-contained HTML page: inline SVG charts and CSS, no script, nothing fetched.
#include <string>

#include "analysis/backtest.h"
#include "analysis/figures.h"
#include "analysis_commands.h"

namespace datatool {

// The charts carry their figures as data attributes so people and programs can read them:
// svg#frequency rect[data-number][data-count], svg#gaps rect[data-number][data-gap][data-longest],
// svg#pairs rect[data-a][data-b][data-count], svg#sums rect[data-from][data-to][data-count],
// svg#odd-even rect[data-odd][data-count], svg#low-high rect[data-low][data-count].
std::string ReportPage(const AnalysedHistory& read, const analysis::Figures& figures,
                       const analysis::Backtest& backtest);

}  // namespace datatool
