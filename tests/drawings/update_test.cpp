// SPDX-License-Identifier: GPL-3.0-or-later
// Update Lottery Data driven as a user would: the data file is compared byte for byte afterwards.
#include "drawings/update.h"

#include <gtest/gtest.h>

#include <functional>

#include "drawings_rig.h"

namespace drawings_test {
namespace {

using drawings::UpdateLotteryData;
using platform::key::kDown;
using platform::key::kEnd;
using platform::key::kEnter;
using platform::key::kEsc;
using platform::key::kTab;

// Runs whole sessions of UpdateLotteryData against a scripted terminal and checks what they leave
// behind. A test writes OHIO.DAT through StartWithOhio, queues the keys of the session in the
// order a user would press them, and then calls UpdateLotteryData, which runs until the script
// takes it out again. The keys therefore have to be queued before the call. Afterwards the file is
// compared with an image from OhioBytes, the lottery state in rig.program is checked, and the
// screens kept at the key reads are looked up by index or by the text they show.
const std::uint8_t kKeyName = Attr(platform::kRed, platform::kLightGrey);
// Same colours as kField, but used for values that are only displayed, as in the form above the
// delete question. kField is for entry fields that do not have the focus.
const std::uint8_t kPlaceholder = Attr(platform::kLightGrey, platform::kBlue);
// Marks the field that has the focus, and also the help line that goes with it.
const std::uint8_t kActive = Attr(platform::kWhite, platform::kRed);
const std::uint8_t kField = Attr(platform::kLightGrey, platform::kBlue);

// Numbers are written as two digits, the way the file stores them; a typed "1" has to come back as
// "01". The first numbers 01, 11 and 21 tell the three drawings apart, so many checks look at
// numbers[0] alone.
const std::vector<std::string> kFirst = {"01", "02", "03", "04", "05", "06"};
const std::vector<std::string> kSecond = {"11", "12", "13", "14", "15", "16"};
const std::vector<std::string> kThird = {"21", "22", "23", "24", "25", "26"};

// Three drawings a week apart.
std::vector<store::RecordImage> ThreeDrawings() {
  // File order and date order agree here, so the third record is the latest drawing. Cases that
  // need the two orders to differ build their own records.
  return {InUseImage("01/03/89", kFirst), InUseImage("01/10/89", kSecond), InUseImage("01/17/89", kThird)};
}

// count is how many numbers a drawing of this lottery has, and freeHead is the head of the list of
// freed records, 0 when there are none. Screens are kept only once StartWith is done, so that
// screen 0 is the one at the first key UpdateLotteryData reads.
void StartWithOhio(Rig& rig, const std::vector<store::RecordImage>& records, int count = 6, int freeHead = 0) {
  WriteLotteryFile("OHIO", count, records, freeHead);
  StartWith(rig, "Ohio");
  rig.terminal.keepScreensAtKeys = true;
}

// Takes the same arguments as StartWithOhio. A test that passes its own count there has to pass it
// here too, because the whole file is compared and not just the records.
std::vector<std::uint8_t> OhioBytes(const std::vector<store::RecordImage>& records, int count = 6, int freeHead = 0) {
  return LotteryBytes("OHIO", count, records, freeHead);
}

// A record freed by Delete: status 1, its old date still in it.
store::RecordImage FreedImage(const std::string& date, std::int16_t link) {
  // Starting from a record in use leaves the date and numbers in place, so a search that looked at
  // the date alone would still match it. Only the status and the link are then overwritten.
  store::RecordImage image = InUseImage(date, kFirst);
  store::SetRecordStatus(image, store::kStatusFree);
  store::SetRecordLink(image, link);
  return image;
}

// Leaves the session at the date prompt, which comes up again after a deletion or a refusal, so
// callers add an Esc to get back to the menu.
void ChooseDelete(Rig& rig, const std::string& month, const std::string& day, const std::string& year, int answer) {
  rig.terminal.keys({'3'});
  TypeDate(rig, month, day, year);
  rig.terminal.keys({answer});
  // Only a yes leads to the notice that waits for a key. After another answer the extra space
  // would land in the next date prompt.
  if (answer == 'y' || answer == 'Y') rig.terminal.keys({' '});
}

// Unlike ChooseDelete this ends back at the menu: the space dismisses the notice and Esc leaves
// the form that opens for the next drawing. Calls can therefore follow one another directly.
void ChooseAdd(Rig& rig, const std::string& month, const std::string& day, const std::string& year,
               const std::vector<std::string>& numbers) {
  rig.terminal.keys({'1'});
  TypeDrawing(rig, month, day, year, numbers);
  rig.terminal.keys({' ', kEsc});
}

// Works only while the menu is waiting for a key. Anywhere else the '4' would be typed into a
// field or used up by a notice.
void Quit(Rig& rig) { rig.terminal.keys({'4'}); }

TEST(UpdateLotteryData, FirstDrawingOfAnEmptyLotteryGrowsTheFileByOneRecord) {
  Rig rig;
  StartWithOhio(rig, {});
  rig.terminal.keys({'1'});
  // Month, day and numbers are typed as single digits to show the padding: "5", "7" and "1" have
  // to reach the file as "05", "07" and "01".
  TypeDrawing(rig, "5", "7", "89", {"1", "2", "3", "4", "5", "6"});
  rig.terminal.keys({' ', kEsc});
  Quit(rig);
  UpdateLotteryData(rig.program);

  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), OhioBytes({InUseImage("05/07/89", kFirst)}));
  const store::LotteryState& lottery = rig.program.lottery;
  EXPECT_EQ(lottery.drawingCount, 1);
  EXPECT_EQ(lottery.latest.date, "05/07/89");
  EXPECT_EQ(lottery.historyLast.date, "05/07/89");
  // currentNumbers has seven places whatever the lottery. With six numbers the seventh holds "00".
  EXPECT_EQ(lottery.currentNumbers, (store::DrawingNumbers{"01", "02", "03", "04", "05", "06", "00"}));
  // While Update runs: the Update form of row 25.
  const ui::Screen& atQuit = rig.terminal.atKey.back();
  // The last kept screen is the one at which '4' was read, so it still shows row 25 as Update
  // draws it, with the date at column 57. The main form puts the date at column 30.
  EXPECT_TRUE(Shows(atQuit, 3, 25, "1 Drawings on file", kKeyName));
  EXPECT_TRUE(Shows(atQuit, 57, 25, "Last drawing: 05/07/89", kKeyName));
  // Back at the MainMenu: the StatusLine in its main form.
  EXPECT_TRUE(rig.shows(3, 25, "1 Drawings on file", kKeyName));
  EXPECT_TRUE(rig.shows(30, 25, "Last drawing: 05/07/89", kKeyName));
  EXPECT_TRUE(rig.shows(63, 25, "History Off      ", kKeyName));
  // Leaving Update has to close the file and give back the screens it saved; otherwise the next
  // operation would start with leftovers.
  EXPECT_FALSE(rig.program.data.file.isOpen());
  EXPECT_EQ(rig.console.popupDepth(), 1);
  EXPECT_EQ(rig.console.savedScreens(), 0);
}

