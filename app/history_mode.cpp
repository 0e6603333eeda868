// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_mode.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "frame/conventions.h"
#include "frame/current_lottery.h"
#include "store/drawing_table.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "text/numbers.h"

namespace app {

namespace {

constexpr ui::Rect kPromptBox{16, 21, 63, 23};
constexpr int kPromptRow = 22;
constexpr int kPromptCol = 19;
constexpr int kDepthCol = 59;
constexpr int kCalculatingBoxTop = 21;
// Row 25 is rewritten in place, so each part is padded to the widest text it can have held before:
// "32767 Drawings on file" (up to column 28), "Last drawing: MM/DD/YY", "History On (-999) " (to 80).
constexpr std::size_t kCountWidth = 26;
constexpr std::size_t kLastDrawingWidth = 22;
constexpr std::size_t kHistoryWidth = 18;

// The depth prompt; false when it was left with Esc. `typed` holds the field text.
bool AskDepth(ui::Console& console, std::string& typed) {
  const std::uint8_t attr = ui::Colour(console, ui::Role::MessageBox);
  const ui::Popup box = ui::OpenFramedPopup(console, kPromptBox, ui::FrameStyle::Single, attr);
  console.screen.write(kPromptCol, kPromptRow, "Enter the number of drawings to go back ", attr);

  ui::Form form = frame::MakeForm(console, kPromptCol, kPromptRow);
  ui::FormField field;
  field.col = kDepthCol;
  field.row = kPromptRow;
  field.picture = "###";
  field.text = &typed;
  // Up, Down and back stay on the field; without a forward link Tab and Enter accept, as End does.
  field.up = field.down = field.back = 1;
  form.fields.push_back(field);

  console.showCursor();
  const int endKey = ui::RunForm(console, form);
  console.hideCursor();
  return ui::FormAccepted(endKey);
}

void SortWithWaitBox(ui::Console& console, store::DrawingTable& table) {
  const ui::Popup box = frame::OpenWaitBox(console, kCalculatingBoxTop, "Please Wait - Calculating Values", true);
  store::SortDrawingTable(table, store::SortOrder::Ascending);
}

void WriteStatusPart(frame::Program& program, int col, const std::string& text, std::size_t width) {
  program.console.screen.write(col, frame::kStatusRow, ui::PadRight(text, width),
                               ui::Colour(program.console, ui::Role::KeyName));
}

// HistoryLastDrawing is the latest drawing left visible; the date goes on row 25.
void TakeHistoryLastDrawing(frame::Program& program, const store::DrawingTable& ascending) {
  store::LotteryState& lottery = program.lottery;
  const int depth = program.history.depth;
  const int visible = lottery.drawingCount - depth;
  std::string shown;
  if (depth > 0 && visible > 0 && visible <= static_cast<int>(ascending.drawings.size())) {
    lottery.historyLast = ascending.drawings[static_cast<std::size_t>(visible - 1)];
    shown = "Last drawing: " + lottery.historyLast.date;
  } else if (depth > 0) {
    lottery.historyLast = store::EmptyDrawing();
    shown = "Last drawing:";
  } else {
    lottery.historyLast = lottery.latest;
    shown = "Last drawing: " + lottery.historyLast.date;
  }
  WriteStatusPart(program, frame::kLastDrawingCol, shown, kLastDrawingWidth);
}

void ApplyDepth(frame::Program& program, const store::DrawingTable& ascending, const std::string& typed) {
  store::LotteryState& lottery = program.lottery;
  frame::HistoryState& history = program.history;
  history.depth = std::max(text::TextToInt(typed), 0);
  TakeHistoryLastDrawing(program, ascending);
  lottery.currentNumbers = lottery.historyLast.numbers;

  history.depth = std::min(history.depth, lottery.drawingCount);
  WriteStatusPart(program, frame::kCountCol, frame::CountText(program) + " Drawings on file ", kCountWidth);

  history.text = history.depth == 0 ? frame::kHistoryOffText : "On (-" + typed + ") ";
  WriteStatusPart(program, frame::kHistoryCol, "History " + history.text, kHistoryWidth);
}

}  // namespace

void HistoryMode(frame::Program& program) {
  ui::Console& console = program.console;
  if (!frame::DriveReadyCheck(program, "drive.")) return;
  store::DrawingTable table;
  if (!frame::LoadCurrentDrawings(program, table)) return;

  std::string typed = program.history.depth == 0 ? std::string() : std::to_string(program.history.depth);
  if (AskDepth(console, typed)) {
    SortWithWaitBox(console, table);
    ApplyDepth(program, table, typed);
  }
  store::ReleaseDrawingTable(table);
}

}  // namespace app
