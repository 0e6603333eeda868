// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/current_lottery.h"

#include "store/lottery_file.h"

namespace frame {

// Reads the current lottery's drawings into memory. The data file is open only while the table is
// being loaded and is closed whether or not that succeeds, so callers work on the table alone.
bool LoadCurrentDrawings(Program& program, store::DrawingTable& table) {
  store::LotteryState& lottery = program.lottery;
  if (!store::OpenLotteryFile(program.fileMessages, program.data, lottery.config)) return false;
  const bool loaded =
      store::LoadDrawingTable(program.fileMessages, program.platform.memory, program.data, table, lottery.drawingCount);
  store::CloseLotteryFile(program.data);
  return loaded;
}

bool LoadCurrentLottery(Program& program) {
  store::DrawingTable table;
  // A failed load leaves nothing in the table, so there is nothing to release here.
  if (!LoadCurrentDrawings(program, table)) return false;
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  store::TakeLatestDrawing(program.lottery, table, program.data);
  store::ReleaseDrawingTable(table);
  return true;
}

}  // namespace frame