TEST(UpdateLotteryData, UpdateMenuLooksLikeTheMainMenuAndRemembersTheLastChoice) {
  Rig rig;
  StartWithOhio(rig, ThreeDrawings());
  // Screen 0 is the menu, screen 1 the delete prompt, screen 2 the menu again after the first Esc,
  // and screen 3 the menu after the second Esc, where Enter takes the highlighted item.
  rig.terminal.keys({'3', kEsc, kEsc, kEnter});
  UpdateLotteryData(rig.program);

  // The widest item "1    Modify previous drawing" (28) and a margin of 5 make the box columns 22 to 59.
  const ui::Screen& first = ScreenAtKey(rig, 0);
  const std::uint8_t title = Attr(platform::kWhite, platform::kBlue);
  EXPECT_TRUE(Shows(first, 35, 6, "Update Menu", title));
  EXPECT_TRUE(Shows(first, 35, 7, "Ohio Lottery", title));
  EXPECT_EQ(first.at(22, 8), (platform::Cell{196, Attr(platform::kLightCyan, platform::kBlue)}));
  EXPECT_EQ(first.at(59, 8), (platform::Cell{196, Attr(platform::kLightCyan, platform::kBlue)}));
  EXPECT_TRUE(Shows(first, 27, 10, "1    Add new drawing", Attr(platform::kWhite, platform::kRed)));
  EXPECT_TRUE(Shows(first, 27, 11, "2    Modify previous drawing", Attr(platform::kLightGrey, platform::kBlue)));
  EXPECT_TRUE(Shows(first, 27, 12, "3    Delete previous drawing", Attr(platform::kLightGrey, platform::kBlue)));
  EXPECT_TRUE(Shows(first, 27, 13, "4    Quit", Attr(platform::kLightGrey, platform::kBlue)));
  // A plain space in the box colour and not the shade character of the background, so the box
  // reaches one row below Quit.
  EXPECT_EQ(first.at(22, 14), (platform::Cell{' ', Attr(platform::kLightGrey, platform::kBlue)}));

  // Back from Delete, the highlight rests on Delete; Esc moves it to Quit and Enter quits.
  const ui::Screen& back = ScreenAtKey(rig, 2);
  EXPECT_TRUE(Shows(back, 27, 12, "3    Delete previous drawing", Attr(platform::kWhite, platform::kRed)));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 3), 27, 13, "4    Quit", Attr(platform::kWhite, platform::kRed)));
  // An empty queue shows that the session took the expected number of keys and did not end early
  // with part of the script unread.
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
}

TEST(UpdateLotteryData, EachOperationGivesBackTheScreenItFound) {
  const platform::Cell background{ui::cp437::kLightShade, Attr(platform::kBlack, platform::kBlue)};
  // Each choice gets a fresh rig, so something left on the screen by one operation cannot hide or
  // cause a failure in the next.
  for (int choice : {'1', '2', '3'}) {
    Rig rig;
    StartWithOhio(rig, ThreeDrawings());
    rig.terminal.keys({choice, kEsc});
    Quit(rig);
    UpdateLotteryData(rig.program);
    // Back at the UpdateMenu: no trace of the DrawingForm, its shadow or the date prompt.
    const ui::Screen& menu = ScreenAtKey(rig, 2);
    // The cells lie where the operation had drawn over the background. For example, 12,18 and
    // 68,22 are opposite corners of the green box that holds the date prompt.
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{23, 3}, {57, 15}, {22, 16}, {12, 18}, {68, 22}}) {
      EXPECT_EQ(menu.at(col, row), background) << static_cast<char>(choice) << " at " << col << "," << row;
    }
    EXPECT_TRUE(Shows(menu, 35, 6, "Update Menu", Attr(platform::kWhite, platform::kBlue))) << static_cast<char>(choice);
    EXPECT_TRUE(Shows(menu, 3, 25, "3 Drawings on file", kKeyName)) << static_cast<char>(choice);
    EXPECT_TRUE(Shows(menu, 57, 25, "Last drawing: 01/17/89", kKeyName)) << static_cast<char>(choice);
    EXPECT_FALSE(menu.cursor.visible) << static_cast<char>(choice);
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  }
}

TEST(UpdateLotteryData, AddShowsItsFormAndKeepsThePaddedDateForTheNextDrawing) {
  Rig rig;
  StartWithOhio(rig, {});
  rig.terminal.keys({'1'});
  TypeDrawing(rig, "5", "7", "89", {"1", "2", "3", "4", "5", "6"});
  rig.terminal.keys({' '});
  // An empty month and year leave those fields as they stand, so the second drawing takes 05 and
  // 89 from the first and only its day is typed: 05/14/89.
  TypeDrawing(rig, "", "14", "", {"7", "8", "9", "10", "11", "12"});
  rig.terminal.keys({' ', kEsc});
  Quit(rig);
  UpdateLotteryData(rig.program);

  // Screen 0 is the menu reading '1', so screen 1 is the untouched form waiting for its first key.
  const ui::Screen& form = ScreenAtKey(rig, 1);
  EXPECT_TRUE(Shows(form, 33, 4, "Add New Drawing", kBoxText));
  EXPECT_TRUE(Shows(form, 40, 7, "  ", kActive));
  EXPECT_TRUE(Shows(form, 26, 15, "Enter the month of the drawing", kActive));
  EXPECT_TRUE(Shows(form, 3, 25, "End", kKeyName));
  EXPECT_TRUE(Shows(form, 28, 25, "-Help", kBoxText));
  EXPECT_TRUE(form.cursor.visible);

  // One past the notice is the form for the next drawing. If the notice was not found the index is
  // negative and the sum is at most 0, which the assertion stops before it is used as an index.
  const int second = FirstKeyShowing(rig, 20, 20, "Drawing added - press any key to continue") + 1;
  ASSERT_GT(second, 0);
  const ui::Screen& next = ScreenAtKey(rig, static_cast<std::size_t>(second));
  EXPECT_TRUE(Shows(next, 40, 7, "05", kActive));
  EXPECT_TRUE(Shows(next, 43, 7, "07", kField));
  EXPECT_TRUE(Shows(next, 46, 7, "89", kField));
  // Only the date is carried over. The six number fields in rows 8 to 13 have to be blank again,
  // or the old numbers could be stored under the new date.
  for (int row = 8; row <= 13; ++row) EXPECT_TRUE(Shows(next, 36, row, "  ", kField)) << row;

  EXPECT_EQ(ReadFileBytes("OHIO.DAT"),
            OhioBytes({InUseImage("05/07/89", kFirst), InUseImage("05/14/89", {"07", "08", "09", "10", "11", "12"})}));
  EXPECT_EQ(rig.program.lottery.drawingCount, 2);
  EXPECT_EQ(rig.program.lottery.latest.date, "05/14/89");
}

