// SPDX-License-Identifier: GPL-3.0-or-later
// The DrawingForm takes only drawings the lottery can draw: a number outside its range, or one given
// twice in a game of 5 to 7 numbers, is named in an ErrorBox and the form goes on at that number.
#include <gtest/gtest.h>

#include "drawings/update.h"
#include "drawings_rig.h"
#include "support/picture.h"

namespace drawings_test {
namespace {

using drawings::UpdateLotteryData;
using platform::key::kEnd;
using platform::key::kEsc;
using platform::key::kTab;

const std::uint8_t kActive = Attr(platform::kWhite, platform::kRed);
const std::string kToCorrect = "Press any key to correct it...";

// This builds both the file a test starts from and the one it expects at the end, so comparing
// them covers the header as well as the records. Lowest and highest go into one byte each and must
// lie from 0 to 255.
std::vector<std::uint8_t> GameBytes(int count, int lowest, int highest, const std::vector<store::RecordImage>& records) {
  store::HeaderRecord header = LotteryHeader("GAME", count, static_cast<int>(records.size()) + 1);
  header.lowest = static_cast<std::uint8_t>(lowest);
  header.highest = static_cast<std::uint8_t>(highest);
  return FileImage(header, records);
}

// The file must be on disk before StartWith, which loads the lottery from it. Keeping the screens
// is turned on here because ScreenAtKey and EverShown look at nothing else.
void StartWithGame(Rig& rig, int count, int lowest, int highest, const std::vector<store::RecordImage>& records = {}) {
  testing_support::WriteFileBytes("GAME.DAT", GameBytes(count, lowest, highest, records));
  StartWith(rig, "Game");
  rig.terminal.keepScreensAtKeys = true;
}

std::vector<std::string> ErrorBoxLines(const ui::Screen& screen) {
  std::vector<std::string> lines;
  for (int row = 17; row <= 19; ++row) lines.push_back(testing_support::TrimRight(screen.text(22, row, 41)));
  return lines;
}

// The form waits in number `place`'s field, active, holding `text`.
bool WaitsInNumberField(const ui::Screen& screen, int place, const std::string& text) {
  // Number 1 stands on row 8. The colour of one cell tells whether the field is active, and the
  // text is trimmed so that "5" matches a field showing 5 and a blank.
  const int row = 7 + place;
  return screen.at(36, row).attr == kActive && testing_support::TrimRight(screen.text(36, row, 2)) == text;
}

struct RefusalCase {
  const char* what;
  int count, lowest, highest;
  std::vector<std::string> typed;
  int place;         // the number named, whose field the form goes back to
  std::string kept;  // that field's text, as typed
  std::string line1, line2;
  std::string correction;  // typed over the kept text before End
  std::vector<std::string> stored;
};

TEST(DrawingRefusal, AddNamesTheNumberThenGoesOnInItsFieldWithItsText) {
  const std::string outside = "cannot be drawn: this";
  const std::string twice = "is given twice: a";
  const std::vector<RefusalCase> cases = {
      {"above the highest", 6, 1, 49, {"77", "5", "6", "1", "9", "3"}, 1, "77", "The number 77 " + outside,
       "lottery's numbers are 1 to 49.", "17", {"17", "05", "06", "01", "09", "03"}},
      {"below the lowest", 6, 1, 49, {"8", "5", "6", "0", "9", "3"}, 4, "0", "The number 00 " + outside,
       "lottery's numbers are 1 to 49.", "10", {"08", "05", "06", "10", "09", "03"}},
      {"an empty field counts as 0", 5, 1, 39, {"8", "5", "", "1", "9"}, 3, "", "The number 00 " + outside,
       "lottery's numbers are 1 to 39.", "39", {"08", "05", "39", "01", "09"}},
      {"no number", 6, 1, 49, {"8", "5", "6", "1", "9", "1."}, 6, "1.", "The number 1. " + outside,
       "lottery's numbers are 1 to 49.", "11", {"08", "05", "06", "01", "09", "11"}},
      {"pick 4 above 9", 4, 0, 9, {"1", "12", "3", "4"}, 2, "12", "The number 12 " + outside,
       "lottery's numbers are 0 to 9.", "2", {"01", "02", "03", "04"}},
      {"pick 5: typed two ways", 5, 1, 39, {"5", "12", "05", "30", "31"}, 3, "05", "The number 05 " + twice,
       "drawing holds each number once.", "15", {"05", "12", "15", "30", "31"}},
      {"pick 7: the second of a pair", 7, 1, 47, {"1", "2", "3", "4", "5", "6", "4"}, 7, "4", "The number 04 " + twice,
       "drawing holds each number once.", "47", {"01", "02", "03", "04", "05", "06", "47"}},
  };
  // In the case typed two ways, 5 and 05 are both 05 once padded, so the later of the two, the
  // third number, is named. The box shows the padded number but the field keeps what was typed: 00
  // in the box, "0" in the field.
  for (const RefusalCase& c : cases) {
    Rig rig;
    StartWithGame(rig, c.count, c.lowest, c.highest);
    rig.terminal.keys({'1'});
    TypeDrawing(rig, "5", "7", "89", c.typed);
    // No key has been read yet, so the number of keys waiting is also the index of the next one
    // queued, the space that answers the ErrorBox.
    const std::size_t boxKey = rig.terminal.pendingKeys();
    // The space closes the box, the correction and End offer the drawing again, the second space
    // answers the message that it was stored, Esc leaves the form and 4 leaves the menu.
    rig.terminal.keys({' '}).type(c.correction).keys({kEnd, ' ', kEsc, '4'});
    UpdateLotteryData(rig.program);

    const ui::Screen& box = ScreenAtKey(rig, boxKey);
    EXPECT_EQ(ErrorBoxLines(box), (std::vector<std::string>{c.line1, c.line2, kToCorrect})) << c.what;
    EXPECT_EQ(box.at(20, 16).attr, Attr(platform::kWhite, platform::kGreen)) << c.what;
    // The key after the box is the first of the correction, so this screen shows the field before
    // anything is typed over it.
    EXPECT_TRUE(WaitsInNumberField(ScreenAtKey(rig, boxKey + 1), c.place, c.kept)) << c.what;
    EXPECT_EQ(ReadFileBytes("GAME.DAT"), GameBytes(c.count, c.lowest, c.highest, {InUseImage("05/07/89", c.stored)}))
        << c.what;
    EXPECT_EQ(rig.program.lottery.drawingCount, 1) << c.what;
    // A key left over would mean that a box or prompt the script counted on did not appear.
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << c.what;
  }
}

// The drawing of the report: 77 5 5 0 99 3 in a pick-6 game of 1 to 49. Each fault is named in turn.
TEST(DrawingRefusal, EveryFaultOfADrawingIsNamedInTurnAndNothingIsStoredOnEsc) {
  // Each End checks the drawing again from the first number. 77 becomes 7, then the second 5 in
  // place 3 is named; it becomes 15, then the 0 in place 4 is named; that becomes 20, then the 99
  // in place 5. A repeat at an earlier place is thus named before a number out of range at a later
  // one.
  Rig rig;
  StartWithGame(rig, 6, 1, 49);
  rig.terminal.keys({'1'});
  TypeDrawing(rig, "5", "7", "89", {"77", "5", "5", "0", "99", "3"});
  rig.terminal.keys({' '}).type("7").keys({kEnd});
  const std::size_t repeat = rig.terminal.pendingKeys();
  rig.terminal.keys({' '}).type("15").keys({kEnd});
  const std::size_t zero = rig.terminal.pendingKeys();
  rig.terminal.keys({' '}).type("20").keys({kEnd});
  const std::size_t high = rig.terminal.pendingKeys();
  rig.terminal.keys({' ', kEsc, '4'});
  UpdateLotteryData(rig.program);

  EXPECT_EQ(ErrorBoxLines(ScreenAtKey(rig, repeat))[0], "The number 05 is given twice: a");
  EXPECT_TRUE(WaitsInNumberField(ScreenAtKey(rig, repeat + 1), 3, "5"));
  EXPECT_EQ(ErrorBoxLines(ScreenAtKey(rig, zero))[0], "The number 00 cannot be drawn: this");
  EXPECT_EQ(ErrorBoxLines(ScreenAtKey(rig, high))[0], "The number 99 cannot be drawn: this");
  EXPECT_TRUE(WaitsInNumberField(ScreenAtKey(rig, high + 1), 5, "99"));
  // Esc abandons the drawing: the file is as it was.
  EXPECT_EQ(ReadFileBytes("GAME.DAT"), GameBytes(6, 1, 49, {}));
  EXPECT_EQ(rig.program.lottery.drawingCount, 0);
}

// With 3 or 4 numbers a digit may come up again, so 7 7 7 is stored at the first End. The space
// that follows answers the message that it was stored, not an ErrorBox.
TEST(DrawingRefusal, GamesOfDigitsKeepTheirRepeats) {
  for (int count : {3, 4}) {
    Rig rig;
    StartWithGame(rig, count, 0, 9);
    const std::vector<std::string> typed(static_cast<std::size_t>(count), "7");
    rig.terminal.keys({'1'});
    TypeDrawing(rig, "5", "7", "89", typed);
    rig.terminal.keys({' ', kEsc, '4'});
    UpdateLotteryData(rig.program);
    EXPECT_EQ(ReadFileBytes("GAME.DAT"),
              GameBytes(count, 0, 9, {InUseImage("05/07/89", std::vector<std::string>(typed.size(), "07"))}))
        << count;
    EXPECT_FALSE(EverShown(rig, 22, 17, "The number")) << count;
  }
}

TEST(DrawingRefusal, ModifyRefusesTooAndKeepsTheStoredDrawingUntilCorrected) {
  Rig rig;
  StartWithGame(rig, 6, 1, 49, {InUseImage("05/07/89", {"11", "12", "13", "14", "15", "16"})});
  rig.terminal.keys({'2'});
  TypeDate(rig, "5", "7", "89");
  // Four Tabs lead past the month, day, year and first number to the second, where 12 is replaced
  // by 11, which the first number already holds.
  rig.terminal.keys({kTab, kTab, kTab, kTab}).type("11").keys({kEnd});
  const std::size_t boxKey = rig.terminal.pendingKeys();
  // 50 ends the repeat but lies above 49, so a second box follows for the same field.
  rig.terminal.keys({' '}).type("50").keys({kEnd});
  const std::size_t secondBox = rig.terminal.pendingKeys();
  rig.terminal.keys({' '}).type("49").keys({kEnd, ' ', kEsc, '4'});
  UpdateLotteryData(rig.program);

  EXPECT_EQ(ErrorBoxLines(ScreenAtKey(rig, boxKey))[0], "The number 11 is given twice: a");
  EXPECT_TRUE(WaitsInNumberField(ScreenAtKey(rig, boxKey + 1), 2, "11"));
  EXPECT_EQ(ErrorBoxLines(ScreenAtKey(rig, secondBox)),
            (std::vector<std::string>{"The number 50 cannot be drawn: this", "lottery's numbers are 1 to 49.", kToCorrect}));
  EXPECT_TRUE(EverShown(rig, 20, 20, "Drawing modified - press any key to continue"));
  // The drawing is changed in its own record: the file still holds one, and just its second number
  // differs from the start.
  EXPECT_EQ(ReadFileBytes("GAME.DAT"),
            GameBytes(6, 1, 49, {InUseImage("05/07/89", {"11", "49", "13", "14", "15", "16"})}));
}

}  // namespace
}  // namespace drawings_test
