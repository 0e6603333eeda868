// SPDX-License-Identifier: GPL-3.0-or-later
// Configure New System driven as a user would, in start-up mode and from the MainMenu.
#include "drawings/configure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "drawings_rig.h"
#include "support/picture.h"
#include "ui/dialogs.h"

namespace drawings_test {
namespace {

using drawings::ConfigureNewSystem;
using testing_support::AttrLegend;
using testing_support::AttrPicture;
using testing_support::Drawn;
using testing_support::Picture;
using platform::key::kAltD;
using platform::key::kEnd;
using platform::key::kEsc;
using platform::key::kTab;

// White on red marks two things in the form: the active field and the help text on the bottom
// border of the box.
const std::uint8_t kActive = Attr(platform::kWhite, platform::kRed);
const std::uint8_t kField = Attr(platform::kLightGrey, platform::kBlue);
const std::uint8_t kKeyName = Attr(platform::kRed, platform::kLightGrey);
const std::uint8_t kShadow = Attr(platform::kLightGrey, platform::kBlack);

// Expected image of a freshly created data file: a header with the given limits followed by an
// empty list of drawings. Tests compare it with the whole file, so one stray byte or a leftover
// drawing fails them. The limits are stored in one byte each.
std::vector<std::uint8_t> NewFileBytes(const std::string& upperName, int highest, int lowest, int count) {
  store::HeaderRecord header = LotteryHeader(upperName, count, 1);
  header.highest = static_cast<std::uint8_t>(highest);
  header.lowest = static_cast<std::uint8_t>(lowest);
  return FileImage(header, {});
}

// A lottery loaded before the configuration runs from the MainMenu, with History Mode on.
void StartWithOhioInHistoryMode(Rig& rig) {
  // Three drawings, with the history position set on the second newest. Each date has its own
  // numbers, so a test can tell which drawing is current: 11 as the first number means 01/10/89.
  WriteLotteryFile("OHIO", 6,
                   {InUseImage("01/03/89", {"01", "02", "03", "04", "05", "06"}),
                    InUseImage("01/10/89", {"11", "12", "13", "14", "15", "16"}),
                    InUseImage("01/17/89", {"21", "22", "23", "24", "25", "26"})});
  StartWith(rig, "Ohio");
  frame::Program& program = rig.program;
  // The history state is written straight into the program instead of being reached by keys, so
  // the key queue holds just what the test itself types.
  program.history.depth = 1;
  program.history.text = "On (-1) ";
  program.lottery.historyLast = store::DecodeDrawing(InUseImage("01/10/89", {"11", "12", "13", "14", "15", "16"}));
  program.lottery.currentNumbers = program.lottery.historyLast.numbers;
  // Set so that a test can see whether the configuration drops it: it must be false after a new
  // lottery is made and still true after an abort or a failure.
  program.stats.summaryReady = true;
  // Drawn last, because row 25 has to reflect the fields set above before a test copies the screen
  // or reads the status line.
  frame::DrawStatusLine(program);
}

// Checks both the program state and row 25, since the form writes its key legend over that row and
// an unsuccessful run has to bring the status line back.
void ExpectOhioStillCurrent(const Rig& rig) {
  const frame::Program& program = rig.program;
  EXPECT_EQ(program.lottery.config.name, "Ohio");
  EXPECT_EQ(program.lottery.config.highest, 49);
  EXPECT_EQ(program.lottery.config.lowest, 1);
  EXPECT_EQ(program.lottery.config.count, 6);
  EXPECT_EQ(program.lottery.drawingCount, 3);
  EXPECT_EQ(program.lottery.latest.date, "01/17/89");
  EXPECT_EQ(program.lottery.historyLast.date, "01/10/89");
  EXPECT_EQ(program.lottery.currentNumbers[0], "11");
  EXPECT_EQ(program.history.depth, 1);
  EXPECT_EQ(program.history.text, "On (-1) ");
  EXPECT_TRUE(program.stats.summaryReady);
  // The status line counts from the history position: three drawings on file less a depth of 1
  // gives 2, and the last drawing shown is 01/10/89, although latest remains 01/17/89.
  EXPECT_EQ(rig.text(3, 25, 19), "2 Drawings on file ");
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 01/10/89");
  EXPECT_EQ(rig.text(63, 25, 16), "History On (-1) ");
}

// The screen is captured as the program waits for its first key, so Esc only ends the run and has
// no influence on the picture.
TEST(ConfigureNewSystem, DrawsTheConfigurationFormWithItsLegend) {
  Rig rig;
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kEsc});
  ConfigureNewSystem(rig.program, true);
  const ui::Screen& screen = ScreenAtKey(rig, 0);

