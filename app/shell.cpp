#include "app/shell.h"

#include <string>

#include "frame/conventions.h"
#include "app/history_mode.h"
#include "app/selection.h"
#include "drawings/configure.h"
#include "drawings/update.h"
#include "quickpick/quick_picks.h"
#include "stats/statistics.h"
#include "systems/number_systems.h"
#include "winners/winners_circle.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "ui/dialogs.h"
#include "ui/platform/files.h"

namespace app {

namespace {

using ui::Attr;

constexpr int kQuitItem = 9;

enum class MenuItem {
  UpdateLotteryData = 1,
  DrawingStatistics,
  QuickPicks,
  NumberSystems,
  WinnersCircle,
  HistoryMode,
  ConfigureNewSystem,
  SelectAnotherLottery,
  Quit,
};

// ---- Title screen ----

constexpr int kPromptCol = 27;
constexpr int kPromptRow = 20;
constexpr const char* kPrompt = "Press any key to continue...";

void DrawBox(ui::Console& console, int left, int top, int right, int bottom, std::uint8_t attr) {
  console.screen.fill(left, top, right, bottom, ' ', attr);
  console.screen.frame(left, top, right, bottom, ui::FrameStyle::Single, attr);
}

// ---- Finding the data files ----

enum class Found { Unreadable, None, One, Several };

struct DataFiles {
  Found found = Found::None;
  std::string first;  // the first in name order
};

// Regular files only: a directory that happens to be called something.DAT holds no lottery.
DataFiles FindDataFiles(ui::FileSystem& files) {
  ui::DirSearch search;
  const int result = files.findFirst("*.DAT", ui::fattr::kAll, search);
  files.clearError();
  DataFiles data;
  if (result == ui::doserr::kDriveNotReady) {
    data.found = Found::Unreadable;
    return data;
  }
  int count = 0;
  for (const ui::DirEntry& entry : search.entries) {
    if (entry.isDirectory() || (entry.attr & ui::fattr::kVolume) != 0) continue;
    if (count == 0) data.first = entry.name;
    ++count;
  }
  data.found = count == 0 ? Found::None : count == 1 ? Found::One : Found::Several;
  return data;
}

// ---- Loading the lottery to start with ----

// Opens the current lottery's data file, loads and sorts its drawings and takes the latest of them.
bool LoadStartingLottery(frame::Program& program) {
  ui::Console& console = program.console;
  store::LotteryState& lottery = program.lottery;
  if (!store::OpenLotteryFile(console, program.data, lottery.config)) return false;
  store::DrawingTable table;
  const bool loaded =
      store::LoadDrawingTable(console, program.platform.memory, program.data, table, lottery.drawingCount);
  // Only read from here on: a failing close loses nothing of the user's data.
  store::CloseLotteryFile(program.data);
  if (!loaded) return false;
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  lottery.latest = store::LatestOf(table);
  store::ReleaseDrawingTable(table);
  return true;
}

bool ConfigureFirstLottery(frame::Program& program) {
  program.shell.startupMode = true;
  const bool created = drawings::ConfigureNewSystem(program, true);
  program.shell.startupMode = false;
  return created;
}

// Asks again as long as the user leaves the picker with Esc. False when the directory cannot be read.
bool SelectFirstLottery(frame::Program& program) {
  program.shell.startupMode = true;
  SelectionOutcome outcome = SelectionOutcome::Cancelled;
  do {
    outcome = SelectLotteryFile(program, true);
  } while (outcome == SelectionOutcome::Cancelled);
  program.shell.startupMode = false;
  return outcome != SelectionOutcome::DriveFailed;
}

bool FindStartingLottery(frame::Program& program) {
  ui::FileSystem& files = program.platform.files;
  const DataFiles data = FindDataFiles(files);
  switch (data.found) {
    case Found::Unreadable:
      ui::MessageBox(program.console, "There was an error reading the", "directory.", "Press any key to return...");
      files.clearError();
      return false;
    case Found::None:
      return ConfigureFirstLottery(program) && LoadStartingLottery(program);
    case Found::One:
      program.lottery.config.name = LotteryNameFromFile(data.first);
      return LoadStartingLottery(program);
    case Found::Several:
      program.lottery.config.name = LotteryNameFromFile(data.first);
      return SelectFirstLottery(program);
  }
  return false;
}

// ---- Main screen ----

void TakeStartingValues(frame::Program& program) {
  store::LotteryState& lottery = program.lottery;
  program.shell.countText = std::to_string(lottery.drawingCount);
  if (lottery.drawingCount != 0) {
    lottery.currentNumbers = lottery.latest.numbers;
    lottery.historyLast = lottery.latest;
  } else {
    lottery.latest.date.clear();
    for (std::string& number : lottery.currentNumbers) number.clear();
  }
  program.history.text = "Off      ";
}

void DrawMainScreen(frame::Program& program) {
  ui::Console& console = program.console;
  ui::DrawStandardBackground(console);
  console.screen.fill(1, 25, ui::Screen::kCols, 25, ' ', frame::Colours(console).row25);
  TakeStartingValues(program);
  frame::OpenRow25(console);
  frame::DrawStatusLine(program);
}

// ---- Main loop ----

void RunMenuItem(frame::Program& program, MenuItem item) {
  switch (item) {
    case MenuItem::UpdateLotteryData: drawings::UpdateLotteryData(program); break;
    case MenuItem::HistoryMode: HistoryMode(program); break;
    case MenuItem::ConfigureNewSystem: drawings::ConfigureNewSystem(program, false); break;
    case MenuItem::SelectAnotherLottery: SelectAnotherLottery(program); break;
    case MenuItem::DrawingStatistics: stats::DrawingStatistics(program); break;
    case MenuItem::QuickPicks: quickpick::QuickPicks(program); break;
    case MenuItem::NumberSystems: systems::NumberSystems(program); break;
    case MenuItem::WinnersCircle: winners::WinnersCircle(program); break;
    case MenuItem::Quit:
      break;
  }
}

// ---- Ways out ----

void LeaveScreen(ui::Console& console) {
  console.showCursor();
  console.placeCursor(1, 1);
  console.screen.clear();
  console.present();
}

}  // namespace

void ShowTitleScreen(ui::Console& console) {
  using ui::kBlink;
  console.hideCursor();
  ui::DrawStandardBackground(console);
  const std::uint8_t title = console.pick(Attr(ui::kWhite, ui::kRed), Attr(ui::kBlack, ui::kLightGrey));
  DrawBox(console, 17, 3, 63, 5, title);
  console.screen.writeCentred(22, 59, 4, "PICKWELL, Version 3.2S", title);
  const std::uint8_t promptBox = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kLightGrey, ui::kBlack));
  const std::uint8_t prompt =
      console.pick(Attr(ui::kWhite + kBlink, ui::kGreen), Attr(ui::kLightGrey + kBlink, ui::kBlack));
  DrawBox(console, 24, 19, 57, 21, promptBox);
  console.screen.write(kPromptCol, kPromptRow, kPrompt, prompt);
  console.readKey();
  console.screen.write(kPromptCol, kPromptRow, std::string(std::string(kPrompt).size(), ' '), promptBox);
}

