// SPDX-License-Identifier: GPL-3.0-or-later
#include "quickpick/quick_picks.h"

#include <algorithm>
#include <type_traits>

#include "frame/conventions.h"
#include "frame/current_lottery.h"
#include "quickpick/candidates.h"
#include "quickpick/dialogue.h"
#include "quickpick/layout.h"
#include "quickpick/pick_builder.h"
#include "quickpick/pick_file_dialogue.h"
#include "quickpick/quick_pick_screen.h"
#include "stats/tallies.h"
#include "store/drawing_table.h"
#include "ui/dialogs.h"
#include "text/numbers.h"

namespace quickpick {

namespace {

// Runs Quick Picks from the entry checks to the saved pick file. QuickPicks loads the drawings,
// builds the candidates and the PickBuilder from them, lets the dialogue fill the builder and then
// saves the builder's numbers. The two helpers turn program state into plain values for the
// builder and the dialogue.
static_assert(std::is_same_v<Percents, decltype(stats::StatsState{}.summaryPercents)>,
              "the suggestions read the summary's percentages as they are kept");

// The numbers of the latest visible drawing, as many as a drawing has.
std::vector<int> LatestDrawingNumbers(const frame::Program& program) {
  // The configured count serves as an index limit below, so it is held between 0 and kMaxNumbers;
  // a count of 0 gives an empty list.
  const int drawn = std::clamp<int>(program.lottery.config.count, 0, store::kMaxNumbers);
  std::vector<int> numbers;
  for (int slot = 0; slot < drawn; ++slot) {
    numbers.push_back(text::TextToInt(program.lottery.currentNumbers[static_cast<std::size_t>(slot)]));
  }
  return numbers;
}

DialogueSettings SettingsOf(const frame::Program& program) {
  DialogueSettings settings;
  settings.drawnCount = program.lottery.config.count;
  // Until the summary is ready, settings.summary keeps its default and no percentages are handed
  // on.
  if (program.stats.summaryReady) settings.summary = program.stats.summaryPercents;
  return settings;
}

}  // namespace

void QuickPicks(frame::Program& program) {
  // All three checks come before the screen is taken over, so an early return has nothing to
  // restore.
  if (!frame::PickSizeGuard(program)) return;
  if (!frame::DriveReadyCheck(program, "drive.")) return;
  store::DrawingTable table;
  if (!frame::LoadCurrentDrawings(program, table)) return;

  ui::Console& console = program.console;
  frame::TakenScreen taken = frame::TakeOverScreen(program);
  DrawMomentScreen(console);
  const NumberRanges ranges = RangesOf(program.lottery.config);
  PickBuilder builder(ranges, BuildCandidates(stats::ScopeOf(program.lottery.config, program.history.depth), program.stats.tallies, table, ranges), LatestDrawingNumbers(program));

  DrawQuickPickScreen(console, program.lottery.config.name, program.lottery.config.highest);
  DrawDialogueLegend(program);
  console.showCursor();
  const bool completed = RunDialogue(console, builder, program.platform.random, SettingsOf(program));
  console.hideCursor();

  frame::CloseStatusRow(program);
  store::ReleaseDrawingTable(table);
  // Saving happens while the screen is still taken over. An abandoned dialogue saves nothing but
  // goes through the same restore below.
  if (completed) SavePickFile(program, builder.numbers());

  frame::WipeRestore(taken);
  console.hideCursor();
}

}  // namespace quickpick
