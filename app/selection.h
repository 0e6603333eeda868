// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Choosing the current lottery from the *.DAT files in the file picker.
#include <string>

#include "frame/program.h"

namespace app {

using frame::Program;

enum class SelectionOutcome { Loaded, Cancelled, DriveFailed, NotOpenable };

// The lottery name a listed data file stands for: its whole stem (before the last "."), capitalised.
std::string LotteryNameFromFile(const std::string& fileName);

// Runs the picker, opens and loads the chosen lottery. In start-up mode row 25 is left alone.
SelectionOutcome SelectLotteryFile(Program& program, bool startupMode);
// The main-menu item: the selection with its screen handling and the reset of the run-long values.
void SelectAnotherLottery(Program& program);

}  // namespace app