bool StartUp(frame::Program& program) {
  program.shell.currentDirectory = program.platform.files.currentDirectory();
  if (!FindStartingLottery(program)) return false;
  DrawMainScreen(program);
  return true;
}

ui::BarMenu MakeMainMenu(const frame::Program& program) {
  ui::BarMenu menu;
  menu.title = "Pickwell Main Menu";
  menu.subtitle = program.lottery.config.name + " Lottery";
  menu.items = {"   Update Lottery Data",  "   Drawing Statistics",   "   Quick Picks",
                "   Number Systems",       "   Winner's Circle",      "   History Mode",
                "   Configure New System", "   Select Another Lottery", "   Quit"};
  menu.labels = ui::MenuLabels::FunctionKeys;
  menu.columns = 1;
  menu.topRow = 5;
  menu.margin = 5;
  menu.rule = true;
  menu.colours = frame::MainMenuColours(program.console);
  menu.choice = program.shell.menuChoice;
  return menu;
}

void MainLoop(frame::Program& program) {
  for (;;) {
    // Rebuilt every time, so a lottery chosen or configured meanwhile shows in the subtitle.
    ui::BarMenu menu = MakeMainMenu(program);
    program.console.hideCursor();
    const int choice = ui::RunMenu(program.console, menu);
    program.shell.menuChoice = choice;
    if (choice == kQuitItem || choice == 0) return;
    RunMenuItem(program, static_cast<MenuItem>(choice));
  }
}

RunEnd RunPickwell(frame::Program& program) {
  program.history.depth = 0;
  program.history.text = "Off";
  program.shell.startupMode = false;
  program.shell.errorFlag = false;
  program.shell.menuChoice = 1;

  ShowTitleScreen(program.console);
  if (!StartUp(program)) {
    LeaveScreen(program.console);
    return RunEnd::Early;
  }
  MainLoop(program);
  frame::CloseRow25(program.console);
  LeaveScreen(program.console);
  return RunEnd::Quit;
}

RunEnd RunPickwell(ui::Platform& platform) {
  ui::Console console(platform.terminal);
  frame::Program program(platform, console);
  return RunPickwell(program);
}

}  // namespace app
