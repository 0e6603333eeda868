// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawings/lottery_values.h"

#include <vector>

#include "frame/conventions.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"

namespace drawings {

void BecomeNewLottery(frame::Program& program, const store::LotteryConfig& config) {
  program.lottery.config = config;
  ForgetDrawings(program);
  frame::ForgetSummary(program);
}

void ForgetDrawings(frame::Program& program) {
  store::LotteryState& lottery = program.lottery;
  lottery.drawingCount = 0;
  lottery.latest = store::EmptyDrawing();
  lottery.historyLast = store::EmptyDrawing();
  for (store::NumberText& number : lottery.currentNumbers) number.clear();
  // The values no longer stand for a file that was read, so the next TakeValuesFromFile scans the
  // file instead of keeping them.
  store::ForgetValuesSource(lottery);
  frame::TurnHistoryOff(program);
}

void ShowStatusFromMemory(frame::Program& program) {
  store::LotteryState& lottery = program.lottery;
  if (lottery.drawingCount == 0) {
    lottery.latest.date.clear();
    for (store::NumberText& number : lottery.currentNumbers) number.clear();
    return;
  }
  const store::DrawingRecord& shown = program.history.depth > 0 ? lottery.historyLast : lottery.latest;
  lottery.currentNumbers = shown.numbers;
}

void SetLatestDrawing(frame::Program& program, const store::DrawingRecord& drawing) {
  program.lottery.latest = drawing;
  // With History Mode on the latest visible drawing is left as it was; RecomputeVisibleDrawings
  // works it out when Update ends.
  if (program.history.depth <= 0) program.lottery.historyLast = drawing;
}

void TakeCurrentNumbersFromLatest(frame::Program& program) {
  const store::LotteryState& lottery = program.lottery;
  program.lottery.currentNumbers = program.history.depth > 0 ? lottery.historyLast.numbers : lottery.latest.numbers;
}

FileDrawings ScanDrawings(frame::Program& program) {
  FileDrawings result;
  store::DateKey latestKey = store::kNoDateKey;
  std::vector<store::DrawingRecord> drawings;
  store::ReadInUseDrawings(program.fileMessages, program.data, drawings);
  for (const store::DrawingRecord& drawing : drawings) {
    ++result.inUse;
    const store::DateKey key = store::SortKey(drawing);
    // The first record is taken whatever its key, and >= lets a later record of equal date win:
    // keys 5, 9, 9 leave the third. With no records the result keeps its empty drawing.
    if (result.inUse == 1 || key >= latestKey) {
      latestKey = key;
      result.latest = drawing;
    }
  }
  return result;
}

void RecomputeLatestDrawing(frame::Program& program) {
  SetLatestDrawing(program, ScanDrawings(program).latest);
  TakeCurrentNumbersFromLatest(program);
}

void RecomputeVisibleDrawings(frame::Program& program) {
  if (program.history.depth <= 0) return;
  store::DrawingTable table;
  store::ReadInUseDrawings(program.fileMessages, program.data, table.drawings);
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  store::LotteryState& lottery = program.lottery;
  lottery.drawingCount = static_cast<int>(table.drawings.size());
  // The depth hides the newest drawings, hence the ascending sort: 10 drawings at depth 3 leave 7
  // visible, the last at index 6. A depth that reaches the count leaves an empty drawing.
  const int visible = lottery.drawingCount - program.history.depth;
  lottery.historyLast = visible > 0 ? table.drawings[static_cast<std::size_t>(visible - 1)] : store::EmptyDrawing();
  lottery.currentNumbers = lottery.historyLast.numbers;
}

void FollowModifiedDrawing(frame::Program& program, store::DateKey before, const store::DrawingRecord& after) {
  const store::DateKey latest = store::SortKey(program.lottery.latest);
  const store::DateKey now = store::SortKey(after);
  // Both dates are earlier than the latest, so another drawing is the latest and stays so.
  if (before < latest && now < latest) {
    TakeCurrentNumbersFromLatest(program);
  } else if (before <= latest && now > latest) {
    // Later than every other drawing: the latest whatever the file order.
    SetLatestDrawing(program, after);
    TakeCurrentNumbersFromLatest(program);
  } else {
    // The latest was moved to an earlier date, or dates are equal and file order decides. The
    // record must already be rewritten, since the file is scanned.
    RecomputeLatestDrawing(program);
  }
}

void FollowDeletedDrawing(frame::Program& program, store::DateKey removed) {
  // An equal date may belong to another drawing, so the file decides. Call this after the record
  // is freed, or the scan would find it again.
  if (removed >= store::SortKey(program.lottery.latest)) RecomputeLatestDrawing(program);
}

}  // namespace drawings
