// SPDX-License-Identifier: GPL-3.0-or-later
// Play a number system as a user drives it from the Number Systems menu: the listing on screen, the
// ticket file's bytes, and what reaches the printer.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/picture.h"
#include "systems/number_systems.h"
#include "systems_rig.h"

namespace systems_test {
namespace {

namespace fs = std::filesystem;
using platform::key::kEnter;
using platform::key::kEsc;
using platform::key::kF10;
using platform::key::kF8;
using platform::key::kF9;

using testing_support::kWholeScreen;

// Picks placed in falling order, so position p holds 21 - p.
const std::vector<int> kFalling = {20, 19, 18, 17, 16, 15, 14, 13, 12, 11};

// Ticket r (1-based) of RollingSystem(10, ..., 6) on kFalling, as the listing shows it.
std::string RollingLine(int r) {
  // The picks of ticket r sit at positions 1 + (r - 1 + j) % 10, and position p holds 21 - p. For
  // r = 6 the positions are 6, 7, 8, 9, 10 and 1, the numbers 15, 14, 13, 12, 11 and 20, and the
  // result is "11 12 13 14 15 20".
  std::vector<int> numbers;
  for (int j = 0; j < 6; ++j) numbers.push_back(21 - (1 + (r - 1 + j) % 10));
  // The listing shows a ticket in rising order whatever the order of its positions. The ticket
  // file does not, so this helper serves for screen and paper but not for the file's bytes.
  std::sort(numbers.begin(), numbers.end());
  std::string line;
  // Numbers are joined without padding. That is enough here because kFalling holds only 11 to 20;
  // the listing itself writes single digits with a leading zero.
  for (int n : numbers) line += (line.empty() ? "" : " ") + std::to_string(n);
  return line;
}

// The calls before run only queue keys, and run then plays them through the Number Systems menu. A
// script must therefore end in quit, or in another key that makes the function return. A test may
// queue more keys and run again on the same rig.
struct PlayFixture : ::testing::Test {
  SystemsRig rig;
  // The Enter takes the entry on which the pick-file picker opens, so a test using this normally
  // writes just one pick file. The call uses three keys, which makes atKey[3] the first screen
  // after the picker in a test that begins with it.
  void play(char slot) { rig.terminal.keys({'1', slot, kEnter}); }
  void quit() { rig.terminal.keys({'3'}); }
  void run() { systems::NumberSystems(rig.program); }
};

using Play = PlayFixture;

// A page holds 3 columns of 20 tickets, so 120 tickets fill exactly two. That makes this the
// boundary case in which the end of the listing falls together with the end of a page.
TEST_F(Play, HundredTwentyTicketsOverTwoPagesThenSavedUnderThePickFilesName) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 120, 6)});
  WritePick("LUCKY.PIK", kFalling);
  play('A');
  // The first blank leaves page one and the second leaves page two. F9 is then pressed at the end
  // wait, and Enter accepts the name that is offered.
  rig.terminal.keys({' ', ' ', kF9, kEnter});
  quit();
  run();

  // The continue hint appears only while a full page is waiting, so this text picks out such a
  // screen and not the end wait.
  const ui::Screen* first = rig.screenShowing(53, 25, "Any other key");
  ASSERT_NE(first, nullptr);
  // The work screen with its title; tickets from columns 3, 29 and 55, 20 a column, between the column lines
  // of a pick-6 game (rows 4 to 23 only: the rule above and the frame below stay whole); row 25: the keys
  // and the continue hint.
  EXPECT_EQ(testing_support::Picture(*first, kWholeScreen), testing_support::Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                PLAY A NUMBER SYSTEM - 10 NUMBERS, 120 TICKETS                ║
╟──────────────────────────────────────────────────────────────────────────────╢
║ 15 16 17 18 19 20    │    15 16 17 18 19 20    │    15 16 17 18 19 20        ║
║ 14 15 16 17 18 19    │    14 15 16 17 18 19    │    14 15 16 17 18 19        ║
║ 13 14 15 16 17 18    │    13 14 15 16 17 18    │    13 14 15 16 17 18        ║
║ 12 13 14 15 16 17    │    12 13 14 15 16 17    │    12 13 14 15 16 17        ║
║ 11 12 13 14 15 16    │    11 12 13 14 15 16    │    11 12 13 14 15 16        ║
║ 11 12 13 14 15 20    │    11 12 13 14 15 20    │    11 12 13 14 15 20        ║
║ 11 12 13 14 19 20    │    11 12 13 14 19 20    │    11 12 13 14 19 20        ║
║ 11 12 13 18 19 20    │    11 12 13 18 19 20    │    11 12 13 18 19 20        ║
║ 11 12 17 18 19 20    │    11 12 17 18 19 20    │    11 12 17 18 19 20        ║
║ 11 16 17 18 19 20    │    11 16 17 18 19 20    │    11 16 17 18 19 20        ║
║ 15 16 17 18 19 20    │    15 16 17 18 19 20    │    15 16 17 18 19 20        ║
║ 14 15 16 17 18 19    │    14 15 16 17 18 19    │    14 15 16 17 18 19        ║
║ 13 14 15 16 17 18    │    13 14 15 16 17 18    │    13 14 15 16 17 18        ║
║ 12 13 14 15 16 17    │    12 13 14 15 16 17    │    12 13 14 15 16 17        ║
║ 11 12 13 14 15 16    │    11 12 13 14 15 16    │    11 12 13 14 15 16        ║
║ 11 12 13 14 15 20    │    11 12 13 14 15 20    │    11 12 13 14 15 20        ║
║ 11 12 13 14 19 20    │    11 12 13 14 19 20    │    11 12 13 14 19 20        ║
║ 11 12 13 18 19 20    │    11 12 13 18 19 20    │    11 12 13 18 19 20        ║
║ 11 12 17 18 19 20    │    11 12 17 18 19 20    │    11 12 17 18 19 20        ║
║ 11 16 17 18 19 20    │    11 16 17 18 19 20    │    11 16 17 18 19 20        ║
╚══════════════════════════════════════════════════════════════════════════════╝
  Esc-Abort  F8-Save and Print  F9-Save  F10-Print  Any other key-Continue      
)"));
  // L listing and actions, K title and key names, b frame, rule and column lines.
  const testing_support::AttrLegend legend = {
      {'L', kListing}, {'K', kKeyName}, {'b', Attr(platform::kBlue, platform::kLightGrey)}};
  // A ticket takes 17 cells, columns 3 to 19 in the first block, and the blocks start 26 columns
  // apart. The lines in columns 24 and 50 stand midway in the gaps, with four blanks on each side.
  EXPECT_EQ(testing_support::AttrPicture(*first, kWholeScreen, legend), testing_support::Drawn(R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
LLKKKLLLLLLLLKKLLLLLLLLLLLLLLLLLKKLLLLLLLKKKLLLLLLLLKKKKKKKKKKKKKLLLLLLLLLLLLLLL
)"));

  // Page two starts with ticket 61; after it is full a continue key shows an empty page and the end wait.
  const ui::Screen& second = rig.terminal.atKey.at(4);
  // The fourth snapshot index follows from the keys: three for the start of Play, one for the
  // first page, so index 4 is the second page.
  EXPECT_TRUE(Shows(second, 3, 4, RollingLine(61), kListing));
  // Ticket 120 is 59 places after ticket 61. 59 / 20 gives the third block and 59 % 20 its last
  // row, so it ends the page in column 55, row 23.
  EXPECT_TRUE(Shows(second, 55, 23, RollingLine(120), kListing));
  const ui::Screen& last = rig.terminal.atKey.at(5);
  // Clearing a page removes the tickets only: title, frame and column lines stay. The continue
  // hint has gone from row 25 because no ticket is left to go on to.
  EXPECT_EQ(testing_support::Picture(last, kWholeScreen), testing_support::Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                PLAY A NUMBER SYSTEM - 10 NUMBERS, 120 TICKETS                ║
╟──────────────────────────────────────────────────────────────────────────────╢
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
║                      │                         │                             ║
╚══════════════════════════════════════════════════════════════════════════════╝
  Esc-Abort  F8-Save and Print  F9-Save  F10-Print                              
)"));

  // The name box offers LUCKY; the ticket file holds each ticket's picks in row order, the unused
  // seventh byte the pick file's count (position 0).
  const ui::Screen* nameBox = rig.screenShowing(23, 20, "Enter the ticket filename: ");
  // screenShowing gives a null pointer when no recorded screen has the text at that place, so the
  // test must stop here before the pointer is used.
  ASSERT_NE(nameBox, nullptr);
  // The prompt has 27 characters from column 23, which puts the field in column 50. The field is
  // eight characters wide, and what the name leaves free is filled with underscores.
  EXPECT_EQ(nameBox->text(50, 20, 8), "LUCKY___");
  Bytes expected;
  // Here r counts from 0, unlike the argument of RollingLine. Each ticket makes a record of 7
  // bytes, so the file has 840 in all.
  for (int r = 0; r < 120; ++r) {
    // The numbers are not sorted in the file. The first ticket is stored as 20, 19, 18, 17, 16,
    // 15, although the listing shows it as "15 16 17 18 19 20".
    for (int j = 0; j < 6; ++j) expected.push_back(static_cast<std::uint8_t>(21 - (1 + (r + j) % 10)));
    expected.push_back(10);
  }
  EXPECT_EQ(ReadFileBytes("LUCKY.TIK"), expected);
  // F9 saves and does nothing else; printing belongs to F8 and F10.
  EXPECT_TRUE(rig.printer.printed.empty());
}


