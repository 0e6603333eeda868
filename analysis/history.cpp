// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/history.h"

#include <algorithm>

#include "store/file_check.h"

namespace analysis {

// Turns the bytes of a data file into drawings sorted by date and answers two questions about
// them. HistoryOfFile checks the bytes once, lets that check guide the reading, and sorts what was
// read. Visible cuts the latest drawings off the end, so it depends on that order.
bool HistoryOfFile(const std::vector<std::uint8_t>& bytes, History& history, std::string& error) {
  const store::FileCheck check = store::CheckDataFile(bytes);
  if (!check.hasHeader || !check.servable) {
    error = "not a lottery data file the program can serve";
    // The loop runs to its end, so the last fault of either kind supplies the reason; the general
    // text stays when there is none.
    for (const store::Fault& fault : check.faults) {
      if (fault.kind == store::FaultKind::NoHeader || fault.kind == store::FaultKind::Configuration) error = fault.text;
    }
    return false;
  }
  const store::HeaderRecord& header = check.header;
  history = History{};
  history.lottery = Lottery{header.count, header.lowest, header.highest};
  history.fileHasFaults = !check.sound();
  // By now history holds the lottery and the fault flag, so a false from here leaves it changed,
  // unlike the return above.
  if (header.count < 1 || header.lowest > header.highest) {
    error = "the lottery draws no numbers it can be analysed by";
    return false;
  }
  struct Keyed {
    int key;
    Drawing drawing;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<std::size_t>(check.drawings));
  store::ForEachLoadableDrawing(bytes, check, history.leftOut, [&](const store::ReadableDrawing& readable) {
    Keyed entry{store::DateOrderKey(readable.date), Drawing{readable.date, {}}};
    for (std::size_t k = 0; k < readable.numbers.size(); ++k) {
      entry.drawing.numbers[k] = static_cast<std::uint8_t>(readable.numbers[k]);
    }
    keyed.push_back(entry);
  });
  // A plain std::sort could swap drawings of equal date; the stable one keeps them in the order
  // they were read.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  history.drawings.reserve(keyed.size());
  for (const Keyed& entry : keyed) history.drawings.push_back(entry.drawing);
  return true;
}

std::span<const Drawing> Visible(const History& history, int depth) {
  // Clamped at both ends, or the unsigned subtraction below could wrap: of 10 drawings, depth 3
  // shows 7, depth -2 all 10, depth 15 none. The span points into history.drawings and is valid
  // only while that vector is unchanged.
  const std::size_t hidden = std::min<std::size_t>(static_cast<std::size_t>(std::max(depth, 0)), history.drawings.size());
  return std::span<const Drawing>(history.drawings).first(history.drawings.size() - hidden);
}

bool DrawsDifferentNumbers(const Lottery& lottery, std::span<const Drawing> drawings) {
  if (lottery.size() <= lottery.count) return false;
  const auto k = static_cast<std::size_t>(lottery.count);
  for (const Drawing& drawing : drawings) {
    std::array<bool, 100> seen{};
    for (std::size_t s = 0; s < k; ++s) {
      if (seen[drawing.numbers[s]]) return false;
      seen[drawing.numbers[s]] = true;
    }
  }
  // Also reached with no drawings at all, when nothing has shown a repeat.
  return true;
}

}  // namespace analysis
