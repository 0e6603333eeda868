// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawings/drawing_form.h"

#include <algorithm>

#include "frame/conventions.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "text/numbers.h"
#include "ui/screen.h"

namespace drawings {

namespace {

// The box and its places.
constexpr ui::Rect kBox{23, 3, 57, 15};
constexpr int kTitleRow = 4;
constexpr int kRuleRow = 5;
constexpr int kLabelCol = 26;
// Number k stands on row kDateRow + k, so the seventh is on row 14, the last row inside the frame,
// whose bottom edge is row 15.
constexpr int kDateRow = 7;
constexpr int kMonthCol = 40;
constexpr int kDayCol = 43;
constexpr int kYearCol = 46;
constexpr int kNumberCol = 36;
constexpr int kHelpCol = 26;
constexpr int kHelpRow = 15;

// Field numbers of the date; number k is field k + 3.
constexpr int kMonthField = 1;
constexpr int kDayField = 2;
constexpr int kYearField = 3;
constexpr int kFirstNumberField = 4;

// Sized by kMaxNumbers, so a larger maximum would still compile, with null entries at the end;
// BuildDrawingFields needs a word for each number it serves.
constexpr std::array<const char*, store::kMaxNumbers> kOrdinals = {"first", "second", "third", "fourth",
                                                                   "fifth", "sixth",  "seventh"};

std::uint8_t BoxAttr(const ui::Console& console) { return ui::Colour(console, ui::Role::FormBox); }

// Keeps the indexes into the seven texts in range: a count of 2 becomes 3 and one of 9 becomes 7.
int ServedCount(int count) { return std::clamp(count, kFewestNumbers, kMostNumbers); }

ui::FormField TwoDigitField(int col, int row, std::string& text, const std::string& help) {
  ui::FormField field;
  field.col = col;
  field.row = row;
  field.picture = "##";
  field.text = &text;
  field.help = help;
  return field;
}

// The links are field numbers counted from 1, not indexes into form.fields: field 4 is
// form.fields[3].
void Link(ui::FormField& field, int up, int down, int back, int forward) {
  field.up = up;
  field.down = down;
  field.back = back;
  field.forward = forward;
}

// The date part of a stored "MM/DD/YY" text from a position, two characters at most.
std::string_view DatePart(std::string_view date, std::size_t from) {
  // substr throws when the position lies past the end, so a date that is too short gives an empty
  // part instead.
  return from < date.size() ? date.substr(from, 2) : std::string_view();
}

}  // namespace

void ClearDrawingTexts(DrawingTexts& texts) {
  // AddDrawings sets the flag once before its loop, so its first pass starts with an empty date
  // and later ones keep the date last typed.
  if (texts.firstEntry) {
    texts.month.clear();
    texts.day.clear();
    texts.year.clear();
  }
  texts.firstEntry = false;
  for (std::string& number : texts.numbers) number.clear();
}

void DrawFormBox(ui::Screen& screen, const ui::Rect& box, int ruleRow, std::uint8_t attr) {
  // The order matters: the fill covers the whole box and would wipe out the frame, and the tees
  // below replace two cells of the frame's sides.
  screen.fill(box, ' ', attr);
  screen.frame(box, ui::FrameStyle::Single, attr);
  screen.shadow(box);
  screen.fill(box.left + 1, ruleRow, box.right - 1, ruleRow, ui::cp437::kHorizontal, attr);
  screen.put(box.left, ruleRow, platform::Cell{ui::cp437::kTeeRight, attr});
  screen.put(box.right, ruleRow, platform::Cell{ui::cp437::kTeeLeft, attr});
}

void DrawDrawingForm(ui::Console& console, int count) {
  ui::Screen& screen = console.screen;
  const std::uint8_t box = BoxAttr(console);
  const std::uint8_t placeholder = ui::Colour(console, ui::Role::Placeholder);
  DrawFormBox(screen, kBox, kRuleRow, box);
  console.hideCursor();
  screen.write(kLabelCol, kDateRow, "Drawing Date: ", box);
  screen.write(kMonthCol, kDateRow, "__", placeholder);
  screen.write(kDayCol, kDateRow, "__", placeholder);
  screen.write(kYearCol, kDateRow, "__", placeholder);
  screen.write(kDayCol - 1, kDateRow, "/", box);
  screen.write(kYearCol - 1, kDateRow, "/", box);
  const int shown = std::clamp(count, 1, kMostNumbers);
  for (int k = 1; k <= shown; ++k) {
    screen.write(kLabelCol, kDateRow + k, "Number " + std::to_string(k) + ":", box);
    screen.write(kNumberCol, kDateRow + k, "__", placeholder);
  }
}

void WriteDrawingTitle(ui::Console& console, const std::string& title) {
  console.screen.writeCentred(kBox, kTitleRow, title, BoxAttr(console));
}

ui::Form BuildDrawingFields(ui::Console& console, DrawingTexts& texts, int count) {
  const int numbers = ServedCount(count);
  const int last = numbers + kYearField;
  ui::Form form = frame::MakeForm(console, kHelpCol, kHelpRow);

  ui::FormField month = TwoDigitField(kMonthCol, kDateRow, texts.month, "Enter the month of the drawing");
  ui::FormField day = TwoDigitField(kDayCol, kDateRow, texts.day, "Enter the day of the drawing");
  ui::FormField year = TwoDigitField(kYearCol, kDateRow, texts.year, "Enter the year of the drawing");
  // Up from the date goes to the last number, Down to the first.
  Link(month, last, kFirstNumberField, last, kDayField);
  Link(day, last, kFirstNumberField, kMonthField, kYearField);
  Link(year, last, kFirstNumberField, kDayField, kFirstNumberField);
  // The order must match kMonthField, kDayField and kYearField, because the links find fields by
  // position.
  form.fields = {month, day, year};

  for (int k = 1; k <= numbers; ++k) {
    const int number = k + kYearField;
    const auto index = static_cast<std::size_t>(k - 1);
    ui::FormField field = TwoDigitField(kNumberCol, kDateRow + k, texts.numbers[index],
                                        std::string("Enter the ") + kOrdinals[index] + " number picked");
    // The first number goes up to the month but back to the year; the last wraps to the month.
    const int up = k == 1 ? kMonthField : number - 1;
    // With 5 numbers the fields run from 1 to 8. Number 1 is field 4, with up 1, back 3 and next
    // 5; number 5 is field 8, with up and back 7 and next 1.
    const int next = number == last ? kMonthField : number + 1;
    Link(field, up, next, number - 1, next);
    form.fields.push_back(field);
  }
  return form;
}

void AssembleDrawingRecord(DrawingTexts& texts, store::DrawingRecord& record) {
  texts.month = text::ZeroPadTwo(texts.month);
  texts.day = text::ZeroPadTwo(texts.day);
  // Month "7", day "4" and year "98" give "07/04/98". The padding keeps the slashes at positions 2
  // and 5, which ShowDrawingInForm relies on when it takes the date apart.
  record.date = ui::Cut(texts.month + "/" + texts.day + "/" + texts.year, 8);
  // Every slot of the record is filled, whatever the lottery's count. Texts past the count have no
  // field: they are empty after ClearDrawingTexts, or come from the stored drawing in Modify.
  for (std::size_t k = 0; k < record.numbers.size(); ++k) record.numbers[k] = text::ZeroPadTwo(texts.numbers[k]);
}

namespace {

// The value of a number text; -1 when it is no number (the picture lets "-", "." and "E" through).
int NumberValue(const std::string& text) {
  // An empty text skips the loop and stays 0, so it is refused when the lowest number is 1 or
  // more.
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// Stops at the first number refused, in the order of the form, so RunDrawingForm can send the user
// to one field and check everything again afterwards.
NumberRefusal CheckDrawingNumbers(const DrawingTexts& texts, const store::LotteryConfig& config) {
  const int numbers = ServedCount(config.count);
  std::array<int, store::kMaxNumbers> values{};
  for (int k = 0; k < numbers; ++k) {
    const auto index = static_cast<std::size_t>(k);
    const int value = NumberValue(texts.numbers[index]);
    const std::string stored = text::ZeroPadTwo(texts.numbers[index]);
    if (value < config.lowest || value > config.highest) return {NumberRefusal::Kind::OutOfRange, k + 1, stored};
    // Values are compared, not texts, so "5" and "05" are the same number. Looking back at earlier
    // places names the later of a pair: 5, 12, 5 refuses place 3. Where numbers may repeat, the
    // loop body does not run.
    for (int j = 0; j < k && !store::NumbersMayRepeat(config.count); ++j) {
      if (values[static_cast<std::size_t>(j)] == value) return {NumberRefusal::Kind::Repeated, k + 1, stored};
    }
    values[index] = value;
  }
  return {};
}

// Place 1 gives field 4, the field at which RunDrawingForm starts the form again after a refusal.
int NumberField(int place) { return place + kYearField; }

void ShowNumberRefusal(ui::Console& console, const NumberRefusal& refusal, const store::LotteryConfig& config) {
  const std::string number = ui::ShownName(refusal.text, 2, "");
  if (refusal.kind == NumberRefusal::Kind::Repeated) {
    ui::ErrorBox(console, "The number " + number + " is given twice: a", "drawing holds each number once.",
                 "Press any key to correct it...");
  } else {
    ui::ErrorBox(console, "The number " + number + " cannot be drawn: this",
                 "lottery's numbers are " + std::to_string(config.lowest) + " to " + std::to_string(config.highest) + ".",
                 "Press any key to correct it...");
  }
}

void ShowDrawingInForm(ui::Console& console, const store::DrawingRecord& drawing, int count) {
  ui::Screen& screen = console.screen;
  const std::uint8_t placeholder = ui::Colour(console, ui::Role::Placeholder);
  // Writes over the placeholders of a form already drawn by DrawDrawingForm; the labels are not
  // written here. The offsets 0, 3 and 6 step over the slashes.
  screen.write(kMonthCol, kDateRow, ui::Fit(DatePart(drawing.date, 0), 2), placeholder);
  screen.write(kDayCol, kDateRow, ui::Fit(DatePart(drawing.date, 3), 2), placeholder);
  screen.write(kYearCol, kDateRow, ui::Fit(DatePart(drawing.date, 6), 2), placeholder);
  screen.write(kDayCol - 1, kDateRow, "/", BoxAttr(console));
  screen.write(kYearCol - 1, kDateRow, "/", BoxAttr(console));
  const int shown = std::clamp(count, 1, kMostNumbers);
  for (int k = 1; k <= shown; ++k) {
    screen.write(kNumberCol, kDateRow + k, ui::Fit(drawing.numbers[static_cast<std::size_t>(k - 1)], 2), placeholder);
  }
}

}  // namespace drawings