  // The box over columns 18 to 62, rows 4 to 13, its shadow, the first field active and its help line.
  const ui::Rect around{16, 3, 64, 15};
  // The rectangle is wider and taller than the box, so it also catches the shadow, which falls to
  // the left in column 17 and below in row 14, and anything drawn outside by mistake.
  EXPECT_EQ(Picture(screen, around), Drawn(R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░┌───────────────────────────────────────────┐░░
░ │          Lottery Configuration            │░░
░ ├───────────────────────────────────────────┤░░
░ │                                           │░░
░ │  Lottery Name: NONAME                     │░░
░ │  Highest Number: 49                       │░░
░ │  Lowest Number: 1                         │░░
░ │  Number of numbers: 6                     │░░
░ │                                           │░░
░ └Enter the lottery name you are playing─────┘░░
░                                            ░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)"));
  const AttrLegend legend = {{'b', kBoxText}, {'A', kActive}, {'f', kField}, {'k', kKeyName},
                             {' ', kShadow}, {'.', Attr(platform::kBlack, platform::kBlue)}};
  // The runs of A and f give the field widths: 8 for the name from column 35, 2 each for the
  // highest and lowest number, 1 for the count. On the bottom border only the 38 characters of the
  // help text are coloured; the line characters after it keep the box colour.
  EXPECT_EQ(AttrPicture(screen, around, legend), Drawn(R"(
.................................................
..bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbAAAAAAAAbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbffbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbfbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbfbbbbbbbbbbbbbbbbbbbbbb..
. bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..
. bAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAbbbbbb..
.                                            ....
.................................................
)"));
  // The cursor waits on the first character of the name field, even though the field already holds
  // NONAME.
  EXPECT_TRUE(screen.cursor.visible);
  EXPECT_EQ(screen.cursor.col, 35);
  EXPECT_EQ(screen.cursor.row, 8);

  // The form legend on row 25.
  EXPECT_EQ(Picture(screen, ui::kRow25), Drawn(R"(
  End-Update  Esc-Abort  F1-Help                                                
)"));
  // Only the key names End, Esc and F1 have the key colour; the hyphen and the action after each
  // stay in the box colour.
  EXPECT_EQ(AttrPicture(screen, ui::Rect{1, 25, 33, 25}, legend), "bbkkkbbbbbbbbbkkkbbbbbbbbkkbbbbbb\n");
}

TEST(ConfigureNewSystem, FieldsLinkAndShowTheirHelpLines) {
  Rig rig;
  rig.terminal.keepScreensAtKeys = true;
  // Down through every field and back to the first; Up from the first reaches the last.
  rig.terminal.keys({platform::key::kDown, platform::key::kDown, platform::key::kDown, platform::key::kDown, platform::key::kUp, kEsc});
  ConfigureNewSystem(rig.program, true);
  const std::vector<std::string> helps = {
      "Enter the lottery name you are playing", "Enter the highest number that can be picked",
      "Enter the lowest number that can be picked", "Enter the number of numbers picked",
      "Enter the lottery name you are playing", "Enter the number of numbers picked"};
  for (std::size_t i = 0; i < helps.size(); ++i) {
    // Screen i is taken before key i is handled, so helps[0] belongs to the untouched form and
    // helps[4] to the form after the fourth Down.
    EXPECT_TRUE(Shows(ScreenAtKey(rig, i), 19, 13, helps[i], kActive)) << "key " << i;
  }
}

TEST(ConfigureNewSystem, UnchangedFormCreatesNonameForSixOfFortyNine) {
  Rig rig;
  rig.terminal.keys({kEnd});
  EXPECT_TRUE(ConfigureNewSystem(rig.program, true));
  // The name exists in two forms: capitals for the file and its header, and a single leading
  // capital in the configuration, as in NONAME and Noname.
  EXPECT_EQ(ReadFileBytes("NONAME.DAT"), NewFileBytes("NONAME", 49, 1, 6));
  const store::LotteryConfig& config = rig.program.lottery.config;
  EXPECT_EQ(config.name, "Noname");
  EXPECT_EQ(config.highest, 49);
  EXPECT_EQ(config.lowest, 1);
  EXPECT_EQ(config.count, 6);
  // A successful run leaves nothing behind: the data file is closed, the cursor hidden and no
  // popup open.
  EXPECT_FALSE(rig.program.data.file.isOpen());
  EXPECT_FALSE(rig.console.screen.cursor.visible);
  EXPECT_EQ(rig.console.popupDepth(), 0);
}

TEST(ConfigureNewSystem, BlanksLeaveTheNameAndLettersBecomeCapitals) {
  Rig rig;
  // Eight characters fill the field completely; the blank among them is dropped, which leaves the
  // seven letters of NEWYORK.
  rig.terminal.type("new york");
  rig.terminal.keys({kEnd});
  EXPECT_TRUE(ConfigureNewSystem(rig.program, true));
  EXPECT_EQ(ReadFileBytes("NEWYORK.DAT"), NewFileBytes("NEWYORK", 49, 1, 6));
  EXPECT_EQ(rig.program.lottery.config.name, "Newyork");
}

// "4." as the highest number converts to 0, so a pick-3 game of 0 to "4." is refused as too small a range
// (0 to 4 would hold enough); an empty lowest number converts to 0, so 0 to 9 is then created.
TEST(ConfigureNewSystem, InvalidOrEmptyNumberTextsConvertToZero) {
  Rig rig;
  rig.terminal.keepScreensAtKeys = true;
  // Alt-D empties the lowest number. The form then reads "4.", nothing and 3, that is 0 to 0,
  // which holds one number where three are needed.
  rig.terminal.keys({kTab}).type("4.").keys({kTab, kAltD, kTab}).type("3").keys({kEnd});
  // Taken before the run, the number of queued keys is also the index of the next one. Here it is
  // 8, the blank that closes the message.
  const std::size_t boxKey = rig.terminal.pendingKeys();
  // After a refusal the form starts again on the first field, so one Tab reaches the highest
  // number. The lowest is left empty from the first pass, and 0 to 9 holds ten numbers.
  rig.terminal.keys({' ', kTab, kAltD}).type("9").keys({kEnd});
  EXPECT_TRUE(ConfigureNewSystem(rig.program, true));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, boxKey), 22, 21, "hold at least 3 numbers.", kGreenBox));
  EXPECT_EQ(ReadFileBytes("NONAME.DAT"), NewFileBytes("NONAME", 9, 0, 3));
}

