// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/selection.h"

#include <optional>
#include <string>

#include "frame/choose_file.h"
#include "frame/conventions.h"
#include "frame/current_lottery.h"
#include "store/lottery_file.h"
#include "text/names.h"
#include "ui/dialogs.h"

namespace app {

namespace {

constexpr int kLoadingBoxTop = 16;

// The picker over the current directory; the current directory is left where the chosen file is.
picker::PickResult PickLotteryFile(frame::Program& program) {
  const picker::PickResult result = frame::ChooseFile(
      program, {"*.DAT", {"Highlight the name of the lottery file", "you wish to use and press ENTER"}, {}});
  program.shell.currentDirectory = program.platform.files.currentDirectory();
  return result;
}

// Opening and loading the chosen file; on success LatestDrawing, DrawingCount and CountText are the new
// lottery's.
SelectionOutcome LoadChosenLottery(frame::Program& program) {
  ui::Console& console = program.console;
  ui::Popup wait = frame::OpenWaitBox(console, kLoadingBoxTop, "Please wait - loading data", false);
  const bool loaded = frame::LoadCurrentLottery(program);
  wait.close();
  if (!loaded) {
    console.showCursor();
    return SelectionOutcome::NotOpenable;
  }
  return SelectionOutcome::Loaded;
}

SelectionOutcome SettlePickerResult(frame::Program& program, const picker::PickResult& result) {
  if (!frame::DriveReadyCheck(program, "directory.", "Press any key to exit...")) {
    program.console.showCursor();
    return SelectionOutcome::DriveFailed;
  }
  if (result.outcome == picker::PickOutcome::Cancelled) return SelectionOutcome::Cancelled;
  if (!result.chosen()) {
    frame::ReportPickerUnavailable(program.console, result.outcome, frame::BoxKind::Message,
                                   "Press any key to return...");
    return SelectionOutcome::NotOpenable;
  }
  program.lottery.config.name = LotteryNameFromFile(result.name);
  // The file chosen is the file opened, also beside one whose name differs only in case.
  store::ChooseLotteryFile(program.data, program.lottery.config.name, result.name);
  frame::ForgetSummary(program);
  return LoadChosenLottery(program);
}

// A freshly loaded lottery starts with History Mode off and its latest drawing's numbers current.
void TakeLoadedLottery(frame::Program& program) {
  store::LotteryState& lottery = program.lottery;
  frame::TurnHistoryOff(program);
  lottery.historyLast = lottery.latest;
  lottery.currentNumbers = lottery.latest.numbers;
}

// The picker leaves the current directory wherever the user went; when nothing was chosen, the current
// lottery's file must still be found by the functions that open it.
void ReturnToDirectory(frame::Program& program, const std::string& directory) {
  platform::FileSystem& files = program.platform.files;
  if (!directory.empty()) files.changeDirectory(directory);
  program.shell.currentDirectory = files.currentDirectory();
}

}  // namespace

std::string LotteryNameFromFile(const std::string& fileName) {
  const std::size_t point = fileName.rfind('.');
  const std::string stem = point == std::string::npos ? fileName : fileName.substr(0, point);
  return text::CapitalisedName(stem);
}

SelectionOutcome SelectLotteryFile(frame::Program& program, bool startupMode) {
  ui::Console& console = program.console;
  program.shell.currentDirectory = program.platform.files.currentDirectory();
  console.hideCursor();
  ui::DrawStandardBackground(console);
  std::optional<ui::Popup> legendRow;
  if (!startupMode) {
    legendRow.emplace(frame::OpenRow25(console));
    frame::ShowKeyLegend(console, frame::Legend::Abort);
  }
  const picker::PickResult result = PickLotteryFile(program);
  return SettlePickerResult(program, result);
}

void SelectAnotherLottery(frame::Program& program) {
  ui::Console& console = program.console;
  if (!frame::DriveReadyCheck(program, "directory.")) return;
  frame::CloseStatusRow(program);
  ui::SavedScreen saved(console);
  const std::string lotteryDirectory = program.platform.files.currentDirectory();

  const SelectionOutcome outcome = SelectLotteryFile(program, false);
  if (outcome == SelectionOutcome::Cancelled || outcome == SelectionOutcome::DriveFailed) {
    ReturnToDirectory(program, lotteryDirectory);
  }

  frame::RestoreScreenWithWipe(program, saved);
  if (outcome == SelectionOutcome::Loaded) TakeLoadedLottery(program);
  frame::DrawStatusLine(program);
  program.platform.files.clearError();
}

}  // namespace app
