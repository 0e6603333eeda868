// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis_text.h"

#include <cmath>

#include "analysis/text.h"

namespace datatool {

// Builds the pieces of the text output: a line describing the lottery, bars of block characters,
// wrapped text and aligned columns. Widths are counted in bytes, which equals columns only for
// single-byte characters, so a bar from BlockBar cannot be aligned with Right or Left.
std::string LotteryLine(const AnalysedHistory& read) {
  const analysis::Lottery& lottery = read.history.lottery;
  std::string line = read.name + ": pick-" + std::to_string(lottery.count) + " of " + std::to_string(lottery.lowest) +
                     " to " + std::to_string(lottery.highest) + ", " +
                     analysis::Counted(static_cast<long long>(read.visible.size()), "drawing", "drawings");
  // front() and back() need at least one drawing; without any the line ends after the count.
  if (!read.visible.empty()) {
    line += ", " + store::IsoDateText(read.visible.front().date) + " to " + store::IsoDateText(read.visible.back().date);
  }
  return line;
}

std::string BlockBar(double value, double highest, int cells) {
  static const char* const kEighths[] = {"", "\u258F", "\u258E", "\u258D", "\u258C", "\u258B", "\u258A", "\u2589"};
  // Also keeps the division below from dividing by zero.
  if (highest <= 0 || value <= 0) return "";
  // For example, 3 of 8 in 10 cells is 30 eighths: three full blocks and then kEighths[6].
  const long eighths = std::lround(value / highest * cells * 8);
  std::string bar;
  for (long full = eighths / 8; full > 0; --full) bar += "\u2588";
  bar += kEighths[eighths % 8];
  return bar;
}

std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    at = blank == std::string::npos ? text.size() : blank + 1;
    // The 1 is the blank before the word. A word longer than the width is not split but gets a
    // line to itself.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string Right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Left(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace datatool