TEST(ConfigureNewSystem, EscInStartUpModeCreatesNothing) {
  Rig rig;
  rig.terminal.keys({kEsc});
  // False tells the caller that no lottery was made; the proposed name NONAME must not have
  // reached the disk.
  EXPECT_FALSE(ConfigureNewSystem(rig.program, true));
  EXPECT_FALSE(testing_support::FileExists("NONAME.DAT"));
  EXPECT_EQ(rig.console.popupDepth(), 0);
}

// One refused form. Because keys ends with End, its length is the index of the key that closes the
// message box, and the test relies on that. kept is padded with blanks to the width of the field,
// so remains of the default text would show.
struct RefusalCase {
  const char* what;
  std::vector<int> keys;  // from the first field, ending with End
  std::string line1, line2;
  int col, row;           // where the typed value stays in the form
  std::string kept;
};

// Joins special keys, typed text and more special keys into one list. The cast to unsigned char
// stops a character above 127 from becoming a negative key code.
std::vector<int> Keys(std::initializer_list<int> before, const std::string& typed, std::initializer_list<int> after) {
  std::vector<int> keys(before);
  for (char c : typed) keys.push_back(static_cast<unsigned char>(c));
  keys.insert(keys.end(), after);
  return keys;
}

TEST(ConfigureNewSystem, RefusesValuesTheProgramCannotServeAndKeepsThemInTheForm) {
  const std::string nameChars = "characters / \\ * ? or control codes.";
  // The first typed character replaces the default text, which is why "A/B" is kept without the
  // end of NONAME. With 3 as highest and 5 as lowest the range is too small as well, yet the
  // message is about the order, so that check comes before the range check. The range counts both
  // ends: 1 to 5 holds five numbers, and 5 to 6 holds two.
  const std::vector<RefusalCase> cases = {
      {"blank name", Keys({}, "   ", {kEnd}), "The lottery needs a name: please", "type one in the first field.", 35, 8, "        "},
      {"empty name", {kAltD, kEnd}, "The lottery needs a name: please", "type one in the first field.", 35, 8, "        "},
      {"slash", Keys({}, "A/B", {kEnd}), "A lottery name cannot hold the", nameChars, 35, 8, "A/B     "},
      {"backslash", Keys({}, "A\\B", {kEnd}), "A lottery name cannot hold the", nameChars, 35, 8, "A\\B     "},
      {"star", Keys({}, "*", {kEnd}), "A lottery name cannot hold the", nameChars, 35, 8, "*       "},
      {"question mark", Keys({}, "WHO?", {kEnd}), "A lottery name cannot hold the", nameChars, 35, 8, "WHO?    "},
      {"two numbers", Keys({kTab, kTab, kTab}, "2", {kEnd}), "The number of numbers must be", "from 3 to 7.", 40, 11, "2"},
      {"eight numbers", Keys({kTab, kTab, kTab}, "8", {kEnd}), "The number of numbers must be", "from 3 to 7.", 40, 11, "8"},
      {"no count", Keys({kTab, kTab, kTab}, "-", {kEnd}), "The number of numbers must be", "from 3 to 7.", 40, 11, "-"},
      {"lowest above highest", Keys({kTab}, "3", {kTab, '5', kEnd}), "The lowest number cannot be",
       "above the highest number.", 37, 9, "3 "},
      {"six of 1 to 5", Keys({kTab}, "5", {kEnd}), "The range from lowest to highest must", "hold at least 6 numbers.", 37,
       9, "5 "},
      {"three of 5 to 6", Keys({kTab}, "6", {kTab, '5', kTab, '3', kEnd}), "The range from lowest to highest must",
       "hold at least 3 numbers.", 37, 9, "6 "},
  };
  for (const RefusalCase& c : cases) {
    Rig rig;
    rig.terminal.keepScreensAtKeys = true;
    for (int k : c.keys) rig.terminal.keys({k});
    // A refusal returns to the form and does not end the run, so one key is needed for the message
    // and Esc to leave.
    rig.terminal.keys({' ', kEsc});
    EXPECT_FALSE(ConfigureNewSystem(rig.program, true)) << c.what;
    const std::size_t boxKey = c.keys.size();
    const ui::Screen& box = ScreenAtKey(rig, boxKey);
    EXPECT_TRUE(Shows(box, 22, 20, c.line1, kGreenBox)) << c.what;
    EXPECT_TRUE(Shows(box, 22, 21, c.line2, kGreenBox)) << c.what;
    EXPECT_TRUE(Shows(box, 22, 22, "Press any key to continue...", kGreenBox)) << c.what;
    // The messages start at column 22, so 38 characters end at column 59. A longer text in the
    // table fails here.
    EXPECT_LE(c.line1.size(), 38u);
    EXPECT_LE(c.line2.size(), 38u);
    // Back in the form, the value is still there.
    EXPECT_EQ(TextAt(ScreenAtKey(rig, boxKey + 1), c.col, c.row, static_cast<int>(c.kept.size())), c.kept) << c.what;
    // An empty queue shows that the run did not stop before reading the blank and Esc.
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << c.what;
    EXPECT_FALSE(testing_support::FileExists("NONAME.DAT")) << c.what;
  }
}