TEST(UpdateLotteryData, AddedNoticeIsAGreenBoxOverTheForm) {
  Rig rig;
  StartWithOhio(rig, {});
  ChooseAdd(rig, "5", "7", "89", {"1", "2", "3", "4", "5", "6"});
  Quit(rig);
  UpdateLotteryData(rig.program);
  const int notice = FirstKeyShowing(rig, 20, 20, "Drawing added - press any key to continue");
  ASSERT_GE(notice, 0);
  const ui::Screen& screen = ScreenAtKey(rig, static_cast<std::size_t>(notice));
  EXPECT_TRUE(Shows(screen, 20, 20, "Drawing added - press any key to continue", kGreenBox));
  // The two cells are opposite corners of the box and so fix its extent, columns 12 to 68 and rows
  // 18 to 22.
  EXPECT_EQ(screen.at(12, 18), (platform::Cell{218, kGreenBox}));
  EXPECT_EQ(screen.at(68, 22), (platform::Cell{217, kGreenBox}));
  // The notice waits for a single key and takes no text, so the form's cursor has to be hidden
  // while it is up.
  EXPECT_FALSE(screen.cursor.visible);
}

// typed and stored must both have count entries: the key script presses Down after the last typed
// number, and the form accepts one entry per number field.
struct PickCase {
  int count;
  std::vector<std::string> typed;
  std::vector<std::string> stored;
};

TEST(UpdateLotteryData, DrawingFormHasOneFieldPerNumberAndDownFromTheLastGoesToTheMonth) {
  const std::vector<PickCase> cases = {
      {5, {"1", "2", "3", "4", "5"}, {"01", "02", "03", "04", "05"}},
      {7, {"1", "2", "3", "4", "5", "6", "7"}, {"01", "02", "03", "04", "05", "06", "07"}},
      {3, {"9", "8", "7"}, {"09", "08", "07"}},
  };
  // Six numbers are covered by the other tests; these are the smallest and largest forms and one
  // in between.
  for (const PickCase& c : cases) {
    Rig rig;
    StartWithOhio(rig, {}, c.count);
    rig.terminal.keys({'1'}).type("5").keys({kTab}).type("7").keys({kTab}).type("89").keys({kTab});
    for (std::size_t k = 0; k < c.typed.size(); ++k) {
      rig.terminal.type(c.typed[k]);
      // Tab moves from number to number, and Down is pressed only on the last one. The "12" typed
      // next proves where the focus went: the month changes from 5 to 12 and the file has to hold
      // 12/07/89.
      rig.terminal.keys({k + 1 == c.typed.size() ? kDown : kTab});
    }
    // Down from the last number lands on the month.
    rig.terminal.type("12").keys({kEnd, ' ', kEsc});
    Quit(rig);
    UpdateLotteryData(rig.program);
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), OhioBytes({InUseImage("12/07/89", c.stored)}, c.count)) << c.count;
    const ui::Screen& form = ScreenAtKey(rig, 1);
    // Number n stands in row 7 + n. With five numbers the last label is in row 12, and row 13 has
    // to be blank.
    EXPECT_TRUE(Shows(form, 26, 7 + c.count, "Number " + std::to_string(c.count) + ":", kBoxText)) << c.count;
    // With seven numbers the row after the last would be 8 + 7 = 15, where the six-number form
    // shows its help text, so a blank is expected only for the smaller counts.
    if (c.count < 7) {
      EXPECT_EQ(form.text(26, 8 + c.count, 9), std::string(9, ' ')) << c.count;
    }
  }
}

TEST(UpdateLotteryData, AddingADrawingBeforeOrOnTheLatestDateKeepsTheLatest) {
  // 01/10/89 lies before the latest drawing and 01/17/89 falls on the same day. In both cases the
  // first number stays 21, so an added drawing takes over only when its date is strictly later.
  for (const std::string day : {"10", "17"}) {
    Rig rig;
    StartWithOhio(rig, ThreeDrawings());
    ChooseAdd(rig, "1", day, "89", {"31", "32", "33", "34", "35", "36"});
    Quit(rig);
    UpdateLotteryData(rig.program);
    EXPECT_EQ(rig.program.lottery.drawingCount, 4);
    EXPECT_EQ(rig.program.lottery.latest.numbers[0], "21") << day;
    EXPECT_EQ(rig.program.lottery.currentNumbers[0], "21") << day;
  }
}

TEST(UpdateLotteryData, ADrawingOfTwoThousandComesAfterOneOfNinetyNine) {
  Rig rig;
  // The later drawing comes first in the file, so neither file order nor a comparison of two-digit
  // years would find it. Loading already has to place 00 after 99.
  StartWithOhio(rig, {InUseImage("01/05/00", kFirst), InUseImage("12/29/99", kSecond)});
  EXPECT_EQ(rig.program.lottery.latest.date, "01/05/00");
  // 12/31/99 must not replace 01/05/00, although its month and its two-digit year are both larger.
  // The second add, 01/12/00, is later and has to take over, which gives 41 as the first number.
  ChooseAdd(rig, "12", "31", "99", {"31", "32", "33", "34", "35", "36"});
  ChooseAdd(rig, "1", "12", "00", {"41", "42", "43", "44", "45", "46"});
  Quit(rig);
  UpdateLotteryData(rig.program);
  EXPECT_EQ(rig.program.lottery.latest.date, "01/12/00");
  EXPECT_EQ(rig.program.lottery.currentNumbers[0], "41");
  EXPECT_TRUE(rig.shows(30, 25, "Last drawing: 01/12/00", kKeyName));
}

TEST(UpdateLotteryData, DeleteThenAddReusesTheFreedRecord) {
  Rig rig;
  StartWithOhio(rig, ThreeDrawings());
  ChooseDelete(rig, "1", "10", "89", 'y');
  rig.terminal.keys({kEsc});
  ChooseAdd(rig, "1", "24", "89", {"31", "32", "33", "34", "35", "36"});
  Quit(rig);
  UpdateLotteryData(rig.program);
  // The new drawing takes the second place, where 01/10/89 was, and the file stays three records
  // long. OhioBytes is called with a free head of 0, so the list of freed records has to be empty
  // again.
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"),
            OhioBytes({InUseImage("01/03/89", kFirst), InUseImage("01/24/89", {"31", "32", "33", "34", "35", "36"}),
                       InUseImage("01/17/89", kThird)}));
  EXPECT_EQ(rig.program.lottery.drawingCount, 3);
  EXPECT_EQ(rig.program.lottery.latest.date, "01/24/89");
}