// With ten wheeled numbers every column and page repeats the first column; over 25 numbers ticket 21, 41
// and 61 differ from ticket 1, so a column or page that started over would show.
TEST_F(Play, EachColumnAndPageGoesOnFromTheTicketsBeforeIt) {
  // The system wheels 25 numbers and the pick file supplies exactly 25, from 11 to 35. All have
  // two digits, so the helper below needs no padding.
  WriteWheel("WHEEL6.SYS", {RollingSystem(25, 120, 6)});
  WritePick("WIDE.PIK", Numbers(11, 35));
  play('A');
  // The two blanks turn both pages, and Esc leaves from the end wait without saving.
  rig.terminal.keys({' ', ' ', kEsc});
  quit();
  run();

  // Position p holds the number 10 + p.
  auto line = [](int r) {
    std::vector<int> numbers;
    // Ticket 21 starts at offset 20, so its numbers are 31 to 35 and then 11 after the wrap, shown
    // as "11 31 32 33 34 35". Ticket 41 starts at offset 15 with 26, and ticket 61 at offset 10
    // with 21. Ticket 1 starts with 11, so these lines cannot be mistaken for one another.
    for (int j = 0; j < 6; ++j) numbers.push_back(11 + (r - 1 + j) % 25);
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    for (int n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
  };
  const ui::Screen& first = rig.terminal.atKey.at(3);
  EXPECT_TRUE(Shows(first, 3, 4, line(1), kListing));
  // The last row of one block and the first of the next are checked as a pair: ticket 20 ends in
  // row 23 and ticket 21 must open row 4 of the next column.
  EXPECT_TRUE(Shows(first, 3, 23, line(20), kListing));
  EXPECT_TRUE(Shows(first, 29, 4, line(21), kListing));
  EXPECT_TRUE(Shows(first, 55, 4, line(41), kListing));
  EXPECT_TRUE(Shows(first, 55, 23, line(60), kListing));
  const ui::Screen& second = rig.terminal.atKey.at(4);
  // Ticket 61 proves that the count carries over the page change. Ticket 81, which starts at
  // offset 5 with 16, proves the same for the second column of the new page.
  EXPECT_TRUE(Shows(second, 3, 4, line(61), kListing));
  EXPECT_TRUE(Shows(second, 29, 4, line(81), kListing));
  EXPECT_TRUE(Shows(second, 55, 23, line(120), kListing));
}

// With 61 tickets the first page is full and one ticket has not been shown yet. Save and print are
// both pressed at that point, and the unseen ticket must be in the result.
TEST_F(Play, SaveOrPrintAtAFullPageTakesEveryTicketAtOnce) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 61, 6)});
  WritePick("LUCKY.PIK", kFalling);
  play('A');
  // Saving ends the play and returns to the Number Systems menu, so the second play can start with
  // '1' again. F10 below needs no Enter after it, as printing alone asks for no file name.
  rig.terminal.keys({kF9, kEnter});
  play('A');
  rig.terminal.keys({kF10});
  quit();
  run();
  // 61 records of 7 bytes make 427. A save limited to the page on screen would give 420.
  EXPECT_EQ(ReadFileBytes("LUCKY.TIK").size(), 61u * 7);
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  // The last ticket is the one that has not been on screen, so finding it on paper shows that
  // printing did not stop at ticket 60.
  EXPECT_NE(rig.printer.printed[0].find("Ticket 61.  " + RollingLine(61)), std::string::npos);
}

