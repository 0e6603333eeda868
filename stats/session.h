// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Statistics function holds from entry to exit, and what its reports share.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/program.h"
#include "ui/screen.h"
#include "stats/tallies.h"
#include "store/drawing_table.h"
#include "platform/clock.h"

namespace stats {

struct Session {
  explicit Session(frame::Program& p) : program(p) {}

  frame::Program& program;
  store::DrawingTable table;
  TallyScope scope;
  int overdueThreshold = 0;   // taken once at entry; the visible drawings do not change meanwhile
  std::vector<int> overdueList;  // left out of Cold numbers
  int choice = 1;             // the menu item last chosen
  // The order the last sort left the table in. The sort is stable, so sorting into the order the table
  // already has would change nothing: it is skipped.
  std::optional<store::SortOrder> order;

  void sortAs(store::SortOrder wanted) {
    if (order == wanted) return;
    store::SortDrawingTable(table, wanted);
    order = wanted;
  }
  // The tallies, each sorting the table only when it is not yet in the order the tally walks.
  void frequencyTally() {
    sortAs(store::SortOrder::Ascending);
    FrequencyTallyOfAscending(table, scope, tallies());
  }
  void recentTally(std::string_view n) {
    sortAs(store::SortOrder::Descending);
    RecentTallyOfDescending(table, scope, n, tallies());
  }
  void gapTally() {
    sortAs(store::SortOrder::Descending);
    GapTallyOfDescending(table, scope, tallies());
  }
  void seenGapTally() {
    sortAs(store::SortOrder::Descending);
    SeenGapTallyOfDescending(table, scope, tallies());
  }

  Tallies& tallies() { return program.stats.tallies; }
  ui::Console& console() { return program.console; }
  int visible() const { return VisibleDrawings(table, scope.depth); }
  // The name as titles and printouts show it: printable, and short enough that the longest title
  // ("... Lottery Number Frequency For The Last 32767 Drawings") still fits the screen.
  std::string lotteryName() const { return ui::ShownName(program.lottery.config.name, kShownNameRoom); }
  static constexpr std::size_t kShownNameRoom = 20;
  platform::LocalTime now() const { return program.platform.clock.now(); }
};

// A value in at least `width` characters, padded on the left with "0"; longer values are written in full.
std::string ZeroPadded(int value, int width);

// The reports of the statistics menu.
void DrawingHistoryReport(Session& session);
void NumberFrequencyReport(Session& session);
void HotNumbersReport(Session& session);
void ColdNumbersReport(Session& session);
void OverdueNumbersReport(Session& session);
void DrawingSummaryReport(Session& session);

}  // namespace stats