TEST(UpdateLotteryData, TwoDeletesThenTwoAddsReuseTheRecordsInReverseOrder) {
  Rig rig;
  StartWithOhio(rig, ThreeDrawings());
  rig.terminal.keys({'3'});
  TypeDate(rig, "1", "3", "89");
  // The space dismisses the notice and the date prompt returns at once, so the second date is
  // typed without choosing Delete again.
  rig.terminal.keys({'y', ' '});
  TypeDate(rig, "1", "17", "89");
  rig.terminal.keys({'y', ' ', kEsc, '1'});
  TypeDrawing(rig, "2", "1", "89", {"31", "32", "33", "34", "35", "36"});
  rig.terminal.keys({' '});
  TypeDrawing(rig, "", "8", "", {"41", "42", "43", "44", "45", "46"});
  rig.terminal.keys({' ', kEsc});
  Quit(rig);
  UpdateLotteryData(rig.program);
  // Record 1 is freed first and record 3 second. The last one freed is reused first: 02/01/89 goes
  // into record 3 and 02/08/89 into record 1, while record 2 stays as it was.
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"),
            OhioBytes({InUseImage("02/08/89", {"41", "42", "43", "44", "45", "46"}), InUseImage("01/10/89", kSecond),
                       InUseImage("02/01/89", {"31", "32", "33", "34", "35", "36"})}));
  EXPECT_EQ(rig.program.lottery.drawingCount, 3);
}

TEST(UpdateLotteryData, DeleteShowsTheDrawingAndAsks) {
  Rig rig;
  StartWithOhio(rig, ThreeDrawings());
  ChooseDelete(rig, "1", "10", "89", 'y');
  rig.terminal.keys({kEsc});
  Quit(rig);
  UpdateLotteryData(rig.program);

  const ui::Screen& prompt = ScreenAtKey(rig, 1);
  EXPECT_TRUE(Shows(prompt, 33, 4, "Delete Drawing", kBoxText));
  EXPECT_TRUE(Shows(prompt, 15, 20, "Enter the drawing date you wish to delete: ", kGreenBox));
  EXPECT_TRUE(Shows(prompt, 60, 20, "/", kGreenBox));
  EXPECT_TRUE(Shows(prompt, 63, 20, "/", kGreenBox));
  EXPECT_TRUE(Shows(prompt, 61, 20, "  ", kField));
  EXPECT_EQ(prompt.at(12, 18), (platform::Cell{218, kGreenBox}));
  // The question starts at column 15 and is 43 characters long, so the month field begins at 58.
  // The slashes follow at 60 and 63, with the day at 61 and the year at 64.
  EXPECT_TRUE(Shows(prompt, 58, 20, "  ", kActive));
  EXPECT_TRUE(Shows(prompt, 26, 22, "Enter the month of the drawing", kActive));
  EXPECT_TRUE(Shows(prompt, 3, 25, "Esc", kKeyName));
  EXPECT_TRUE(Shows(prompt, 6, 25, "-Abort", kBoxText));

  // Looking the question up by its text keeps the test independent of how many keys the date took.
  const int question = FirstKeyShowing(rig, 16, 20, "Do you wish to continue with the deletion? (y/n) ");
  ASSERT_GE(question, 0);
  const ui::Screen& asked = ScreenAtKey(rig, static_cast<std::size_t>(question));
  EXPECT_TRUE(Shows(asked, 16, 20, "Do you wish to continue with the deletion? (y/n) ", kGreenBox));
  EXPECT_TRUE(Shows(asked, 40, 7, "01", kPlaceholder));
  EXPECT_TRUE(Shows(asked, 42, 7, "/", kBoxText));
  EXPECT_TRUE(Shows(asked, 43, 7, "10", kPlaceholder));
  EXPECT_TRUE(Shows(asked, 46, 7, "89", kPlaceholder));
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(Shows(asked, 36, 8 + k, kSecond[static_cast<std::size_t>(k)], kPlaceholder));
  EXPECT_TRUE(asked.cursor.visible);
  // The question starts at column 16 and has 49 characters including its last space, so the cursor
  // waits at 16 + 49 = 65.
  EXPECT_EQ(asked.cursor.col, 65);
  EXPECT_EQ(asked.cursor.row, 20);

  const ui::Screen& done = ScreenAtKey(rig, static_cast<std::size_t>(question + 1));
  EXPECT_TRUE(Shows(done, 19, 20, "Drawing Deleted - Press any key to continue", kGreenBox));
  // The earlier texts began at columns 15 and 16 and this one begins at 19. Columns 14 to 18 must
  // be blank, or the start of the question would still show in front of the notice.
  EXPECT_TRUE(Shows(done, 14, 20, "     ", kGreenBox));
  EXPECT_FALSE(done.cursor.visible);
  EXPECT_TRUE(Shows(rig.terminal.atKey.back(), 3, 25, "2 Drawings on file", kKeyName));
}

TEST(UpdateLotteryData, MonochromeShowsEveryBoxAndValueInBlackOnLightGrey) {
  // The false starts the rig without colour; the session itself is the same as in the colour test
  // before this one.
  Rig rig(false);
  StartWithOhio(rig, ThreeDrawings());
  ChooseDelete(rig, "1", "10", "89", 'y');
  rig.terminal.keys({kEsc});
  Quit(rig);
  UpdateLotteryData(rig.program);

  const std::uint8_t mono = kBoxText;
  // The active field is white on black, while the highlighted menu item below is light grey on
  // black. The two are told apart even without colour.
  const std::uint8_t monoActive = Attr(platform::kWhite, platform::kBlack);
  const ui::Screen& menu = ScreenAtKey(rig, 0);
  EXPECT_TRUE(Shows(menu, 3, 25, "3 Drawings on file", mono));
  EXPECT_TRUE(Shows(menu, 57, 25, "Last drawing: 01/17/89", mono));
  EXPECT_TRUE(Shows(menu, 35, 6, "Update Menu", mono));
  EXPECT_TRUE(Shows(menu, 27, 10, "1    Add new drawing", Attr(platform::kLightGrey, platform::kBlack)));

  const ui::Screen& prompt = ScreenAtKey(rig, 1);
  EXPECT_TRUE(Shows(prompt, 15, 20, "Enter the drawing date you wish to delete: ", mono));
  EXPECT_TRUE(Shows(prompt, 58, 20, "  ", monoActive));
  EXPECT_TRUE(Shows(prompt, 26, 22, "Enter the month of the drawing", monoActive));
  // Key name and text share one attribute here, so a single check covers both. The colour test
  // needs two, because the key name has its own colour. The same goes for the date with its
  // slashes further down.
  EXPECT_TRUE(Shows(prompt, 3, 25, "Esc-Abort", mono));

  const int question = FirstKeyShowing(rig, 16, 20, "Do you wish to continue with the deletion? (y/n) ");
  ASSERT_GE(question, 0);
  const ui::Screen& asked = ScreenAtKey(rig, static_cast<std::size_t>(question));
  EXPECT_TRUE(Shows(asked, 16, 20, "Do you wish to continue with the deletion? (y/n) ", mono));
  EXPECT_EQ(asked.at(12, 18), (platform::Cell{218, mono}));
  EXPECT_TRUE(Shows(asked, 40, 7, "01/10/89", mono));
  EXPECT_TRUE(Shows(asked, 36, 8, "11", mono));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, static_cast<std::size_t>(question + 1)), 19, 20,
                    "Drawing Deleted - Press any key to continue", mono));
  EXPECT_TRUE(rig.shows(3, 25, "2 Drawings on file", mono));
}