TEST_F(Play, PrintWaitsForThePrinterAndPrintsEveryTicket) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 45, 6)});
  WritePick("LUCKY.PIK", kFalling);
  // The count is used up by successive readiness tests, after which the printer reports ready.
  rig.printer.notReadyTests = 2;  // the first test and the first retry find it off
  play('A');
  // F10 makes the first test and opens the box, 'x' does nothing, the second F10 makes a test that
  // fails again, and F8 makes the third, which succeeds and prints. Both retry keys named in the
  // box are used this way.
  rig.terminal.keys({kF10, 'x', kF10, kF8});
  quit();
  run();

  // "\xDA" is the upper left corner of a box in code page 437. A corner in column 18, row 16
  // identifies the printer box by its frame before its text is checked.
  const ui::Screen* box = rig.screenShowing(18, 16, "\xDA");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Shows(*box, 32, 18, "Printer not ready", kGreenBox));
  EXPECT_TRUE(Shows(*box, 19, 20, "Press F8 or F10 to try again, ESC to abort", kGreenBox));
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string& paper = rig.printer.printed[0];
  // The printout gives the pick file's name without its extension and with only the first letter
  // in upper case.
  EXPECT_NE(paper.find("Pick File     : Lucky\r\n"), std::string::npos);
  // The numbers played are printed in rising order although the pick file holds them in falling
  // order. A blank follows the last number too, before the line end.
  EXPECT_NE(paper.find("Numbers Played: 11 12 13 14 15 16 17 18 19 20 \r\n"), std::string::npos);
  // Ticket 45 is the last one, and a form feed follows it so that the sheet is ejected. Finding
  // the two together also shows that no ticket comes after it.
  EXPECT_NE(paper.find("Ticket 45.  " + RollingLine(45) + "\r\n\f\r\n"), std::string::npos);
  // A beep when the box opens and one for the retry that still found the printer off; 'x' is ignored.
  EXPECT_EQ(rig.beeps(), 2);
  // F10 on its own must not leave a ticket file behind.
  EXPECT_FALSE(testing_support::FileExists("LUCKY.TIK"));
}

