// SPDX-License-Identifier: GPL-3.0-or-later
// The program shell as a user meets it: the title screen, the start-up paths, the MainMenu and the way out.
#include "app/shell.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frame/conventions.h"
#include "app_rig.h"
#include "support/picture.h"
#include "ui/dialogs.h"

namespace app_test {
namespace {

using app::RunEnd;
using testing_support::FileExists;
using testing_support::ReadFileBytes;
using testing_support::AttrLegend;
using testing_support::AttrPicture;
using testing_support::Drawn;
using testing_support::Picture;
using platform::Cell;

using testing_support::kWholeScreen;

// Key scripts in these tests are lists of such codes, read one at a time, so their order is the
// order in which the screens meet them.
constexpr int kEnter = platform::key::kEnter;
constexpr int kEsc = platform::key::kEsc;
// A space answers the screens that take whatever key comes. Every start-up script opens with it,
// because the title screen waits for a key before anything else is shown.
constexpr int kAnyKey = ' ';

int F(int n) { return platform::key::FunctionKey(n); }

// Tests depend on these exact records. The latest date picks index 1, whose numbers become the
// current ones; going back one drawing leaves two, with 05/07/89 as the latest. Changing a date or
// the count breaks the status line texts expected further down.
const std::vector<Drawing> kOhioDrawings = {
    {"05/07/89", {"03", "11", "17", "25", "38", "44", "00"}},
    {"12/30/89", {"01", "09", "21", "30", "42", "49", "00"}},  // the latest, though not last in the file
    {"01/02/89", {"07", "08", "19", "22", "33", "40", "00"}},
};

// ---- Title screen ----

struct TitleColours {
  bool colour;
  // The prompt has its own attribute because it blinks while the box around it does not. After the
  // key the prompt's cells must fall back to promptBox.
  std::uint8_t title, promptBox, prompt;
};

// One row for each display scheme. Only the two boxes differ between them; the background
// attributes are the same in both and stand in the legend of the test.
const std::vector<TitleColours> kTitleColours = {
    {true, Attr(platform::kWhite, platform::kRed), Attr(platform::kWhite, platform::kGreen), Attr(platform::kWhite + platform::kBlink, platform::kGreen)},
    {false, kBlackOnGrey, Attr(platform::kLightGrey, platform::kBlack), Attr(platform::kLightGrey + platform::kBlink, platform::kBlack)},
};

// Checks only the border, by its code page 437 line characters, and says nothing of the inside.
// The bounds are inclusive screen positions counted from 1.
void ExpectSingleFrame(const ui::Screen& screen, int left, int top, int right, int bottom, std::uint8_t attr) {
  EXPECT_EQ(screen.at(left, top), (Cell{218, attr}));
  EXPECT_EQ(screen.at(right, top), (Cell{191, attr}));
  EXPECT_EQ(screen.at(left, bottom), (Cell{192, attr}));
  EXPECT_EQ(screen.at(right, bottom), (Cell{217, attr}));
  // The corners were compared above, so both loops run strictly between them; a corner has a
  // different character and would fail here.
  for (int c = left + 1; c < right; ++c) {
    EXPECT_EQ(screen.at(c, top), (Cell{196, attr})) << "col " << c;
    EXPECT_EQ(screen.at(c, bottom), (Cell{196, attr})) << "col " << c;
  }
  for (int r = top + 1; r < bottom; ++r) {
    EXPECT_EQ(screen.at(left, r), (Cell{179, attr})) << "row " << r;
    EXPECT_EQ(screen.at(right, r), (Cell{179, attr})) << "row " << r;
  }
}

// Two moments are compared: the screen kept while the key was awaited, and the console after
// ShowTitleScreen has returned.
TEST(TitleScreen, ShowsTheVersionAndTheBlinkingPromptCellByCell) {
  for (const TitleColours& c : kTitleColours) {
    Rig rig(c.colour);
    // With this set the terminal keeps a copy of the screen for each key wait, so atKey[0] is what
    // stood there before the first key was taken. It has to be set before the code under test
    // runs.
    rig.terminal.keepScreensAtKeys = true;
    rig.terminal.keys({kAnyKey});
    app::ShowTitleScreen(rig.console);
    ASSERT_EQ(rig.terminal.atKey.size(), 1u);
    const ui::Screen& shown = rig.terminal.atKey[0];
    SCOPED_TRACE(c.colour ? "colour" : "mono");

    // The name box over columns 17 to 63, rows 3 to 5, the version centred between columns 22 and 59;
    // the prompt box over columns 24 to 57, rows 19 to 21, the prompt from column 27, blinking.
    EXPECT_EQ(Picture(shown, kWholeScreen), Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░┌─────────────────────────────────────────────┐░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░│            PICKWELL, Version 3.2S           │░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░└─────────────────────────────────────────────┘░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░┌────────────────────────────────┐░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░│  Press any key to continue...  │░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░└────────────────────────────────┘░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
╚══════════════════════════════════════════════════════════════════════════════╝
                                                                                
)"));
    // The background and the frame keep a blue ground in mono as well, so '.' and '=' do not
    // depend on c. The prompt is 28 characters from column 27, so 'b' ends at column 54 and three
    // 'P' cells remain on each side.
    const AttrLegend legend = {{'T', c.title}, {'P', c.promptBox}, {'b', c.prompt},
                               {'.', Attr(platform::kBlack, platform::kBlue)}, {'=', Attr(platform::kLightGrey, platform::kBlue)}};
    EXPECT_EQ(AttrPicture(shown, ui::kWorkArea, legend), Drawn(R"(
================================================================================
=..............................................................................=
=...............TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT................=
=...............TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT................=
=...............TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=......................PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP......................=
=......................PPPbbbbbbbbbbbbbbbbbbbbbbbbbbbbPPP......................=
=......................PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP......................=
=..............................................................................=
=..............................................................................=
================================================================================
)"));
    EXPECT_FALSE(shown.cursor.visible);
    // The attribute picture covers the work area only, so row 25 is compared cell by cell. Cell{}
    // proves that neither a character nor an attribute was written there, which a picture of
    // blanks would not.
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(shown.at(col, 25), Cell{}) << "col " << col;

    // The key removes the prompt; the rest stays until the main screen replaces it.
    const ui::Screen& after = rig.console.screen;
    // Columns 25 to 56 are the inside of the box framed at 24 and 57, so a blank in promptBox here
    // also shows that no blinking attribute is left over.
    for (int col = 25; col <= 56; ++col) EXPECT_EQ(after.at(col, 20), (Cell{' ', c.promptBox})) << "col " << col;
    // The text is 22 characters centred in the 38 columns from 22 to 59: (38 - 22) / 2 = 8 blanks,
    // which puts it at column 30.
    EXPECT_EQ(after.text(30, 4, 22), "PICKWELL, Version 3.2S");
    ExpectSingleFrame(after, 24, 19, 57, 21, c.promptBox);
  }
}

// ---- Start-up ----

TEST(StartUp, WithNoDataFileTheConfigurationFormFollowsAndEscEndsEarly) {
  Rig rig;
  rig.terminal.keepScreensAtKeys = true;
  // The first key leaves the title screen and Esc leaves the configuration form. Nothing is loaded
  // by then, so the shell ends by itself, and the test uses RunToEnd instead of waiting for the
  // keys to run out.
  rig.terminal.keys({kAnyKey, kEsc});
  EXPECT_EQ(RunToEnd(rig), RunEnd::Early);
  ASSERT_EQ(rig.terminal.atKey.size(), 2u);
  EXPECT_EQ(rig.terminal.atKey[1].text(29, 5, 21), "Lottery Configuration");
  // NONAME.DAT is the file an accepted, unedited form creates, so its absence shows that Esc wrote
  // nothing.
  EXPECT_FALSE(FileExists("NONAME.DAT"));
  EXPECT_TRUE(ScreenIsClear(rig.terminal.shown));
  EXPECT_TRUE(rig.terminal.shown.cursor.visible);
}

// End accepts the form as it stands, without typing. The run then goes on to the MainMenu and
// stops there because the script is empty.
TEST(StartUp, WithNoDataFileAnAcceptedConfigurationIsLoadedAndShown) {
  Rig rig;
  rig.terminal.keys({kAnyKey, platform::key::kEnd});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  EXPECT_EQ(ReadFileBytes("NONAME.DAT").size(), 33u);
  // The subtitle is centred in the menu's 38 columns from column 22: 14 characters leave 24, half
  // of which is 12, so it starts at column 34. An odd remainder rounds down, so the 13 characters
  // of "Texas Lottery" start at 34 too.
  EXPECT_EQ(rig.text(34, 6, 14), "Noname Lottery");
  EXPECT_EQ(rig.text(3, 25, 18), "0 Drawings on file");
  EXPECT_EQ(rig.program.lottery.config.count, 6);
  EXPECT_EQ(rig.program.lottery.config.highest, 49);
}

// A single data file needs no choice: one key for the title screen is enough to reach the MainMenu
// with the lottery loaded.
TEST(StartUp, OneDataFileIsLoadedAtOnceWithItsLatestDrawing) {
  for (bool colour : {true, false}) {
    Rig rig(colour);
    WriteLottery("ohio.dat", kOhioDrawings);
    rig.terminal.keys({kAnyKey});
    ASSERT_TRUE(RunUntilKeysRunOut(rig));
    // In mono the status line shares the black on grey of the menu; only colour gives it a
    // separate attribute.
    const std::uint8_t status = colour ? kRedOnGrey : kBlackOnGrey;
    EXPECT_TRUE(rig.shows(3, 25, "3 Drawings on file", status));
    EXPECT_TRUE(rig.shows(30, 25, "Last drawing: 12/30/89", status));
    EXPECT_TRUE(rig.shows(63, 25, "History Off      ", status));
    EXPECT_EQ(rig.text(35, 6, 12), "Ohio Lottery");

    const store::LotteryState& lottery = rig.program.lottery;
    EXPECT_EQ(lottery.config.name, "Ohio");
    EXPECT_EQ(lottery.drawingCount, 3);
    EXPECT_EQ(lottery.latest.date, "12/30/89");
    // With history off, the end of the visible history and the latest drawing are the same record.
    // They are held separately, so both are checked.
    EXPECT_EQ(lottery.historyLast.date, "12/30/89");
    // Index 1 is the record dated 12/30/89. Taking the numbers of the first or the last record in
    // the file would fail here.
    EXPECT_EQ(lottery.currentNumbers, kOhioDrawings[1].numbers);
    EXPECT_EQ(rig.program.history.depth, 0);
    // The text is padded to nine characters, so that with "History " in front it fills 17 columns
    // and overwrites whatever a longer state left there.
    EXPECT_EQ(rig.program.history.text, "Off      ");
    // The StatusLine is the one row-25 pop-up under the MainMenu.
    EXPECT_EQ(rig.console.popupDepth(), 1);
    EXPECT_FALSE(rig.console.screen.cursor.visible);
  }
}

// A file with no drawings is a valid lottery: the main screen comes up as usual, with a zero count
// and a blank where the date would stand.
TEST(StartUp, AnEmptyLotteryShowsZeroDrawingsAndNoDate) {
  Rig rig;
  WriteLottery("OHIO.DAT", {});
  rig.terminal.keys({kAnyKey});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  // The pieces add up to the whole 80 columns: 20 + 9 puts "Last drawing: " at column 30, its 14
  // characters and 19 blanks put the history text at column 63, and 17 + 1 end the row. Comparing
  // the full row also catches a stray date.
  EXPECT_EQ(rig.row(25), "  0 Drawings on file" + std::string(9, ' ') + "Last drawing: " + std::string(19, ' ') +
                             "History Off      " + " ");
  // Without a drawing the current numbers are empty strings, not "00", which is a value a real
  // record can hold.
  for (const store::NumberText& number : rig.program.lottery.currentNumbers) EXPECT_EQ(number, "");
}

// One record fewer than kMaxRecords leaves room for the header, which makes 32766 drawings. The
// count must reach the status line and the state without wrapping or being cut.
TEST(StartUp, TheLargestFileTheFormatHoldsIsLoadedWhole) {
  Rig rig;
  std::vector<Drawing> drawings(store::kMaxRecords - 1, Drawing{"03/04/95"});
  // The year 00 has to rank after 99. The other late dates stand at both ends of the file, so a
  // search that trusts the file's order, or compares the years as plain numbers, picks one of
  // those instead.
  drawings[20000].date = "01/01/00";  // the latest, in the middle of the file
  drawings.back().date = "12/31/99";
  drawings.front().date = "06/30/99";
  WriteLottery("BIG.DAT", drawings);
  rig.terminal.keys({kAnyKey});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  EXPECT_EQ(rig.text(3, 25, 22), "32766 Drawings on file");
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 01/01/00");
  EXPECT_EQ(rig.program.lottery.drawingCount, 32766);
}

// The dates are out of order and on both sides of the century. Comparing them as text would choose
// 12/31/99, and so would comparing two-digit years; the right answer is the second record,
// 07/04/01.
TEST(StartUp, AHistoryAcrossTwoThousandShowsItsRealLatestDrawing) {
  Rig rig;
  Drawing latest{"07/04/01"};
  // Only this record carries a 42, so finding it among the current numbers proves that they came
  // from the same drawing as the date.
  latest.numbers[0] = "42";
  WriteLottery("OHIO.DAT", {Drawing{"12/31/99"}, latest, Drawing{"03/14/98"}, Drawing{"01/01/00"}, Drawing{"06/15/99"},
                            Drawing{"02/28/01"}});
  rig.terminal.keys({kAnyKey});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 07/04/01");
  EXPECT_EQ(rig.program.lottery.currentNumbers[0], "42");
}

TEST(StartUp, ADirectoryNamedLikeADataFileIsNotALottery) {
  Rig rig;
  // Neither directory may count as a candidate. If one did, there would be more than one name to
  // offer, and the picker would wait for a key that the script does not hold.
  std::filesystem::create_directory("OLD.DAT");
  std::filesystem::create_directory("TEXAS.DAT");  // listed before the file, its name differing only in case
  WriteLottery("texas.dat", kOhioDrawings);
  rig.terminal.keys({kAnyKey});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));  // no picker: the one file is loaded
  EXPECT_EQ(rig.text(34, 6, 13), "Texas Lottery");
  EXPECT_EQ(rig.program.lottery.drawingCount, 3);
}

// At start-up a lottery has to be chosen, so Esc does not abandon the picker here, unlike the one
// opened from the MainMenu.
TEST(StartUp, SeveralDataFilesBringUpThePickerUntilOneIsChosen) {
  Rig rig;
  WriteLottery("alpha.dat", {});
  WriteLottery("beta.dat", {{"01/02/89"}});
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kAnyKey, kEsc, kEnter});  // Esc brings the picker back; Enter takes its highlight
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  // Three scripted keys give four kept screens: the title, the picker, the picker again after Esc,
  // and the MainMenu, whose wait finds the script empty. Runs that end by themselves have no such
  // extra screen.
  ASSERT_EQ(rig.terminal.atKey.size(), 4u);
  // Index 1 is the picker as first shown and index 2 the one that Esc brought back; both must look
  // alike.
  for (std::size_t k : {1u, 2u}) {
    const ui::Screen& picker = rig.terminal.atKey[k];
    EXPECT_NE(picker.rowText(17).find("Highlight the name of the lottery file"), std::string::npos) << k;
    EXPECT_EQ(picker.rowText(25), std::string(80, ' ')) << "no legend on row 25 at start-up";
  }
  // The highlight starts on beta.dat, not on alpha.dat, so Enter without any movement loads Beta.
  EXPECT_EQ(rig.text(35, 6, 12), "Beta Lottery");
  // The wording does not change for a count of one.
  EXPECT_EQ(rig.text(3, 25, 18), "1 Drawings on file");
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 01/02/89");
  EXPECT_EQ(rig.text(63, 25, 17), "History Off      ");
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

