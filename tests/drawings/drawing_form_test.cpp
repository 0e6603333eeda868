// The DrawingForm on its own: its texts, its layout, its fields and the record it assembles.
#include "drawings/drawing_form.h"

#include <gtest/gtest.h>

#include "drawings_rig.h"
#include "ui/dialogs.h"

namespace drawings_test {
namespace {

using drawings::AssembleDrawingRecord;
using drawings::BuildDrawingFields;
using drawings::ClearDrawingTexts;
using drawings::DrawingTexts;

struct AssembleCase {
  std::string month, day, year;
  std::vector<std::string> numbers;
  std::string date;
  store::DrawingNumbers stored;
};

TEST(AssembleDrawingRecord, PadsMonthDayAndNumbersButNotTheYear) {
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
    for (std::size_t k = 0; k < c.numbers.size(); ++k) texts.numbers[k] = c.numbers[k];
    store::DrawingRecord record = store::EmptyDrawing();
    record.setLink(17);
    record.status = store::kStatusInUse;
    AssembleDrawingRecord(texts, record);
    EXPECT_EQ(record.date, c.date) << c.month << "/" << c.day << "/" << c.year;
    EXPECT_EQ(record.numbers, c.stored) << c.date;
    // The padded month and day are kept for the next form; link and status are the store's business.
    EXPECT_EQ(texts.month, ui::ZeroPadTwo(c.month));
    EXPECT_EQ(texts.day, ui::ZeroPadTwo(c.day));
    EXPECT_EQ(texts.year, c.year);
    EXPECT_EQ(record.link(), 17);
    EXPECT_EQ(record.status, store::kStatusInUse);
  }
}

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
  for (const auto& [count, links] : cases) {
    Rig rig;
    DrawingTexts texts;
    ui::Form form = BuildDrawingFields(rig.console, texts, count);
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
  EXPECT_EQ(form.fields[0].text, &texts.month);
  EXPECT_EQ(form.fields[1].text, &texts.day);
  EXPECT_EQ(form.fields[2].text, &texts.year);
  EXPECT_EQ(form.fields[0].help, "Enter the month of the drawing");
  EXPECT_EQ(form.fields[1].help, "Enter the day of the drawing");
  EXPECT_EQ(form.fields[2].help, "Enter the year of the drawing");
  for (int col : {0, 1, 2}) EXPECT_EQ(form.fields[static_cast<std::size_t>(col)].row, 7);
  EXPECT_EQ(form.fields[0].col, 40);
  EXPECT_EQ(form.fields[1].col, 43);
  EXPECT_EQ(form.fields[2].col, 46);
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
  const std::uint8_t placeholder = Attr(ui::kLightGrey, ui::kBlue);
  ui::DrawStandardBackground(rig.console);
  rig.console.showCursor();
  drawings::DrawDrawingForm(rig.console, 5);
  drawings::WriteDrawingTitle(rig.console, "Add New Drawing");
  const ui::Screen& screen = rig.console.screen;
  EXPECT_FALSE(screen.cursor.visible);
  EXPECT_EQ(screen.at(23, 3), (ui::Cell{218, kBoxText}));
  EXPECT_EQ(screen.at(57, 15), (ui::Cell{217, kBoxText}));
  EXPECT_EQ(screen.at(40, 14), (ui::Cell{' ', kBoxText}));
  EXPECT_EQ(screen.at(23, 5), (ui::Cell{195, kBoxText}));
  EXPECT_EQ(screen.at(57, 5), (ui::Cell{180, kBoxText}));
  EXPECT_EQ(screen.at(40, 5), (ui::Cell{196, kBoxText}));
  // Shadow: column 22 from row 4 to 16, row 16 from column 23 to 55.
  for (int row : {4, 16}) EXPECT_EQ(screen.at(22, row), (ui::Cell{' ', Attr(ui::kLightGrey, ui::kBlack)}));
  EXPECT_EQ(screen.at(55, 16), (ui::Cell{' ', Attr(ui::kLightGrey, ui::kBlack)}));
  EXPECT_NE(screen.at(56, 16), (ui::Cell{' ', Attr(ui::kLightGrey, ui::kBlack)}));
  EXPECT_EQ(screen.at(22, 3).ch, ui::cp437::kLightShade);
  EXPECT_TRUE(Shows(screen, 33, 4, "Add New Drawing", kBoxText));
  EXPECT_TRUE(Shows(screen, 26, 7, "Drawing Date: ", kBoxText));
  EXPECT_TRUE(Shows(screen, 40, 7, "__", placeholder));
  EXPECT_TRUE(Shows(screen, 42, 7, "/", kBoxText));
  EXPECT_TRUE(Shows(screen, 43, 7, "__", placeholder));
  EXPECT_TRUE(Shows(screen, 45, 7, "/", kBoxText));
  EXPECT_TRUE(Shows(screen, 46, 7, "__", placeholder));
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(Shows(screen, 26, 7 + k, "Number " + std::to_string(k) + ":", kBoxText)) << k;
    EXPECT_TRUE(Shows(screen, 36, 7 + k, "__", placeholder)) << k;
  }
  EXPECT_EQ(screen.text(26, 13, 9), std::string(9, ' '));
}

TEST(DrawDrawingForm, PlaceholdersAreBlackOnLightGreyOnMonochrome) {
  Rig rig(false);
  drawings::DrawDrawingForm(rig.console, 3);
  EXPECT_TRUE(Shows(rig.console.screen, 40, 7, "__", kBoxText));
  EXPECT_TRUE(Shows(rig.console.screen, 36, 10, "__", kBoxText));
}

}  // namespace
}  // namespace drawings_test
