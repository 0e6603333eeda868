// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers the text forms of the analyses share: the lottery line, block-character bars, wrapped lines.
#include <string>
#include <vector>

#include "analysis/backtest.h"
#include "analysis_commands.h"

namespace datatool {

// "Lotto: pick-6 of 1 to 49, 300 drawings, 2024-01-03 to 2026-12-19"
std::string LotteryLine(const AnalysedHistory& read);
// A bar of `cells` character cells at most for value / highest, in eighths of a cell.
std::string BlockBar(double value, double highest, int cells);
// The text cut into lines of at most `width` characters at blanks.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width);
// Right- or left-aligned in `width` characters (of one byte each).
std::string Right(const std::string& text, std::size_t width);
std::string Left(const std::string& text, std::size_t width);

// The backtest as lines of text: a table of the sources, then the verdict.
std::vector<std::string> BacktestLines(const analysis::Backtest& backtest);

}  // namespace datatool
