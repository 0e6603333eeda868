// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Quick Picks screen: the box with its labels and count fields, the numbers placed, row 25.
#include <string>

#include "frame/program.h"
#include "quickpick/layout.h"
#include "quickpick/pick_builder.h"

namespace quickpick {

// "One moment please..." in the middle of the standard background, shown while the lists are made.
void DrawMomentScreen(ui::Console& console);
void DrawQuickPickScreen(ui::Console& console, const std::string& lotteryName,
                         int highest);
// Esc and F1 with what they do, the latest visible drawing's date and the History Mode state.
void DrawDialogueLegend(frame::Program& program);

// A count at column 24 of its row, as two digits (or the text as it is).
void WriteCount(ui::Console& console, int row, int count);
void WriteCountText(ui::Console& console, int row, const std::string& text);
// A placed number on its source's row and its range's row, while the row has room to show it.
void WritePlacement(ui::Console& console, const Placement& placement);

// A one-field form of two digits with its help line, in the Quick Picks colours. False on Esc.
bool AskTwoDigits(ui::Console& console, int col, int row, int helpCol, int helpRow,
                  const std::string& help, std::string& text);

}  // namespace quickpick
