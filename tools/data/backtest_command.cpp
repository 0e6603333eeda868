// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data backtest: every source's picks scored against the drawings that followed, beside chance.
#include <ostream>

#include "analysis/text.h"
#include "analysis_commands.h"
#include "analysis_json.h"
#include "analysis_text.h"

namespace datatool {

// Runs the backtest command and lays out its result. The history is read first, and a failure
// there ends the command; then the visible drawings are scored and the result is written as JSON
// or as text. The text holds a table of scores with a row for each source, a table of how often
// each number of matches came up, and the wrapped verdict.
std::vector<std::string> BacktestLines(const analysis::Backtest& backtest) {
  using analysis::Fixed;
  std::vector<std::string> lines;
  // The first source's count stands for the whole table. It is 0 without sources, which also keeps
  // front() and back() below from being called on an empty list.
  const int scored = backtest.sources.empty() ? 0 : backtest.sources.front().drawings;
  lines.push_back("BACKTEST from drawing " + std::to_string(backtest.from) + ": " +
                  analysis::Counted(scored, "drawing", "drawings") + " scored, random seed " +
                  std::to_string(backtest.seed));
  lines.push_back("Each source picks from the drawings before the one it is scored on.");
  lines.push_back("source    matches   mean   chance        z  p-value");
  for (const analysis::SourceScore& score : backtest.sources) {
    // The widths 8, 9, 7, 9, 9 and 9 match the heading above, so change both together.
    lines.push_back(Left(analysis::SourceName(score.source), 8) + Right(std::to_string(score.matches), 9) +
                    Right(Fixed(score.mean, 3), 7) + Right(Fixed(score.expectedMean, 3), 9) +
                    Right(Fixed(score.z, 2), 9) + Right(analysis::PValueText(score.pValue), 9));
  }
  if (scored > 0) {
    // The distribution runs from 0 matches to k, so seven entries give the headings 0 to 6. It
    // must not be empty, or the unsigned subtraction would wrap.
    const std::size_t k = backtest.sources.front().distribution.size() - 1;
    std::string heading = "drawings sharing";
    for (std::size_t j = 0; j <= k; ++j) heading += Right(std::to_string(j), 8);
    lines.push_back(heading);
    for (const analysis::SourceScore& score : backtest.sources) {
      std::string line = Left(analysis::SourceName(score.source), 16);
      for (int count : score.distribution) line += Right(std::to_string(count), 8);
      lines.push_back(line);
    }
    std::string chance = Left("by chance", 16);
    // A probability times the drawings scored is the count to expect: 0.4 over 300 drawings gives
    // 120.0.
    for (double p : backtest.sources.back().expected) chance += Right(Fixed(p * scored, 1), 8);
    lines.push_back(chance);
  }
  for (const std::string& line : Wrapped(backtest.verdict, 78)) lines.push_back(line);
  return lines;
}

int RunBacktestCommand(const AnalysisRequest& request, ToolEnvironment& env) {
  AnalysedHistory read;
  if (!ReadAnalysedHistory(request, env, read)) return kFailed;
  const analysis::Backtest backtest =
      analysis::RunBacktest(read.history.lottery, read.visible, request.from, request.seed);
  if (request.json) {
    env.out << BacktestJson(backtest).dump(2) << "\n";
  } else {
    env.out << LotteryLine(read) << "\n\n";
    for (const std::string& line : BacktestLines(backtest)) env.out << line << "\n";
  }
  // The output may still fail here, so the exit code comes from the final flush.
  return FinishStandardOutput(env);
}

}  // namespace datatool