TEST(UpdateLotteryData, AnyAnswerButYesLeavesTheDrawing) {
  // Esc and Enter are in the list because they mean something else elsewhere in the form; at the
  // question they count as a refusal like any other key.
  for (int answer : std::vector<int>{'n', 'N', kEsc, kEnter, ' ', 'x'}) {
    Rig rig;
    StartWithOhio(rig, ThreeDrawings());
    const std::vector<std::uint8_t> before = ReadFileBytes("OHIO.DAT");
    ChooseDelete(rig, "1", "10", "89", answer);
    rig.terminal.keys({kEsc});
    Quit(rig);
    UpdateLotteryData(rig.program);
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), before) << answer;
    EXPECT_EQ(rig.program.lottery.drawingCount, 3) << answer;
    // ChooseDelete queues no key for a notice after these answers. An empty queue shows that the
    // answer took one key and that the Esc after it left the date prompt.
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << answer;
  }
}

TEST(UpdateLotteryData, DateThatMatchesNoDrawingInUseIsNotFound) {
  // shown is the date as the message prints it: month and day padded to two digits, the year just
  // as it was typed.
  struct NotFoundCase {
    char choice;
    std::string month, day, year, shown;
  };
  const std::vector<NotFoundCase> cases = {
      {'2', "1", "2", "03", "01/02/03"},  // no such date
      {'3', "1", "24", "89", "01/24/89"},  // a deleted drawing
      {'2', "1", "3", "8", "01/03/8"},     // the year is not padded
  };
  for (const NotFoundCase& c : cases) {
    Rig rig;
    // The second record is freed. The free head of 2 points at it, and its link of 0 ends the
    // list. Its old date is still in the file, which is what the 01/24/89 case tries to find.
    StartWithOhio(rig, {InUseImage("01/03/89", kFirst), FreedImage("01/24/89", 0)}, 6, 2);
    const std::vector<std::uint8_t> before = ReadFileBytes("OHIO.DAT");
    rig.terminal.keys({c.choice});
    TypeDate(rig, c.month, c.day, c.year);
    // The space answers the message box, after which the date prompt comes back and needs its own
    // Esc.
    rig.terminal.keys({' ', kEsc});
    Quit(rig);
    // Taken just before the call, so that tones sounded while starting up are not counted.
    const std::size_t tonesBefore = rig.terminal.tones.size();
    UpdateLotteryData(rig.program);
    const std::string text = "The drawing date of " + c.shown + " was not found.";
    const int box = FirstKeyShowing(rig, 19, 19, text);
    ASSERT_GE(box, 0) << text;
    const ui::Screen& screen = ScreenAtKey(rig, static_cast<std::size_t>(box));
    EXPECT_TRUE(Shows(screen, 19, 19, text, kGreenBox));
    EXPECT_TRUE(Shows(screen, 27, 21, "Press any key to continue", kGreenBox));
    EXPECT_EQ(screen.at(15, 17), (platform::Cell{218, kGreenBox}));
    EXPECT_EQ(screen.at(65, 23), (platform::Cell{217, kGreenBox}));
    // The prompt's beep, then the box's, then the next prompt's.
    EXPECT_EQ(rig.terminal.tones.size(), tonesBefore + 6) << text;
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), before) << text;
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  }
}

TEST(UpdateLotteryData, ModifyFindsTheDrawingByItsPaddedDateAndRewritesItInPlace) {
  Rig rig;
  store::RecordImage second = InUseImage("05/07/89", kSecond);
  store::SetRecordLink(second, 9);  // not read in a record in use, and kept
  StartWithOhio(rig, {InUseImage("01/03/89", kFirst), second, InUseImage("01/17/89", kThird)});
  rig.terminal.keys({'2'});
  TypeDate(rig, "5", "7", "89");
  // Three Tabs go from the month past day and year to the first number, which becomes 44. Two more
  // reach the third number, which becomes 03. End accepts the form from wherever the focus is.
  rig.terminal.keys({kTab, kTab, kTab}).type("44").keys({kTab, kTab}).type("3").keys({kEnd, ' ', kEsc});
  Quit(rig);
  UpdateLotteryData(rig.program);

  const int form = FirstKeyShowing(rig, 33, 4, "Modify Drawing") + 7;  // after '2' and the six date keys
  const ui::Screen& shown = ScreenAtKey(rig, static_cast<std::size_t>(form));
  EXPECT_TRUE(Shows(shown, 40, 7, "05", kActive));
  EXPECT_TRUE(Shows(shown, 43, 7, "07", kField));
  EXPECT_TRUE(Shows(shown, 46, 7, "89", kField));
  EXPECT_TRUE(Shows(shown, 36, 8, "11", kField));
  EXPECT_TRUE(Shows(shown, 3, 25, "End", kKeyName));
  EXPECT_TRUE(EverShown(rig, 20, 20, "Drawing modified - press any key to continue"));

  // Only the two numbers that were typed over differ; the date, the other four numbers and the
  // link of 9 have to be written back as they were read.
  store::RecordImage modified = InUseImage("05/07/89", {"44", "12", "03", "14", "15", "16"});
  store::SetRecordLink(modified, 9);
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), OhioBytes({InUseImage("01/03/89", kFirst), modified, InUseImage("01/17/89", kThird)}));
  EXPECT_EQ(rig.program.lottery.drawingCount, 3);
}