// The two runs cover two ways in which a printout can fail to happen: the printer never becomes
// ready, or it is ready but the job is turned down. Each must end in the menu, where the next key
// is '3'.
TEST_F(Play, EscAtThePrinterBoxOrARefusedPrintoutNeverCountsAsPrinted) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 3, 6)});
  WritePick("LUCKY.PIK", kFalling);
  rig.printer.notReadyTests = -1;  // never ready
  play('A');
  // F10 makes one readiness test and F8 a second. Esc gives up without a further test, hence the
  // count of 2 below.
  rig.terminal.keys({kF10, kF8, kEsc});
  quit();
  run();
  EXPECT_TRUE(rig.printer.printed.empty());
  EXPECT_EQ(rig.printer.readyTests, 2);

  // Ready, but the spooler refuses the printout: said so, not taken for printed.
  rig.printer.notReadyTests = 0;
  // With the printer ready again no waiting box appears, and the refusal is met only when the
  // finished text is handed over.
  rig.printer.accepts = false;
  play('A');
  // There is no retry here: the 'x' closes the message, and the play is over.
  rig.terminal.keys({kF10, 'x'});
  quit();
  run();
  const ui::Screen* box = rig.screenShowing(26, 18, "The tickets were not printed");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Shows(*box, 26, 20, "Press any key to continue...", kGreenBox));
}


// F8 asks for the file name before it turns to the printer. Giving up at the name therefore
// cancels both halves, not just the save.
TEST_F(Play, SaveAndPrintWithEscAtTheNameDoesNeither) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 3, 6)});
  WritePick("LUCKY.PIK", kFalling);
  play('A');
  rig.terminal.keys({kF8, kEsc});
  quit();
  run();
  EXPECT_FALSE(testing_support::FileExists("LUCKY.TIK"));
  EXPECT_TRUE(rig.printer.printed.empty());
  // Zero tests show that the printer was not even asked whether it was ready, so no waiting box
  // can appear after the Esc.
  EXPECT_EQ(rig.printer.readyTests, 0);
}

TEST_F(Play, APickFileNeedsAtLeastTheNumbersTheSystemWheels) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 3, 6)});
  // Nine numbers against the ten that are wheeled is one too few, and the second half of the test
  // uses exactly ten. The pair fixes the limit at "fewer than", not "fewer than or equal".
  WritePick("SHORT.PIK", Numbers(1, 9));
  play('A');
  // The file is chosen in the picker first and refused afterwards, so this key closes the box and
  // not the picker.
  rig.terminal.keys({'x'});
  quit();
  run();
  const ui::Screen* box = rig.screenShowing(22, 17, "The pick file you have selected does not");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(22, 18, 39), "contain enough numbers for this system.");
  EXPECT_EQ(box->text(22, 19, 38), "Press any key to return to the menu...");

  // Exactly W numbers are enough.
  fs::remove("SHORT.PIK");
  // The short file has been removed, so the picker has a single pick file to offer and the Enter
  // in play takes this one.
  WritePick("EXACT.PIK", Numbers(1, 10));
  play('A');
  rig.terminal.keys({kEsc});
  quit();
  run();
  // Single digits are listed with a leading zero, which keeps the columns of numbers aligned.
  EXPECT_TRUE(rig.everShown(3, 4, "01 02 03 04 05 06"));
}