TEST(ConfigureNewSystem, AfterARefusalTheCorrectedFormIsCreatedWithEveryTypedValue) {
  Rig rig;
  // Lowest 9 above highest 8 is refused. Two Tabs then lead to the lowest number, where 0 gives a
  // range of nine numbers for a count of 5; name, highest and count come from the first pass.
  rig.terminal.type("pick").keys({kTab}).type("8").keys({kTab}).type("9").keys({kTab}).type("5").keys({kEnd});
  rig.terminal.keys({' ', kTab, kTab}).type("0").keys({kEnd});
  EXPECT_TRUE(ConfigureNewSystem(rig.program, true));
  EXPECT_EQ(ReadFileBytes("PICK.DAT"), NewFileBytes("PICK", 8, 0, 5));
  EXPECT_EQ(rig.program.lottery.config.name, "Pick");
}

TEST(ConfigureNewSystem, ADirectoryFlushThatFailsAfterTheRenameMakesTheLotteryAndSaysSo) {
  Rig rig;
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kEnd, ' '});
  rig.files.failAfter(platform::FileOp::Sync, 1);
  // The result is true although a message appears: the file is complete under its own name and the
  // lottery becomes current. Compare a failing Create, where the result is false.
  EXPECT_TRUE(ConfigureNewSystem(rig.program, true));
  EXPECT_EQ(ReadFileBytes("NONAME.DAT"), NewFileBytes("NONAME", 49, 1, 6));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 1), 22, 20, "The data file was created, but the", kGreenBox));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 1), 22, 21, "disk did not confirm it was written.", kGreenBox));
  EXPECT_EQ(rig.program.lottery.config.name, "Noname");
}

