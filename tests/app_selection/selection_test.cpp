// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "frame/conventions.h"
#include "app/history_mode.h"
#include "drawings/update.h"
#include "lottery_fixture.h"
#include "support/picture.h"
#include "support/rig.h"
#include "support/widgets.h"
#include "testing/forwarding_file_system.h"
#include "ui/colours.h"
#include "platform/keys.h"

namespace {

using namespace selection_tests;
using app::SelectionOutcome;
using testing_support::Rig;
using platform::Attr;
namespace key = platform::key;

// Scripts the file picker and checks which lottery becomes current, both from the main menu
// through app::SelectAnotherLottery and at start-up through app::SelectLotteryFile. MenuRig starts
// with a lottery loaded, History Mode on and a status line drawn; StartupRig starts with just a
// name and a marked row 25. Each test writes further files, snapshots values and screen where
// nothing may change, queues keys and runs. The keys depend on the order in which the picker lists
// the files and on its starting highlight, so adding a file to a test can change what its keys
// choose.
constexpr int kOhioDrawings = 120;

// The name is cut at the last dot, so pick.3.DAT keeps its inner one, and a name without a dot is
// used whole. Capitals go to the first letter of each word even after a digit: 4cast becomes
// 4Cast. The rest turns to lower case.
TEST(LotteryNameFromFile, KeepsTheWholeStemCapitalised) {
  struct Case {
    const char* file;
    const char* name;
  };
  const Case cases[] = {
      {"TEXAS.DAT", "Texas"},
      {"4cast.dat", "4Cast"},
      {"MEGAMILLIONS.DAT", "Megamillions"},  // longer than a DOS stem: still the file's own name
      {"new york.DAT", "New York"},
      {"pick.3.DAT", "Pick.3"},
      {"NOPOINT", "Nopoint"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::LotteryNameFromFile(c.file), c.name) << c.file;
}

// ---- From the MainMenu ----

// OHIO.DAT current with History Mode on (depth 5), the drawing summary ready, the main screen drawn.
struct MenuRig {
  // TakeLoadedValues switches History Mode off, so the history values must follow it, and the main
  // screen comes after both because row 25 is drawn from them. Starting with depth 5 and a ready
  // summary lets a test see whether a selection resets them.
  MenuRig() {
    WriteLotteryFile("OHIO.DAT", kOhioDrawings);
    TakeLoadedValues(rig.program, "Ohio", kOhioDrawings);
    TakeHistoryValues(rig.program, 5, "5");
    rig.program.stats.summaryReady = true;
    DrawMainScreen(rig.program);
    rig.terminal.keepScreensAtKeys = true;
  }
  void run() { app::SelectAnotherLottery(rig.program); }
  // The snapshot must be taken after the rig is built and before the run. Besides the picture,
  // this checks that pop-ups and saved screens are balanced, which a matching picture alone would
  // not show.
  void expectScreenAsBefore(const ui::Screen& before) const {
    EXPECT_TRUE(rig.console.screen == before);
    EXPECT_EQ(rig.console.popupDepth(), 1) << "only the StatusLine pop-up stays open";
    EXPECT_EQ(rig.console.savedScreens(), 0);
  }

  Rig rig;
};

// The count of the file to be chosen; zero covers a lottery that has no latest drawing.
struct ChosenCase {
  const char* label;
  int texasDrawings;
};

void PrintTo(const ChosenCase& c, std::ostream* os) { *os << c.label; }

class ChoosingTexas : public ::testing::TestWithParam<ChosenCase> {};

// The old lottery has 120 drawings, depth 5 and a ready summary, so each value expected here
// differs from what the rig started with and cannot pass by being left alone.
TEST_P(ChoosingTexas, MakesItCurrentWithHistoryModeOff) {
  const int count = GetParam().texasDrawings;
  MenuRig m;
  WriteLotteryFile("TEXAS.DAT", count);
  const ui::Screen before = m.rig.console.screen;
  m.rig.terminal.keys({key::kEnter});  // the highlight starts on the second file, TEXAS.DAT

  m.run();

  const frame::Program& program = m.rig.program;
  EXPECT_EQ(program.lottery.config.name, "Texas");
  EXPECT_EQ(program.lottery.drawingCount, count);
  // An empty file yields the empty drawing, and the expected date and numbers below come from it.
  const store::DrawingRecord latest = count > 0 ? DrawingOf(count) : store::EmptyDrawing();
  EXPECT_EQ(program.lottery.latest.date, latest.date);
  EXPECT_EQ(program.lottery.latest.numbers, latest.numbers);
  // With History Mode off the last visible drawing is the latest one: drawing 30 in the first
  // case.
  EXPECT_EQ(program.lottery.historyLast.date, latest.date);
  EXPECT_EQ(program.lottery.currentNumbers, count > 0 ? latest.numbers : kNoNumbers);
  EXPECT_EQ(program.history.depth, 0);
  EXPECT_EQ(program.history.text, "Off      ");
  EXPECT_EQ(frame::CountText(program), std::to_string(count));
  // The summary was made from the drawings of the previous lottery, so it must not count as ready
  // for this one.
  EXPECT_FALSE(program.stats.summaryReady);
  EXPECT_FALSE(program.data.file.isOpen());

  const std::uint8_t key = ui::Colour(m.rig.console, ui::Role::KeyName);
  EXPECT_TRUE(m.rig.shows(3, 25, std::to_string(count) + " Drawings on file", key));
  EXPECT_TRUE(m.rig.shows(30, 25, "Last drawing: " + latest.date, key));
  EXPECT_TRUE(m.rig.shows(63, 25, "History Off      ", key));
  EXPECT_EQ(m.rig.row(25), FreshStatusLineText(m.rig.program));
  // The picker, its hint and the loading box cover much of the screen, and the menu beneath them
  // must come back unharmed.
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(m.rig.row(r), before.rowText(r)) << "row " << r;
  EXPECT_EQ(m.rig.console.popupDepth(), 1);
  EXPECT_EQ(m.rig.console.savedScreens(), 0);
  EXPECT_EQ(m.rig.files.currentDirectory(), m.rig.dir.path());
}

// The labels serve directly as test names, so they may hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Selection, ChoosingTexas,
                         ::testing::Values(ChosenCase{"WithDrawings", 30}, ChosenCase{"WithoutDrawings", 0}),
                         [](const ::testing::TestParamInfo<ChosenCase>& param) { return param.param.label; });

// Full width from row 15 down. The rows above are left out because the window there shows a
// directory path that differs from run to run.
constexpr ui::Rect kBelowThePicker{1, 15, 80, 25};

TEST(SelectAnotherLottery, ShowsTheAbortLegendAndTheHintOverTheBackground) {
  MenuRig m;
  WriteLotteryFile("TEXAS.DAT", 3);
  m.rig.terminal.keys({key::kEsc});

  m.run();

  // The screen at the first key read is the picker waiting for a choice, before Esc takes it away.
  const ui::Screen& picking = m.rig.terminal.atKey.at(0);
  // Below the picker's window (whose top edge shows the temporary directory): the standard background
  // over the main menu, the hint box, and the abort legend alone on row 25.
  EXPECT_EQ(testing_support::Picture(picking, kBelowThePicker), testing_support::Drawn(R"(
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░┌───────────────────────────────────────┐░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░│Highlight the name of the lottery file │░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░│    you wish to use and press ENTER    │░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░└───────────────────────────────────────┘░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
╚══════════════════════════════════════════════════════════════════════════════╝
  Esc-Abort                                                                     
)"));
  // W the hint box, . and = the background and its frame, K and L the key and what it does.
  const testing_support::AttrLegend legend = {{'W', Attr(platform::kWhite, platform::kGreen)},
                                              {'.', Attr(platform::kBlack, platform::kBlue)},
                                              {'=', Attr(platform::kLightGrey, platform::kBlue)},
                                              {'K', ui::Colour(m.rig.console, ui::Role::KeyName)},
                                              {'L', ui::Colour(m.rig.console, ui::Role::KeyAction)}};
  // The K cells are columns 3 to 5 of row 25, under the word Esc; the L cells run on to column 80,
  // so what the status line showed there is covered in full.
  EXPECT_EQ(testing_support::AttrPicture(picking, kBelowThePicker, legend), testing_support::Drawn(R"(
=..............................................................................=
=..................WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW...................=
=..................WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW...................=
=..................WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW...................=
=..................WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW...................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
=..............................................................................=
================================================================================
LLKKKLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
)"));
  EXPECT_FALSE(picking.cursor.visible);
}

// History Mode is on with depth 5 here, so an Esc that reset it or redrew row 25 from other values
// would show up in one of the two comparisons.
TEST(SelectAnotherLottery, EscChangesNothingAndRedrawsTheStatusLineAsItWas) {
  MenuRig m;
  WriteLotteryFile("TEXAS.DAT", 3);
  const Values valuesBefore = ValuesOf(m.rig.program);
  const ui::Screen before = m.rig.console.screen;
  m.rig.terminal.keys({key::kEsc});

  m.run();

  EXPECT_EQ(ValuesOf(m.rig.program), valuesBefore);
  m.expectScreenAsBefore(before);
  // The file searches of the picker must leave no error code behind for a later caller to find.
  EXPECT_EQ(m.rig.files.error(), 0);
}

TEST(SelectAnotherLottery, TheLotteryAlreadyCurrentIsReloadedWithHistoryModeOff) {
  MenuRig m;
  WriteLotteryFile("TEXAS.DAT", 3);
  // Written after the rig has loaded 120, so the new count can come from nowhere but the file. The
  // highlight starts on TEXAS.DAT, and Left moves it to OHIO.DAT.
  WriteLotteryFile("OHIO.DAT", 125);  // drawings added since it was loaded
  m.rig.terminal.keys({key::kLeft, key::kEnter});

  m.run();

  const frame::Program& program = m.rig.program;
  EXPECT_EQ(program.lottery.config.name, "Ohio");
  EXPECT_EQ(program.lottery.drawingCount, 125);
  // Drawing 125 is dated 01/05/01; an early return for the same name would leave the old date.
  EXPECT_EQ(program.lottery.latest.date, DateOf(125));
  EXPECT_EQ(program.lottery.currentNumbers, DrawingOf(125).numbers);
  EXPECT_EQ(program.history.depth, 0);
  EXPECT_EQ(program.history.text, "Off      ");
  EXPECT_EQ(frame::CountText(program), "125");
  EXPECT_EQ(m.rig.row(25), FreshStatusLineText(m.rig.program));
}

// Two files whose names differ only in case: each is the one opened, loaded and changed when chosen.
TEST(SelectAnotherLottery, TheChosenOfTwoNamesThatDifferOnlyInCaseIsTheOneOpenedAndChanged) {
  struct Case {
    std::vector<int> keys;  // the picker lists OHIO.DAT, then ohio.dat (highlighted)
    const char* changed;
    const char* untouched;
    int drawings;
  };
  // The files hold 7 and 120 drawings, so the count loaded already tells which one was opened.
  // Both give the name Ohio, which therefore cannot tell them apart. This needs a file system that
  // treats the two names as different files.
  const std::vector<Case> cases = {{{key::kEnter}, "ohio.dat", "OHIO.DAT", 7},
                                   {{key::kLeft, key::kEnter}, "OHIO.DAT", "ohio.dat", kOhioDrawings}};
  for (const Case& c : cases) {
    MenuRig m;
    WriteLotteryFile("ohio.dat", 7);
    // Both files are measured before the selection, so a write to the wrong one is caught whether
    // it happens while choosing or while updating.
    const std::vector<std::uint8_t> untouched = testing_support::ReadFileBytes(c.untouched);
    const std::size_t changedSize = testing_support::ReadFileBytes(c.changed).size();
    for (int k : c.keys) m.rig.terminal.keys({k});
    m.run();
    EXPECT_EQ(m.rig.program.lottery.config.name, "Ohio") << c.changed;
    EXPECT_EQ(m.rig.program.lottery.drawingCount, c.drawings) << c.changed;

    // Update Lottery Data: add 05/07/99 with numbers 1 to 6, then leave.
    m.rig.terminal.keys({'1'}).type("5").keys({key::kTab}).type("7").keys({key::kTab}).type("99");
    // Each number is reached with Tab from the field before it, continuing from the year, so the
    // order of the script is the order of the fields.
    for (const char* number : {"1", "2", "3", "4", "5", "6"}) m.rig.terminal.keys({key::kTab}).type(number);
    m.rig.terminal.keys({key::kEnd, ' ', key::kEsc, '4'});
    drawings::UpdateLotteryData(m.rig.program);
    // Makes sure the script fitted the screens it was written for; leftover keys would mean that
    // the update ended early and the checks below measure something else.
    EXPECT_EQ(m.rig.terminal.pendingKeys(), 0u) << c.changed;
    EXPECT_EQ(testing_support::ReadFileBytes(c.untouched), untouched) << c.changed;
    // One drawing adds one record to the chosen file, and the count goes from 7 to 8 or from 120
    // to 121. The other file must stay the same byte for byte.
    EXPECT_EQ(testing_support::ReadFileBytes(c.changed).size(), changedSize + store::kRecordSize) << c.changed;
    EXPECT_EQ(m.rig.program.lottery.drawingCount, c.drawings + 1) << c.changed;
  }
}

TEST(SelectAnotherLottery, AFileInASubdirectoryIsOpenedThereAndTheDirectoryStays) {
  MenuRig m;
  // A directory whose name looks like a data file, so it is listed beside the lotteries and can be
  // entered from the picker.
  std::filesystem::create_directory("ARCHIVE.DAT");
  const std::string archive = m.rig.dir.path() + "/ARCHIVE.DAT";
  WriteLotteryFile("ARCHIVE.DAT/TEXAS.DAT", 40);
  // ARCHIVE.DAT, OHIO.DAT: Left to the directory, step in, then ".." and TEXAS.DAT with TEXAS.DAT highlighted.
  m.rig.terminal.keys({key::kLeft, key::kEnter, key::kEnter});

  m.run();

  EXPECT_EQ(m.rig.program.lottery.config.name, "Texas");
  EXPECT_EQ(m.rig.program.lottery.drawingCount, 40);
  EXPECT_EQ(m.rig.files.currentDirectory(), archive);
  // The program keeps its own copy of the directory beside that of the file system, and the two
  // must agree after the picker has moved.
  EXPECT_EQ(m.rig.program.shell.currentDirectory, archive);

  // Later functions open the lottery there.
  m.rig.terminal.keys({'1', '0', key::kEnd});
  app::HistoryMode(m.rig.program);
  // 40 - 10 leaves 30, so the file opened was TEXAS.DAT in the subdirectory. OHIO.DAT would have
  // given 110.
  EXPECT_EQ(frame::CountText(m.rig.program), "30");
  EXPECT_EQ(m.rig.program.lottery.historyLast.date, DateOf(30));
}

// Stepping into a directory moves the current directory at once, though no lottery has been
// chosen. Esc has to undo that move, or the current lottery would be looked for in the wrong
// place.
TEST(SelectAnotherLottery, EscAfterSteppingIntoADirectoryGoesBackToTheLotterysDirectory) {
  MenuRig m;
  std::filesystem::create_directory("ARCHIVE.DAT");
  WriteLotteryFile("ARCHIVE.DAT/TEXAS.DAT", 40);
  const Values valuesBefore = ValuesOf(m.rig.program);
  const ui::Screen before = m.rig.console.screen;
  // ARCHIVE.DAT, OHIO.DAT: Left to the directory, step in, then leave with Esc.
  m.rig.terminal.keys({key::kLeft, key::kEnter, key::kEsc});

  m.run();

  EXPECT_EQ(ValuesOf(m.rig.program), valuesBefore);
  m.expectScreenAsBefore(before);
  EXPECT_EQ(m.rig.files.currentDirectory(), m.rig.dir.path());
  EXPECT_EQ(m.rig.program.shell.currentDirectory, m.rig.dir.path());

  // The current lottery still opens.
  m.rig.terminal.keys({'1', '0', key::kEnd});
  app::HistoryMode(m.rig.program);
  // 120 - 10 leaves 110, which proves that OHIO.DAT was found again; the 40 drawings of the other
  // file would give 30. The typed 10 replaces the depth of 5 the rig started with.
  EXPECT_EQ(frame::CountText(m.rig.program), "110");
}

TEST(SelectAnotherLottery, AnUnopenableFileKeepsTheChosenNameAndTheOldValues) {
  MenuRig m;
  testing_support::WriteFileBytes("BROKEN.DAT", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // Copies the current values and alters the two that change. The name and the summary flag are
  // set even though the open fails, while count, dates, numbers and depth stay those of Ohio.
  Values expected = ValuesOf(m.rig.program);
  expected.name = "Broken";
  expected.summaryReady = false;
  const ui::Screen before = m.rig.console.screen;
  // BROKEN.DAT, OHIO.DAT: Left to the first; a key for the error message.
  m.rig.terminal.keys({key::kLeft, key::kEnter, key::kEnter});

  m.run();

  EXPECT_EQ(ValuesOf(m.rig.program), expected);
  EXPECT_FALSE(m.rig.program.data.file.isOpen());
  EXPECT_EQ(m.rig.terminal.pendingKeys(), 0u) << "the error message waited for its key";
  m.expectScreenAsBefore(before);
}

TEST(SelectAnotherLottery, NoMemoryForTheTableCountsAsNotOpenable) {
  MenuRig m;
  WriteLotteryFile("TEXAS.DAT", 120);          // a table of 121 records, 3993 bytes
  // The limit lies between two needs: below the 3993 bytes of the table, yet high enough for the
  // picker to list the files. A lower value would fail earlier and test another path.
  m.rig.memory.largestBlock = 3500;            // enough for the picker, not for the table
  Values expected = ValuesOf(m.rig.program);
  expected.name = "Texas";
  expected.summaryReady = false;
  const ui::Screen before = m.rig.console.screen;
  m.rig.terminal.keys({key::kEnter, key::kEnter});

  m.run();

  // Index 0 is the picker and index 1 the message, the second place at which a key was awaited.
  EXPECT_TRUE(testing_support::Shows(m.rig.terminal.atKey.at(1), 31, 18, "Not enough memory.",
                                     Attr(platform::kWhite, platform::kGreen)));
  EXPECT_EQ(ValuesOf(m.rig.program), expected);
  EXPECT_FALSE(m.rig.program.data.file.isOpen());
  m.expectScreenAsBefore(before);
}

TEST(SelectAnotherLottery, AStemLongerThanEightCharactersOpens) {
  MenuRig m;
  // The fixture cuts the name inside the file to MEGAMILL but not the file name itself. The full
  // name expected below therefore has to come from the file name.
  WriteLotteryFile("MEGAMILLIONS.DAT", 12);
  m.rig.terminal.keys({key::kLeft, key::kEnter});  // MEGAMILLIONS.DAT, OHIO.DAT

  m.run();

  EXPECT_EQ(m.rig.program.lottery.config.name, "Megamillions");
  EXPECT_EQ(m.rig.program.lottery.drawingCount, 12);
  EXPECT_EQ(frame::CountText(m.rig.program), "12");
}

TEST(SelectAnotherLottery, AnUnreadableDirectoryStopsItBeforeThePicker) {
  MenuRig m;
  m.rig.files.directoryUnreadable(true);
  const Values valuesBefore = ValuesOf(m.rig.program);
  const ui::Screen before = m.rig.console.screen;
  // The single key answers the message. From the main menu the directory is checked before the
  // picker, so no key is needed to leave an empty list; the start-up path differs in this.
  m.rig.terminal.keys({key::kEnter});

  m.run();

  const ui::Screen& message = m.rig.terminal.atKey.at(0);
  EXPECT_EQ(message.text(22, 21, 10), "directory.");
  EXPECT_EQ(message.text(22, 22, 26), "Press any key to return...");
  // Shows that no picker followed the message.
  EXPECT_EQ(m.rig.terminal.atKey.size(), 1u);
  EXPECT_EQ(ValuesOf(m.rig.program), valuesBefore);
  m.expectScreenAsBefore(before);
}

// Fails the drive check after the picker: the second search for the program file.
class DirectoryLostAfterPicker : public platform::ForwardingFileSystem {
 public:
  explicit DirectoryLostAfterPicker(platform::FileSystem& inner) : ForwardingFileSystem(inner) {}

  // The counter grows only on a search for the program file, because the mask is compared first
  // and the increment is skipped when it differs. Exactly the second such search fails; the first,
  // later ones and those for other masks are passed on. A failure clears the result and both
  // stores and returns the code, so a caller may look at either.
  int findFirst(const std::string& mask, std::uint8_t attrs, platform::DirSearch& search) override {
    if (ui::UpperCase(mask) == "PICKWELL.EXE" && ++driveChecks_ == 2) {
      search = platform::DirSearch{};
      setError(platform::doserr::kDriveNotReady);
      return platform::doserr::kDriveNotReady;
    }
    return ForwardingFileSystem::findFirst(mask, attrs, search);
  }

 private:
  // Counts over the life of the object and is not reset, so each test needs a new one for its
  // single selection.
  int driveChecks_ = 0;
};

TEST(SelectAnotherLottery, ADirectoryLostAfterThePickerSaysSoAndChangesNothing) {
  Rig rig;
  WriteLotteryFile("OHIO.DAT", kOhioDrawings);
  WriteLotteryFile("TEXAS.DAT", 3);
  // Declared before the program that refers to it and after the rig it wraps; destruction then
  // runs in the reverse order.
  DirectoryLostAfterPicker files(rig.files);
  RecordingProgram own(rig, true, files);
  TakeLoadedValues(own.program, "Ohio", kOhioDrawings);
  TakeHistoryValues(own.program, 5, "5");
  DrawMainScreen(own.program);
  const Values valuesBefore = ValuesOf(own.program);
  const ui::Screen before = own.console.screen;
  own.terminal.keys({key::kEnter, key::kEnter});  // TEXAS.DAT, then the message

  app::SelectAnotherLottery(own.program);

  EXPECT_TRUE(AnyFrameShows(own.terminal.frames, 22, 22, "Press any key to exit...", Attr(platform::kWhite, platform::kGreen)));
  // TEXAS.DAT was already picked when the check failed, yet neither its name nor its 3 drawings
  // may be taken over. This differs from a file that cannot be opened, where the new name stays.
  EXPECT_EQ(ValuesOf(own.program), valuesBefore);
  EXPECT_TRUE(own.console.screen == before);
  EXPECT_EQ(own.console.popupDepth(), 1);
  // The wrapper set an error code when it failed the search, so this shows that the code was
  // cleared afterwards.
  EXPECT_EQ(files.error(), 0);
}

TEST(SelectAnotherLottery, ADirectoryLostAfterSteppingIntoAnotherGoesBackToTheLotterysDirectory) {
  Rig rig;
  WriteLotteryFile("OHIO.DAT", kOhioDrawings);
  std::filesystem::create_directory("ARCHIVE.DAT");
  WriteLotteryFile("ARCHIVE.DAT/TEXAS.DAT", 40);
  DirectoryLostAfterPicker files(rig.files);
  RecordingProgram own(rig, true, files);
  TakeLoadedValues(own.program, "Ohio", kOhioDrawings);
  DrawMainScreen(own.program);
  const Values valuesBefore = ValuesOf(own.program);
  // Left to ARCHIVE.DAT, step in, take TEXAS.DAT, then the message.
  own.terminal.keys({key::kLeft, key::kEnter, key::kEnter, key::kEnter});

  app::SelectAnotherLottery(own.program);

  EXPECT_EQ(ValuesOf(own.program), valuesBefore);
  // Choosing a file in the subdirectory normally keeps that directory. As the choice was not
  // completed, both records of the directory must point back to where OHIO.DAT lies.
  EXPECT_EQ(rig.files.currentDirectory(), rig.dir.path());
  EXPECT_EQ(own.program.shell.currentDirectory, rig.dir.path());
}

TEST(SelectAnotherLottery, TheLoadingBoxBlinksOnColourOnly) {
  struct Scheme {
    bool colour;
    std::uint8_t text;
  };
  // The colour scheme adds the blink bit and the monochrome one leaves it out, so the text
  // attribute is what tells the two apart. The corners are checked with the message box colour of
  // the console in use.
  const Scheme schemes[] = {
      {true, Attr(platform::kWhite + platform::kBlink, platform::kGreen)},
      {false, Attr(platform::kBlack, platform::kLightGrey)},
  };
  for (const Scheme& scheme : schemes) {
    SCOPED_TRACE(scheme.colour ? "colour" : "monochrome");
    Rig rig(scheme.colour);
    WriteLotteryFile("OHIO.DAT", kOhioDrawings);
    WriteLotteryFile("TEXAS.DAT", 3);
    // The loading box closes without reading a key, so it can be found only among the recorded
    // frames.
    RecordingProgram own(rig, scheme.colour);
    TakeLoadedValues(own.program, "Ohio", kOhioDrawings);
    DrawMainScreen(own.program);
    own.terminal.keys({key::kEnter});

    app::SelectAnotherLottery(own.program);

    EXPECT_TRUE(AnyFrameShows(own.terminal.frames, 27, 17, "Please wait - loading data", scheme.text));
    EXPECT_TRUE(AnyFrameShows(own.terminal.frames, 20, 16, "\xDA", ui::Colour(own.console, ui::Role::MessageBox)));
    EXPECT_TRUE(AnyFrameShows(own.terminal.frames, 60, 18, "\xD9", ui::Colour(own.console, ui::Role::MessageBox)));
    EXPECT_EQ(own.program.lottery.config.name, "Texas");
  }
}

// ---- At start-up ----

// Start-up with several lotteries: nothing loaded yet, row 25 as start-up left it.
struct StartupRig {
  // Sets a name but loads nothing, so the drawing count is still 0. Row 25 is filled with Z in
  // colours the other boxes here do not use, which makes a stray write to it visible. The row is
  // read back before screens are kept, as the reference for the later checks.
  StartupRig() {
    WriteLotteryFile("OHIO.DAT", kOhioDrawings);
    WriteLotteryFile("TEXAS.DAT", 30);
    rig.program.lottery.config.name = "Ohio";
    rig.program.stats.summaryReady = true;
    rig.console.screen.write(1, 25, std::string(80, 'Z'), Attr(platform::kYellow, platform::kMagenta));
    row25 = rig.row(25);
    rig.terminal.keepScreensAtKeys = true;
  }
  // Passes true for a call at start-up and hands back the outcome, which is how the caller learns
  // why nothing was loaded.
  SelectionOutcome run() { return app::SelectLotteryFile(rig.program, true); }
  // Looks at the final screen and at each one kept at a key read, so a row overwritten for a while
  // and then restored is caught too. No status pop-up exists at this stage, hence a depth of 0
  // where the menu tests expect 1.
  void expectRow25Untouched() const {
    EXPECT_TRUE(rig.shows(1, 25, row25, Attr(platform::kYellow, platform::kMagenta)));
    for (const ui::Screen& screen : rig.terminal.atKey) {
      EXPECT_TRUE(testing_support::Shows(screen, 1, 25, row25, Attr(platform::kYellow, platform::kMagenta)));
    }
    EXPECT_EQ(rig.console.popupDepth(), 0);
  }

  Rig rig;
  std::string row25;
};

TEST(SelectLotteryFileAtStartup, LoadsTheChosenLotteryAndLeavesRow25Alone) {
  StartupRig s;
  // Enter takes the starting highlight, which is on the second file, TEXAS.DAT.
  s.rig.terminal.keys({key::kEnter});

  EXPECT_EQ(s.run(), SelectionOutcome::Loaded);

  const frame::Program& program = s.rig.program;
  EXPECT_EQ(program.lottery.config.name, "Texas");
  EXPECT_EQ(program.lottery.drawingCount, 30);
  EXPECT_EQ(program.lottery.latest.date, DateOf(30));
  EXPECT_EQ(program.lottery.latest.numbers, DrawingOf(30).numbers);
  EXPECT_EQ(frame::CountText(program), "30");
  EXPECT_FALSE(program.stats.summaryReady);
  EXPECT_FALSE(program.data.file.isOpen());
  s.expectRow25Untouched();
}

// The flag was set to true by the rig and must survive, and the count of 0 confirms that Ohio was
// not loaded as a fallback.
TEST(SelectLotteryFileAtStartup, EscIsReportedAsCancelledWithNothingChanged) {
  StartupRig s;
  s.rig.terminal.keys({key::kEsc});

  EXPECT_EQ(s.run(), SelectionOutcome::Cancelled);

  EXPECT_EQ(s.rig.program.lottery.config.name, "Ohio");
  EXPECT_EQ(s.rig.program.lottery.drawingCount, 0);
  EXPECT_TRUE(s.rig.program.stats.summaryReady);
  s.expectRow25Untouched();
}

TEST(SelectLotteryFileAtStartup, AnUnreadableDirectoryIsReportedAsADriveFailure) {
  StartupRig s;
  s.rig.files.directoryUnreadable(true);
  // Here the picker comes up first, empty because nothing can be read, and the directory is
  // checked after it. Hence two keys, and the message is the last kept screen instead of the
  // first.
  s.rig.terminal.keys({key::kEsc, key::kEnter});  // leaves the empty picker, then the message

  EXPECT_EQ(s.run(), SelectionOutcome::DriveFailed);

  const ui::Screen& message = s.rig.terminal.atKey.back();
  EXPECT_EQ(message.text(22, 20, 30), "There was an error reading the");
  EXPECT_EQ(message.text(22, 21, 10), "directory.");
  // The wording is "exit" where the menu path says "return".
  EXPECT_EQ(message.text(22, 22, 24), "Press any key to exit...");
  EXPECT_TRUE(s.rig.console.screen.cursor.visible);
  EXPECT_EQ(s.rig.program.lottery.config.name, "Ohio");
  s.expectRow25Untouched();
}

TEST(SelectLotteryFileAtStartup, APickerThatCannotStartIsNotOpenableAndSaysWhy) {
  StartupRig s;
  // Far below the 3500 bytes that let the picker run in the menu test, so it fails before listing
  // a file. The first screen kept is therefore the message.
  s.rig.memory.largestBlock = 1000;  // less than a page of entries needs
  s.rig.terminal.keys({key::kEnter});

  EXPECT_EQ(s.run(), SelectionOutcome::NotOpenable) << "not Cancelled, or start-up would ask forever";

  EXPECT_TRUE(testing_support::Shows(s.rig.terminal.atKey.at(0), 31, 18, "Not enough memory.",
                                     Attr(platform::kWhite, platform::kGreen)));
  // No file was chosen, so the old name stays, unlike the case of a chosen file that then fails to
  // open.
  EXPECT_EQ(s.rig.program.lottery.config.name, "Ohio");
  s.expectRow25Untouched();
}

}  // namespace
