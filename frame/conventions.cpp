// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/conventions.h"

#include <algorithm>
#include <string>

#include "ui/colours.h"
#include "ui/dialogs.h"
#include "platform/files.h"
#include "platform/keys.h"

namespace frame {

namespace {

// Holds the routines that the program's screens share: row 25 and its legends, form set-up, checks
// before a function runs, and taking over the whole screen. The current screen's row 25 is one
// pop-up kept in program.statusRow; the drawing routines write on the row without opening it, so
// open it first if what lies under it is to come back. TakenScreen relies on a strict order: the
// row is closed before the screen is saved or restored, and opened again afterwards.
void ClearRow25(ui::Console& console) {
  console.screen.fill(ui::kRow25, ' ', ui::Colour(console, ui::Role::Row25));
}

struct LegendPart {
  int col;
  const char* text;
  bool isKey;
};

void WriteLegend(ui::Console& console, std::initializer_list<LegendPart> parts) {
  for (const LegendPart& part : parts) {
    const ui::Role role = part.isKey ? ui::Role::KeyName : ui::Role::KeyAction;
    console.screen.write(part.col, kStatusRow, part.text, ui::Colour(console, role));
  }
}

}  // namespace

ui::MenuColours MainMenuColours(const ui::Console& console) {
  ui::MenuColours colours;
  colours.title = ui::Colour(console, ui::Role::MenuTitle);
  colours.item = ui::Colour(console, ui::Role::MenuItem);
  colours.highlight = ui::Colour(console, ui::Role::MenuHighlight);
  colours.rule = ui::Colour(console, ui::Role::MenuRule);
  return colours;
}

namespace {

void ShowEditingKeys(ui::Console& console) {
  const std::uint8_t frame = ui::Colour(console, ui::Role::EditingKeysFrame);
  const std::uint8_t text = ui::Colour(console, ui::Role::EditingKeysText);
  ui::Screen& screen = console.screen;
  screen.fill(kEditingKeysBox, ' ', text);
  screen.frame(kEditingKeysBox, ui::FrameStyle::Double, frame);
  screen.writeCentred(kEditingKeysBox, 17, "Editing Keys", text);
  screen.write(20, 19, std::string("Move Up      ") + static_cast<char>(ui::cp437::kArrowUp), text);
  screen.write(20, 20, std::string("Move Down    ") + static_cast<char>(ui::cp437::kArrowDown), text);
  screen.write(20, 21, "Insert       Press [Ins] to toggle", text);
  screen.write(20, 22, "Del Char     [Del]  or  [Backspace]", text);
  screen.write(20, 23, "Del Field    Alt-D", text);
}

}  // namespace

// The pop-up is made before the row is cleared, because it has to keep what was there in order to
// give it back.
ui::Popup OpenRow25(ui::Console& console) {
  ui::Popup row(console, ui::kRow25);
  ClearRow25(console);
  return row;
}

void OpenStatusRow(Program& program) {
  // The old row must go first. emplace evaluates its argument before it destroys the old value, so
  // without this reset the new pop-up would keep the old row's text as its background, and the old
  // one would then close over the new.
  program.statusRow.reset();
  program.statusRow.emplace(OpenRow25(program.console));
}

void CloseStatusRow(Program& program) { program.statusRow.reset(); }

// Shows the drawings that History Mode leaves visible: with 100 on file and a depth of 10 the row
// says 90, and the date is that of the last visible drawing.
void DrawStatusLine(Program& program) {
  ui::Console& console = program.console;
  const std::uint8_t attr = ui::Colour(console, ui::Role::KeyName);
  ClearRow25(console);
  console.screen.write(kCountCol, kStatusRow, CountText(program) + " Drawings on file", attr);
  console.screen.write(kLastDrawingCol, kStatusRow, "Last drawing: " + LastDrawingDate(program), attr);
  console.screen.write(kHistoryCol, kStatusRow, "History " + program.history.text, attr);
}

// Ignores History Mode: with 100 drawings on file and a depth of 10 this still says 100.
void DrawUpdateStatusLine(Program& program) {
  ui::Console& console = program.console;
  const std::uint8_t attr = ui::Colour(console, ui::Role::KeyName);
  ClearRow25(console);
  console.screen.write(kCountCol, kStatusRow, std::to_string(program.lottery.drawingCount) + " Drawings on file", attr);
  console.screen.write(kUpdateLastDrawingCol, kStatusRow, "Last drawing: " + program.lottery.latest.date, attr);
}

std::string LastDrawingDate(const Program& program) {
  return (program.history.depth > 0 ? program.lottery.historyLast.date : program.lottery.latest.date).str();
}

void ShowKeyLegend(ui::Console& console, Legend legend) {
  ClearRow25(console);
  switch (legend) {
    case Legend::Form:
      WriteLegend(console, {{3, "End", true}, {6, "-Update", false}, {15, "Esc", true}, {18, "-Abort", false},
                            {26, "F1", true}, {28, "-Help", false}});
      break;
    case Legend::Abort:
      WriteLegend(console, {{3, "Esc", true}, {6, "-Abort", false}});
      break;
    case Legend::Report:
      WriteLegend(console, {{3, "Esc", true}, {6, "-Exit ", false}, {13, "F10", true},
                            {16, "-Print                              ", false}});
      break;
  }
}

// The key that closes the help is not swallowed: after F1 and then Down, the form receives Down. A
// second F1 is returned as it is, since the help is not shown in a loop.
int EditingKeysHelp(ui::Console& console, int key) {
  if (key != platform::key::kF1) return key;
  const ui::Popup help(console, kEditingKeysBox);
  ShowEditingKeys(console);
  return ui::ReadKeyWithoutCursor(console);
}

ui::Form MakeForm(ui::Console& console, int helpCol, int helpRow) {
  ui::Form form;
  form.helpCol = helpCol;
  form.helpRow = helpRow;
  form.activeAttr = ui::Colour(console, ui::Role::ActiveField);
  form.fieldAttr = ui::Colour(console, ui::Role::Field);
  form.helpAttr = ui::Colour(console, ui::Role::HelpLine);
  // The hook keeps a reference to the console, so the console must outlive the form.
  form.hook = [&console](int key) { return EditingKeysHelp(console, key); };
  form.escAllowed = true;
  form.beepOnRefusedKey = false;
  return form;
}

bool DriveReadyCheck(Program& program, const std::string& secondLine, const std::string& thirdLine) {
  platform::FileSystem& files = program.platform.files;
  platform::DirSearch search;
  // The search only makes the system touch the directory. Not finding the file still counts as
  // ready; drive-not-ready is the one result that fails the check.
  const int result = files.findFirst("PICKWELL.EXE", platform::fattr::kAll, search);
  files.clearError();
  if (result != platform::doserr::kDriveNotReady) return true;
  ui::MessageBox(program.console, "There was an error reading the", secondLine, thirdLine);
  files.clearError();
  return false;
}

bool PickSizeGuard(Program& program) {
  const int count = program.lottery.config.count;
  if (count >= 5 && count <= 7) return true;
  ui::Console& console = program.console;
  ui::NoticeBox(console, kPickSizeBox, ui::Colour(console, ui::Role::MessageBox),
                {{20, "This function is for Pick 5, 6 or 7 games only."}, {21, "Press any key to return to menu..."}});
  return false;
}

// The box stays up only as long as the caller keeps the returned pop-up. A top of 10 gives rows 10
// to 12, with the text on row 11.
ui::Popup OpenWaitBox(ui::Console& console, int top, const std::string& text, bool blinkOnMono) {
  const ui::Rect box = WaitBoxFrom(top);
  const ui::Role textRole = blinkOnMono ? ui::Role::BlinkingWaitText : ui::Role::WaitText;
  const std::uint8_t boxAttr = ui::Colour(console, ui::Role::MessageBox);
  ui::Popup popup = ui::OpenFramedPopup(console, box, ui::FrameStyle::Single, boxAttr);
  console.screen.writeCentred(box, top + 1, text, ui::Colour(console, textRole));
  // The computation that follows reads no key, so the box must reach the terminal now.
  console.present();
  return popup;
}

// Row 25 is opened after the restore, so that the new pop-up lies over the restored screen's own
// row.
void RestoreScreenWithWipe(Program& program, ui::SavedScreen& saved) {
  saved.restore(ui::RandomWipe(program.platform.random));
  OpenStatusRow(program);
}

TakenScreen::TakenScreen(Program& program) : program_(program) {
  ui::Console& console = program.console;
  // Closed before the save, so that the saved screen holds what lay under the status row and not
  // its text.
  CloseStatusRow(program);
  saved_.emplace(console);
  console.hideCursor();
  ui::DrawStandardBackground(console);
  OpenStatusRow(program);
}

void TakenScreen::wipeRestore() {
  // Makes a second call do nothing, which lets the destructor run after an explicit wipeRestore.
  if (saved_->restored()) return;
  // Has to come before the restore. Left open, the row would be closed by OpenStatusRow afterwards
  // and would put a strip of the standard background onto the restored screen.
  CloseStatusRow(program_);
  RestoreScreenWithWipe(program_, *saved_);
  DrawStatusLine(program_);
}

}  // namespace frame