TEST(ConfigureNewSystem, ARangeOfExactlyTheCountIsAccepted) {
  Rig rig;
  // The boundary of the range check: 1 to 6 holds exactly the six numbers needed, while 1 to 5 is
  // refused above.
  rig.terminal.keys({kTab}).type("6").keys({kEnd});
  EXPECT_TRUE(ConfigureNewSystem(rig.program, true));
  EXPECT_EQ(ReadFileBytes("NONAME.DAT"), NewFileBytes("NONAME", 6, 1, 6));
}

TEST(ConfigureNewSystem, FromTheMainMenuANewLotteryBecomesCurrentWithNoDrawings) {
  Rig rig;
  StartWithOhioInHistoryMode(rig);
  // Two Tabs in a row pass over the lowest number, which therefore keeps its default of 1.
  rig.terminal.type("texas").keys({kTab}).type("59").keys({kTab, kTab}).type("5").keys({kEnd});
  EXPECT_TRUE(ConfigureNewSystem(rig.program, false));
  EXPECT_EQ(ReadFileBytes("TEXAS.DAT"), NewFileBytes("TEXAS", 59, 1, 5));

  const frame::Program& program = rig.program;
  EXPECT_EQ(program.lottery.config.name, "Texas");
  EXPECT_EQ(program.lottery.config.highest, 59);
  EXPECT_EQ(program.lottery.config.lowest, 1);
  EXPECT_EQ(program.lottery.config.count, 5);
  // Values from the previous lottery must not survive the change: count, dates, current numbers,
  // history position and summary all described Ohio.
  EXPECT_EQ(program.lottery.drawingCount, 0);
  EXPECT_EQ(program.lottery.latest.date, "");
  EXPECT_EQ(program.lottery.historyLast.date, "");
  for (const store::NumberText& number : program.lottery.currentNumbers) EXPECT_EQ(number, "");
  EXPECT_EQ(program.history.depth, 0);
  EXPECT_EQ(program.history.text, "Off      ");
  EXPECT_FALSE(program.stats.summaryReady);
  EXPECT_EQ(rig.text(3, 25, 18), "0 Drawings on file");
  // Eight blanks stand where the date was, so the old date is overwritten on the screen and not
  // merely left out.
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing:         ");
  EXPECT_EQ(rig.text(63, 25, 17), "History Off      ");
  // Started from the MainMenu the run ends with one popup open, against none in start-up mode, and
  // with no saved screen left over.
  EXPECT_EQ(rig.console.popupDepth(), 1);
  EXPECT_EQ(rig.console.savedScreens(), 0);
}