TEST_F(Play, AnUnreadablePickFileIsSaidSo) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 3, 6)});
  // Every byte is 10, so the count in position 0 would satisfy a system of ten numbers. The length
  // is thus the only reason for refusing the file, and the message has to be the reading error and
  // not the one about too few numbers.
  WriteFileBytes("SHORT.PIK", Bytes(99, 10));  // a byte short of a record
  play('A');
  rig.terminal.keys({'x'});
  quit();
  run();
  EXPECT_TRUE(rig.everShown(22, 17, "There was an error reading the pick file"));
  EXPECT_TRUE(rig.everShown(22, 18, "that you selected."));
}

// The return is silent: no box, no beep and no picker. The script shows this by having '3' follow
// directly on the slot letter.
TEST(PlayEmptySlot, ReturnsToTheMenuWithoutAWord) {
  // An empty slot, and one whose ticket count alone says it is empty.
  for (const int wheeled : {0, 10}) {
    // A rig of its own for each pass lets the beeps and the recorded screens start from nothing,
    // so the exact counts below hold both times.
    SystemsRig rig;
    store::NumberSystem emptied = RollingSystem(10, 3, 6);
    // A ticket count of zero is common to both passes. The second one keeps 10 wheeled numbers,
    // which shows that the slot is not judged by that field alone.
    emptied.ticketCount = 0;
    emptied.numbersWheeled = static_cast<std::uint8_t>(wheeled);
    // The filled system goes first so that the emptied one is slot B. The file is then a usable
    // one, and only the chosen slot is empty.
    WriteWheel("WHEEL6.SYS", {RollingSystem(10, 3, 6), emptied});
    WritePick("LUCKY.PIK", kFalling);
    rig.terminal.keys({'1', 'B', '3'});
    systems::NumberSystems(rig.program);
    EXPECT_EQ(rig.beeps(), 0) << wheeled;
    // The keys read: the menu, the slot, the menu again.
    ASSERT_EQ(rig.terminal.atKey.size(), 3u) << wheeled;
    // The title on row 8 proves that the third key was read by the main menu; the title of a
    // selection menu stands on row 4.
    EXPECT_NE(rig.terminal.atKey[2].rowText(8).find("Number Systems Menu"), std::string::npos) << wheeled;
  }
}

// In a usable ticket the positions run from 1 to W and none occurs twice. Each case breaks one of
// these rules, and the slot is refused before a pick file is asked for.
TEST_F(Play, ASystemWithPositionsItsPicksCannotFillMustBeEditedFirst) {
  struct Case {
    const char* what;
    store::NumberSystem system;
  };
  // W is 8 in these cases. The first one has a good ticket ahead of the bad one, so a check of the
  // first ticket alone would let it through.
  const Case cases[] = {
      {"position 0, the pick file's count", MakeSystem(8, {{1, 2, 3, 4, 5, 6}, {0, 2, 3, 4, 5, 6}})},
      {"position above W, its filler", MakeSystem(8, {{1, 2, 3, 4, 5, 9}})},
      {"a position twice", MakeSystem(8, {{1, 2, 3, 3, 5, 6}})},
  };
  // Twelve numbers are more than the eight needed, so the box about too few numbers cannot be what
  // stops the play.
  WritePick("LUCKY.PIK", Numbers(1, 12));
  for (const Case& c : cases) {
    WriteWheel("WHEEL6.SYS", {c.system});
    // The rig is shared by the passes. Without this, the search below could find the box left over
    // from an earlier case and pass wrongly.
    rig.terminal.atKey.clear();
    play('A');
    rig.terminal.keys({'x'});
    quit();
    run();
    const ui::Screen* box = rig.screenShowing(22, 17, "This number system must be edited first:");
    ASSERT_NE(box, nullptr) << c.what;
    EXPECT_EQ(box->text(22, 18, 36), "its tickets hold unusable positions.") << c.what;
    // No picker, no listing.
    EXPECT_FALSE(rig.everShown(3, 4, "01 02")) << c.what;
  }
}

