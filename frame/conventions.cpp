#include "frame/conventions.h"

#include <algorithm>
#include <string>

#include "ui/dialogs.h"
#include "ui/platform/files.h"
#include "ui/platform/keys.h"

namespace frame {

namespace {

constexpr int kRow25 = 25;
constexpr std::uint8_t kRow25Attr = ui::Attr(ui::kBlack, ui::kLightGrey);

void ClearRow25(ui::Console& console) {
  console.screen.fill(1, kRow25, ui::Screen::kCols, kRow25, ' ', kRow25Attr);
}

// A pop-up with its inside blanked and a frame, all in one attribute.
void OpenFramedBox(ui::Console& console, int left, int top, int right, int bottom, ui::FrameStyle style,
                   std::uint8_t attr) {
  console.openPopup(left, top, right, bottom);
  console.screen.fill(left, top, right, bottom, ' ', attr);
  console.screen.frame(left, top, right, bottom, style, attr);
}

// Waits for a key with the cursor out of the way, giving the cursor back as it was.
int ReadKeyWithoutCursor(ui::Console& console) {
  const bool cursorWasVisible = console.screen.cursor.visible;
  console.hideCursor();
  const int key = console.readKey();
  console.screen.cursor.visible = cursorWasVisible;
  return key;
}

struct LegendPart {
  int col;
  const char* text;
  bool isKey;
};

void WriteLegend(ui::Console& console, std::initializer_list<LegendPart> parts) {
  const Palette palette = Colours(console);
  for (const LegendPart& part : parts) {
    console.screen.write(part.col, kRow25, part.text, part.isKey ? palette.key : palette.action);
  }
}

}  // namespace

ui::MenuColours MainMenuColours(const ui::Console& console) {
  ui::MenuColours colours;
  colours.title = console.pick(ui::Attr(ui::kWhite, ui::kBlue), ui::Attr(ui::kBlack, ui::kLightGrey));
  colours.item = console.pick(ui::Attr(ui::kLightGrey, ui::kBlue), ui::Attr(ui::kBlack, ui::kLightGrey));
  colours.highlight = console.pick(ui::Attr(ui::kWhite, ui::kRed), ui::Attr(ui::kLightGrey, ui::kBlack));
  colours.rule = console.pick(ui::Attr(ui::kLightCyan, ui::kBlue), ui::Attr(ui::kBlack, ui::kLightGrey));
  return colours;
}

namespace {

void ShowEditingKeys(ui::Console& console) {
  const std::uint8_t frame = console.pick(ui::Attr(ui::kLightGrey, ui::kGreen), ui::Attr(ui::kWhite, ui::kBlack));
  const std::uint8_t text = console.pick(ui::Attr(ui::kWhite, ui::kGreen), ui::Attr(ui::kLightGrey, ui::kBlack));
  ui::Screen& screen = console.screen;
  console.openPopup(18, 16, 62, 24);
  screen.fill(18, 16, 62, 24, ' ', text);
  screen.frame(18, 16, 62, 24, ui::FrameStyle::Double, frame);
  screen.writeCentred(18, 62, 17, "Editing Keys", text);
  screen.write(20, 19, std::string("Move Up      ") + static_cast<char>(ui::cp437::kArrowUp), text);
  screen.write(20, 20, std::string("Move Down    ") + static_cast<char>(ui::cp437::kArrowDown), text);
  screen.write(20, 21, "Insert       Press [Ins] to toggle", text);
  screen.write(20, 22, "Del Char     [Del]  or  [Backspace]", text);
  screen.write(20, 23, "Del Field    Alt-D", text);
}

}  // namespace

Palette Colours(const ui::Console& console) {
  using ui::Attr;
  Palette palette{};
  palette.row25 = kRow25Attr;
  palette.key = console.pick(Attr(ui::kRed, ui::kLightGrey), Attr(ui::kBlack, ui::kLightGrey));
  palette.action = Attr(ui::kBlack, ui::kLightGrey);
  palette.box = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kBlack, ui::kLightGrey));
  palette.activeField = console.pick(Attr(ui::kWhite, ui::kRed), Attr(ui::kWhite, ui::kBlack));
  palette.field = console.pick(Attr(ui::kLightGrey, ui::kBlue), Attr(ui::kBlack, ui::kLightGrey));
  palette.help = console.pick(Attr(ui::kWhite, ui::kRed), Attr(ui::kWhite, ui::kBlack));
  palette.placeholder = console.pick(Attr(ui::kLightGrey, ui::kBlue), Attr(ui::kBlack, ui::kLightGrey));
  return palette;
}

