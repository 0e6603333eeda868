// SPDX-License-Identifier: GPL-3.0-or-later
// The conventions every main-menu function shares: row 25, the legends, the editing-keys help, the form
// conventions, the two checks, the wait boxes, and taking over the screen and giving it back.
#include "frame/conventions.h"

#include <gtest/gtest.h>

#include "app_rig.h"
#include "ui/dialogs.h"

namespace app_test {
namespace {

// Sets only the fields the row-25 lines are checked against and loads no file. Depth and text are
// separate arguments, so a caller must keep them in agreement, as 5 with "On (-5) " does. The
// default text is padded to nine characters, so "History " and it end at column 79.
void SetLottery(Rig& rig, int drawingCount, const std::string& latestDate, int depth = 0,
                const std::string& historyDate = "", const std::string& historyText = "Off      ") {
  frame::Program& program = rig.program;
  program.lottery.drawingCount = drawingCount;
  program.lottery.latest.date = latestDate;
  program.lottery.historyLast.date = historyDate;
  program.history.depth = depth;
  program.history.text = historyText;
}

// ---- StatusLine ----

TEST(StatusLine, ShowsCountDateAndHistoryInTheKeyColour) {
  for (bool colour : {true, false}) {
    Rig rig(colour);
    const std::uint8_t text = colour ? kRedOnGrey : kBlackOnGrey;
    // Without the 'x' cells the blank checks below would prove nothing, since a fresh row could
    // already be empty.
    rig.console.screen.fill(1, 25, 80, 25, 'x', Attr(platform::kWhite, platform::kBlue));  // old contents to be cleared
    SetLottery(rig, 120, "05/07/89");
    frame::DrawStatusLine(rig.program);
    EXPECT_TRUE(rig.shows(3, 25, "120 Drawings on file", text)) << colour;
    EXPECT_TRUE(rig.shows(30, 25, "Last drawing: 05/07/89", text)) << colour;
    EXPECT_TRUE(rig.shows(63, 25, "History Off      ", text)) << colour;
    EXPECT_TRUE(rig.shows(1, 25, "  ", kBlackOnGrey));
    // The count fills columns 3 to 22 and the date text starts at 30, so the seven cells from 23
    // to 29 must be cleared. They take the plain attribute, not the red one of the words.
    EXPECT_TRUE(rig.shows(23, 25, std::string(7, ' '), kBlackOnGrey));
    EXPECT_TRUE(rig.shows(80, 25, " ", kBlackOnGrey));
  }
}

// The latest date on file and the last visible one differ here, so a line that took its date from
// the wrong field would show 05/07/89. The count is 120 - 5 = 115.
TEST(StatusLine, InHistoryModeShowsTheVisibleCountAndTheLatestVisibleDate) {
  Rig rig;
  SetLottery(rig, 120, "05/07/89", 5, "04/01/89", "On (-5) ");
  frame::DrawStatusLine(rig.program);
  EXPECT_EQ(rig.text(3, 25, 20), "115 Drawings on file");
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 04/01/89");
  EXPECT_EQ(rig.text(63, 25, 16), "History On (-5) ");
}

TEST(StatusLine, OfAnEmptyLotteryShowsZeroAndNoDate) {
  Rig rig;
  SetLottery(rig, 0, "");
  frame::DrawStatusLine(rig.program);
  // Compares all 80 columns: the 19 spaces run from column 44 to 62, covering the place of the
  // missing date and the gap before the History text at 63.
  EXPECT_EQ(rig.row(25), "  0 Drawings on file" + std::string(9, ' ') + "Last drawing: " + std::string(19, ' ') +
                             "History Off      " + " ");
}

TEST(CountText, CountsTheDrawingsHistoryModeLeavesVisible) {
  struct Case { int count, depth; const char* text; };
  for (const Case& c : {Case{10, 0, "10"}, Case{10, 3, "7"}, Case{10, 10, "0"}, Case{0, 0, "0"},
                        Case{2, 5, "0"}}) {  // deletions left fewer drawings than the depth hides
    Rig rig;
    rig.program.lottery.drawingCount = c.count;
    rig.program.history.depth = c.depth;
    // The result stops at zero: 2 drawings with a depth of 5 give "0", not "-3".
    EXPECT_EQ(frame::CountText(rig.program), c.text) << c.count << " - " << c.depth;
  }
}

// History Mode is on with five drawings hidden, yet this line must show all 120 and the date from
// `latest`. It is drawn straight over the main StatusLine, whose date and History text start at
// other columns and so have to be wiped.
TEST(UpdateStatusLine, ShowsEveryDrawingAndTheLatestDateAtColumn57) {
  for (bool colour : {true, false}) {
    Rig rig(colour);
    const std::uint8_t text = colour ? kRedOnGrey : kBlackOnGrey;
    SetLottery(rig, 120, "05/07/89", 5, "04/01/89", "On (-5) ");
    frame::DrawStatusLine(rig.program);
    frame::DrawUpdateStatusLine(rig.program);
    EXPECT_TRUE(rig.shows(3, 25, "120 Drawings on file", text));
    EXPECT_TRUE(rig.shows(57, 25, "Last drawing: 05/07/89", text));
    // The count ends at column 22 and the date text starts at 57, which leaves 34 columns. The old
    // date at 30 would show up here if the row were not cleared first.
    EXPECT_EQ(TrimRight(rig.text(23, 25, 34)), "") << "no part of the main StatusLine is left";
    EXPECT_EQ(TrimRight(rig.text(79, 25, 2)), "");
  }
}

// ---- Row 25 pop-ups ----

TEST(Row25, OpensClearedAndGivesBackWhatWasUnderIt) {
  Rig rig;
  SetLottery(rig, 3, "01/02/89");
  frame::OpenStatusRow(rig.program);
  frame::DrawStatusLine(rig.program);
  // Copied after the first pop-up is open and drawn, so the later comparison covers the restored
  // text as well as its colours.
  const ui::Screen withStatus = rig.console.screen;
  {
    // The variable is not used by name, but it keeps the pop-up open: its destructor closes it at
    // the end of the block, and only then can the StatusLine come back. The depth is 2 because the
    // StatusLine sits on a pop-up of its own.
    const ui::Popup legendRow = frame::OpenRow25(rig.console);
    EXPECT_TRUE(rig.shows(1, 25, std::string(80, ' '), kBlackOnGrey));
    EXPECT_EQ(rig.console.popupDepth(), 2);
    frame::ShowKeyLegend(rig.console, frame::Legend::Abort);
  }
  EXPECT_EQ(rig.console.screen, withStatus);
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

// ---- Legends ----

struct LegendPart {
  // Columns count from 1. A part marked as a key is expected in red on a colour screen, while its
  // action text stays black.
  int col;
  std::string text;
  bool key;
};

TEST(ShowKeyLegend, WritesEachLegendAtItsColumnsOnAClearedRow) {
  struct Case {
    frame::Legend legend;
    std::vector<LegendPart> parts;
    int end;  // first column after the legend
  };
  // A key and its action touch: "End" takes columns 3 to 5 and "-Update" starts at 6. The Report
  // legend's trailing spaces belong to its text, so its end is 16 + 36 = 52 and not the column
  // after "-Print".
  const std::vector<Case> cases = {
      {frame::Legend::Form,
       {{3, "End", true}, {6, "-Update", false}, {15, "Esc", true}, {18, "-Abort", false}, {26, "F1", true},
        {28, "-Help", false}},
       33},
      {frame::Legend::Abort, {{3, "Esc", true}, {6, "-Abort", false}}, 12},
      {frame::Legend::Report,
       {{3, "Esc", true}, {6, "-Exit ", false}, {13, "F10", true}, {16, "-Print" + std::string(30, ' '), false}},
       52},
  };
  for (bool colour : {true, false}) {
    for (const Case& c : cases) {
      Rig rig(colour);
      rig.console.screen.fill(1, 25, 80, 25, '#', Attr(platform::kYellow, platform::kBlue));
      frame::ShowKeyLegend(rig.console, c.legend);
      for (const LegendPart& part : c.parts) {
        // On a monochrome screen the keys are not set apart, so both kinds of part share one
        // attribute.
        const std::uint8_t attr = part.key && colour ? kRedOnGrey : kBlackOnGrey;
        EXPECT_TRUE(rig.shows(part.col, 25, part.text, attr)) << part.text << " colour " << colour;
      }
      EXPECT_TRUE(rig.shows(1, 25, "  ", kBlackOnGrey));
      // From the end column to 80 there are 81 - end cells, 48 of them for the Form legend that
      // ends at 33. The '#' cells drawn beforehand would remain here if the row were not cleared.
      EXPECT_TRUE(rig.shows(c.end, 25, std::string(static_cast<std::size_t>(81 - c.end), ' '), kBlackOnGrey));
    }
  }
}

// ---- Editing keys help and forms ----

// The box over columns 18 to 62, rows 16 to 24: a double frame, "Editing Keys" centred, the keys from
// column 20; F the frame, t the inside.
void ExpectEditingKeysBox(const ui::Screen& screen, bool colour) {
  // Takes a kept screen instead of the live console, because the box is already gone by the time
  // the call that showed it returns. Characters and attributes are compared in two separate
  // pictures, so a failure tells wrong text from wrong colour.
  const std::uint8_t frame = colour ? Attr(platform::kLightGrey, platform::kGreen) : Attr(platform::kWhite, platform::kBlack);
  const std::uint8_t text = colour ? kWhiteOnGreen : Attr(platform::kLightGrey, platform::kBlack);
  EXPECT_EQ(testing_support::Picture(screen, frame::kEditingKeysBox), testing_support::Drawn(R"(
╔═══════════════════════════════════════════╗
║               Editing Keys                ║
║                                           ║
║ Move Up      ↑                            ║
║ Move Down    ↓                            ║
║ Insert       Press [Ins] to toggle        ║
║ Del Char     [Del]  or  [Backspace]       ║
║ Del Field    Alt-D                        ║
╚═══════════════════════════════════════════╝
)"));
  EXPECT_EQ(testing_support::AttrPicture(screen, frame::kEditingKeysBox, {{'F', frame}, {'t', text}}),
            testing_support::Drawn(R"(
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FtttttttttttttttttttttttttttttttttttttttttttF
FtttttttttttttttttttttttttttttttttttttttttttF
FtttttttttttttttttttttttttttttttttttttttttttF
FtttttttttttttttttttttttttttttttttttttttttttF
FtttttttttttttttttttttttttttttttttttttttttttF
FtttttttttttttttttttttttttttttttttttttttttttF
FtttttttttttttttttttttttttttttttttttttttttttF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
)"));
}

TEST(EditingKeysHelp, OnF1ShowsTheBoxAndHandsOnTheKeyThatClosedIt) {
  for (bool colour : {true, false}) {
    Rig rig(colour);
    ui::DrawStandardBackground(rig.console);
    const ui::Screen before = rig.console.screen;
    // Keeps a copy of the screen at the moment a key is read. That is the one point where the box
    // can be seen, and `atKey` holds the copies in reading order.
    rig.terminal.keepScreensAtKeys = true;
    rig.terminal.keys({'x'});
    // The key that closes the box is returned and not swallowed, so the caller can act on it. The
    // MakeForm tests below depend on this.
    EXPECT_EQ(frame::EditingKeysHelp(rig.console, platform::key::kF1), 'x');
    ASSERT_EQ(rig.terminal.atKey.size(), 1u);
    ExpectEditingKeysBox(rig.terminal.atKey[0], colour);
    EXPECT_EQ(rig.console.screen, before);
    EXPECT_EQ(rig.console.popupDepth(), 0);
  }
}

TEST(EditingKeysHelp, LeavesOtherKeysAloneWithoutWaiting) {
  Rig rig;
  for (int key : {int{'a'}, platform::key::kF2, platform::key::kEsc, platform::key::kF10}) {
    EXPECT_EQ(frame::EditingKeysHelp(rig.console, key), key);
  }
  // No key is queued and nothing may be presented: for keys other than F1 the function has to
  // return before it draws or waits.
  EXPECT_EQ(rig.terminal.presents, 0);
}

// The field points at this object's own `text`, so a FormRig must not be copied or moved: the
// copy's field would still edit the first object's string. `text` is declared before `form` and is
// therefore ready first. The rig passed in must outlive the form.
struct FormRig {
  explicit FormRig(Rig& rig) : form(frame::MakeForm(rig.console, 19, 13)) {
    ui::FormField field;
    field.col = 35;
    field.row = 8;
    // Eight positions that store letters in upper case, as the last MakeForm test shows when
    // lower-case typing ends up as "OHIO".
    field.picture = "!!!!!!!!";
    field.text = &text;
    field.help = "Enter the lottery name you are playing";
    form.fields.push_back(field);
  }
  std::string text = "NONAME";
  ui::Form form;
};

TEST(MakeForm, UsesTheFormColoursTheHelpHookAndNoRefusedKeyBeep) {
  for (bool colour : {true, false}) {
    Rig rig(colour);
    FormRig f(rig);
    EXPECT_EQ(f.form.activeAttr, colour ? Attr(platform::kWhite, platform::kRed) : Attr(platform::kWhite, platform::kBlack));
    EXPECT_EQ(f.form.fieldAttr, colour ? Attr(platform::kLightGrey, platform::kBlue) : kBlackOnGrey);
    EXPECT_EQ(f.form.helpAttr, colour ? Attr(platform::kWhite, platform::kRed) : Attr(platform::kWhite, platform::kBlack));
    EXPECT_TRUE(f.form.escAllowed);
    EXPECT_EQ(f.form.helpCol, 19);
    EXPECT_EQ(f.form.helpRow, 13);

    // A key the field refuses (a control code) gives no beep; F1 brings the help up and F1 again closes it.
    rig.terminal.keepScreensAtKeys = true;
    rig.terminal.keys({1, platform::key::kF1, platform::key::kF1, platform::key::kEnd});
    EXPECT_EQ(ui::RunForm(rig.console, f.form), platform::key::kEnd);
    EXPECT_TRUE(rig.terminal.tones.empty());
    ASSERT_EQ(rig.terminal.atKey.size(), 4u);
    // The copies follow the key order: 0 for the control code, 1 for the F1 that opens the help, 2
    // for the F1 that closes it. Only the third is certain to have the box on it.
    ExpectEditingKeysBox(rig.terminal.atKey[2], colour);
  }
}

TEST(MakeForm, EscClosingTheHelpAlsoAbandonsTheForm) {
  Rig rig;
  FormRig f(rig);
  rig.terminal.keys({platform::key::kF1, platform::key::kEsc});
  const int end = ui::RunForm(rig.console, f.form);
  EXPECT_FALSE(ui::FormAccepted(end));
  // Both scripted keys must be used up. The single Esc serves twice, first closing the help and
  // then ending the form, and the field keeps its old text.
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
  EXPECT_EQ(f.text, "NONAME");
}

TEST(MakeForm, ACharacterClosingTheHelpIsTypedIntoTheField) {
  Rig rig;
  FormRig f(rig);
  // The 'o' closes the help and is handed on as the first typed character, with "hio" after it.
  // The result is "OHIO" and not "OHIOME", so the first character typed also clears the old
  // "NONAME".
  rig.terminal.keys({platform::key::kF1, 'o'}).type("hio").keys({platform::key::kEnd});
  EXPECT_TRUE(ui::FormAccepted(ui::RunForm(rig.console, f.form)));
  EXPECT_EQ(f.text, "OHIO");
}

// ---- DriveReadyCheck ----

TEST(DriveReadyCheck, AnUnreadableDirectoryFailsWithTheMessageAndTheErrorReset) {
  for (bool colour : {true, false}) {
    Rig rig(colour);
    rig.files.directoryUnreadable(true);
    rig.terminal.keepScreensAtKeys = true;
    rig.terminal.keys({' '});
    // Only the second line is passed in; it finishes the sentence begun on the first. The third
    // line comes from the default, which the next test replaces.
    EXPECT_FALSE(frame::DriveReadyCheck(rig.program, "drive."));
    ASSERT_EQ(rig.terminal.atKey.size(), 1u);
    const ui::Screen& box = rig.terminal.atKey[0];
    const std::uint8_t attr = colour ? kWhiteOnGreen : kBlackOnGrey;
    EXPECT_EQ(box.text(22, 20, 30), "There was an error reading the");
    EXPECT_EQ(box.text(22, 21, 6), "drive.");
    EXPECT_EQ(box.text(22, 22, 26), "Press any key to return...");
    EXPECT_EQ(box.at(22, 20).attr, attr);
    EXPECT_EQ(box.at(20, 19).ch, 218);  // single frame over columns 20-61, rows 19-23
    EXPECT_EQ(box.at(61, 23).ch, 217);
    EXPECT_EQ(rig.terminal.tones, (std::vector<std::pair<int, int>>{{800, 150}, {600, 100}}));
    // The check clears the error it caused, so the failure is not left for the next caller that
    // looks at error().
    EXPECT_EQ(rig.files.error(), 0);
    EXPECT_EQ(rig.console.popupDepth(), 0);
  }
}

TEST(DriveReadyCheck, TakesTheSecondAndThirdLinesItIsGiven) {
  Rig rig;
  rig.files.directoryUnreadable(true);
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({' '});
  EXPECT_FALSE(frame::DriveReadyCheck(rig.program, "directory.", "Press any key to exit..."));
  ASSERT_EQ(rig.terminal.atKey.size(), 1u);
  EXPECT_EQ(rig.terminal.atKey[0].text(22, 21, 10), "directory.");
  EXPECT_EQ(rig.terminal.atKey[0].text(22, 22, 24), "Press any key to exit...");
}

TEST(DriveReadyCheck, PassesSilentlyWhetherOrNotPickwellExeIsThere) {
  // A missing program file is no failure: what counts is that the directory can be read. The
  // absent case runs first, before the file has been written.
  for (bool present : {false, true}) {
    Rig rig;
    if (present) testing_support::WriteFileBytes("pickwell.exe", {1, 2, 3});
    EXPECT_TRUE(frame::DriveReadyCheck(rig.program, "drive."));
    EXPECT_TRUE(rig.terminal.tones.empty());
    EXPECT_EQ(rig.files.error(), 0);
  }
}

// ---- PickSizeGuard ----

TEST(PickSizeGuard, RefusesGamesOtherThanPick5To7WithTheBox) {
  // 4 and 8 are the nearest counts outside the accepted 5 to 7, and 0 is included so that an unset
  // count is refused too.
  for (int count : {0, 3, 4, 8, 9}) {
    for (bool colour : {true, false}) {
      Rig rig(colour);
      rig.program.lottery.config.count = static_cast<std::int16_t>(count);
      rig.terminal.keepScreensAtKeys = true;
      rig.terminal.keys({'q'});
      const ui::Screen before = rig.console.screen;
      EXPECT_FALSE(frame::PickSizeGuard(rig.program)) << count;
      ASSERT_EQ(rig.terminal.atKey.size(), 1u);
      const ui::Screen& box = rig.terminal.atKey[0];
      const std::uint8_t attr = colour ? kWhiteOnGreen : kBlackOnGrey;
      EXPECT_EQ(box.at(15, 19), (platform::Cell{218, attr}));
      EXPECT_EQ(box.at(65, 19), (platform::Cell{191, attr}));
      EXPECT_EQ(box.at(15, 22), (platform::Cell{192, attr}));
      EXPECT_EQ(box.at(65, 22), (platform::Cell{217, attr}));
      // Centred between 15 and 65 (51 columns): 47 characters from 17, 34 characters from 23.
      EXPECT_EQ(box.text(17, 20, 47), "This function is for Pick 5, 6 or 7 games only.");
      // When the spare columns are odd the left side gets the smaller half: 51 - 34 = 17, halved
      // to 8, gives column 15 + 8 = 23. The longer line has 4 spare and starts at 17.
      EXPECT_EQ(box.text(23, 21, 34), "Press any key to return to menu...");
      EXPECT_EQ(box.at(17, 20).attr, attr);
      EXPECT_EQ(box.at(16, 21), (platform::Cell{' ', attr}));
      EXPECT_EQ(rig.terminal.tones, (std::vector<std::pair<int, int>>{{800, 150}, {600, 100}}));
      EXPECT_EQ(rig.console.screen, before);
    }
  }
}

TEST(PickSizeGuard, LetsPick5To7PassWithoutAWord) {
  for (int count : {5, 6, 7}) {
    Rig rig;
    rig.program.lottery.config.count = static_cast<std::int16_t>(count);
    EXPECT_TRUE(frame::PickSizeGuard(rig.program)) << count;
    EXPECT_TRUE(rig.terminal.tones.empty());
    EXPECT_EQ(rig.console.popupDepth(), 0);
  }
}

// ---- Wait boxes ----

TEST(OpenWaitBox, ShowsItsTextCentredAndBlinkingWhereAsked) {
  struct Case {
    bool colour, blinkOnMono;
    std::uint8_t text;
  };
  // The flag matters only on a monochrome screen. In colour the text blinks either way, so the
  // first two rows expect the same attribute.
  const std::vector<Case> cases = {
      {true, true, Attr(platform::kWhite + platform::kBlink, platform::kGreen)},
      {true, false, Attr(platform::kWhite + platform::kBlink, platform::kGreen)},
      {false, true, Attr(platform::kBlack + platform::kBlink, platform::kLightGrey)},
      {false, false, kBlackOnGrey},
  };
  for (const Case& c : cases) {
    Rig rig(c.colour);
    const ui::Screen before = rig.console.screen;
    // The returned pop-up has to be held: dropping it would close the box at once. The number is
    // the top row, and the frame ends two rows below it, at 23.
    ui::Popup box = frame::OpenWaitBox(rig.console, 21, "Please Wait - Calculating Values", c.blinkOnMono);
    const ui::Screen& shown = rig.terminal.shown;  // on the terminal at once: no key is waited for
    const std::uint8_t boxAttr = c.colour ? kWhiteOnGreen : kBlackOnGrey;
    EXPECT_EQ(shown.at(20, 21), (platform::Cell{218, boxAttr}));
    EXPECT_EQ(shown.at(60, 23), (platform::Cell{217, boxAttr}));
    // 41 columns, 32 characters: from column 24.
    EXPECT_EQ(shown.text(24, 22, 32), "Please Wait - Calculating Values");
    EXPECT_EQ(shown.at(24, 22).attr, c.text);
    EXPECT_EQ(shown.at(21, 22), (platform::Cell{' ', boxAttr}));
    // Closed by hand so the restored screen can be compared inside the loop. `shown` is a
    // reference to the terminal's screen, not a copy, so the checks on the box must come before
    // this.
    box.close();
    EXPECT_EQ(rig.console.screen, before);
  }
}

// ---- TakeOverScreen and WipeRestore ----

// The MainMenu screen as start-up leaves it: something on rows 1-24, the StatusLine on its row-25 pop-up.
void DrawMainScreen(Rig& rig) {
  // The order matters: the pop-up saves what is on row 25 when it opens, so the background goes
  // first, then the lottery fields are set, and the StatusLine is drawn last on the open pop-up.
  ui::DrawStandardBackground(rig.console);
  rig.console.screen.write(30, 10, "the main menu stands here", Attr(platform::kWhite, platform::kRed));
  SetLottery(rig, 3, "12/30/89");
  frame::OpenStatusRow(rig.program);
  frame::DrawStatusLine(rig.program);
}

TEST(TakeOverScreen, SavesTheScreenWithoutTheStatusLineAndOpensAFreshRow25) {
  Rig rig;
  DrawMainScreen(rig);
  rig.console.showCursor();
  // The result must stay in a variable, since its destructor gives the screen back. The cursor was
  // switched on just before so that finding it hidden is the work of this call.
  const frame::TakenScreen taken = frame::TakeOverScreen(rig.program);
  EXPECT_EQ(rig.console.savedScreens(), 1);
  EXPECT_FALSE(rig.console.screen.cursor.visible);
  // One pop-up and not two: the StatusLine's own was closed before the new row 25 was opened. The
  // menu text at row 10 has given way to the shaded background character.
  EXPECT_EQ(rig.console.popupDepth(), 1);
  EXPECT_EQ(rig.text(30, 10, 10), std::string(10, static_cast<char>(176)));
  EXPECT_TRUE(rig.shows(1, 25, std::string(80, ' '), kBlackOnGrey));
}

// The end of the function's scope gives the screen back as WipeRestore does, and after a WipeRestore it
// gives back nothing more: one wipe, one row-25 pop-up.
TEST(WipeRestore, TheEndOfTheScopeRestoresOnce) {
  Rig rig;
  DrawMainScreen(rig);
  const ui::Screen mainScreen = rig.console.screen;
  {
    const frame::TakenScreen taken = frame::TakeOverScreen(rig.program);
    rig.console.screen.fill(2, 2, 79, 23, 'z', Attr(platform::kYellow, platform::kMagenta));
  }
  EXPECT_EQ(rig.console.screen, mainScreen);
  EXPECT_EQ(rig.console.popupDepth(), 1);
  EXPECT_EQ(rig.console.savedScreens(), 0);

  {
    frame::TakenScreen taken = frame::TakeOverScreen(rig.program);
    frame::WipeRestore(taken);
    // Written after the screen was given back but before the scope ends. If the destructor wiped
    // again, the saved menu would cover this text.
    rig.console.screen.write(30, 12, "drawn after the wipe", Attr(platform::kWhite, platform::kRed));
  }
  EXPECT_EQ(rig.console.screen.text(30, 12, 20), "drawn after the wipe") << "no second wipe";
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

TEST(WipeRestore, GivesBackTheSavedScreenAndAFreshStatusLineWhicheverWipeIsDrawn) {
  int rowWipes = 0;  // the wipes that slide row by row pause between steps; the others do not
  int columnWipes = 0;
  // The random generator decides which wipe is drawn, so it is seeded before the screen is taken
  // over. Several seeds are tried to reach both kinds, and the finished screen must be the same
  // for each.
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    Rig rig;
    rig.random.seed(seed);
    DrawMainScreen(rig);
    ui::Screen expected = rig.console.screen;

    frame::TakenScreen taken = frame::TakeOverScreen(rig.program);
    rig.console.screen.fill(2, 2, 79, 23, 'z', Attr(platform::kYellow, platform::kMagenta));
    frame::ShowKeyLegend(rig.console, frame::Legend::Report);
    // The function's work changed what the StatusLine shows.
    rig.program.lottery.drawingCount = 4;
    rig.program.lottery.latest.date = "01/02/90";
    frame::WipeRestore(taken);
    (rig.terminal.pauses.empty() ? columnWipes : rowWipes) += 1;

    // The expected screen is the old one with only the new count and date written over it. Both
    // new texts are as long as the old ones, so nothing of "3 Drawings on file" or 12/30/89
    // remains.
    expected.write(3, 25, "4 Drawings on file", kRedOnGrey);
    expected.write(30, 25, "Last drawing: 01/02/90", kRedOnGrey);
    EXPECT_EQ(rig.console.screen, expected) << "seed " << seed;
    EXPECT_EQ(rig.console.savedScreens(), 0);
    EXPECT_EQ(rig.console.popupDepth(), 1);
    // Closing the new row-25 pop-up gives back the row as it was under the first StatusLine.
    frame::CloseStatusRow(rig.program);
    EXPECT_TRUE(rig.shows(1, 25, std::string(80, ' '), platform::Cell{}.attr));
  }
  // Guards the test itself: if the seeds happened to choose a single kind of wipe, the other would
  // go unchecked without notice.
  EXPECT_GT(rowWipes, 0);
  EXPECT_GT(columnWipes, 0);
}

}  // namespace
}  // namespace app_test
