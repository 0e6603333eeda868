// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/statistics.h"

#include <cstdio>

#include "frame/conventions.h"
#include "frame/current_lottery.h"
#include "stats/session.h"
#include "stats/tallies.h"
#include "store/drawing_table.h"
#include "ui/menu.h"

namespace stats {

namespace {

// Runs the statistics menu from entry to exit. DrawingStatistics makes one Session, Enter fills it
// with the drawings, the scope and the overdue threshold, and each report chosen then works on
// that same session, sorting its table and refilling its tallies as needed. The enumerators start
// at 1 because the menu's result is compared with them directly, with 0 left for a menu that gave
// no choice.
enum MenuChoice {
  kHistory = 1,
  kFrequency,
  kHot,
  kCold,
  kOverdue,
  kSummary,
  kQuit,
};

ui::BarMenu StatisticsMenu(const Session& session) {
  ui::BarMenu menu;
  menu.title = "Statistics Menu";
  menu.subtitle = session.lotteryName() + " Lottery";
  // The order must follow MenuChoice, since RunReport goes by position: the third item has to be
  // the hot numbers because kHot is 3.
  menu.items = {"   Drawing history", "   Number frequency", "   Hot numbers",    "   Cold numbers",
                "   Overdue numbers", "   Drawing summary",  "   Quit"};
  menu.labels = ui::MenuLabels::Digits;
  menu.columns = 1;
  menu.topRow = 5;
  menu.margin = 5;
  menu.rule = true;
  menu.colours = frame::MainMenuColours(session.program.console);
  menu.choice = session.choice;
  return menu;
}

void RunReport(Session& session, int choice) {
  switch (choice) {
    case kHistory: DrawingHistoryReport(session); break;
    case kFrequency: NumberFrequencyReport(session); break;
    case kHot: HotNumbersReport(session); break;
    case kCold: ColdNumbersReport(session); break;
    case kOverdue: OverdueNumbersReport(session); break;
    case kSummary: DrawingSummaryReport(session); break;
    default: break;
  }
}

// Drive check, data file, drawings: false (after the message) when any of them fails.
bool Enter(Session& session) {
  frame::Program& program = session.program;
  if (!frame::DriveReadyCheck(program, "drive.")) return false;
  // The drawings are only read, and cannot change while the statistics run: the file is closed at once.
  if (!frame::LoadCurrentDrawings(program, session.table)) return false;
  session.scope = ScopeOf(program.lottery.config, program.history.depth);
  // The order matters: the tally works within the scope set just above, and the threshold is
  // derived from the tallyMax it leaves.
  session.frequencyTally();
  session.overdueThreshold = OverdueThreshold(session.tallies().tallyMax);
  return true;
}

void Leave(Session& session, frame::TakenScreen& taken) {
  store::ReleaseDrawingTable(session.table);
  frame::WipeRestore(taken);
  session.program.console.hideCursor();
}

}  // namespace

std::string ZeroPadded(int value, int width) {
  char text[32];
  // The width is passed through the "*", so 7 in width 3 gives "007". The buffer holds 31
  // characters and the end mark; anything longer would be cut.
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

void DrawingStatistics(frame::Program& program) {
  Session session(program);
  // A failed entry returns before the screen is taken over, so Leave is not needed.
  if (!Enter(session)) return;
  frame::TakenScreen taken = frame::TakeOverScreen(program);
  session.choice = 1;
  frame::DrawStatusLine(program);
  for (;;) {
    ui::BarMenu menu = StatisticsMenu(session);
    program.console.hideCursor();
    const int choice = ui::RunMenu(program.console, menu);
    if (choice == 0 || choice == kQuit) break;  // a menu without items cannot be run again
    // Stored before the report runs, so the menu built on the next round opens on the same item.
    session.choice = choice;
    RunReport(session, choice);
  }
  Leave(session, taken);
}

}  // namespace stats