TEST(UpdateLotteryData, DatePromptLinksItsFieldsAndShowsTheirHelp) {
  Rig rig;
  StartWithOhio(rig, ThreeDrawings());
  const std::vector<std::uint8_t> before = ReadFileBytes("OHIO.DAT");
  // The fields are filled backwards: year 89, day 10, month 5. Two Tabs and a Down then return to
  // the month, where 1 replaces the 5. The search finds 01/10/89 only if every one of these moves
  // landed on the right field.
  rig.terminal.keys({'2', platform::key::kShiftTab}).type("89");   // back from the month: the year
  rig.terminal.keys({platform::key::kShiftTab}).type("10");        // back from the year: the day
  rig.terminal.keys({platform::key::kShiftTab}).type("5");         // back from the day: the month
  rig.terminal.keys({kTab, kTab, kDown}).type("1");          // Down from the year: the month
  rig.terminal.keys({kTab, platform::key::kUp, kEnd});             // Up from the day: the month; End accepts
  rig.terminal.keys({kEsc});
  Quit(rig);
  UpdateLotteryData(rig.program);

  const ui::Screen& month = ScreenAtKey(rig, 1);
  EXPECT_TRUE(Shows(month, 15, 20, "Enter the drawing date you wish to modify: ", kGreenBox));
  EXPECT_TRUE(Shows(month, 60, 20, "/", kGreenBox));
  EXPECT_TRUE(Shows(month, 63, 20, "/", kGreenBox));
  EXPECT_TRUE(Shows(month, 33, 4, "Modify Drawing", kBoxText));
  EXPECT_TRUE(Shows(month, 26, 22, "Enter the month of the drawing", kActive));
  // Key 1 is the first Shift-Tab, so screen 2 already has the focus on the year. Two digits and
  // another Shift-Tab later, screen 5 has it on the day.
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 2), 26, 22, "Enter the year of the drawing", kActive));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 2), 64, 20, "  ", kActive));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 5), 26, 22, "Enter the day of the drawing", kActive));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 5), 61, 20, "  ", kActive));

  // The date typed in that order finds 01/10/89 and shows it for correction.
  const ui::Screen& found = rig.terminal.atKey.at(rig.terminal.atKey.size() - 2);
  EXPECT_TRUE(Shows(found, 40, 7, "01", kActive));
  EXPECT_TRUE(Shows(found, 43, 7, "10", kField));
  EXPECT_TRUE(Shows(found, 46, 7, "89", kField));
  EXPECT_TRUE(Shows(found, 36, 8, "11", kField));
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), before);
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
}

TEST(UpdateLotteryData, EscInModifysSecondFormEndsModify) {
  Rig rig;
  StartWithOhio(rig, ThreeDrawings());
  const std::vector<std::uint8_t> before = ReadFileBytes("OHIO.DAT");
  rig.terminal.keys({'2'});
  TypeDate(rig, "1", "10", "89");
  // The 7 changes the month on the screen only. Esc drops the correction, so the file must stay as
  // it was.
  rig.terminal.type("7").keys({kEsc});
  // The next key goes to the UpdateMenu, not to another date prompt.
  Quit(rig);
  UpdateLotteryData(rig.program);
  EXPECT_TRUE(Shows(rig.terminal.atKey.back(), 35, 6, "Update Menu", Attr(platform::kWhite, platform::kBlue)));
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), before);
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
}

TEST(UpdateLotteryData, RowTwentyFiveShowsEveryDrawingWhileUpdateRunsInHistoryMode) {
  Rig rig;
  StartWithOhio(rig, ThreeDrawings());
  frame::Program& program = rig.program;
  // History mode is set by hand: with a depth of 2 the last two of the three drawings are hidden
  // and 01/03/89 is the latest one visible.
  program.history.depth = 2;
  program.history.text = "On (-2) ";
  program.lottery.historyLast = store::DecodeDrawing(InUseImage("01/03/89", kFirst));
  // StartWith ran before the mode was changed, so row 25 has to be drawn again to match it.
  frame::DrawStatusLine(program);
  Quit(rig);
  UpdateLotteryData(program);

  const ui::Screen& during = rig.terminal.atKey.back();
  EXPECT_TRUE(Shows(during, 3, 25, "3 Drawings on file", kKeyName));
  EXPECT_TRUE(Shows(during, 57, 25, "Last drawing: 01/17/89", kKeyName));
  // Columns 22 to 56 lie between the two texts of Update's row 25. They must be blank, because the
  // main form had its own date and the history text there.
  EXPECT_EQ(during.text(22, 25, 35), std::string(35, ' '));
  // Back in the main menu the hidden drawings are left out again: 3 - 2 = 1 on file.
  EXPECT_TRUE(rig.shows(3, 25, "1 Drawings on file", kKeyName));
  EXPECT_TRUE(rig.shows(30, 25, "Last drawing: 01/03/89", kKeyName));
  EXPECT_TRUE(rig.shows(63, 25, "History On (-2) ", kKeyName));
}

// keys holds what is pressed between the menu choice and the final Quit. Both expected values are
// empty when no drawing is left.
struct LatestCase {
  const char* what;
  std::vector<store::RecordImage> records;
  std::vector<int> keys;  // after the menu choice
  char choice;
  std::string latestDate;
  std::string latestFirstNumber;
};

// Returns the key codes instead of queueing them, because the tables of cases are built before
// there is a rig. "1", "17", "89" gives 1, Tab, 1, 7, Tab, 8, 9, Enter.
std::vector<int> DateKeys(const std::string& month, const std::string& day, const std::string& year) {
  std::vector<int> keys;
  for (char c : month) keys.push_back(c);
  keys.push_back(kTab);
  for (char c : day) keys.push_back(c);
  keys.push_back(kTab);
  for (char c : year) keys.push_back(c);
  keys.push_back(kEnter);
  return keys;
}

// Takes keys by value and extends the copy, so a date sequence can be followed by a different
// ending in each case.
std::vector<int> Then(std::vector<int> keys, std::initializer_list<int> more) {
  keys.insert(keys.end(), more);
  return keys;
}

TEST(UpdateLotteryData, LatestDrawingIsWorkedOutAgainAfterModifyOrDelete) {
  // The first number shows which record won where dates are equal. Deleting 01/24/89 leaves
  // records 1 and 3 on 01/17/89, and 21 means record 3, the later one in the file. In the last two
  // cases a drawing is moved onto 01/24/89, and again the second record wins with 11, whether or
  // not it is the one that was moved. This differs from adding, where an equal date leaves the
  // latest drawing as it is.
  const std::vector<LatestCase> cases = {
      {"deleting the latest", ThreeDrawings(), Then(DateKeys("1", "17", "89"), {'y', ' ', kEsc}), '3', "01/10/89", "11"},
      {"deleting the only one", {InUseImage("01/17/89", kThird)}, Then(DateKeys("1", "17", "89"), {'y', ' ', kEsc}), '3',
       "", ""},
      {"moving the latest back", ThreeDrawings(),
       Then(DateKeys("1", "17", "89"), {kTab, '0', '1', kEnd, ' ', kEsc}), '2', "01/10/89", "11"},
      {"moving an older one past it", ThreeDrawings(),
       Then(DateKeys("1", "3", "89"), {'0', '2', kEnd, ' ', kEsc}), '2', "02/03/89", "01"},
      {"changing the latest's numbers", ThreeDrawings(),
       Then(DateKeys("1", "17", "89"), {kTab, kTab, kTab, '4', '4', kEnd, ' ', kEsc}), '2', "01/17/89", "44"},
      {"equal dates: the last in file order",
       {InUseImage("01/17/89", kFirst), InUseImage("01/24/89", kSecond), InUseImage("01/17/89", kThird)},
       Then(DateKeys("1", "24", "89"), {'y', ' ', kEsc}), '3', "01/17/89", "21"},
      {"an older one moved onto the latest's date, before it in the file",
       {InUseImage("01/17/89", kFirst), InUseImage("01/24/89", kSecond)},
       Then(DateKeys("1", "17", "89"), {kTab, '2', '4', kEnd, ' ', kEsc}), '2', "01/24/89", "11"},
      {"an older one moved onto the latest's date, after it in the file",
       {InUseImage("01/24/89", kFirst), InUseImage("01/17/89", kSecond)},
       Then(DateKeys("1", "17", "89"), {kTab, '2', '4', kEnd, ' ', kEsc}), '2', "01/24/89", "11"},
  };
  for (const LatestCase& c : cases) {
    Rig rig;
    StartWithOhio(rig, c.records);
    rig.terminal.keys({c.choice});
    for (int k : c.keys) rig.terminal.keys({k});
    Quit(rig);
    UpdateLotteryData(rig.program);
    const store::LotteryState& lottery = rig.program.lottery;
    EXPECT_EQ(lottery.latest.date, c.latestDate) << c.what;
    EXPECT_EQ(lottery.latest.numbers[0], c.latestFirstNumber) << c.what;
    // History is off in these cases, so the latest visible drawing has to be the same as the
    // latest on file.
    EXPECT_EQ(lottery.historyLast.date, c.latestDate) << c.what;
    EXPECT_EQ(lottery.currentNumbers[0], c.latestFirstNumber) << c.what;
    // "Last drawing: " has 14 characters and a date 8, which makes the 22 columns compared. For
    // the empty date this also checks that the old date has been wiped.
    EXPECT_EQ(rig.terminal.atKey.back().text(57, 25, 22), ui::Fit("Last drawing: " + c.latestDate, 22)) << c.what;
    EXPECT_EQ(rig.text(30, 25, 22), ui::Fit("Last drawing: " + c.latestDate, 22)) << c.what;
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << c.what;
  }
}

