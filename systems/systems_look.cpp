// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/systems_look.h"

#include "frame/report.h"

namespace systems {

void DrawListingLine(ui::Console& console, int col) {
  constexpr std::uint8_t kVertical = 179;
  const std::uint8_t attr = ui::Colour(console, ui::Role::ReportFrame);
  for (int row = kListArea.top; row <= kListArea.bottom; ++row) console.screen.put(col, row, platform::Cell{kVertical, attr});
}

// The title row is cleared first: a shorter title replaces a longer one.
void DrawWorkTitle(ui::Console& console, const std::string& title) {
  console.screen.fill(2, frame::kReportTitleRow, ui::Screen::kCols - 1, frame::kReportTitleRow, ' ',
                      ui::Colour(console, ui::Role::ReportListing));
  frame::DrawReportTitle(console, title);
}

void DrawWorkScreen(ui::Console& console, const std::string& title) { frame::DrawReportFrame(console, title); }

}  // namespace systems
