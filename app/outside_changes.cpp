// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/outside_changes.h"

#include "drawings/lottery_values.h"
#include "frame/conventions.h"
#include "frame/current_lottery.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"

namespace app {

namespace {

// History Mode goes on hiding as many drawings where the file still holds them, and is off otherwise.
void TakeVisibleDrawings(frame::Program& program, const store::DrawingTable& ascending) {
  store::LotteryState& lottery = program.lottery;
  // Comes before depth is read, so that the lines below work with the depth this leaves. A depth
  // equal to the drawing count stays on and hides every drawing.
  if (program.history.depth > lottery.drawingCount) frame::TurnHistoryOff(program);
  const int depth = program.history.depth;
  const int visible = lottery.drawingCount - depth;
  if (depth <= 0) {
    lottery.historyLast = lottery.latest;
  } else if (visible > 0) {
    // Relies on the ascending order: with 100 drawings and depth 3, visible is 97 and index 96 is
    // the latest one not hidden.
    lottery.historyLast = ascending.drawings[static_cast<std::size_t>(visible - 1)];
  } else {
    lottery.historyLast = store::EmptyDrawing();
  }
  drawings::ShowStatusFromMemory(program);
}

// The order matters: TakeVisibleDrawings picks from the sorted table and, with history off, copies
// the latest drawing, so the sort and TakeLatestDrawing come first.
bool LoadAgain(frame::Program& program) {
  store::DrawingTable table;
  if (!frame::LoadCurrentDrawings(program, table)) return false;
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  store::TakeLatestDrawing(program.lottery, table, program.data);
  TakeVisibleDrawings(program, table);
  store::ReleaseDrawingTable(table);
  return true;
}

}  // namespace

std::optional<platform::FileStamp> CurrentLotteryStamp(frame::Program& program) {
  platform::FileSystem& files = program.platform.files;
  platform::FileStamp stamp;
  const bool found = files.stamp(store::LotteryFileName(program.data, program.lottery.config.name), stamp);
  // A failed look is reported by the empty result alone; its error is not left for later file
  // calls.
  files.clearError();
  if (!found) return std::nullopt;
  return stamp;
}

// Sets the mark that FollowOutsideChanges compares with.
void NoteLotteryValuesTaken(frame::Program& program) { program.shell.lotteryStamp = CurrentLotteryStamp(program); }

OutsideChange FollowOutsideChanges(frame::Program& program) {
  const std::optional<platform::FileStamp> now = CurrentLotteryStamp(program);
  // Two empty stamps are equal, so a file that is still missing counts as unchanged and is not
  // tried again.
  if (now == program.shell.lotteryStamp) return OutsideChange::None;
  // Noted before loading: a write during the load shows as a new change at the next look, and a
  // failed load is not repeated until the stamp changes again.
  program.shell.lotteryStamp = now;
  const bool loaded = LoadAgain(program);
  if (!loaded) drawings::ForgetDrawings(program);  // the file holds nothing the program could load
  program.platform.files.clearError();
  frame::DrawStatusLine(program);
  return loaded ? OutsideChange::Reloaded : OutsideChange::Failed;
}

}  // namespace app