TEST(ConfigureNewSystem, EscFromTheMainMenuKeepsTheLotteryAndRedrawsTheStatusLine) {
  Rig rig;
  StartWithOhioInHistoryMode(rig);
  // A copy, not a reference, because the run draws on the same screen.
  const ui::Screen before = rig.console.screen;
  rig.terminal.type("texas").keys({kEsc});
  EXPECT_FALSE(ConfigureNewSystem(rig.program, false));
  ExpectOhioStillCurrent(rig);
  EXPECT_FALSE(testing_support::FileExists("TEXAS.DAT"));
  EXPECT_EQ(rig.row(25), before.rowText(25));
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

TEST(ConfigureNewSystem, OverwriteWarningAnsweredNoLeavesTheFileByteForByte) {
  // End counts as a no here, although in the form it accepts the values. The element type is
  // written out because the list mixes characters with integer key codes, from which no common
  // type can be deduced.
  for (int answer : std::vector<int>{'n', 'N', kEsc, kEnd}) {
    Rig rig;
    rig.terminal.keepScreensAtKeys = true;
    StartWithOhioInHistoryMode(rig);
    const std::vector<std::uint8_t> before = ReadFileBytes("OHIO.DAT");
    rig.terminal.type("ohio").keys({kEnd, answer});
    // A no ends the whole configuration; unlike a refused value, it does not lead back to the
    // form, so no further key is queued.
    EXPECT_FALSE(ConfigureNewSystem(rig.program, false)) << answer;
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), before) << answer;
    ExpectOhioStillCurrent(rig);

    // The letters of "ohio" are keys 0 to 3 and End is key 4, so screen 5 is the one waiting for
    // the answer.
    const ui::Screen& warning = ScreenAtKey(rig, 5);
    EXPECT_TRUE(Shows(warning, 35, 15, "Warning!!!", kGreenBox));
    EXPECT_TRUE(Shows(warning, 22, 17, "This data file already exists! If you", kGreenBox));
    EXPECT_TRUE(Shows(warning, 22, 18, "continue, all existing data in the", kGreenBox));
    EXPECT_TRUE(Shows(warning, 22, 19, "file will be erased.", kGreenBox));
    EXPECT_TRUE(Shows(warning, 22, 21, "Do you wish to continue? (y/n)", kGreenBox));
    // Two opposite corners fix the box at columns 20 to 60 and rows 14 to 23.
    EXPECT_EQ(warning.at(20, 14).ch, 218);
    EXPECT_EQ(warning.at(60, 23).ch, 217);
    EXPECT_TRUE(warning.cursor.visible);
    // The question starts at column 22 and is 30 characters long, ending at column 51. One blank
    // follows, then the cursor.
    EXPECT_EQ(warning.cursor.col, 53);
    EXPECT_EQ(warning.cursor.row, 21);
    EXPECT_FALSE(rig.console.screen.cursor.visible);
  }
}

TEST(ConfigureNewSystem, OverwriteWarningAnsweredYesErasesTheLottery) {
  for (int answer : {'y', 'Y'}) {
    Rig rig;
    StartWithOhioInHistoryMode(rig);
    // Counted after the setup, so that only tones from the configuration itself enter the
    // difference of 2 below.
    const std::size_t tonesBefore = rig.terminal.tones.size();
    rig.terminal.type("ohio").keys({kTab}).type("39").keys({kEnd, answer});
    EXPECT_TRUE(ConfigureNewSystem(rig.program, false));
    EXPECT_EQ(ReadFileBytes("OHIO.DAT"), NewFileBytes("OHIO", 39, 1, 6));
    EXPECT_EQ(rig.program.lottery.drawingCount, 0);
    EXPECT_EQ(rig.program.lottery.config.highest, 39);
    // The warning starts with the error beep.
    EXPECT_EQ(rig.terminal.tones.size(), tonesBefore + 2);
  }
}

TEST(ConfigureNewSystem, OverwriteWarningOnMonochromeIsLightGreyOnBlack) {
  Rig rig(false);
  rig.terminal.keepScreensAtKeys = true;
  // The file holds no drawings, yet the warning still appears: it depends on the file being there,
  // not on its contents.
  WriteLotteryFile("NONAME", 6, {});
  rig.terminal.keys({kEnd, 'n'});
  EXPECT_FALSE(ConfigureNewSystem(rig.program, true));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 1), 35, 15, "Warning!!!", Attr(platform::kLightGrey, platform::kBlack)));
}

