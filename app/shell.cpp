// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell.h"

#include <optional>
#include <string>

#include "frame/conventions.h"
#include "frame/current_lottery.h"
#include "app/history_mode.h"
#include "app/outside_changes.h"
#include "app/selection.h"
#include "drawings/configure.h"
#include "drawings/update.h"
#include "quickpick/quick_picks.h"
#include "stats/statistics.h"
#include "systems/number_systems.h"
#include "winners/winners_circle.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "platform/files.h"

namespace app {

namespace {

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

constexpr ui::Rect kTitleBox{17, 3, 63, 5};
constexpr ui::Rect kTitleText{22, 4, 59, 4};  // the version is centred between its columns
constexpr ui::Rect kPromptBox{24, 19, 57, 21};
constexpr int kPromptCol = 27;
constexpr int kPromptRow = 20;
constexpr const char* kPrompt = "Press any key to continue...";

void DrawBox(ui::Console& console, const ui::Rect& box, std::uint8_t attr) {
  console.screen.fill(box, ' ', attr);
  console.screen.frame(box, ui::FrameStyle::Single, attr);
}

// ---- Finding the data files ----

enum class Found { Unreadable, None, One, Several };

struct DataFiles {
  Found found = Found::None;
  std::string first;  // the first in name order
};

// Regular files only: a directory that happens to be called something.DAT holds no lottery.
DataFiles FindDataFiles(platform::FileSystem& files) {
  platform::DirSearch search;
  const int result = files.findFirst("*.DAT", platform::fattr::kAll, search);
  files.clearError();
  DataFiles data;
  if (result == platform::doserr::kDriveNotReady) {
    data.found = Found::Unreadable;
    return data;
  }
  int count = 0;
  for (const platform::DirEntry& entry : search.entries) {
    if (entry.isDirectory() || (entry.attr & platform::fattr::kVolume) != 0) continue;
    if (count == 0) data.first = entry.name;
    ++count;
  }
  data.found = count == 0 ? Found::None : count == 1 ? Found::One : Found::Several;
  return data;
}

bool ConfigureFirstLottery(frame::Program& program) { return drawings::ConfigureNewSystem(program, true); }

// Asks again as long as the user leaves the picker with Esc. False when the directory cannot be read.
bool SelectFirstLottery(frame::Program& program) {
  SelectionOutcome outcome = SelectionOutcome::Cancelled;
  do {
    outcome = SelectLotteryFile(program, true);
  } while (outcome == SelectionOutcome::Cancelled);
  return outcome != SelectionOutcome::DriveFailed;
}

bool FindStartingLottery(frame::Program& program) {
  platform::FileSystem& files = program.platform.files;
  const DataFiles data = FindDataFiles(files);
  switch (data.found) {
    case Found::Unreadable:
      ui::MessageBox(program.console, "There was an error reading the", "directory.", "Press any key to return...");
      files.clearError();
      return false;
    case Found::None:
      return ConfigureFirstLottery(program) && frame::LoadCurrentLottery(program);
    case Found::One:
      program.lottery.config.name = LotteryNameFromFile(data.first);
      // The file found is the one opened, even beside a directory whose name differs only in case.
      store::ChooseLotteryFile(program.data, program.lottery.config.name, data.first);
      return frame::LoadCurrentLottery(program);
    case Found::Several:
      program.lottery.config.name = LotteryNameFromFile(data.first);
      return SelectFirstLottery(program);
  }
  return false;
}

// ---- Main screen ----

void TakeStartingValues(frame::Program& program) {
  store::LotteryState& lottery = program.lottery;
  if (lottery.drawingCount != 0) {
    lottery.currentNumbers = lottery.latest.numbers;
    lottery.historyLast = lottery.latest;
  } else {
    lottery.latest.date.clear();
    for (store::NumberText& number : lottery.currentNumbers) number.clear();
  }
  program.history.text = frame::kHistoryOffText;
}

void DrawMainScreen(frame::Program& program) {
  ui::Console& console = program.console;
  ui::DrawStandardBackground(console);
  console.screen.fill(ui::kRow25, ' ', ui::Colour(console, ui::Role::Row25));
  TakeStartingValues(program);
  frame::OpenStatusRow(program);
  frame::DrawStatusLine(program);
}

// ---- Main loop ----

// The functions that work on the current lottery's drawings; Configure and Select make another lottery
// current and need nothing of this one.
bool UsesCurrentLottery(MenuItem item) { return item <= MenuItem::HistoryMode; }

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
  console.hideCursor();
  ui::DrawStandardBackground(console);
  const std::uint8_t title = ui::Colour(console, ui::Role::TitleBox);
  DrawBox(console, kTitleBox, title);
  console.screen.writeCentred(kTitleText, kTitleText.top, "PICKWELL, Version 3.2S", title);
  const std::uint8_t promptBox = ui::Colour(console, ui::Role::PromptBox);
  DrawBox(console, kPromptBox, promptBox);
  console.screen.write(kPromptCol, kPromptRow, kPrompt, ui::Colour(console, ui::Role::BlinkingPrompt));
  console.readKey();
  console.screen.write(kPromptCol, kPromptRow, std::string(std::string(kPrompt).size(), ' '), promptBox);
}

bool StartUp(frame::Program& program) {
  program.shell.currentDirectory = program.platform.files.currentDirectory();
  if (!FindStartingLottery(program)) return false;
  NoteLotteryValuesTaken(program);
  DrawMainScreen(program);
  return true;
}

ui::BarMenu MakeMainMenu(const frame::Program& program) {
  ui::BarMenu menu;
  menu.title = "Pickwell Main Menu";
  menu.items = {"   Update Lottery Data",  "   Drawing Statistics",   "   Quick Picks",
                "   Number Systems",       "   Winner's Circle",      "   History Mode",
                "   Configure New System", "   Select Another Lottery", "   Quit"};
  menu.labels = ui::MenuLabels::FunctionKeys;
  menu.columns = 1;
  menu.topRow = 5;
  menu.margin = 5;
  menu.rule = true;
  menu.subtitle = ui::ShownName(program.lottery.config.name, ui::MenuTextRoom(menu), " Lottery");
  menu.colours = frame::MainMenuColours(program.console);
  menu.choice = program.shell.menuChoice;
  return menu;
}

void MainLoop(frame::Program& program) {
  std::optional<ui::Rect> shownBox;
  for (;;) {
    // Rebuilt every time, so a lottery chosen or configured meanwhile shows in the subtitle.
    ui::BarMenu menu = MakeMainMenu(program);
    // The menu is drawn on the background, not as a pop-up: one for a name of another length must not
    // leave the edges of the one before on the screen.
    const ui::Rect box = ui::MenuBox(menu);
    if (shownBox && *shownBox != box) ui::DrawStandardBackground(program.console);
    shownBox = box;
    program.console.hideCursor();
    const int choice = ui::RunMenu(program.console, menu);
    program.shell.menuChoice = choice;
    if (choice == kQuitItem || choice == 0) return;
    const auto item = static_cast<MenuItem>(choice);
    // Another program may have changed the file while the menu waited, or while the function ran. A
    // file that could not be loaded again has had its messages; the function would only repeat them.
    if (UsesCurrentLottery(item) && FollowOutsideChanges(program) == OutsideChange::Failed) continue;
    RunMenuItem(program, item);
    FollowOutsideChanges(program);
  }
}

RunEnd RunPickwell(frame::Program& program) {
  frame::TurnHistoryOff(program);
  program.shell.menuChoice = 1;

  ShowTitleScreen(program.console);
  if (!StartUp(program)) {
    LeaveScreen(program.console);
    return RunEnd::Early;
  }
  MainLoop(program);
  frame::CloseStatusRow(program);
  LeaveScreen(program.console);
  return RunEnd::Quit;
}

RunEnd RunPickwell(platform::Platform& platform) {
  ui::Console console(platform.terminal);
  frame::Program program(platform, console);
  return RunPickwell(program);
}

}  // namespace app