// A failed load of a picked file is not fatal, whereas a lone file that fails at start-up ends the
// program. The extra key closes the error box, and the MainMenu follows.
TEST(StartUp, AChosenFileThatCannotBeReadLeadsToTheMainScreenWithNothingLoaded) {
  Rig rig;
  // Both files are equally short, so the outcome does not depend on which of them the highlight
  // rests on.
  testing_support::WriteFileBytes("alpha.dat", {1, 2, 3});
  testing_support::WriteFileBytes("beta.dat", {1, 2, 3});
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kAnyKey, kEnter, kAnyKey});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  ASSERT_EQ(rig.terminal.atKey.size(), 4u);
  EXPECT_EQ(rig.terminal.atKey[2].text(22, 20, 30), "There was an error reading the");
  // The name of the chosen file still becomes the subtitle, although none of its contents were
  // loaded.
  EXPECT_EQ(rig.text(35, 6, 12), "Beta Lottery");
  EXPECT_EQ(rig.row(25), "  0 Drawings on file" + std::string(9, ' ') + "Last drawing: " + std::string(19, ' ') +
                             "History Off      " + " ");
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

// A readable lottery is present on purpose: failing to list the directory must end the run even
// then, and must not be taken for a directory without data files, which would bring up the
// configuration form.
TEST(StartUp, AnUnreadableDirectoryEndsEarlyAfterItsMessage) {
  Rig rig;
  WriteLottery("OHIO.DAT", kOhioDrawings);
  rig.files.directoryUnreadable(true);
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kAnyKey, kAnyKey});
  EXPECT_EQ(RunToEnd(rig), RunEnd::Early);
  // Only the title and the message were waited on, so neither the form, the picker nor the
  // MainMenu came up.
  ASSERT_EQ(rig.terminal.atKey.size(), 2u);
  const ui::Screen& box = rig.terminal.atKey[1];
  EXPECT_EQ(box.text(22, 20, 30), "There was an error reading the");
  // The text area of the box is 38 columns wide and the lines are shorter, so the trailing blanks
  // are removed before comparing.
  EXPECT_EQ(TrimRight(box.text(22, 21, 38)), "directory.");
  EXPECT_EQ(TrimRight(box.text(22, 22, 38)), "Press any key to return...");
  EXPECT_TRUE(ScreenIsClear(rig.terminal.shown));
}

