// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/number_systems.h"

#include <string>

#include "frame/conventions.h"
#include "systems/session.h"
#include "systems/system_files.h"
#include "systems/systems_look.h"
#include "ui/dialogs.h"

namespace systems {

namespace {

// Takes the user from the program's main screen into a menu loop and back. NumberSystems runs its
// checks, takes over the screen, fills one Session from the lottery's settings and loads the wheel
// file's labels into it; only then does the menu loop start. That Session is passed by reference
// to both choices, so they share its labels and the slot read last. The remaining functions are
// the services Play calls: the selection menu, the slot read, the error box and the object that
// brackets a choice's screen and directory.
constexpr int kPlayItem = 1;
constexpr int kEditItem = 2;

void ShowOneMomentPlease(ui::Console& console) {
  console.screen.writeCentred(ui::kWorkArea, kWaitRow, "One moment please...",
                              ui::Colour(console, ui::Role::MomentText));
  console.present();
}

// The wheel file of the lottery's kind, found or copied in, and its 20 labels.
bool LoadLabels(Session& session) {
  platform::FileSystem& files = session.program.platform.files;
  const WheelFileFound found = FindWheelFile(files, session.countDrawn, session.wheelFile);
  if (found == WheelFileFound::CopyFailed) {
    ShowError(session, "There was an error writing to the", "number systems file.");
    return false;
  }
  Slots slots;
  // A missing file stops the test here, so ReadSlots is not called with the empty name that
  // FindWheelFile leaves in that case.
  if (found == WheelFileFound::Missing || !ReadSlots(files, session.wheelFile, slots)) {
    ShowError(session, "There was an error reading the", "number systems file.");
    return false;
  }
  // Labels are replaced only after all the slots were read; a failed read leaves the blanks set by
  // NumberSystems.
  for (int slot = 0; slot < store::kSystemSlots; ++slot) session.labels[slot] = store::SystemLabel(slots[slot]);
  return true;
}

ui::BarMenu NumberSystemsMenu(const ui::Console& console) {
  ui::BarMenu menu;
  menu.title = "Number Systems Menu";
  menu.items = {"   Play a number system", "   Edit a number system", "   Quit"};
  menu.labels = ui::MenuLabels::Digits;
  menu.topRow = kMenuTopRow;
  menu.margin = 5;
  menu.colours = frame::MainMenuColours(console);
  menu.choice = kPlayItem;
  return menu;
}

void RunNumberSystemsMenu(Session& session) {
  ui::BarMenu menu = NumberSystemsMenu(session.program.console);
  for (;;) {
    const int item = ui::RunMenu(session.program.console, menu);
    if (item == kPlayItem) {
      PlayNumberSystem(session);
      // The menu opens again on the item just used.
      menu.choice = kPlayItem;
    } else if (item == kEditItem) {
      EditNumberSystem(session);
      menu.choice = kEditItem;
    } else {
      return;
    }
  }
}

}  // namespace

void ShowError(Session& session, const std::string& line1, const std::string& line2) {
  ui::ErrorBox(session.program.console, line1, line2, kBackToMenu);
}

int RunSelectionMenu(Session& session, const std::string& title) {
  ui::BarMenu menu;
  menu.title = title;
  menu.items.assign(session.labels.begin(), session.labels.end());
  // Slot s is item s + 1, so Quit comes after the 20 labels as item 21, which is kQuitItem.
  menu.items.push_back("Quit");
  menu.labels = ui::MenuLabels::Letters;
  menu.columns = 2;
  menu.topRow = kSelectionTopRow;
  menu.margin = 5;
  menu.colours = frame::MainMenuColours(session.program.console);
  menu.choice = 1;
  return ui::RunMenu(session.program.console, menu);
}

bool ReadChosenSlot(Session& session, int item) {
  // Menu items count from 1 and slots from 0: item 1 reads slot 0, item 20 reads slot 19. When the
  // read fails, session.current keeps the system it held.
  return ReadSlot(session.program.platform.files, session.wheelFile, item - 1, session.current);
}

// saved_ is initialised before the body runs, so it holds the screen as it was before the standard
// background is painted over it.
SubFunctionScreen::SubFunctionScreen(Session& session) : session_(session), saved_(session.program.console) {
  ui::Console& console = session.program.console;
  console.hideCursor();
  ui::DrawStandardBackground(console);
}

SubFunctionScreen::~SubFunctionScreen() {
  ui::Console& console = session_.program.console;
  // The picker follows the user into other directories; the wheel and lottery files are back here.
  platform::FileSystem& files = session_.program.platform.files;
  if (!session_.directory.empty() && files.currentDirectory() != session_.directory) {
    files.changeDirectory(session_.directory);
  }
  files.clearError();
  saved_.restore();
  console.hideCursor();
}

void NumberSystems(frame::Program& program) {
  if (!frame::PickSizeGuard(program)) return;
  if (!frame::DriveReadyCheck(program, "drive.")) return;
  frame::TakenScreen taken = frame::TakeOverScreen(program);
  ShowOneMomentPlease(program.console);

  Session session(program);
  session.countDrawn = program.lottery.config.count;
  session.highest = program.lottery.config.highest;
  session.directory = program.platform.files.currentDirectory();
  session.labels.fill(std::string(store::kSystemLabelWidth, ' '));
  // A failed load has already shown its own box. The menu is skipped, but control still reaches
  // WipeRestore, so the screen is given back either way.
  if (LoadLabels(session)) RunNumberSystemsMenu(session);

  frame::WipeRestore(taken);
  program.console.hideCursor();
}

}  // namespace systems