TEST_F(Play, WithoutPickFilesTheBoxSaysWhereToMakeOne) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 3, 6)});
  // The box comes directly after '1', before the slot menu, so the script has no slot letter. The
  // 'x' closes the box.
  rig.terminal.keys({'1', 'x'});
  quit();
  run();
  const ui::Screen* box = rig.screenShowing(22, 17, "No pick files were found. Use Quick Pick");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(22, 18, 41), "from the Main Menu to create a pick file.");
  EXPECT_EQ(rig.beeps(), 1);
}

// One ticket that uses all six positions puts the whole pick file on one line.
TEST_F(Play, NumbersOutsideTheLotteryShowAsQuestionMarks) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(6, 1, 6)});
  WritePick("ODD.PIK", {0, 150, 7, 99, 1, 255});
  play('A');
  rig.terminal.keys({kEsc});
  quit();
  run();
  EXPECT_TRUE(rig.everShown(3, 4, "?? 01 07 99 ?? ??"));
}

// One F9 leads through three setbacks and then a good save. After each of them the play must
// return to the name box, with the listing's tickets still at hand and the old file untouched
// until the replacement succeeds.
TEST_F(Play, RefusedNamesAndAFailedWriteAskAgainAndKeepTheOldFile) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 2, 6)});
  WritePick("LUCKY.PIK", kFalling);
  // The old file has a lower-case name and 14 bytes, the size of two ticket records. Its filler
  // value 5 does not occur in kFalling, so old content cannot pass for new.
  WriteFileBytes("lucky.tik", Bytes(14, 5));
  play('A');
  // A name with "/" is refused; an empty one too; then the write fails; then it is written.
  rig.terminal.keys({kF9, platform::key::kBackspace, platform::key::kBackspace, platform::key::kBackspace, platform::key::kBackspace,
                     platform::key::kBackspace, 'A', '/', 'B', kEnter, 'x', kEnter, 'x'});
  // The offered name is not put back after a refusal, so it has to be typed in full both here and
  // for the last attempt.
  rig.terminal.type("LUCKY");
  rig.terminal.keys({kEnter, 'x'});
  // The name that met the write error is entered again unchanged. The injected fault has been
  // spent by then, so this attempt goes through.
  rig.terminal.type("LUCKY");
  rig.terminal.keys({kEnter});
  quit();
  // Faults are armed from the start: the refusals write nothing, so the first write is the one that fails.
  rig.files.failAfter(platform::FileOp::Write);
  run();

  EXPECT_TRUE(rig.everShown(22, 17, "A ticket file name cannot hold / \\ * ?"));
  EXPECT_TRUE(rig.everShown(22, 17, "The ticket file needs a name."));
  // The box says that nothing was saved, which is a different promise from the one made when only
  // the last flush to disk fails.
  const ui::Screen* failed = rig.screenShowing(22, 17, "There was an error writing the ticket");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->text(22, 18, 24), "file. Nothing was saved.");
  // After each refusal the name box comes back empty.
  int emptyBoxes = 0;
  for (const ui::Screen& screen : rig.terminal.atKey) {
    // The 35 characters are the 27 of the prompt and the 8 of the empty field. A box with even one
    // letter in it does not count.
    emptyBoxes += screen.text(23, 20, 35) == "Enter the ticket filename: ________" ? 1 : 0;
  }
  // The three are the returns after the slash, after the empty name and after the failed write. It
  // is a lower bound, because the field emptied by the backspaces looks the same.
  EXPECT_GE(emptyBoxes, 3);
  // The file of that name in another case is the one replaced; no second file appears.
  const Bytes written = ReadFileBytes("lucky.tik");
  EXPECT_EQ(written.size(), 14u);
  // Old and new file have the same length, so the size above cannot prove the replacement; the
  // content has to differ as well.
  EXPECT_NE(written, Bytes(14, 5));
  // On a case-sensitive file system a save that ignored the existing spelling would create this
  // second file beside the old one.
  EXPECT_FALSE(testing_support::FileExists("LUCKY.TIK"));
}

