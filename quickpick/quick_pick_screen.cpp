// SPDX-License-Identifier: GPL-3.0-or-later
#include "quickpick/quick_pick_screen.h"

#include "frame/conventions.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "text/numbers.h"

namespace quickpick {

namespace {

// Draws the Quick Picks screen and runs its two-digit input. DrawQuickPickScreen lays down the
// box, the labels and a "__" in every count field; WriteCount and WritePlacement then write over
// single cells of it, so they have to come later, since filling the box again would erase them.
// Positions come from the layout constants and colours are looked up by role on each call, so no
// state is kept here between calls.
struct Label {
  int row;
  std::string text;
};

// Every row listed here also gets a "__" count field from DrawQuickPickScreen, so a new label
// brings its field with it. Only the high range has a variable text: a highest number of 49 gives
// "32 to 49 range: ".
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

void WriteNumber(ui::Console& console, int row, int placeInRow, int number) {
  console.screen.write(layout::NumberCol(placeInRow), row, text::TwoDigitText(number),
                       ui::Colour(console, ui::Role::PickedNumber));
}

}  // namespace

void DrawMomentScreen(ui::Console& console) {
  console.screen.writeCentred(ui::kWorkArea, layout::kMomentRow, "One moment please...",
                              ui::Colour(console, ui::Role::MomentText));
  // Making the lists reads no key, so the text must reach the terminal now.
  console.present();
}

void DrawQuickPickScreen(ui::Console& console, const std::string& lotteryName,
                         int highest) {
  ui::Screen& screen = console.screen;
  const ui::Rect& box = layout::kForm;
  const std::uint8_t boxAttr = ui::Colour(console, ui::Role::FormBox);
  const std::uint8_t title = ui::Colour(console, ui::Role::KeyName);
  screen.fill(box, ' ', boxAttr);
  screen.frame(box, ui::FrameStyle::Single, boxAttr);
  screen.shadow(box);
  // The rule spans the columns between the two sides, then tees replace the side cells of its row
  // so that it joins the frame. This has to follow frame(), which would draw plain sides over the
  // tees.
  screen.fill(box.left + 1, layout::kRuleRow, box.right - 1, layout::kRuleRow, ui::cp437::kHorizontal, boxAttr);
  screen.put(box.left, layout::kRuleRow, {ui::cp437::kTeeRight, boxAttr});
  screen.put(box.right, layout::kRuleRow, {ui::cp437::kTeeLeft, boxAttr});
  screen.writeCentred(box, layout::kTitleRow, "Quick Picks", title);
  // A name from the user's files: printable, and cut so that it and " Lottery" fit inside the frame.
  const auto inside = static_cast<std::size_t>(box.right - box.left - 1);
  // The right edge is itself a frame column, so a box from column 10 to 50 leaves 50 - 10 - 1 = 39
  // columns for the name and its suffix together.
  screen.writeCentred(box, layout::kLotteryRow, ui::ShownName(lotteryName, inside, " Lottery"), title);
  for (const Label& label : Labels(highest)) {
    screen.write(layout::kLabelCol, label.row, label.text, boxAttr);
    WriteCountText(console, label.row, "__");
  }
}

void DrawDialogueLegend(frame::Program& program) {
  ui::Screen& screen = program.console.screen;
  const int row = layout::kLegendRow;
  const std::uint8_t key = ui::Colour(program.console, ui::Role::KeyName);
  const std::uint8_t action = ui::Colour(program.console, ui::Role::KeyAction);
  // The texts below leave gaps between them, so the row is blanked first; otherwise its old
  // contents would show through.
  screen.fill(ui::kRow25, ' ', action);
  screen.write(layout::kEscCol, row, "Esc", key);
  screen.write(layout::kAbortCol, row, "-Abort", action);
  screen.write(layout::kF1Col, row, "F1", key);
  screen.write(layout::kHelpKeyCol, row, "-Help", action);
  screen.write(layout::kLastDrawingCol, row, "Last drawing: " + frame::LastDrawingDate(program), key);
  screen.write(layout::kHistoryCol, row, "History " + program.history.text, key);
}

void WriteCount(ui::Console& console, int row, int count) {
  WriteCountText(console, row, text::TwoDigitText(count));
}

void WriteCountText(ui::Console& console, int row, const std::string& text) {
  console.screen.write(layout::kFieldCol, row, text, ui::Colour(console, ui::Role::Placeholder));
}

// The two rows are tested separately, so a number may appear on both, on one or on neither. A
// number without room is just not drawn; the placement itself is not changed.
void WritePlacement(ui::Console& console, const Placement& placement) {
  // The low range holds at most 12 numbers and shows them all.
  if (placement.range == Range::Low || placement.inRange <= layout::kShownPerRow) {
    WriteNumber(console, layout::RangeRow(placement.range), placement.inRange, placement.number);
  }
  if (placement.inSource <= layout::kShownPerRow) {
    WriteNumber(console, layout::SourceRow(placement.source), placement.inSource, placement.number);
  }
}

// The result tells only how the form ended: any closing key but Esc counts as an answer, whatever
// was typed. Judging the text is left to the caller.
bool AskTwoDigits(ui::Console& console, int col, int row, int helpCol, int helpRow,
                  const std::string& help, std::string& text) {
  ui::Form form = frame::MakeForm(console, helpCol, helpRow);
  form.activeAttr = ui::Colour(console, ui::Role::ActiveField);
  form.fieldAttr = ui::Colour(console, ui::Role::Placeholder);
  form.helpAttr = ui::Colour(console, ui::Role::HelpLine);
  ui::FormField field;
  field.col = col;
  field.row = row;
  field.picture = "##";
  // The form works on the caller's own string through this pointer, which stays valid because
  // RunForm ends before this function returns.
  field.text = &text;
  field.help = help;
  // The field is copied into the form here, so everything must be set in it before this line.
  form.fields = {field};
  return ui::RunForm(console, form) != platform::key::kEsc;
}

}  // namespace quickpick