// Covers two kinds of damage with different messages: a file too short to give a header at all,
// and a complete header whose count disagrees with the size of the file.
TEST(StartUp, ADamagedDataFileEndsEarlyAfterItsMessageAndIsLeftAsItWas) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* firstLine;
  };
  store::HeaderRecord overcounted;
  // Every other field below is plausible, so the count alone can be the reason for refusing the
  // file.
  overcounted.recordCount = 5;  // the file holds the header alone
  overcounted.name = "OHIO";
  overcounted.highest = 49;
  overcounted.lowest = 1;
  overcounted.count = 6;
  const store::RecordImage header = store::EncodeHeader(overcounted);
  const std::vector<Case> cases = {
      {"shorter than a header", {1, 0, 0, 1, 0, 4, 'O', 'H', 'I', 'O'}, "There was an error reading the"},
      {"a record count the file does not hold", {header.begin(), header.end()}, "The lottery data file is damaged:"},
  };
  for (const Case& c : cases) {
    Rig rig;
    testing_support::WriteFileBytes("OHIO.DAT", c.bytes);
    rig.terminal.keepScreensAtKeys = true;
    rig.terminal.keys({kAnyKey, kAnyKey});
    EXPECT_EQ(RunToEnd(rig), RunEnd::Early) << c.what;
    ASSERT_EQ(rig.terminal.atKey.size(), 2u) << c.what;
    EXPECT_EQ(TrimRight(rig.terminal.atKey[1].text(22, 20, 38)), c.firstLine) << c.what;
    // Loading must not repair or rewrite a file it refuses; the bytes have to match exactly what
    // was put there.
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), c.bytes) << c.what;
    EXPECT_TRUE(ScreenIsClear(rig.terminal.shown)) << c.what;
  }
}