// By the time of this failure the new file is already in its final place. Calling it an error
// would tell the user that tickets which are there had been lost, so it gets a message of its own.
TEST_F(Play, ADirectoryFlushThatFailsAfterTheRenameIsSavedButSaidNotConfirmed) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 2, 6)});
  WritePick("LUCKY.PIK", kFalling);
  play('A');
  rig.terminal.keys({kF9, kEnter, 'x'});
  quit();
  // The argument lets one Sync succeed and makes the next one fail. A failure of the first would
  // come before the rename and would be an ordinary write error.
  rig.files.failAfter(platform::FileOp::Sync, 1);
  run();

  const ui::Screen* box = rig.screenShowing(22, 17, "The ticket file was saved, but the");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(22, 18, 36), "disk did not confirm it was written.");
  EXPECT_FALSE(rig.everShown(22, 17, "There was an error writing the ticket"));
  // Two tickets of 7 bytes: the file is complete under its final name in spite of the warning.
  EXPECT_EQ(ReadFileBytes("LUCKY.TIK").size(), 14u);
}

TEST_F(Play, APickFileTakenFromASubdirectoryLeavesTheTicketsThereAndComesBack) {
  WriteWheel("WHEEL6.SYS", {RollingSystem(10, 2, 6)});
  // This file gives the starting directory a pick file of its own and is the picker's first entry,
  // ahead of OLD.PIK.
  WritePick("A.PIK", Numbers(1, 10));
  fs::create_directory("OLD.PIK");
  WritePick("OLD.PIK/LUCKY.PIK", kFalling);
  // The path is noted before the run because choosing a file in a subdirectory may change the
  // current directory, and the play has to undo that.
  const fs::path home = fs::current_path();
  // The picker starts on its second entry, OLD.PIK; inside it, on LUCKY.PIK after "..".
  rig.terminal.keys({'1', 'A', kEnter, kEnter, kF9, kEnter});
  play('A');
  rig.terminal.keys({kEsc});
  quit();
  run();
  // The tickets belong beside the pick file they were made from, not in the directory in which the
  // play began.
  EXPECT_TRUE(testing_support::FileExists("OLD.PIK/LUCKY.TIK"));
  EXPECT_EQ(fs::current_path(), home);
  // The second play found the wheel file again, from the lottery's directory.
  EXPECT_EQ(rig.beeps(), 0);
}

// Play and Edit word the same failure differently, so each has its own pair of lines to compare.
// The return to the menu is the same for both.
TEST(PlayAndEdit, ASlotThatCannotBeReadIsSaidSo) {
  struct Case {
    char item;
    const char* line1;
    const char* line2;
  };
  for (const Case& c : {Case{'1', "There was an error reading the number", "systems file."},
                        Case{'2', "There was an error reading the system", "file."}}) {
    // Each pass needs a fresh rig, since the injected fault is used up by one failure and the
    // screens of the first pass would be searched again.
    SystemsRig rig;
    WriteWheel("WHEEL6.SYS", {RollingSystem(10, 3, 6)});
    WritePick("LUCKY.PIK", kFalling);
    // The 'x' closes the error box directly after the slot letter. Neither a picker nor an editor
    // has opened, so no other keys are needed.
    rig.terminal.keys({c.item, 'A', 'x', '3'});
    // The list is read when the function starts; the chosen slot is opened afresh, and that fails.
    rig.files.failAfter(platform::FileOp::Open, 1);
    systems::NumberSystems(rig.program);
    const ui::Screen* box = rig.screenShowing(22, 17, c.line1);
    ASSERT_NE(box, nullptr) << c.item;
    // The length to read is taken from the expected text, because the second line differs in
    // length between the two cases.
    EXPECT_EQ(box->text(22, 18, static_cast<int>(std::string(c.line2).size())), c.line2) << c.item;
    EXPECT_EQ(box->text(22, 19, 38), "Press any key to return to the menu...") << c.item;
    // A slot that could not be read must not be written back. The whole file is compared, which
    // matters most for Edit, the branch that is able to change it.
    EXPECT_EQ(ReadFileBytes("WHEEL6.SYS"), WheelBytes({RollingSystem(10, 3, 6)})) << c.item;
  }
}

// The pick file is there, so the missing wheel file is the only thing wrong. The function ends
// after the box without showing its menu, which is why no quit is queued.
TEST_F(Play, NoWheelFileAnywhereIsAReadingError) {
  WritePick("LUCKY.PIK", kFalling);
  rig.terminal.keys({'x'});
  run();
  const ui::Screen* box = rig.screenShowing(22, 17, "There was an error reading the");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(22, 18, 20), "number systems file.");
  EXPECT_EQ(box->text(22, 19, 38), "Press any key to return to the menu...");
  // Back on the main screen with the StatusLine.
  EXPECT_EQ(rig.text(3, 25, 17), "0 Drawings on fil");
}


