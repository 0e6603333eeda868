#include "app/selection.h"

#include <cstdint>
#include <string>

#include "frame/conventions.h"
#include "picker/file_picker.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "ui/dialogs.h"

namespace app {

namespace {

constexpr int kHintLeft = 20;
constexpr int kHintTop = 16;
constexpr int kHintRight = 60;
constexpr int kHintBottom = 19;
constexpr int kLoadingBoxTop = 16;
// What the picker needs for one page of entries; below it the picker cannot start.
constexpr std::size_t kPickerStorageBytes = 3036;

void OpenHintBox(ui::Console& console) {
  const std::uint8_t attr = frame::Colours(console).box;
  console.openPopup(kHintLeft, kHintTop, kHintRight, kHintBottom);
  console.screen.fill(kHintLeft, kHintTop, kHintRight, kHintBottom, ' ', attr);
  console.screen.frame(kHintLeft, kHintTop, kHintRight, kHintBottom, ui::FrameStyle::Single, attr);
  console.screen.writeCentred(kHintLeft, kHintRight, 17, "Highlight the name of the lottery file", attr);
  console.screen.writeCentred(kHintLeft, kHintRight, 18, "you wish to use and press ENTER", attr);
}

// The picker over the current directory; the current directory is left where the chosen file is.
std::string PickLotteryFile(frame::Program& program) {
  ui::FileSystem& files = program.platform.files;
  OpenHintBox(program.console);
  std::string path = program.shell.currentDirectory;
  const std::string result =
      picker::FilePicker(program.console, files, program.platform.memory, program.picker, path, "*.DAT");
  program.console.closePopup();
  program.shell.currentDirectory = files.currentDirectory();
  return result;
}

// The picker shows nothing when it cannot start; say why, so the user is not left guessing.
void ReportPickerUnavailable(frame::Program& program) {
  if (!program.platform.memory.canAllocate(kPickerStorageBytes)) {
    store::NotEnoughMemoryBox(program.console);
    return;
  }
  ui::MessageBox(program.console, "There was an error reading the", "directory.", "Press any key to return...");
}

// Opening and loading the chosen file; on success LatestDrawing, DrawingCount and CountText are the new
// lottery's.
SelectionOutcome LoadChosenLottery(frame::Program& program) {
  ui::Console& console = program.console;
  store::LotteryState& lottery = program.lottery;
  frame::OpenWaitBox(console, kLoadingBoxTop, "Please wait - loading data", false);
  if (!store::OpenLotteryFile(console, program.data, lottery.config)) {
    program.shell.errorFlag = false;
    console.closePopup();
    console.showCursor();
    return SelectionOutcome::NotOpenable;
  }
  store::DrawingTable table;
  if (!store::LoadDrawingTable(console, program.platform.memory, program.data, table, lottery.drawingCount)) {
    store::CloseLotteryFile(program.data);
    console.closePopup();
    console.showCursor();
    return SelectionOutcome::NotOpenable;
  }
  // Only read from: a failed close loses nothing.
  store::CloseLotteryFile(program.data);
  program.shell.countText = std::to_string(lottery.drawingCount);
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  console.closePopup();
  lottery.latest = store::LatestOf(table);
  store::ReleaseDrawingTable(table);
  return SelectionOutcome::Loaded;
}

SelectionOutcome SettlePickerResult(frame::Program& program, const std::string& result) {
  if (!frame::DriveReadyCheck(program, "directory.", "Press any key to exit...")) {
    program.shell.errorFlag = true;
    program.console.showCursor();
    return SelectionOutcome::DriveFailed;
  }
  if (result == picker::kCancelText) return SelectionOutcome::Cancelled;
  if (result.empty()) {
    ReportPickerUnavailable(program);
    return SelectionOutcome::NotOpenable;
  }
  program.lottery.config.name = LotteryNameFromFile(result);
  program.stats.summaryReady = false;
  return LoadChosenLottery(program);
}

// A freshly loaded lottery starts with History Mode off and its latest drawing's numbers current.
void TakeLoadedLottery(frame::Program& program) {
  store::LotteryState& lottery = program.lottery;
  program.history.depth = 0;
  program.history.text = "Off      ";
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
  return ui::CapitalisedName(stem);
}

SelectionOutcome SelectLotteryFile(frame::Program& program, bool startupMode) {
  ui::Console& console = program.console;
  program.shell.errorFlag = false;
  program.shell.currentDirectory = program.platform.files.currentDirectory();
  console.hideCursor();
  ui::DrawStandardBackground(console);
  if (!startupMode) {
    frame::OpenRow25(console);
    frame::ShowKeyLegend(console, frame::Legend::Abort);
  }
  const std::string result = PickLotteryFile(program);
  const SelectionOutcome outcome = SettlePickerResult(program, result);
  if (!startupMode) frame::CloseRow25(console);
  return outcome;
}

void SelectAnotherLottery(frame::Program& program) {
  ui::Console& console = program.console;
  if (!frame::DriveReadyCheck(program, "directory.")) return;
  frame::CloseRow25(console);
  console.saveSlot(1);
  const std::string shownCount = program.shell.countText;
  const std::string lotteryDirectory = program.platform.files.currentDirectory();

  const SelectionOutcome outcome = SelectLotteryFile(program, false);
  if (outcome == SelectionOutcome::Cancelled || outcome == SelectionOutcome::DriveFailed) {
    ReturnToDirectory(program, lotteryDirectory);
  }

  frame::RestoreScreenWithWipe(program);
  if (outcome == SelectionOutcome::Loaded) {
    TakeLoadedLottery(program);
  } else {
    program.shell.countText = shownCount;
  }
  frame::DrawStatusLine(program);
  program.platform.files.clearError();
}

}  // namespace app
