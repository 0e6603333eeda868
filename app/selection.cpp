#include "app/selection.h"

#include <cstdint>
#include <string>

#include "frame/conventions.h"
#include "frame/current_lottery.h"
#include "picker/file_picker.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "text/names.h"
#include "frame/file_messages.h"

namespace app {

namespace {

constexpr ui::Rect kHintBox{20, 16, 60, 19};
constexpr int kLoadingBoxTop = 16;

void OpenHintBox(ui::Console& console) {
  const std::uint8_t attr = ui::Colour(console, ui::Role::MessageBox);
  ui::OpenFramedPopup(console, kHintBox, ui::FrameStyle::Single, attr);
  console.screen.writeCentred(kHintBox, 17, "Highlight the name of the lottery file", attr);
  console.screen.writeCentred(kHintBox, 18, "you wish to use and press ENTER", attr);
}

// The picker over the current directory; the current directory is left where the chosen file is.
picker::PickResult PickLotteryFile(frame::Program& program) {
  ui::FileSystem& files = program.platform.files;
  OpenHintBox(program.console);
  std::string path = program.shell.currentDirectory;
  const picker::PickResult result =
      picker::FilePicker(program.console, files, program.platform.memory, program.picker, path, "*.DAT");
  program.console.closePopup();
  program.shell.currentDirectory = files.currentDirectory();
  return result;
}

// The picker shows nothing when it cannot start; say why, so the user is not left guessing.
void ReportPickerUnavailable(frame::Program& program, picker::PickOutcome why) {
  if (why == picker::PickOutcome::NotEnoughMemory) {
    frame::NotEnoughMemoryBox(program.console);
    return;
  }
  ui::MessageBox(program.console, "There was an error reading the", "directory.", "Press any key to return...");
}

// Opening and loading the chosen file; on success LatestDrawing, DrawingCount and CountText are the new
// lottery's.
SelectionOutcome LoadChosenLottery(frame::Program& program) {
  ui::Console& console = program.console;
  frame::OpenWaitBox(console, kLoadingBoxTop, "Please wait - loading data", false);
  const bool loaded = frame::LoadCurrentLottery(program);
  console.closePopup();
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
    ReportPickerUnavailable(program, result.outcome);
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
  ui::FileSystem& files = program.platform.files;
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
  if (!startupMode) {
    frame::OpenRow25(console);
    frame::ShowKeyLegend(console, frame::Legend::Abort);
  }
  const picker::PickResult result = PickLotteryFile(program);
  const SelectionOutcome outcome = SettlePickerResult(program, result);
  if (!startupMode) frame::CloseRow25(console);
  return outcome;
}

void SelectAnotherLottery(frame::Program& program) {
  ui::Console& console = program.console;
  if (!frame::DriveReadyCheck(program, "directory.")) return;
  frame::CloseRow25(console);
  console.saveSlot(1);
  const std::string lotteryDirectory = program.platform.files.currentDirectory();

  const SelectionOutcome outcome = SelectLotteryFile(program, false);
  if (outcome == SelectionOutcome::Cancelled || outcome == SelectionOutcome::DriveFailed) {
    ReturnToDirectory(program, lotteryDirectory);
  }

  frame::RestoreScreenWithWipe(program);
  if (outcome == SelectionOutcome::Loaded) TakeLoadedLottery(program);
  frame::DrawStatusLine(program);
  program.platform.files.clearError();
}

}  // namespace app