// A single script stops at each box Play can colour differently: the pick-file hint, the listing,
// the name box and the printer box. The same checks run for both schemes with the expected values
// taken from a table.
TEST(PlayColours, EachSchemeFromThePickFilePromptToThePrinterBox) {
  // The text of the name field is part of the scheme as well as its colour, because the two name
  // boxes fill the unused places with different characters: an underscore in colour, the byte \xFA
  // otherwise.
  struct Scheme {
    bool colour;
    std::uint8_t hint, title, line, keyName, namePrompt, nameField;
    const char* nameShown;
    std::uint8_t printerBox;
  };
  const std::uint8_t blackOnGrey = Attr(platform::kBlack, platform::kLightGrey);
  const Scheme schemes[] = {
      {true, kGreenBox, Attr(platform::kRed, platform::kLightGrey), Attr(platform::kBlue, platform::kLightGrey), kKeyName, kGreenBox,
       Attr(platform::kWhite, platform::kRed), "LUCKY___", kGreenBox},
      // The name box keeps the reader's own look.
      {false, blackOnGrey, blackOnGrey, blackOnGrey, blackOnGrey, Attr(platform::kWhite, platform::kBlack), blackOnGrey,
       "LUCKY\xFA\xFA\xFA", Attr(platform::kLightGrey, platform::kBlack)},
  };
  for (const Scheme& s : schemes) {
    SystemsRig rig(6, 49, s.colour);
    WriteWheel("WHEEL6.SYS", {RollingSystem(10, 2, 6)});
    WritePick("LUCKY.PIK", kFalling);
    // A printer that is never ready keeps the waiting box up until Esc, so that its colours can be
    // recorded.
    rig.printer.notReadyTests = -1;
    // F8 saves first and prints afterwards. Enter accepts the name, the printer box opens, Esc
    // gives up on the paper, and '3' leaves the menu.
    rig.terminal.keys({'1', 'A', kEnter, kF8, kEnter, kEsc, '3'});
    systems::NumberSystems(rig.program);

    const ui::Screen* hint = rig.screenShowing(21, 17, "Highlight the name of the Pick file you");
    ASSERT_NE(hint, nullptr) << s.colour;
    EXPECT_TRUE(Shows(*hint, 21, 17, "Highlight the name of the Pick file you", s.hint)) << s.colour;
    EXPECT_TRUE(Shows(*hint, 20, 16, "\xDA", s.hint)) << s.colour;
    EXPECT_TRUE(Shows(*hint, 27, 18, "wish to use and press ENTER", s.hint)) << s.colour;
    EXPECT_TRUE(Shows(*hint, 3, 25, "Esc", s.keyName)) << s.colour;
    // The action texts and the listing keep one colour in both schemes, so they are compared with
    // constants and not with a column of the table.
    EXPECT_TRUE(Shows(*hint, 6, 25, "-Abort", kAction)) << s.colour;
    const ui::Screen* name = rig.screenShowing(23, 20, "Enter the ticket filename: ");
    ASSERT_NE(name, nullptr) << s.colour;
    EXPECT_TRUE(Shows(*name, 18, 2, "PLAY A NUMBER SYSTEM - ", s.title)) << s.colour;
    EXPECT_TRUE(Shows(*name, 3, 4, RollingLine(1), kListing)) << s.colour;
    // "\xB3" is the vertical line of code page 437. Column 24 is the first of the two lines
    // between the ticket columns, and it is still there while the name box is open further down.
    EXPECT_TRUE(Shows(*name, 24, 4, "\xB3", s.line)) << s.colour;
    EXPECT_TRUE(Shows(*name, 23, 20, "Enter the ticket filename: ", s.namePrompt)) << s.colour;
    EXPECT_TRUE(Shows(*name, 22, 19, "\xDA", s.namePrompt)) << s.colour;
    EXPECT_TRUE(Shows(*name, 50, 20, s.nameShown, s.nameField)) << s.colour;
    const ui::Screen* printer = rig.screenShowing(32, 18, "Printer not ready");
    ASSERT_NE(printer, nullptr) << s.colour;
    EXPECT_TRUE(Shows(*printer, 32, 18, "Printer not ready", s.printerBox)) << s.colour;
    EXPECT_TRUE(Shows(*printer, 18, 16, "\xDA", s.printerBox)) << s.colour;
    // The save is finished before the printer is tried, so giving up at the printer box does not
    // take the ticket file away.
    EXPECT_TRUE(testing_support::FileExists("LUCKY.TIK")) << s.colour;
  }
}

}  // namespace
}  // namespace systems_test
