#include "systems/systems_look.h"

#include "frame/report.h"

namespace systems {

namespace {

constexpr bool RolesInOrder() {
  for (std::size_t i = 0; i < kSystemsRoles.size(); ++i) {
    if (static_cast<std::size_t>(kSystemsRoles[i].role) != i) return false;
  }
  return true;
}
static_assert(RolesInOrder(), "kSystemsRoles must list the roles in the order of the enum");

}  // namespace

std::uint8_t Colour(const ui::Console& console, SystemsRole role) {
  const SystemsRoleColours& row = kSystemsRoles[static_cast<std::size_t>(role)];
  return console.pick(row.colour, row.mono);
}

char NameFill(const ui::Console& console) { return console.colour() ? '_' : static_cast<char>(250); }

std::uint8_t ListingColour(const ui::Console& console) {
  return frame::ReportColour(console, frame::ReportRole::Listing);
}

void DrawListingLine(ui::Console& console, int col) {
  constexpr std::uint8_t kVertical = 179;
  const std::uint8_t attr = frame::ReportColour(console, frame::ReportRole::Frame);
  for (int row = kListArea.top; row <= kListArea.bottom; ++row) console.screen.put(col, row, ui::Cell{kVertical, attr});
}

// The title row is cleared first: a shorter title replaces a longer one.
void DrawWorkTitle(ui::Console& console, const std::string& title) {
  console.screen.fill(2, frame::kReportTitleRow, ui::Screen::kCols - 1, frame::kReportTitleRow, ' ',
                      ListingColour(console));
  frame::DrawReportTitle(console, title);
}

void DrawWorkScreen(ui::Console& console, const std::string& title) { frame::DrawReportFrame(console, title); }

}  // namespace systems
