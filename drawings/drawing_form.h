// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The DrawingForm: the screen on which one drawing is typed or shown, shared by Add, Modify and Delete.
#include <array>
#include <string>

#include "store/records.h"
#include "ui/console.h"
#include "ui/form.h"

namespace drawings {

// The counts of numbers the form has room for.
constexpr int kFewestNumbers = 3;
constexpr int kMostNumbers = store::kMaxNumbers;
inline bool FormServesCount(int count) { return count >= kFewestNumbers && count <= kMostNumbers; }

// The ten texts the form edits, kept between uses while Update runs, and the flag that lets Add keep the
// date of one drawing for the next.
struct DrawingTexts {
  std::string month;
  std::string day;
  std::string year;
  std::array<std::string, store::kMaxNumbers> numbers;
  bool firstEntry = false;
};

// Empties the seven numbers; the date only on the first entry (the flag is cleared).
void ClearDrawingTexts(DrawingTexts& texts);

// A form's box: filled, framed with a shadow, and a rule joined to the frame under the title row.
void DrawFormBox(ui::Screen& screen, const ui::Rect& box, int ruleRow, std::uint8_t attr);

// The box, rule, "Drawing Date:" with its placeholders and one "Number k:" row per number. The caller
// writes the title with WriteDrawingTitle.
void DrawDrawingForm(ui::Console& console, int count);
// The title centred on the box's top row: "Add New Drawing", "Modify Drawing" or "Delete Drawing".
void WriteDrawingTitle(ui::Console& console, const std::string& title);

// The input form over the texts: month, day, year, then one field per number (count + 3 fields, count
// held to 3..7). The form points into the texts, which must outlive it.
ui::Form BuildDrawingFields(ui::Console& console, DrawingTexts& texts, int count);

// The date and the seven numbers of the texts into a record (link and status are left alone). Month and
// day are padded with "0" to two characters, also in the texts; the year is used as typed.
void AssembleDrawingRecord(DrawingTexts& texts, store::DrawingRecord& record);

// A number the lottery cannot draw: outside lowest..highest (an empty text counts as 0, one that is no
// number is always outside), or, in a game of 5 to 7 numbers, one given before in the same drawing.
struct NumberRefusal {
  enum class Kind { None, OutOfRange, Repeated };
  Kind kind = Kind::None;
  int place = 0;     // 1 for the first number
  std::string text;  // as it would be stored ("05")
};
NumberRefusal CheckDrawingNumbers(const DrawingTexts& texts, const store::LotteryConfig& config);
// The field that holds number `place`.
int NumberField(int place);
// The ErrorBox naming the number and why it cannot be drawn; a key closes it.
void ShowNumberRefusal(ui::Console& console, const NumberRefusal& refusal, const store::LotteryConfig& config);

// Shows a stored drawing in the form's places, in the placeholder colours (Delete's confirmation).
void ShowDrawingInForm(ui::Console& console, const store::DrawingRecord& drawing, int count);

}  // namespace drawings