void OpenRow25(ui::Console& console) {
  console.openPopup(1, kRow25, ui::Screen::kCols, kRow25);
  ClearRow25(console);
}

void CloseRow25(ui::Console& console) { console.closePopup(); }

void DrawStatusLine(Program& program) {
  ui::Console& console = program.console;
  const std::uint8_t attr = Colours(console).key;
  ClearRow25(console);
  console.screen.write(3, kRow25, program.shell.countText + " Drawings on file", attr);
  console.screen.write(30, kRow25, "Last drawing: " + LastDrawingDate(program), attr);
  console.screen.write(63, kRow25, "History " + program.history.text, attr);
}

void DrawUpdateStatusLine(Program& program) {
  ui::Console& console = program.console;
  const std::uint8_t attr = Colours(console).key;
  ClearRow25(console);
  console.screen.write(3, kRow25, std::to_string(program.lottery.drawingCount) + " Drawings on file", attr);
  console.screen.write(57, kRow25, "Last drawing: " + program.lottery.latest.date, attr);
}

const std::string& LastDrawingDate(const Program& program) {
  return program.history.depth > 0 ? program.lottery.historyLast.date : program.lottery.latest.date;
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

int EditingKeysHelp(ui::Console& console, int key) {
  if (key != ui::key::kF1) return key;
  ShowEditingKeys(console);
  const int closingKey = ReadKeyWithoutCursor(console);
  console.closePopup();
  return closingKey;
}

ui::Form MakeForm(ui::Console& console, int helpCol, int helpRow) {
  const Palette palette = Colours(console);
  ui::Form form;
  form.helpCol = helpCol;
  form.helpRow = helpRow;
  form.activeAttr = palette.activeField;
  form.fieldAttr = palette.field;
  form.helpAttr = palette.help;
  form.hook = [&console](int key) { return EditingKeysHelp(console, key); };
  form.escAllowed = true;
  form.beepOnRefusedKey = false;
  return form;
}

bool DriveReadyCheck(Program& program, const std::string& secondLine, const std::string& thirdLine) {
  ui::FileSystem& files = program.platform.files;
  ui::DirSearch search;
  const int result = files.findFirst("PICKWELL.EXE", ui::fattr::kAll, search);
  files.clearError();
  if (result != ui::doserr::kDriveNotReady) return true;
  ui::MessageBox(program.console, "There was an error reading the", secondLine, thirdLine);
  files.clearError();
  return false;
}

bool PickSizeGuard(Program& program) {
  const int count = program.lottery.config.count;
  if (count >= 5 && count <= 7) return true;
  ui::Console& console = program.console;
  const std::uint8_t attr = Colours(console).box;
  console.beep();
  OpenFramedBox(console, 15, 19, 65, 22, ui::FrameStyle::Single, attr);
  console.screen.writeCentred(15, 65, 20, "This function is for Pick 5, 6 or 7 games only.", attr);
  console.screen.writeCentred(15, 65, 21, "Press any key to return to menu...", attr);
  ReadKeyWithoutCursor(console);
  console.closePopup();
  return false;
}

void OpenWaitBox(ui::Console& console, int top, const std::string& text, bool blinkOnMono) {
  using ui::Attr;
  const std::uint8_t box = Colours(console).box;
  const std::uint8_t monoText = blinkOnMono ? Attr(ui::kBlack + ui::kBlink, ui::kLightGrey) : box;
  const std::uint8_t textAttr = console.pick(Attr(ui::kWhite + ui::kBlink, ui::kGreen), monoText);
  OpenFramedBox(console, 20, top, 60, top + 2, ui::FrameStyle::Single, box);
  console.screen.writeCentred(20, 60, top + 1, text, textAttr);
  // The computation that follows reads no key, so the box must reach the terminal now.
  console.present();
}

void TakeOverScreen(Program& program) {
  ui::Console& console = program.console;
  CloseRow25(console);
  console.saveSlot(1);
  console.hideCursor();
  ui::DrawStandardBackground(console);
  OpenRow25(console);
}

void WipeRestore(Program& program) {
  ui::Console& console = program.console;
  CloseRow25(console);
  RestoreScreenWithWipe(program);
  DrawStatusLine(program);
}

void RestoreScreenWithWipe(Program& program) {
  ui::Console& console = program.console;
  console.restoreSlot(1, ui::RandomWipe(program.platform.random, program.platform.clock));
  console.freeSlot(1);
  OpenRow25(console);
}

void SetVisibleCountText(Program& program) {
  // Deletions can leave fewer drawings than History Mode hides: then none is visible, never a negative count.
  const int visible = std::max(program.lottery.drawingCount - program.history.depth, 0);
  program.shell.countText = std::to_string(visible);
}

}  // namespace frame