TEST(StartUp, NotEnoughMemoryForTheDrawingsEndsEarlyAfterTheBox) {
  Rig rig;
  WriteLottery("OHIO.DAT", kOhioDrawings);
  // With no block of memory to be had, even three drawings do not fit. The file itself is good, so
  // the box must speak of memory and not of damage.
  rig.memory.largestBlock = 0;
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kAnyKey, kAnyKey});
  EXPECT_EQ(RunToEnd(rig), RunEnd::Early);
  ASSERT_EQ(rig.terminal.atKey.size(), 2u);
  EXPECT_NE(rig.terminal.atKey[1].rowText(18).find("Not enough memory."), std::string::npos);
  EXPECT_TRUE(ScreenIsClear(rig.terminal.shown));
}

// ---- The MainMenu ----

struct MenuColours {
  bool colour;
  // The title attribute serves the subtitle as well. In both rows of the table below highlight
  // differs from item, which is what lets ExpectHighlightOn tell the chosen line from the rest.
  std::uint8_t title, item, highlight, rule;
};

// The colour scheme has to stay first: tests that build a Rig without an argument get colour and
// pass kMenuColours[0].
const std::vector<MenuColours> kMenuColours = {
    {true, Attr(platform::kWhite, platform::kBlue), Attr(platform::kLightGrey, platform::kBlue), Attr(platform::kWhite, platform::kRed),
     Attr(platform::kLightCyan, platform::kBlue)},
    {false, kBlackOnGrey, kBlackOnGrey, Attr(platform::kLightGrey, platform::kBlack), kBlackOnGrey},
};

