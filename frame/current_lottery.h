// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way to load the current lottery: open its data file, load the drawings, close the file, and
// take the latest drawing; each step that fails shows its own message where it fails.
#include "frame/program.h"
#include "store/drawing_table.h"

namespace frame {

// Opens the current lottery's data file (which sets the three numbers of its config), loads its drawings
// and closes the file again: only read from, so a failed close loses nothing. False after the message of
// the step that failed, with nothing loaded.
bool LoadCurrentDrawings(Program& program, store::DrawingTable& table);

// LoadCurrentDrawings, then the drawings sorted ascending and the last of them taken as LatestDrawing
// (the empty image when there is none); the table is released again.
bool LoadCurrentLottery(Program& program);

}  // namespace frame
