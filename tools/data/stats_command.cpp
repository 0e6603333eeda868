// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data stats: the figures of a history as an 80-column text report, or as one JSON object.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "analysis/figures.h"
#include "analysis/text.h"
#include "analysis_commands.h"
#include "analysis_json.h"
#include "analysis_text.h"

namespace datatool {

namespace {

using analysis::Fixed;

// The frequency heading leaves this same width blank, so Gap and Longest stand over their columns;
// a row takes 1 + 3 + 6 + 1 + 44 + 6 + 8 = 69 cells, inside kWidth.
constexpr int kBarCells = 44;
constexpr std::size_t kWidth = 78;
constexpr int kSumBins = 12;

// Wraps text in a terminal colour code and a reset, or returns it unchanged when off. The codes
// add bytes but no visible cells, so text must be padded before it is painted.
struct Paint {
  bool on = false;
  std::string operator()(const std::string& text, const char* code) const {
    return on ? std::string("\x1b[") + code + "m" + text + "\x1b[0m" : text;
  }
};

std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// Fills the bar with blanks up to the given cells so that the columns after it line up. A bar of
// 10 blocks is 30 bytes, counts as 10 cells and gets 34 blanks when cells is 44.
std::string PaddedBar(double value, double highest, int cells) {
  const std::string bar = BlockBar(value, highest, cells);
  // Each block character is three bytes and one cell wide.
  const std::size_t used = bar.size() / 3;
  // The min keeps the unsigned subtraction from wrapping round to a huge length if the bar is
  // longer than cells.
  return bar + std::string(static_cast<std::size_t>(cells) - std::min<std::size_t>(used, static_cast<std::size_t>(cells)), ' ');
}

void FrequencyLines(const analysis::Figures& figures, const Paint& paint, std::vector<std::string>& lines) {
  const analysis::Frequency& frequency = figures.frequency;
  const std::string head = "NUMBER FREQUENCY: a fair draw gives each number " + Fixed(frequency.expected, 1) +
                           " and keeps it within " + std::to_string(frequency.band.low) + " to " +
                           std::to_string(frequency.band.high) +
                           " 95 % of the time. * = in the latest drawing; gap = drawings since last drawn.";
  for (const std::string& line : Wrapped(head, kWidth)) lines.push_back(line);
  lines.push_back(" No. Count " + Left("", kBarCells) + "   Gap Longest");
  for (const analysis::NumberFigures& number : frequency.numbers) {
    // Red above the band, cyan below it, green inside; a count equal to either limit is inside.
    const char* colour = number.count > frequency.band.high ? "31" : number.count < frequency.band.low ? "36" : "32";
    // The scale is at least 1, so it is not zero when no number has been drawn.
    lines.push_back(std::string(number.inLatest ? "*" : " ") + Right(TwoDigits(number.number), 3) +
                    Right(std::to_string(number.count), 6) + " " +
                    paint(PaddedBar(number.count, std::max(frequency.highestCount, 1), kBarCells), colour) +
                    Right(std::to_string(number.gap), 6) + Right(std::to_string(number.longestGap), 8));
  }
}

void PairLines(const analysis::Figures& figures, std::vector<std::string>& lines) {
  lines.push_back("MOST FREQUENT PAIRS: a fair draw gives each pair " + Fixed(figures.pairs.expected, 2));
  std::string line;
  // Pairs share the limit named for triples. They are printed in the order they are stored, so the
  // heading relies on the highest counts coming first.
  const std::size_t shown = std::min<std::size_t>(figures.pairs.drawn.size(), analysis::kTopTriples);
  for (std::size_t j = 0; j < shown; ++j) {
    const analysis::PairCount& pair = figures.pairs.drawn[j];
    line += Left(TwoDigits(pair.a) + "-" + TwoDigits(pair.b) + Right(std::to_string(pair.count), 5), 15);
    // A line is written after five pairs or at the last one: 12 pairs end lines at j = 4, 9 and
    // 11. Clearing it also leaves it empty for the triples below.
    if (j % 5 == 4 || j + 1 == shown) lines.push_back(line), line.clear();
  }
  lines.push_back("");
  lines.push_back("MOST FREQUENT TRIPLES: a fair draw gives each triple " + Fixed(figures.triples.expected, 2));
  for (std::size_t j = 0; j < figures.triples.top.size(); ++j) {
    const analysis::TripleCount& t = figures.triples.top[j];
    line += Left(TwoDigits(t.a) + "-" + TwoDigits(t.b) + "-" + TwoDigits(t.c) + Right(std::to_string(t.count), 4), 17);
    if (j % 4 == 3 || j + 1 == figures.triples.top.size()) lines.push_back(line), line.clear();
  }
}

// Sets each observed count beside chance times drawings. The labels and chances are indexed by the
// positions of observed without a check, so both need at least as many entries.
void SpreadTable(const analysis::Spread& spread, int drawings, const std::vector<std::string>& labels,
                 const Paint& paint, std::vector<std::string>& lines) {
  // Starting at 1 keeps the bar scale above zero when there are no drawings. Expected counts take
  // part too, so the scale is shared by what was drawn and what a fair draw gives.
  double highest = 1;
  for (std::size_t j = 0; j < spread.observed.size(); ++j) {
    highest = std::max({highest, static_cast<double>(spread.observed[j]), spread.chances[j] * drawings});
  }
  lines.push_back(Left("", 18) + "drawings  fair draw");
  for (std::size_t j = 0; j < spread.observed.size(); ++j) {
    lines.push_back(Left(labels[j], 18) + Right(std::to_string(spread.observed[j]), 8) +
                    Right(Fixed(spread.chances[j] * drawings, 1), 11) + "  " +
                    paint(BlockBar(spread.observed[j], highest, 36), "32"));
  }
}

void SumLines(const analysis::Figures& figures, const Paint& paint, std::vector<std::string>& lines) {
  const analysis::Spread& sums = figures.sums;
  lines.push_back("SUMS of a drawing's numbers: mean " + Fixed(sums.mean, 1) + ", a fair draw " +
                  Fixed(sums.expectedMean, 1));
  // Only observed and chances are filled, as SpreadTable reads nothing else of a spread.
  analysis::Spread binned;
  std::vector<std::string> labels;
  const int values = static_cast<int>(sums.observed.size());
  // Rounded up so that there are at most kSumBins rows: 259 values give 270 / 12 = 22 sums a row,
  // and the twelfth row takes the remaining 17.
  const int width = std::max(1, (values + kSumBins - 1) / kSumBins);
  for (int from = 0; from < values; from += width) {
    const int to = std::min(values, from + width);
    int observed = 0;
    double chance = 0;
    // A drawing has just one sum, so the chances of the sums in a row can be added.
    for (int j = from; j < to; ++j) observed += sums.observed[static_cast<std::size_t>(j)], chance += sums.chances[static_cast<std::size_t>(j)];
    binned.observed.push_back(observed);
    binned.chances.push_back(chance);
    // Both ends are included: with a first sum of 21 and a width of 22, the first row is "21 to
    // 42". A row of one sum shows that sum alone.
    labels.push_back(std::to_string(sums.first + from) + (to - from > 1 ? " to " + std::to_string(sums.first + to - 1) : ""));
  }
  SpreadTable(binned, figures.drawings, labels, paint, lines);
}

void SplitLines(const analysis::Figures& figures, const Paint& paint, std::vector<std::string>& lines) {
  const int k = figures.lottery.count;
  std::vector<std::string> odd, low;
  // Runs to k inclusive, because none or all of the k numbers may be odd or low; row j stands for
  // j of them.
  for (int j = 0; j <= k; ++j) {
    odd.push_back(std::to_string(j) + " odd, " + std::to_string(k - j) + " even");
    low.push_back(std::to_string(j) + " low, " + std::to_string(k - j) + " high");
  }
  lines.push_back("ODD AND EVEN: mean " + Fixed(figures.odd.mean, 2) + " odd numbers a drawing, a fair draw " +
                  Fixed(figures.odd.expectedMean, 2));
  SpreadTable(figures.odd, figures.drawings, odd, paint, lines);
  lines.push_back("");
  lines.push_back("LOW AND HIGH (low = " + std::to_string(figures.lottery.lowest) + " to " +
                  std::to_string(figures.lottery.lowest + figures.lowNumbers - 1) + "): mean " +
                  Fixed(figures.low.mean, 2) + " low numbers a drawing, a fair draw " + Fixed(figures.low.expectedMean, 2));
  SpreadTable(figures.low, figures.drawings, low, paint, lines);
}

}  // namespace

// Both output forms use the same figures and backtest, worked out from the visible drawings before
// the form is chosen.
int RunStats(const AnalysisRequest& request, ToolEnvironment& env) {
  AnalysedHistory read;
  if (!ReadAnalysedHistory(request, env, read)) return kFailed;
  const analysis::Figures figures = analysis::FiguresOf(read.history.lottery, read.visible);
  const analysis::Backtest backtest =
      analysis::RunBacktest(read.history.lottery, read.visible, request.from, request.seed);
  if (request.json) {
    // The ordered type keeps keys as inserted, so a newly added backtest follows the figures.
    nlohmann::ordered_json json = FiguresJson(figures);
    json["backtest"] = BacktestJson(backtest);
    env.out << json.dump(2) << "\n";
  } else {
    const Paint paint{env.colour};
    std::vector<std::string> lines{LotteryLine(read)};
    if (request.depth > 0) {
      lines.push_back("The " + analysis::Counted(request.depth, "latest drawing is", "latest drawings are") +
                      " left out, as History Mode does.");
    }
    lines.push_back("");
    FrequencyLines(figures, paint, lines);
    lines.push_back("");
    PairLines(figures, lines);
    lines.push_back("");
    SumLines(figures, paint, lines);
    lines.push_back("");
    SplitLines(figures, paint, lines);
    lines.push_back("");
    lines.push_back("TEST OF CHANCE");
    for (const std::string& line : Wrapped(analysis::ChanceSentence(figures.chance), kWidth)) lines.push_back(line);
    lines.push_back("");
    for (const std::string& line : BacktestLines(backtest)) lines.push_back(line);
    // Taken by reference because trailing blanks are trimmed in place. With colour on, a painted
    // bar ends in the reset code, so blanks before that code stay.
    for (std::string& line : lines) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      env.out << line << "\n";
    }
  }
  return FinishStandardOutput(env);
}

}  // namespace datatool
