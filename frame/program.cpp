// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/program.h"

#include <algorithm>

namespace frame {

std::string CountText(const Program& program) {
  // Deletions can leave fewer drawings than History Mode hides: then none is visible, never a negative count.
  return std::to_string(std::max(program.lottery.drawingCount - program.history.depth, 0));
}

void TurnHistoryOff(Program& program) {
  program.history.depth = 0;
  program.history.text = kHistoryOffText;
}

void ForgetSummary(Program& program) { program.stats.summaryReady = false; }

}  // namespace frame