TEST(ConfigureNewSystem, FailedCreationKeepsTheLotteryLoadedBefore) {
  Rig rig;
  StartWithOhioInHistoryMode(rig);
  rig.terminal.keepScreensAtKeys = true;
  // Armed only after Ohio has been written and loaded, so that the failure hits the new file and
  // not the setup.
  rig.files.failAfter(platform::FileOp::Create);
  rig.terminal.type("texas").keys({kEnd, ' '});
  EXPECT_FALSE(ConfigureNewSystem(rig.program, false));
  // Five letters and End are keys 0 to 5; screen 6 shows the message that the blank closes.
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 6), 22, 20, "There was an error writing to the", kGreenBox));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 6), 22, 21, "data file.", kGreenBox));
  ExpectOhioStillCurrent(rig);
  // The error must not stay set after it has been reported, or a later check of the file layer
  // could take it for a new one.
  EXPECT_EQ(rig.files.error(), platform::doserr::kNone);
}

TEST(ConfigureNewSystem, FailedCreationInStartUpModeReportsNoFile) {
  Rig rig;
  rig.files.failAfter(platform::FileOp::Create);
  rig.terminal.keys({kEnd, ' '});
  // With no earlier lottery to fall back on, the false result is what tells the caller that there
  // is nothing to work with.
  EXPECT_FALSE(ConfigureNewSystem(rig.program, true));
}

using testing_support::DirectoryNames;

// A full disk at the first start: one message, no retry, and no file left that would stop the next start.
TEST(ConfigureNewSystem, ANewLotteryOnAFullDiskLeavesNoFileAndTheNextStartAsksAgain) {
  Rig rig;
  rig.terminal.keepScreensAtKeys = true;
  rig.files.diskFullAfter(0);
  rig.terminal.keys({kEnd, ' '});
  EXPECT_FALSE(ConfigureNewSystem(rig.program, true));
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  ASSERT_EQ(rig.terminal.atKey.size(), 2u);  // the form, then the one message
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 1), 22, 20, "There was an error writing to the", kGreenBox));
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 1), 22, 21, "data file.", kGreenBox));
  // The whole directory is checked, not just NONAME.DAT, so a partly written file under some other
  // name would be noticed too.
  EXPECT_TRUE(DirectoryNames().empty());

  rig.files.reset();
  // A single End is enough only if the failed run left no file: a NONAME.DAT on disk would bring
  // up the overwrite warning, which needs another key.
  rig.terminal.keys({kEnd});
  EXPECT_TRUE(ConfigureNewSystem(rig.program, true));
  EXPECT_EQ(ReadFileBytes("NONAME.DAT"), NewFileBytes("NONAME", 49, 1, 6));
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"NONAME.DAT"});
}

// A symbolic link named like the new file is replaced; nothing is made where it points.
TEST(ConfigureNewSystem, ADanglingLinkOfTheNameIsReplacedAndNothingIsMadeOutsideTheDirectory) {
  Rig rig;
  StartWithOhioInHistoryMode(rig);
  std::filesystem::create_directory("outside");
  std::filesystem::create_symlink("outside/NOWHERE.DAT", "NONAME.DAT");
  // The 'y' answers the overwrite warning. The link counts as an existing file even though its
  // target does not exist.
  rig.terminal.keys({kEnd, 'y'});
  EXPECT_TRUE(ConfigureNewSystem(rig.program, false));
  // Writing through the link would have created NOWHERE.DAT in this directory.
  EXPECT_TRUE(std::filesystem::is_empty("outside"));
  EXPECT_FALSE(std::filesystem::is_symlink("NONAME.DAT"));
  EXPECT_EQ(ReadFileBytes("NONAME.DAT"), NewFileBytes("NONAME", 49, 1, 6));
}

TEST(ConfigureNewSystem, UnreadableDirectoryShowsTheMessageAndNothingElse) {
  Rig rig;
  StartWithOhioInHistoryMode(rig);
  rig.terminal.keepScreensAtKeys = true;
  const ui::Screen before = rig.console.screen;
  rig.files.directoryUnreadable(true);
  rig.terminal.keys({' '});
  EXPECT_FALSE(ConfigureNewSystem(rig.program, false));
  // The message is already on the screen at the first key, so the directory is read before the
  // form asks for anything.
  EXPECT_TRUE(Shows(ScreenAtKey(rig, 0), 22, 21, "directory.", kGreenBox));
  // Compares the complete screen, so the message box has to restore what it covered.
  EXPECT_EQ(rig.console.screen, before);
  ExpectOhioStillCurrent(rig);
}

}  // namespace
}  // namespace drawings_test
