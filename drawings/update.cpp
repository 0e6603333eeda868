// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawings/update.h"

#include <string>

#include "frame/conventions.h"
#include "drawings/drawing_form.h"
#include "drawings/lottery_values.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "text/numbers.h"

namespace drawings {

namespace {

// The notice box of Add, Modify and Delete, and the date prompt, share one place.
constexpr ui::Rect kNoticeBox{12, 18, 68, 22};
constexpr int kNoticeRow = 20;
// The question of Delete and its answer, on the notice row.
constexpr ui::Rect kQuestionRow{14, kNoticeRow, 66, kNoticeRow};
constexpr ui::Rect kNotFoundBox{15, 17, 65, 23};
// The menu is a pop-up over rows 1 to 24, taken off the screen after each choice.
constexpr ui::Rect kMenuArea = ui::kWorkArea;
// The slot a sub-function of a main-menu function keeps its screen in.

enum UpdateChoice { kAdd = 1, kModify = 2, kDelete = 3 };

// What Update keeps while it runs.
struct UpdateSession {
  frame::Program& program;
  ui::Console& console;
  DrawingTexts texts;
  int count;             // count of numbers
  bool changed = false;  // a drawing was added, modified or deleted
};

std::uint8_t BoxAttr(const ui::Console& console) { return ui::Colour(console, ui::Role::MessageBox); }

// The MainMenu's colours, so the UpdateMenu looks like it.
ui::BarMenu MakeUpdateMenu(const frame::Program& program) {
  ui::BarMenu menu;
  menu.title = "Update Menu";
  menu.subtitle = ui::ShownName(program.lottery.config.name, ui::MenuTextRoom(menu), " Lottery");
  menu.items = {"   Add new drawing", "   Modify previous drawing", "   Delete previous drawing", "   Quit"};
  menu.labels = ui::MenuLabels::Digits;
  menu.columns = 1;
  menu.topRow = 6;
  menu.margin = 5;
  menu.rule = true;
  menu.colours = frame::MainMenuColours(program.console);
  menu.choice = 1;
  return menu;
}

void CloseDataFile(frame::Program& program) {
  if (!store::CloseLotteryFile(program.data)) {
    ui::MessageBox(program.console, "There was an error closing the data", "file. Some data will be lost.",
                   "Press any key to return to menu...");
  }
}

ui::Popup OpenBox(ui::Console& console, const ui::Rect& box) {
  return ui::OpenFramedPopup(console, box, ui::FrameStyle::Single, BoxAttr(console));
}

// "Drawing added - ..." and "Drawing modified - ...": shown until a key is pressed.
void ShowNotice(ui::Console& console, const std::string& text) {
  const ui::Popup box = OpenBox(console, kNoticeBox);
  console.hideCursor();
  console.screen.write(20, kNoticeRow, text, BoxAttr(console));
  console.readKey();
}

void ShowNotFound(ui::Console& console, const DrawingTexts& texts) {
  const ui::Popup box = OpenBox(console, kNotFoundBox);
  console.beep();
  const std::uint8_t attr = BoxAttr(console);
  console.screen.write(19, 19, "The drawing date of " + texts.month + "/" + texts.day + "/" + texts.year + " was not found.",
                       attr);
  console.screen.write(27, 21, "Press any key to continue", attr);
  console.readKey();
}

ui::FormField DateField(int col, std::string& text, int back, int forward, const std::string& help) {
  ui::FormField field;
  field.col = col;
  field.row = kNoticeRow;
  field.picture = "##";
  field.text = &text;
  field.up = 1;
  field.down = 1;
  field.back = back;
  field.forward = forward;
  field.help = help;
  return field;
}

// The date prompt of Modify and Delete. False on Esc; otherwise the search text, month and day padded.
bool AskDrawingDate(UpdateSession& session, const std::string& prompt, std::string& date) {
  ui::Console& console = session.console;
  DrawingTexts& texts = session.texts;
  console.beep();
  ui::Popup legendRow = frame::OpenRow25(console);
  ui::Popup box = OpenBox(console, kNoticeBox);
  console.showCursor();
  console.screen.write(15, kNoticeRow, prompt, BoxAttr(console));
  frame::ShowKeyLegend(console, frame::Legend::Abort);

  ui::Form form = frame::MakeForm(console, 26, 22);
  // Moving forward from the year accepts the date, as End does.
  form.fields = {DateField(58, texts.month, 3, 2, "Enter the month of the drawing"),
                 DateField(61, texts.day, 1, 3, "Enter the day of the drawing"),
                 DateField(64, texts.year, 2, 0, "Enter the year of the drawing")};
  const int endKey = ui::RunForm(console, form, 1);
  console.hideCursor();
  box.close();
  legendRow.close();
  if (!ui::FormAccepted(endKey)) return false;
  texts.month = text::ZeroPadTwo(texts.month);
  texts.day = text::ZeroPadTwo(texts.day);
  date = texts.month + "/" + texts.day + "/" + texts.year;
  return true;
}

// An empty form with its title, for a date prompt to follow.
void ShowEmptyDrawingForm(UpdateSession& session, const std::string& title) {
  ClearDrawingTexts(session.texts);
  session.texts.month.clear();
  session.texts.day.clear();
  session.texts.year.clear();
  DrawDrawingForm(session.console, session.count);
  WriteDrawingTitle(session.console, title);
}

// Runs the DrawingForm with the form legend on row 25; true when it was accepted with numbers the
// lottery can draw. A number it cannot draw is named, and the form goes on at that number's field.
bool RunDrawingForm(UpdateSession& session) {
  ui::Console& console = session.console;
  const store::LotteryConfig& config = session.program.lottery.config;
  ui::Form form = BuildDrawingFields(console, session.texts, session.count);
  const ui::Popup legendRow = frame::OpenRow25(console);
  frame::ShowKeyLegend(console, frame::Legend::Form);
  console.showCursor();
  int field = 1;
  bool accepted = false;
  for (;;) {
    accepted = ui::FormAccepted(ui::RunForm(console, form, field));
    if (!accepted) break;
    const NumberRefusal refusal = CheckDrawingNumbers(session.texts, config);
    if (refusal.kind == NumberRefusal::Kind::None) break;
    console.hideCursor();
    ShowNumberRefusal(console, refusal, config);
    console.showCursor();
    field = NumberField(refusal.place);
  }
  console.hideCursor();
  return accepted;
}

// Stores a new drawing in a reused or new record; false (after the store's messages) when it could not be.
bool StoreNewDrawing(frame::Program& program, store::DrawingRecord& drawing) {
  store::RecordImage image = store::EncodeDrawing(drawing);
  int number = 0;
  if (!store::ReserveRecord(program.fileMessages, program.data, number)) return false;
  if (!store::TakeFreeRecord(program.fileMessages, program.data, image, number)) return false;
  drawing = store::DecodeDrawing(image);
  return true;
}

void AddDrawings(UpdateSession& session) {
  frame::Program& program = session.program;
  ui::Console& console = session.console;
  frame::CloseStatusRow(program);
  ui::SavedScreen saved(console);
  session.texts.firstEntry = true;
  for (;;) {
    ClearDrawingTexts(session.texts);
    DrawDrawingForm(console, session.count);
    WriteDrawingTitle(console, "Add New Drawing");
    if (!RunDrawingForm(session)) break;
    store::DrawingRecord drawing = store::EmptyDrawing();
    AssembleDrawingRecord(session.texts, drawing);
    const bool inStep = store::ValuesAreOf(program.lottery, program.data);
    if (!StoreNewDrawing(program, drawing)) {
      // A write that failed part of the way may have left the file other than the values say.
      store::ForgetValuesSource(program.lottery);
      continue;
    }
    session.changed = true;
    program.lottery.drawingCount += 1;
    // An equal date does not replace the latest drawing.
    if (store::SortKey(drawing) > store::SortKey(program.lottery.latest)) SetLatestDrawing(program, drawing);
    if (inStep) store::MarkValuesOf(program.lottery, program.data);
    ShowNotice(console, "Drawing added - press any key to continue");
  }
  TakeCurrentNumbersFromLatest(program);
  console.hideCursor();
  saved.restore();
  frame::OpenStatusRow(program);
  frame::DrawUpdateStatusLine(program);
}

// A failed correction closes the data file; false then, so Update ends.
bool ModifyDrawings(UpdateSession& session) {
  frame::Program& program = session.program;
  ui::Console& console = session.console;
  ui::SavedScreen saved(console);
  bool fileOpen = true;
  for (;;) {
    ShowEmptyDrawingForm(session, "Modify Drawing");
    std::string date;
    if (!AskDrawingDate(session, "Enter the drawing date you wish to modify:   /  /  ", date)) break;
    const store::FoundDrawing found = store::FindDrawingByDate(program.fileMessages, program.data, date);
    if (!found.found) {
      ShowNotFound(console, session.texts);
      continue;
    }
    store::DrawingRecord drawing = found.drawing;
    session.texts.numbers = store::NumberStrings(drawing.numbers);
    if (!RunDrawingForm(session)) break;
    AssembleDrawingRecord(session.texts, drawing);
    const bool inStep = store::ValuesAreOf(program.lottery, program.data);
    if (!store::WriteRecord(program.fileMessages, program.data, found.number, store::EncodeDrawing(drawing))) {
      store::ForgetValuesSource(program.lottery);
      ui::ErrorBox(console, "There was an error reading the " + program.lottery.config.name, "lottery data file.",
                   "Press any key to return to the menu...");
      if (session.changed) RecomputeVisibleDrawings(program);
      CloseDataFile(program);
      fileOpen = false;
      break;
    }
    session.changed = true;
    FollowModifiedDrawing(program, store::SortKey(found.drawing), drawing);
    if (inStep) store::MarkValuesOf(program.lottery, program.data);
    ShowNotice(console, "Drawing modified - press any key to continue");
    console.showCursor();
  }
  saved.restore();
  // The latest drawing may have changed under the row-25 pop-up that Modify left in place.
  frame::DrawUpdateStatusLine(program);
  return fileOpen;
}

// Shows the drawing and asks; true when the user answered y or Y and the record was freed.
bool ConfirmAndDelete(UpdateSession& session, const store::FoundDrawing& found) {
  frame::Program& program = session.program;
  ui::Console& console = session.console;
  const std::uint8_t attr = BoxAttr(console);
  ShowDrawingInForm(console, found.drawing, session.count);
  console.beep();
  const ui::Popup box = OpenBox(console, kNoticeBox);
  console.showCursor();
  console.screen.writeCentred(kQuestionRow, kNoticeRow, "Do you wish to continue with the deletion? (y/n) ", attr);
  console.placeCursor(65, kNoticeRow);
  const int key = console.readKey();
  console.hideCursor();
  bool deleted = false;
  if (key != 'y' && key != 'Y') {
    // Nothing is changed.
  } else if (!store::FreeRecord(program.fileMessages, program.data, found.number)) {
    store::ForgetValuesSource(program.lottery);
  } else {
    program.lottery.drawingCount -= 1;
    console.screen.fill(kQuestionRow, ' ', attr);
    console.screen.writeCentred(kQuestionRow, kNoticeRow, "Drawing Deleted - Press any key to continue", attr);
    console.readKey();
    deleted = true;
  }
  return deleted;
}

void DeleteDrawings(UpdateSession& session) {
  frame::Program& program = session.program;
  ui::Console& console = session.console;
  frame::CloseStatusRow(program);
  ui::SavedScreen saved(console);
  for (;;) {
    ShowEmptyDrawingForm(session, "Delete Drawing");
    std::string date;
    if (!AskDrawingDate(session, "Enter the drawing date you wish to delete:   /  /  ", date)) break;
    const store::FoundDrawing found = store::FindDrawingByDate(program.fileMessages, program.data, date);
    if (!found.found) {
      ShowNotFound(console, session.texts);
      continue;
    }
    const bool inStep = store::ValuesAreOf(program.lottery, program.data);
    if (!ConfirmAndDelete(session, found)) continue;
    session.changed = true;
    FollowDeletedDrawing(program, store::SortKey(found.drawing));
    if (inStep) store::MarkValuesOf(program.lottery, program.data);
  }
  TakeCurrentNumbersFromLatest(program);
  saved.restore();
  frame::OpenStatusRow(program);
  frame::DrawUpdateStatusLine(program);
}

// The count and the latest drawing as the file holds them, so that what Update shows and counts agrees
// with the file even when an earlier load could not be made; values taken from the file as it stands are
// kept without reading it (Add, Modify and Delete mark them as the file's again after each change that
// succeeded, when they were before it). A latest drawing of the same date is kept.
void TakeValuesFromFile(frame::Program& program) {
  if (store::ValuesAreOf(program.lottery, program.data)) return;
  const FileDrawings onFile = ScanDrawings(program);
  program.lottery.drawingCount = onFile.inUse;
  if (store::SortKey(onFile.latest) != store::SortKey(program.lottery.latest)) {
    SetLatestDrawing(program, onFile.latest);
    if (program.history.depth <= 0) TakeCurrentNumbersFromLatest(program);
  }
  store::MarkValuesOf(program.lottery, program.data);
}

bool RefuseUnservedCount(frame::Program& program) {
  if (FormServesCount(program.lottery.config.count)) return false;
  ui::MessageBox(program.console, "Drawings can be kept only for", "lotteries of 3 to 7 numbers.",
                 "Press any key to return to the menu...");
  CloseDataFile(program);
  return true;
}

}  // namespace

void UpdateLotteryData(frame::Program& program) {
  if (!frame::DriveReadyCheck(program, "drive.")) return;
  ui::Console& console = program.console;
  if (!store::OpenLotteryFileToChange(program.fileMessages, program.data, program.lottery.config)) return;
  if (RefuseUnservedCount(program)) return;
  TakeValuesFromFile(program);
  frame::TakenScreen taken = frame::TakeOverScreen(program);
  frame::DrawUpdateStatusLine(program);

  UpdateSession session{program, console, {}, program.lottery.config.count};
  ui::BarMenu menu = MakeUpdateMenu(program);
  bool fileOpen = true;
  while (fileOpen) {
    // The menu is taken off the screen after each choice.
    int choice = 0;
    {
      const ui::Popup menuArea(console, kMenuArea);
      choice = ui::RunMenu(console, menu);
    }
    if (choice == kAdd) {
      AddDrawings(session);
    } else if (choice == kModify) {
      fileOpen = ModifyDrawings(session);
    } else if (choice == kDelete) {
      DeleteDrawings(session);
    } else {
      break;
    }
  }
  if (fileOpen && session.changed) RecomputeVisibleDrawings(program);
  if (fileOpen) CloseDataFile(program);
  frame::WipeRestore(taken);
}

}  // namespace drawings
