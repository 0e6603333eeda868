// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run-long values of the current lottery as drawing maintenance changes them.
#include "frame/program.h"
#include "store/records.h"

namespace drawings {

// A lottery just created becomes the current one, with no drawings and History Mode off.
void BecomeNewLottery(frame::Program& program, const store::LotteryConfig& config);
// The current lottery's values as for one whose file holds no drawing: none counted, the latest and the
// CurrentNumbers empty, History Mode off.
void ForgetDrawings(frame::Program& program);

// The values the StatusLine shows, made to agree with what is held in memory: the last drawing's numbers
// (all empty, with the latest date, when there is no drawing).
void ShowStatusFromMemory(frame::Program& program);

// LatestDrawing becomes the drawing; with History Mode off the latest visible drawing is the same one.
void SetLatestDrawing(frame::Program& program, const store::DrawingRecord& drawing);
// CurrentNumbers become the latest visible drawing's seven number texts: LatestDrawing's with History
// Mode off, HistoryLastDrawing's with it on.
void TakeCurrentNumbersFromLatest(frame::Program& program);

// What the open data file holds: the in-use records and the latest of them (the greatest SortKey; among
// equal dates the last in file order, as the ascending sort at start-up leaves it). The file is read in
// one call; a record that cannot be read is reported by ReadRecord and left out, as loading the table does.
struct FileDrawings {
  int inUse = 0;
  store::DrawingRecord latest = store::EmptyDrawing();
};
FileDrawings ScanDrawings(frame::Program& program);

// After a drawing was changed or removed: LatestDrawing (and what follows it) worked out from the file.
void RecomputeLatestDrawing(frame::Program& program);

// After drawings were added, changed or removed: with History Mode on, the latest visible drawing, the
// CurrentNumbers and the drawing count worked out again from the drawings on file and the depth.
void RecomputeVisibleDrawings(frame::Program& program);
// After the drawing dated `before` was rewritten as `after`, or one dated `removed` was deleted: the
// dates alone tell whether LatestDrawing stays or becomes the rewritten drawing, unless the drawing was
// the latest or now shares its date; only then is it worked out from the file.
void FollowModifiedDrawing(frame::Program& program, store::DateKey before, const store::DrawingRecord& after);
void FollowDeletedDrawing(frame::Program& program, store::DateKey removed);

}  // namespace drawings
