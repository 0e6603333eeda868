#pragma once
// What the Statistics function holds from entry to exit, and what its reports share.
#include <string>
#include <vector>

#include "frame/program.h"
#include "frame/report.h"
#include "stats/tallies.h"
#include "store/drawing_table.h"

namespace stats {

struct Session {
  explicit Session(frame::Program& p) : program(p) {}

  frame::Program& program;
  store::DrawingTable table;
  TallyScope scope;
  int overdueThreshold = 0;   // taken once at entry; the visible drawings do not change meanwhile
  std::vector<int> overdueList;  // left out of Cold numbers
  int choice = 1;             // the menu item last chosen

  Tallies& tallies() { return program.stats.tallies; }
  ui::Console& console() { return program.console; }
  int visible() const { return VisibleDrawings(table, scope.depth); }
  const std::string& lotteryName() const { return program.lottery.config.name; }
  ui::LocalTime now() const { return program.platform.clock.now(); }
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
