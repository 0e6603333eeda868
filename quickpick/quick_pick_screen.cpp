#include "quickpick/quick_pick_screen.h"

#include "frame/conventions.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/platform/keys.h"
#include "ui/screen.h"
#include "text/numbers.h"

namespace quickpick {

namespace {

struct Label {
  int row;
  std::string text;
};

std::vector<Label> Labels(int highest) {
  return {
      {layout::kTotalRow, "Total numbers: "},
      {layout::RangeRow(Range::Low), "1 to 12 range: "},
      {layout::RangeRow(Range::Middle), "13 to 31 range: "},
      {layout::RangeRow(Range::High), "32 to " + std::to_string(highest) + " range: "},
      {layout::kRemainingRow, "Remaining picks: "},
      {layout::SourceRow(Source::Cold), "Cold numbers: "},
      {layout::SourceRow(Source::Overdue), "Overdue numbers: "},
      {layout::SourceRow(Source::LastDrawing), "Last weeks draws: "},
      {layout::SourceRow(Source::Hot), "Hot numbers: "},
      {layout::SourceRow(Source::Favourite), "Favorite numbers: "},
      {layout::SourceRow(Source::Random), "Random numbers: "},
  };
}

void WriteNumber(ui::Console& console, const QuickPickColours& colours, int row, int placeInRow, int number) {
  console.screen.write(layout::NumberCol(placeInRow), row, text::TwoDigitText(number), colours.number);
}

}  // namespace

void DrawMomentScreen(ui::Console& console, const QuickPickColours& colours) {
  console.screen.writeCentred(ui::kWorkArea, layout::kMomentRow, "One moment please...", colours.moment);
  // Making the lists reads no key, so the text must reach the terminal now.
  console.present();
}

void DrawQuickPickScreen(ui::Console& console, const QuickPickColours& colours, const std::string& lotteryName,
                         int highest) {
  ui::Screen& screen = console.screen;
  const ui::Rect& box = layout::kForm;
  screen.fill(box, ' ', colours.box);
  screen.frame(box, ui::FrameStyle::Single, colours.box);
  screen.shadow(box);
  screen.fill(box.left + 1, layout::kRuleRow, box.right - 1, layout::kRuleRow, ui::cp437::kHorizontal, colours.box);
  screen.put(box.left, layout::kRuleRow, {ui::cp437::kTeeRight, colours.box});
  screen.put(box.right, layout::kRuleRow, {ui::cp437::kTeeLeft, colours.box});
  screen.writeCentred(box, layout::kTitleRow, "Quick Picks", colours.title);
  // A name from the user's files: printable, and cut so that it and " Lottery" fit inside the frame.
  const auto inside = static_cast<std::size_t>(box.right - box.left - 1);
  screen.writeCentred(box, layout::kLotteryRow, ui::ShownName(lotteryName, inside, " Lottery"), colours.title);
  for (const Label& label : Labels(highest)) {
    screen.write(layout::kLabelCol, label.row, label.text, colours.box);
    WriteCountText(console, colours, label.row, "__");
  }
}

void DrawDialogueLegend(frame::Program& program, const QuickPickColours& colours) {
  ui::Screen& screen = program.console.screen;
  const int row = layout::kLegendRow;
  screen.fill(ui::kRow25, ' ', colours.action);
  screen.write(layout::kEscCol, row, "Esc", colours.title);
  screen.write(layout::kAbortCol, row, "-Abort", colours.action);
  screen.write(layout::kF1Col, row, "F1", colours.title);
  screen.write(layout::kHelpKeyCol, row, "-Help", colours.action);
  screen.write(layout::kLastDrawingCol, row, "Last drawing: " + frame::LastDrawingDate(program), colours.title);
  screen.write(layout::kHistoryCol, row, "History " + program.history.text, colours.title);
}

void WriteCount(ui::Console& console, const QuickPickColours& colours, int row, int count) {
  WriteCountText(console, colours, row, text::TwoDigitText(count));
}

void WriteCountText(ui::Console& console, const QuickPickColours& colours, int row, const std::string& text) {
  console.screen.write(layout::kFieldCol, row, text, colours.count);
}

void WritePlacement(ui::Console& console, const QuickPickColours& colours, const Placement& placement) {
  // The low range holds at most 12 numbers and shows them all.
  if (placement.range == Range::Low || placement.inRange <= layout::kShownPerRow) {
    WriteNumber(console, colours, layout::RangeRow(placement.range), placement.inRange, placement.number);
  }
  if (placement.inSource <= layout::kShownPerRow) {
    WriteNumber(console, colours, layout::SourceRow(placement.source), placement.inSource, placement.number);
  }
}

bool AskTwoDigits(ui::Console& console, const QuickPickColours& colours, int col, int row, int helpCol, int helpRow,
                  const std::string& help, std::string& text) {
  ui::Form form = frame::MakeForm(console, helpCol, helpRow);
  form.activeAttr = colours.editing;
  form.fieldAttr = colours.count;
  form.helpAttr = colours.help;
  ui::FormField field;
  field.col = col;
  field.row = row;
  field.picture = "##";
  field.text = &text;
  field.help = help;
  form.fields = {field};
  return ui::RunForm(console, form) != ui::key::kEsc;
}

}  // namespace quickpick