// Values taken from the file as it stands are kept: the file is read again only where a change may have
// touched the latest drawing.
TEST(UpdateLotteryData, ReadsOnlyWhatItNeedsBesidesTheHeader) {
  struct ReadsCase {
    const char* what;
    char choice;
    std::vector<int> keys;  // after the menu choice
    int reads;              // besides the header's
  };
  // An older drawing that stays older cannot change which one is latest, so modifying it costs the
  // search alone. Changing the latest adds one more read of the file to work the answer out again:
  // 1 + 1 = 2.
  const std::vector<ReadsCase> cases = {
      {"entering and leaving", '4', {}, 0},
      {"modifying an older drawing: the search", '2', Then(DateKeys("1", "3", "89"), {kTab, kTab, kTab, '4', '4', kEnd, ' ', kEsc}), 1},
      {"deleting an older drawing: the search, the record and the links of the FreeList", '3',
       Then(DateKeys("1", "3", "89"), {'y', ' ', kEsc}), 3},
      {"modifying the latest: the search and the file", '2', Then(DateKeys("1", "17", "89"), {kTab, kTab, kTab, '4', '4', kEnd, ' ', kEsc}), 2},
  };
  for (const ReadsCase& c : cases) {
    Rig rig;
    StartWithOhio(rig, ThreeDrawings());
    rig.terminal.keys({c.choice});
    for (int k : c.keys) rig.terminal.keys({k});
    // The first case leaves with its own '4'. A second one would stay in the queue and fail the
    // check on pending keys.
    if (c.choice != '4') Quit(rig);
    // Counted after start-up, which may read the file itself. The 1 taken off further down is the
    // header, read in every session.
    const int readsBefore = rig.files.callsOf(platform::FileOp::Read);
    UpdateLotteryData(rig.program);
    EXPECT_EQ(rig.files.callsOf(platform::FileOp::Read) - readsBefore - 1, c.reads) << c.what;
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << c.what;
  }
}

// change only queues keys; they are played later, when UpdateLotteryData runs. The expected values
// are those of the visible drawings, not of all drawings on file.
struct HistoryCase {
  const char* what;
  std::vector<store::RecordImage> records;
  std::function<void(Rig&)> change;
  int depth;
  std::string visibleCount;  // on row 25 back in the MainMenu
  std::string lastVisibleDate;
  std::string lastVisibleFirstNumber;
};

// Back in the MainMenu the StatusLine shows what the depth leaves visible of the drawings on file now.
TEST(UpdateLotteryData, InHistoryModeTheLatestVisibleDrawingIsWorkedOutAgain) {
  const std::vector<std::string> kFourth = {"31", "32", "33", "34", "35", "36"};
  // The depth hides that many drawings at the late end by date. Deleting 01/17/89 at depth 1
  // leaves two, of which 01/10/89 is now hidden, so one remains visible, 01/03/89. Moving the
  // hidden 01/17/89 to 01/05/89 gives the order 01/03, 01/05, 01/10, so the moved drawing becomes
  // the latest visible one. At depth 2 with two drawings left nothing is visible, and date and
  // numbers are empty.
  const std::vector<HistoryCase> cases = {
      {"three drawings, depth 1, a fourth added",
       {InUseImage("01/01/99", kFirst), InUseImage("01/02/99", kSecond), InUseImage("01/03/99", kThird)},
       [&](Rig& rig) { ChooseAdd(rig, "1", "4", "99", kFourth); }, 1, "3", "01/03/99", "21"},
      {"an older drawing added", ThreeDrawings(), [](Rig& rig) { ChooseAdd(rig, "1", "1", "89", kFirst); }, 1, "3",
       "01/10/89", "11"},
      {"the latest deleted", ThreeDrawings(),
       [](Rig& rig) {
         ChooseDelete(rig, "1", "17", "89", 'y');
         rig.terminal.keys({kEsc});
       },
       1, "1", "01/03/89", "01"},
      {"a hidden drawing moved before the visible one", ThreeDrawings(),
       [](Rig& rig) {
         rig.terminal.keys({'2'});
         TypeDate(rig, "1", "17", "89");
         rig.terminal.keys({kTab, '0', '5', kEnd, ' ', kEsc});
       },
       1, "2", "01/05/89", "21"},
      {"every drawing hidden after a delete", ThreeDrawings(),
       [](Rig& rig) {
         ChooseDelete(rig, "1", "3", "89", 'y');
         rig.terminal.keys({kEsc});
       },
       2, "0", "", ""},
      {"Add left at once changes nothing", ThreeDrawings(), [](Rig& rig) { rig.terminal.keys({'1', kEsc}); }, 1, "2",
       "01/10/89", "11"},
  };
  for (const HistoryCase& c : cases) {
    Rig rig;
    StartWithOhio(rig, c.records);
    frame::Program& program = rig.program;
    // Sets up history mode as it stands before the change. The sort is needed because the drawing
    // is picked by position.
    store::DrawingTable table;
    for (const store::RecordImage& image : c.records) table.drawings.push_back(store::DecodeDrawing(image));
    store::SortDrawingTable(table, store::SortOrder::Ascending);
    program.history.depth = c.depth;
    program.history.text = "On (-" + std::to_string(c.depth) + ") ";
    // With three drawings and a depth of 1 the index is 3 - 1 - 1 = 1, the middle one. The depth
    // has to be smaller than the number of records, or the unsigned subtraction would wrap round.
    program.lottery.historyLast = table.drawings[table.drawings.size() - static_cast<std::size_t>(c.depth) - 1];
    program.lottery.currentNumbers = program.lottery.historyLast.numbers;
    frame::DrawStatusLine(program);
    // The change has to be queued before Quit, as the keys are read in the order they were added.
    c.change(rig);
    Quit(rig);
    UpdateLotteryData(program);
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << c.what;
    EXPECT_EQ(program.lottery.historyLast.date, c.lastVisibleDate) << c.what;
    EXPECT_EQ(program.lottery.currentNumbers[0], c.lastVisibleFirstNumber) << c.what;
    EXPECT_EQ(rig.text(3, 25, 22), ui::Fit(c.visibleCount + " Drawings on file", 22)) << c.what;
    EXPECT_EQ(rig.text(30, 25, 22), ui::Fit("Last drawing: " + c.lastVisibleDate, 22)) << c.what;
    EXPECT_TRUE(rig.shows(63, 25, "History " + program.history.text, kKeyName)) << c.what;
  }
}