// The order is that of the function keys: item n of the menu, reached with Fn, is kItems[n - 1].
const std::vector<std::string> kItems = {
    "Update Lottery Data", "Drawing Statistics",     "Quick Picks",
    "Number Systems",      "Winner's Circle",        "History Mode",
    "Configure New System", "Select Another Lottery", "Quit"};

// The menu's box: the widest item ("F8    Select Another Lottery", 28 columns) and a margin of 5 on each
// side make 38 columns, centred: columns 22 to 59. Items stand from column 27 on rows 9 to 17.
constexpr int kItemCol = 27;
constexpr int kItemWidth = 28;
// Items count from 1, so item 1 is on row 9 and item 9 on row 17.
int ItemRow(int item) { return 8 + item; }

// Goes through all nine items and not just the chosen one, so it also fails when an old highlight
// was not removed. The chosen item counts from 1, as in shell.menuChoice.
void ExpectHighlightOn(const Rig& rig, int chosen, const MenuColours& c) {
  for (int item = 1; item <= 9; ++item) {
    // Item 3 becomes "F3    Quick Picks" padded to 28 columns. The padding matters because the
    // highlight bar runs the full width and not only under the words.
    const std::string text = ui::PadRight("F" + std::to_string(item) + "    " + kItems[static_cast<std::size_t>(item - 1)],
                                          kItemWidth);
    EXPECT_TRUE(rig.shows(kItemCol, ItemRow(item), text, item == chosen ? c.highlight : c.item))
        << "item " << item << " with " << chosen << " highlighted";
  }
}

