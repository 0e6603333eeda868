// SPDX-License-Identifier: GPL-3.0-or-later
// The DrawingForm on its own: its texts, its layout, its fields and the record it assembles.
#include "drawings/drawing_form.h"

#include <gtest/gtest.h>

#include "drawings_rig.h"
#include "support/picture.h"
#include "ui/dialogs.h"
#include "text/numbers.h"

namespace drawings_test {
namespace {

using drawings::AssembleDrawingRecord;
using drawings::BuildDrawingFields;
using drawings::ClearDrawingTexts;
using drawings::DrawingTexts;
using testing_support::AttrLegend;
using testing_support::AttrPicture;
using testing_support::Drawn;
using testing_support::Picture;

// One case holds the texts as typed and the date and numbers expected from them. The list of
// numbers may be shorter than seven; the texts it does not reach stay empty and are expected as
// "00".
struct AssembleCase {
  std::string month, day, year;
  std::vector<std::string> numbers;
  std::string date;
  store::DrawingNumbers stored;
};

TEST(AssembleDrawingRecord, PadsMonthDayAndNumbersButNotTheYear) {
  // Month, day and numbers are filled on the left with zeros to two characters, whatever they
  // hold: "5" gives "05", "E" gives "0E", an empty text gives "00", and "-5" is already full. The
  // year goes in as typed, so "9" gives 05/07/9.
  const std::vector<AssembleCase> cases = {
      {"5", "7", "89", {"1", "22", "3", "", "5", "6"}, "05/07/89", {"01", "22", "03", "00", "05", "06", "00"}},
      {"5", "7", "9", {"10"}, "05/07/9", {"10", "00", "00", "00", "00", "00", "00"}},
      {"", "", "", {}, "00/00/", {"00", "00", "00", "00", "00", "00", "00"}},
      {"12", "31", "99", {"-5", "E", ".", "7"}, "12/31/99", {"-5", "0E", "0.", "07", "00", "00", "00"}},
  };
  for (const AssembleCase& c : cases) {
    DrawingTexts texts;
    texts.month = c.month;
    texts.day = c.day;
    texts.year = c.year;
    // There are seven texts to fill, so a new case must give no more than seven numbers.
    for (std::size_t k = 0; k < c.numbers.size(); ++k) texts.numbers[k] = c.numbers[k];
    store::DrawingRecord record = store::EmptyDrawing();
    // Link and status are set before the call so that the last checks can tell whether it left
    // them alone.
    record.setLink(17);
    record.status = store::kStatusInUse;
    AssembleDrawingRecord(texts, record);
    EXPECT_EQ(record.date, c.date) << c.month << "/" << c.day << "/" << c.year;
    EXPECT_EQ(record.numbers, c.stored) << c.date;
    // The padded month and day are kept for the next form; link and status are the store's business.
    EXPECT_EQ(texts.month, text::ZeroPadTwo(c.month));
    EXPECT_EQ(texts.day, text::ZeroPadTwo(c.day));
    EXPECT_EQ(texts.year, c.year);
    EXPECT_EQ(record.link(), 17);
    EXPECT_EQ(record.status, store::kStatusInUse);
  }
}

// The same DrawingTexts goes through two calls. The first finds firstEntry true, empties the date
// and turns the flag off; the second finds it off, so the date stays for the next entry and the
// numbers are emptied.
TEST(ClearDrawingTexts, EmptiesTheDateOnlyOnTheFirstEntry) {
  DrawingTexts texts;
  texts.month = "05";
  texts.day = "07";
  texts.year = "89";
  texts.numbers = {"1", "2", "3", "4", "5", "6", "7"};
  texts.firstEntry = true;
  ClearDrawingTexts(texts);
  EXPECT_EQ(texts.month + texts.day + texts.year, "");
  EXPECT_FALSE(texts.firstEntry);

  // The first call emptied the date, so it is filled again. firstEntry is left as that call set
  // it, because the second half depends on it.
  texts.month = "05";
  texts.day = "07";
  texts.year = "89";
  texts.numbers = {"1", "2", "3", "4", "5", "6", "7"};
  ClearDrawingTexts(texts);
  EXPECT_EQ(texts.month + "/" + texts.day + "/" + texts.year, "05/07/89");
  for (const std::string& number : texts.numbers) EXPECT_EQ(number, "");
}

struct Links {
  int up, down, back, forward;
  bool operator==(const Links&) const = default;
};

Links LinksOf(const ui::FormField& field) { return {field.up, field.down, field.back, field.forward}; }

TEST(BuildDrawingFields, LinksAndPlacesFollowTheCountOfNumbers) {
  // Expected links (Up, Down, back, forward) of every field, by count of numbers.
  const std::vector<std::pair<int, std::vector<Links>>> cases = {
      {3, {{6, 4, 6, 2}, {6, 4, 1, 3}, {6, 4, 2, 4}, {1, 5, 3, 5}, {4, 6, 4, 6}, {5, 1, 5, 1}}},
      {4, {{7, 4, 7, 2}, {7, 4, 1, 3}, {7, 4, 2, 4}, {1, 5, 3, 5}, {4, 6, 4, 6}, {5, 7, 5, 7}, {6, 1, 6, 1}}},
      {5, {{8, 4, 8, 2}, {8, 4, 1, 3}, {8, 4, 2, 4}, {1, 5, 3, 5}, {4, 6, 4, 6}, {5, 7, 5, 7}, {6, 8, 6, 8},
           {7, 1, 7, 1}}},
      {6, {{9, 4, 9, 2}, {9, 4, 1, 3}, {9, 4, 2, 4}, {1, 5, 3, 5}, {4, 6, 4, 6}, {5, 7, 5, 7}, {6, 8, 6, 8},
           {7, 9, 7, 9}, {8, 1, 8, 1}}},
      {7, {{10, 4, 10, 2}, {10, 4, 1, 3}, {10, 4, 2, 4}, {1, 5, 3, 5}, {4, 6, 4, 6}, {5, 7, 5, 7}, {6, 8, 6, 8},
           {7, 9, 7, 9}, {8, 10, 8, 10}, {9, 1, 9, 1}}},
  };
  // The date takes fields 1 to 3 and the numbers follow from 4, so the last field is count + 3.
  // With 3 numbers that is 6: Up and back from the month wrap to 6, Down from each part of the
  // date goes to 4, and Down and forward from 6 wrap to 1. From field 4, Up goes to the month but
  // back goes to the year.
  for (const auto& [count, links] : cases) {
    Rig rig;
    DrawingTexts texts;
    ui::Form form = BuildDrawingFields(rig.console, texts, count);
    // The sizes must agree before the loop, which indexes the form's fields by the number of links
    // expected.
    ASSERT_EQ(form.fields.size(), links.size()) << "count " << count;
    for (std::size_t i = 0; i < links.size(); ++i) {
      EXPECT_EQ(LinksOf(form.fields[i]), links[i]) << "count " << count << ", field " << i + 1;
      EXPECT_EQ(form.fields[i].picture, "##");
    }
  }
}

TEST(BuildDrawingFields, FieldsBindTheTextsAtTheirPlacesWithTheirHelpLines) {
  Rig rig;
  DrawingTexts texts;
  ui::Form form = BuildDrawingFields(rig.console, texts, 7);
  EXPECT_EQ(form.helpCol, 26);
  EXPECT_EQ(form.helpRow, 15);
  EXPECT_TRUE(form.escAllowed);
  EXPECT_FALSE(form.beepOnRefusedKey);
  const std::vector<std::string> ordinals = {"first", "second", "third", "fourth", "fifth", "sixth", "seventh"};
  // The fields hold pointers to the texts, not copies, so the texts must outlive the form.
  EXPECT_EQ(form.fields[0].text, &texts.month);
  EXPECT_EQ(form.fields[1].text, &texts.day);
  EXPECT_EQ(form.fields[2].text, &texts.year);
  EXPECT_EQ(form.fields[0].help, "Enter the month of the drawing");
  EXPECT_EQ(form.fields[1].help, "Enter the day of the drawing");
  EXPECT_EQ(form.fields[2].help, "Enter the year of the drawing");
  // Despite its name, col is the index of a field here; the three parts of the date share row 7.
  for (int col : {0, 1, 2}) EXPECT_EQ(form.fields[static_cast<std::size_t>(col)].row, 7);
  EXPECT_EQ(form.fields[0].col, 40);
  EXPECT_EQ(form.fields[1].col, 43);
  EXPECT_EQ(form.fields[2].col, 46);
  // The date takes the first three fields, so the number at k has its field at k + 3. Its row is 8
  // + k, which puts the seventh number on row 14.
  for (std::size_t k = 0; k < 7; ++k) {
    const ui::FormField& field = form.fields[k + 3];
    EXPECT_EQ(field.text, &texts.numbers[k]);
    EXPECT_EQ(field.col, 36);
    EXPECT_EQ(field.row, 8 + static_cast<int>(k));
    EXPECT_EQ(field.help, "Enter the " + ordinals[k] + " number picked");
  }
}

TEST(DrawDrawingForm, DrawsTheBoxWithOneRowPerNumber) {
  Rig rig;
  ui::DrawStandardBackground(rig.console);
  // The cursor is turned on first, so that finding it hidden below shows the drawing code hid it.
  rig.console.showCursor();
  // With 5 numbers, rows 8 to 12 are used; rows 13 and 14, where a sixth and seventh would stand,
  // stay blank inside the box.
  drawings::DrawDrawingForm(rig.console, 5);
  drawings::WriteDrawingTitle(rig.console, "Add New Drawing");
  const ui::Screen& screen = rig.console.screen;
  EXPECT_FALSE(screen.cursor.visible);
  // The box over columns 23 to 57, rows 3 to 15, with its shadow left of it and under it.
  const ui::Rect around{21, 2, 59, 17};
  EXPECT_EQ(Picture(screen, around), Drawn(R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░┌─────────────────────────────────┐░░
░ │         Add New Drawing         │░░
░ ├─────────────────────────────────┤░░
░ │                                 │░░
░ │  Drawing Date: __/__/__         │░░
░ │  Number 1: __                   │░░
░ │  Number 2: __                   │░░
░ │  Number 3: __                   │░░
░ │  Number 4: __                   │░░
░ │  Number 5: __                   │░░
░ │                                 │░░
░ │                                 │░░
░ └─────────────────────────────────┘░░
░                                  ░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)"));
  // Each letter stands for one pair of colours: b is the box, p the placeholders, a space the
  // shadow and a dot the background. The slashes of the date carry b, so p marks just the places
  // to type in.
  const AttrLegend legend = {{'b', kBoxText}, {'p', Attr(platform::kLightGrey, platform::kBlue)},
                             {' ', Attr(platform::kLightGrey, platform::kBlack)}, {'.', Attr(platform::kBlack, platform::kBlue)}};
  EXPECT_EQ(AttrPicture(screen, around, legend), Drawn(R"(
.......................................
..bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbppbppbppbbbbbbbbbb..
. bbbbbbbbbbbbbppbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbppbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbppbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbppbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbppbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
.                                  ....
.......................................
)"));
}

TEST(DrawDrawingForm, PlaceholdersAreBlackOnLightGreyOnMonochrome) {
  // The argument false gives a monochrome rig, where the placeholders take the box's own colours.
  // Row 7 holds the date and row 10 the last of the three numbers, 8 + 2.
  Rig rig(false);
  drawings::DrawDrawingForm(rig.console, 3);
  EXPECT_TRUE(Shows(rig.console.screen, 40, 7, "__", kBoxText));
  EXPECT_TRUE(Shows(rig.console.screen, 36, 10, "__", kBoxText));
}

}  // namespace
}  // namespace drawings_test