TEST(UpdateLotteryData, CountOfNumbersOutsideThreeToSevenIsRefusedBeforeAnyForm) {
  for (int count : {0, 1, 2}) {
    Rig rig;
    StartWithOhio(rig, {InUseImage("01/03/89", kFirst)}, count);
    // A copy, because the console's screen is drawn over by the box and is compared with this
    // afterwards.
    const ui::Screen before = rig.console.screen;
    const std::vector<std::uint8_t> bytes = ReadFileBytes("OHIO.DAT");
    // One key for the message box and no '4', since the menu does not come up at all.
    rig.terminal.keys({' '});
    UpdateLotteryData(rig.program);
    ASSERT_EQ(rig.terminal.atKey.size(), 1u) << count;
    const ui::Screen& box = ScreenAtKey(rig, 0);
    EXPECT_TRUE(Shows(box, 22, 20, "Drawings can be kept only for", kGreenBox)) << count;
    EXPECT_TRUE(Shows(box, 22, 21, "lotteries of 3 to 7 numbers.", kGreenBox)) << count;
    EXPECT_TRUE(Shows(box, 22, 22, "Press any key to return to the menu...", kGreenBox)) << count;
    EXPECT_EQ(rig.console.screen, before) << count;
    EXPECT_FALSE(rig.program.data.file.isOpen()) << count;
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), bytes) << count;
  }
}

TEST(UpdateLotteryData, CountAndLatestFollowTheFileWhenAnEarlierLoadFailed) {
  Rig rig;
  StartWithOhio(rig, ThreeDrawings());
  // As after a lottery that could not be loaded at start-up.
  rig.program.lottery.drawingCount = 0;
  rig.program.lottery.latest = store::EmptyDrawing();
  ChooseDelete(rig, "1", "3", "89", 'y');
  rig.terminal.keys({kEsc});
  Quit(rig);
  UpdateLotteryData(rig.program);
  // The count and date are right at the very first menu, before anything is deleted, so they have
  // been taken from the file and not from the state cleared above.
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 0), 3, 25, "3 Drawings on file", kKeyName));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 0), 57, 25, "Last drawing: 01/17/89", kKeyName));
  // 3 - 1 = 2, counted from what the file holds and not from the 0 set above.
  EXPECT_EQ(rig.program.lottery.drawingCount, 2);
}

TEST(UpdateLotteryData, FailedCorrectionClosesTheFileAndReturnsToTheMainMenu) {
  Rig rig;
  StartWithOhio(rig, ThreeDrawings());
  const std::vector<std::uint8_t> before = ReadFileBytes("OHIO.DAT");
  // Set after start-up, so that the write that fails is the one for the corrected record.
  rig.files.failAfter(platform::FileOp::Write);
  rig.terminal.keys({'2'});
  TypeDate(rig, "1", "10", "89");
  // End accepts the drawing unchanged, which still leads to a write. Each space answers one of the
  // two error boxes, and no '4' follows because the failure itself ends Update.
  rig.terminal.keys({kEnd, ' ', ' '});
  UpdateLotteryData(rig.program);

  const std::size_t keys = rig.terminal.atKey.size();
  // The last two keys read are the ones for the boxes: first the write error, then the message
  // that sends the user back to the menu.
  const ui::Screen& writeError = ScreenAtKey(rig, keys - 2);
  EXPECT_TRUE(Shows(writeError, 22, 20, "There was an error writing to the", kGreenBox));
  EXPECT_TRUE(Shows(writeError, 22, 21, "data file. Some data may be lost.", kGreenBox));
  const ui::Screen& errorBox = ScreenAtKey(rig, keys - 1);
  EXPECT_TRUE(Shows(errorBox, 22, 17, "There was an error reading the Ohio", kGreenBox));
  EXPECT_TRUE(Shows(errorBox, 22, 18, "lottery data file.", kGreenBox));
  EXPECT_TRUE(Shows(errorBox, 22, 19, "Press any key to return to the menu...", kGreenBox));
  EXPECT_EQ(errorBox.at(63, 20).ch, 217);
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  EXPECT_FALSE(rig.program.data.file.isOpen());
  EXPECT_EQ(ReadFileBytes("OHIO.DAT"), before);
  // Row 25 is back in a usable state with the old count, since the failed correction changed
  // nothing on file.
  EXPECT_TRUE(rig.shows(3, 25, "3 Drawings on file", kKeyName));
  EXPECT_EQ(rig.console.savedScreens(), 0);
}

TEST(UpdateLotteryData, DriveNotReadyOrFileNotOpenableChangesNothing) {
  // The two failures come at different points: the first when the directory is read, the second
  // when the data file is opened. Both have to end after one message box with screen and state as
  // before.
  for (bool driveFails : {true, false}) {
    Rig rig;
    StartWithOhio(rig, ThreeDrawings());
    const ui::Screen before = rig.console.screen;
    if (driveFails) {
      rig.files.directoryUnreadable(true);
    } else {
      rig.files.failAfter(platform::FileOp::Open);
    }
    rig.terminal.keys({' '});
    UpdateLotteryData(rig.program);
    EXPECT_EQ(rig.terminal.atKey.size(), 1u);
    // Row 21 is where the two messages differ. The lengths 6 and 18 are those of the two expected
    // texts.
    EXPECT_EQ(TextAt(ScreenAtKey(rig, 0), 22, 21, driveFails ? 6 : 18), driveFails ? "drive." : "lottery data file.");
    EXPECT_EQ(rig.console.screen, before);
    EXPECT_EQ(rig.program.lottery.drawingCount, 3);
  }
}

}  // namespace
}  // namespace drawings_test