TEST(MainMenu, IsDrawnWithItsTitleSubtitleRuleAndNineItems) {
  // The box over columns 22 to 59 from row 5: title, subtitle, rule, an empty row, the nine items with
  // the first highlighted, an empty row; drawn on the background.
  const ui::Rect around{20, 4, 61, 19};
  // The characters are the same in colour and in mono, so one picture serves both schemes and only
  // the attribute pictures are given twice.
  const std::string drawn = Drawn(R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░          Pickwell Main Menu          ░░
░░             Ohio Lottery             ░░
░░──────────────────────────────────────░░
░░                                      ░░
░░     F1    Update Lottery Data        ░░
░░     F2    Drawing Statistics         ░░
░░     F3    Quick Picks                ░░
░░     F4    Number Systems             ░░
░░     F5    Winner's Circle            ░░
░░     F6    History Mode               ░░
░░     F7    Configure New System       ░░
░░     F8    Select Another Lottery     ░░
░░     F9    Quit                       ░░
░░                                      ░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)");
  // The legend belongs to its scheme because one letter can stand for one attribute only. In mono
  // the title, the items and the rule share black on grey, so a single 'm' covers them all.
  struct Scheme {
    bool colour;
    AttrLegend legend;
    std::string attrs;
  };
  // The title attribute lies under the words alone: 18 't' cells for the title and 12 for "Ohio
  // Lottery", with item cells filling the rest of the 38 columns.
  const Scheme schemes[] = {
      {true,
       {{'t', Attr(platform::kWhite, platform::kBlue)}, {'i', Attr(platform::kLightGrey, platform::kBlue)}, {'H', Attr(platform::kWhite, platform::kRed)},
        {'r', Attr(platform::kLightCyan, platform::kBlue)}, {'.', Attr(platform::kBlack, platform::kBlue)}},
       Drawn(R"(
..........................................
..iiiiiiiiiittttttttttttttttttiiiiiiiiii..
..iiiiiiiiiiiiittttttttttttiiiiiiiiiiiii..
..rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr..
..iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii..
..iiiiiHHHHHHHHHHHHHHHHHHHHHHHHHHHHiiiii..
..iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii..
..iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii..
..iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii..
..iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii..
..iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii..
..iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii..
..iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii..
..iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii..
..iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii..
..........................................
)")},
      {false,
       {{'m', kBlackOnGrey}, {'H', Attr(platform::kLightGrey, platform::kBlack)}, {'.', Attr(platform::kBlack, platform::kBlue)}},
       Drawn(R"(
..........................................
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmHHHHHHHHHHHHHHHHHHHHHHHHHHHHmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..
..........................................
)")},
  };
  for (const Scheme& scheme : schemes) {
    Rig rig(scheme.colour);
    WriteLottery("ohio.dat", kOhioDrawings);
    rig.terminal.keys({kAnyKey});
    ASSERT_TRUE(RunUntilKeysRunOut(rig));
    SCOPED_TRACE(scheme.colour ? "colour" : "mono");
    EXPECT_EQ(Picture(rig.console.screen, around), drawn);
    EXPECT_EQ(AttrPicture(rig.console.screen, around, scheme.legend), scheme.attrs);
  }
}

// Builds the menu straight from the program state, without running the shell, so neither files nor
// keys are involved. The name and the choice must both be read from the state at the time of the
// call.
TEST(MainMenu, TheMenuDefinitionFollowsTheCurrentLottery) {
  Rig rig;
  rig.program.lottery.config.name = "4Cast";
  rig.program.shell.menuChoice = 6;
  const ui::BarMenu menu = app::MakeMainMenu(rig.program);
  EXPECT_EQ(menu.title, "Pickwell Main Menu");
  EXPECT_EQ(menu.subtitle, "4Cast Lottery");
  ASSERT_EQ(menu.items.size(), 9u);
  // Each item carries three leading blanks of its own, which are part of the gap seen on screen
  // between the function key label and the words.
  for (std::size_t i = 0; i < kItems.size(); ++i) EXPECT_EQ(menu.items[i], "   " + kItems[i]);
  EXPECT_EQ(menu.labels, ui::MenuLabels::FunctionKeys);
  EXPECT_EQ(menu.topRow, 5);
  EXPECT_EQ(menu.margin, 5);
  EXPECT_TRUE(menu.rule);
  EXPECT_EQ(menu.choice, 6);
}

// What leaves a function again at once: Esc and Enter in the statistics and Number Systems menus, Esc at
// the Quick Picks total, any key at the Winner's Circle's box saying there is no ticket file.
std::vector<int> KeysLeaving(int item) {
  // Both keys are queued, in this order, since one key alone does not bring the MainMenu back from
  // these two menus.
  if (item == 2 || item == 4) return {kEsc, kEnter};
  if (item == 3) return {kEsc};
  if (item == 5) return {kAnyKey};
  // The remaining items have no entry here; tests that use them write out their own keys.
  return {};
}

// The accented letter is two bytes in UTF-8, and each byte outside the printable range becomes its
// own question mark. A long name is cut, never the word after it: 68 columns less the 8 of "
// Lottery" leave 60 for the name.
TEST(MainMenu, TheSubtitleShowsTheNamePrintableAndCutSoThatLotteryStays) {
  struct Case {
    std::string name;
    std::string subtitle;
  };
  const Case cases[] = {
      {"Oh\xc3\xa9", "Oh?? Lottery"},
      {std::string(240, 'z'), std::string(60, 'z') + " Lottery"},  // the 68 columns between the margins
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.program.lottery.config.name = c.name;
    EXPECT_EQ(app::MakeMainMenu(rig.program).subtitle, c.subtitle);
  }
}

// Columns 1 to 80 of rows 4 to 19: the background, and the Ohio menu over columns 22 to 59.
const std::string kOhioMenuAcrossTheScreen = Drawn(R"(
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░          Pickwell Main Menu          ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░             Ohio Lottery             ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░──────────────────────────────────────░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░                                      ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░     F1    Update Lottery Data        ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░     F2    Drawing Statistics         ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░     F3    Quick Picks                ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░     F4    Number Systems             ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░     F5    Winner's Circle            ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░     F6    History Mode               ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░     F7    Configure New System       ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░     F8    Select Another Lottery     ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░     F9    Quit                       ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░                                      ░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
)");

TEST(MainMenu, AVeryLongNameKeepsTheMenuInsideTheFrameAndLeavesNothingBehindWhenItGoes) {
  Rig rig;
  WriteLottery("ohio.dat", kOhioDrawings);
  WriteLottery(std::string(240, 'z') + ".dat", {});
  rig.terminal.keepScreensAtKeys = true;
  // Start-up takes the picker's highlight, the long name; the selection from the menu moves to ohio.dat.
  rig.terminal.keys({kAnyKey, kEnter, F(8), platform::key::kLeft, kEnter});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  // Five keys and the final wait: title, start-up picker, long menu, picker from the menu, picker
  // after Left, and the Ohio menu.
  ASSERT_EQ(rig.terminal.atKey.size(), 6u);
  const ui::Screen& longMenu = rig.terminal.atKey[2];
  // The widest menu is 68 columns of text and twice the margin of 5, together 78, which exactly
  // fills columns 2 to 79 and leaves the frame at 1 and 80 untouched.
  EXPECT_EQ(Picture(longMenu, ui::Rect{1, 4, 80, 7}), Drawn(R"(
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║                              Pickwell Main Menu                              ║
║     Zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz Lottery     ║
║──────────────────────────────────────────────────────────────────────────────║
)"));
  // Whole rows are compared because the Ohio menu covers only columns 22 to 59; anything left of
  // the wider menu would show on either side of it.
  EXPECT_EQ(Picture(rig.console.screen, ui::Rect{1, 4, 80, 19}), kOhioMenuAcrossTheScreen);
}

// No Enter follows the function key, so the choice has to take effect by itself. Once the function
// is left, the menu must come back with that item still highlighted and only the status line as a
// pop-up.
TEST(MainMenu, AFunctionKeyChoosesAtOnceAndTheHighlightRestsOnIt) {
  for (int item : {2, 3, 4, 5}) {
    Rig rig;
    WriteLottery("ohio.dat", kOhioDrawings);
    rig.terminal.keys({kAnyKey, F(item)});
    // Later calls add to the script, so these keys come after the function key.
    for (int key : KeysLeaving(item)) rig.terminal.keys({key});
    ASSERT_TRUE(RunUntilKeysRunOut(rig));
    ExpectHighlightOn(rig, item, kMenuColours[0]);
    EXPECT_EQ(rig.text(3, 25, 18), "3 Drawings on file");
    EXPECT_EQ(rig.console.popupDepth(), 1);
  }
}

TEST(MainMenu, ArrowsMoveTheHighlightAndEnterChoosesIt) {
  Rig rig;
  WriteLottery("ohio.dat", kOhioDrawings);
  // From item 1 the arrows go to 2, 3, 2 and 3, so Enter opens Quick Picks.
  rig.terminal.keys({kAnyKey, platform::key::kDown, platform::key::kDown, platform::key::kUp, platform::key::kDown, kEnter});
  for (int key : KeysLeaving(3)) rig.terminal.keys({key});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  ExpectHighlightOn(rig, 3, kMenuColours[0]);
  EXPECT_EQ(rig.program.shell.menuChoice, 3);
}

TEST(MainMenu, HomeAndEndMoveTheHighlightToTheFirstAndLastItems) {
  struct Case {
    std::vector<int> keys;
    int highlighted;
  };
  // End goes to 9, and Up from there to 8; two steps down and Home return to 1. No Enter is sent,
  // so the highlight is read from a menu that is still waiting.
  for (const Case& c : {Case{{platform::key::kEnd}, 9}, Case{{platform::key::kEnd, platform::key::kUp}, 8},
                        Case{{platform::key::kDown, platform::key::kDown, platform::key::kHome}, 1}}) {
    Rig rig;
    WriteLottery("ohio.dat", kOhioDrawings);
    rig.terminal.keys({kAnyKey});
    for (int key : c.keys) rig.terminal.keys({key});
    ASSERT_TRUE(RunUntilKeysRunOut(rig));
    ExpectHighlightOn(rig, c.highlighted, kMenuColours[0]);
  }
}

// Esc alone must not end the program. The run is still waiting for a key at the MainMenu, which is
// what RunUntilKeysRunOut confirms.
TEST(MainMenu, EscOnlyMovesToQuit) {
  Rig rig;
  WriteLottery("ohio.dat", kOhioDrawings);
  rig.terminal.keys({kAnyKey, kEsc});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  ExpectHighlightOn(rig, 9, kMenuColours[0]);
}

// The Enter confirms the Quit item that Esc moved to. The result is Quit and not Early, the value
// for runs that end before the main screen.
TEST(MainMenu, EscThenEnterQuits) {
  Rig rig;
  WriteLottery("ohio.dat", kOhioDrawings);
  rig.terminal.keys({kAnyKey, kEsc, kEnter});
  EXPECT_EQ(RunToEnd(rig), RunEnd::Quit);
}

TEST(MainMenu, ConfigureLeftWithEscComesBackToTheSameMainScreen) {
  Rig rig;
  WriteLottery("ohio.dat", kOhioDrawings);
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kAnyKey, F(7), kEsc});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  ASSERT_EQ(rig.terminal.atKey.size(), 4u);
  // Index 1 is the MainMenu before F7 and index 2 the form; the menu after Esc is compared with
  // the former.
  const ui::Screen& menuBefore = rig.terminal.atKey[1];
  EXPECT_EQ(rig.terminal.atKey[2].text(29, 5, 21), "Lottery Configuration");
  ExpectHighlightOn(rig, 7, kMenuColours[0]);
  for (int row = 1; row <= 25; ++row) {
    if (row >= ItemRow(1) && row <= ItemRow(9)) continue;  // the highlight moved
    EXPECT_EQ(rig.row(row), menuBefore.rowText(row)) << "row " << row;
  }
  EXPECT_EQ(rig.console.popupDepth(), 1);
  // Any screen saved on the way into the form must have been taken back, or each visit would leave
  // one more behind.
  EXPECT_EQ(rig.console.savedScreens(), 0);
}

TEST(MainMenu, ALotteryConfiguredFromTheMenuBecomesTheSubtitle) {
  Rig rig;
  WriteLottery("ohio.dat", kOhioDrawings);
  // The typed name goes into the form and End accepts it, leaving the other fields at what the
  // form offers.
  rig.terminal.keys({kAnyKey, F(7)}).type("TEXAS").keys({platform::key::kEnd});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  EXPECT_TRUE(FileExists("TEXAS.DAT"));
  EXPECT_EQ(rig.text(34, 6, 13), "Texas Lottery");
  // The new lottery replaces Ohio in memory as well as in the title: its count is 0, not the 3 of
  // the lottery loaded before.
  EXPECT_EQ(rig.text(3, 25, 18), "0 Drawings on file");
  ExpectHighlightOn(rig, 7, kMenuColours[0]);
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

TEST(MainMenu, UpdateLotteryDataRunsFromF1AndComesBack) {
  Rig rig;
  WriteLottery("ohio.dat", kOhioDrawings);
  rig.terminal.keepScreensAtKeys = true;
  // Esc and Enter together leave the Update Menu, so the fifth kept screen is the MainMenu again.
  rig.terminal.keys({kAnyKey, F(1), kEsc, kEnter});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  ASSERT_EQ(rig.terminal.atKey.size(), 5u);
  EXPECT_NE(rig.terminal.atKey[2].rowText(6).find("Update Menu"), std::string::npos);
  EXPECT_EQ(rig.text(32, 5, 18), "Pickwell Main Menu");
  ExpectHighlightOn(rig, 1, kMenuColours[0]);
  EXPECT_EQ(rig.text(3, 25, 18), "3 Drawings on file");
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

TEST(MainMenu, HistoryModeRunsFromF6AndItsResultShowsOnTheStatusLine) {
  Rig rig;
  WriteLottery("ohio.dat", kOhioDrawings);
  rig.terminal.keepScreensAtKeys = true;
  // The typed digit is a key of its own, which makes four keys and, with the last wait, five
  // screens.
  rig.terminal.keys({kAnyKey, F(6)}).type("1").keys({kEnter});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  ASSERT_EQ(rig.terminal.atKey.size(), 5u);
  EXPECT_EQ(rig.terminal.atKey[2].text(19, 22, 40), "Enter the number of drawings to go back ");
  // Going back one hides the latest drawing: 3 - 1 = 2 remain, and 05/07/89 becomes the last one
  // although it is first in the file.
  EXPECT_EQ(rig.text(3, 25, 18), "2 Drawings on file");
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 05/07/89");
  EXPECT_EQ(rig.text(63, 25, 16), "History On (-1) ");
  ExpectHighlightOn(rig, 6, kMenuColours[0]);
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

TEST(MainMenu, ASelectionLeftWithEscChangesNothing) {
  Rig rig;
  WriteLottery("ohio.dat", kOhioDrawings);
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kAnyKey, F(8), kEsc});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  ASSERT_EQ(rig.terminal.atKey.size(), 4u);
  const ui::Screen& picker = rig.terminal.atKey[2];
  EXPECT_NE(picker.rowText(17).find("Highlight the name of the lottery file"), std::string::npos);
  // The picker opened from the menu can be abandoned, so it shows a legend on row 25 in place of
  // the status line; the start-up picker leaves that row blank.
  EXPECT_EQ(picker.text(3, 25, 9), "Esc-Abort");
  // The legend has covered the status line, so the whole row is compared with its state before F8
  // to show that it was put back.
  EXPECT_EQ(rig.row(25), rig.terminal.atKey[1].rowText(25));
  EXPECT_EQ(rig.text(35, 6, 12), "Ohio Lottery");
  ExpectHighlightOn(rig, 8, kMenuColours[0]);
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

TEST(MainMenu, AnotherLotterySelectedFromTheMenuBecomesTheSubtitle) {
  Rig rig;
  WriteLottery("alpha.dat", {});
  WriteLottery("beta.dat", {{"01/02/89"}});
  // Start-up takes the picker's highlight, beta.dat; the selection from the menu moves to alpha.dat.
  rig.terminal.keys({kAnyKey, kEnter, F(8), platform::key::kLeft, kEnter});
  ASSERT_TRUE(RunUntilKeysRunOut(rig));
  EXPECT_EQ(rig.text(34, 6, 13), "Alpha Lottery");
  // Beta had one drawing dated 01/02/89. The zero and the blank date show that nothing of it stays
  // after the switch to an empty lottery.
  EXPECT_EQ(rig.row(25), "  0 Drawings on file" + std::string(9, ' ') + "Last drawing: " + std::string(19, ' ') +
                             "History Off      " + " ");
  ExpectHighlightOn(rig, 8, kMenuColours[0]);
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

// ---- The way out ----

TEST(Quit, RemovesTheStatusLineAndLeavesAClearScreenWithTheCursorOn) {
  Rig rig;
  WriteLottery("ohio.dat", kOhioDrawings);
  // F9 quits straight away, with no Enter, unlike Esc, which only moves the highlight to that
  // item.
  rig.terminal.keys({kAnyKey, F(9)});
  EXPECT_EQ(RunToEnd(rig), RunEnd::Quit);
  // While the MainMenu is up the depth is 1 for the status line, so 0 means that it was removed on
  // the way out and not merely painted over.
  EXPECT_EQ(rig.console.popupDepth(), 0);
  EXPECT_TRUE(ScreenIsClear(rig.terminal.shown));
  EXPECT_TRUE(rig.terminal.shown.cursor.visible);
  // Nothing is left in the script, so the run ended on F9 itself and not on an earlier key.
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
}

}  // namespace
}  // namespace app_test
