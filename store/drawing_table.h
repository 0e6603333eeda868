// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The in-memory drawing table: loaded by the function that analyses the drawings, released when it ends.
#include <vector>

#include "store/lottery_file.h"
#include "store/lottery_state.h"
#include "store/records.h"
#include "platform/memory.h"

namespace store {

// In-use drawings of the file, indexed from 0 here (entry k of the table is drawings[k - 1]): the file's
// records as they stand, 33 bytes each.
struct DrawingTable {
  std::vector<DrawingRecord> drawings;
  bool loaded = false;
};

// The in-use drawings of the open file in file order, read as LoadDrawingTable reads them (no memory check).
void ReadInUseDrawings(FileReports& reports, LotteryFile& data, std::vector<DrawingRecord>& drawings);
// Loads every in-use record in file order and sets drawingCount. The records are read at once; only when
// that fails are they read one by one, each unreadable record getting ReadRecord's reason and left out.
// When the memory cannot be had, reports NotEnoughMemory and returns false with nothing loaded and
// drawingCount unchanged.
bool LoadDrawingTable(FileReports& reports, platform::Memory& memory, LotteryFile& data, DrawingTable& table,
                      int& drawingCount);
enum class SortOrder { Ascending, Descending };
// By SortKey (the full date), stable: equal dates keep file order in both directions.
void SortDrawingTable(DrawingTable& table, SortOrder order);
void ReleaseDrawingTable(DrawingTable& table);
// The last entry of a table sorted ascending, or the empty image when there is no drawing.
DrawingRecord LatestOf(const DrawingTable& ascending);

// LatestDrawing from a table just loaded from the open file and sorted ascending; the values are marked
// as that file's.
void TakeLatestDrawing(LotteryState& lottery, const DrawingTable& ascending, const LotteryFile& data);
// Whether DrawingCount and LatestDrawing were taken from the open file as it stands now.
bool ValuesAreOf(const LotteryState& lottery, const LotteryFile& data);
// After a change the values were kept in step with, or (forget) one they may not agree with.
void MarkValuesOf(LotteryState& lottery, const LotteryFile& data);
void ForgetValuesSource(LotteryState& lottery);

}  // namespace store
