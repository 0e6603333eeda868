// SPDX-License-Identifier: GPL-3.0-or-later
// Edit a number system as a user drives it: the header form and its bounds, the ticket form of each game,
// refused positions, the save question and the slot written.
#include <gtest/gtest.h>

#include "support/picture.h"
#include "systems/number_systems.h"
#include "ui/colours.h"
#include "systems_rig.h"

namespace systems_test {
namespace {

using platform::key::kEnd;
using platform::key::kEnter;
using platform::key::kEsc;
using platform::key::kTab;

// Plays whole editing sessions against the number-system screens and checks what was shown and
// what reached the wheel file. A test writes a starting file, queues its entire key script on the
// scripted terminal, then calls NumberSystems, which consumes the keys; the script therefore ends
// with the '3' that lets the call return. TypeHeader and TypeTickets queue the input for the two
// forms. Afterwards the checks go back through the recorded screens, where atKey holds one screen
// per key awaited, and through the bytes of the file.
const std::uint8_t kActiveField = Attr(platform::kWhite, platform::kRed);
using testing_support::kWholeScreen;
// L listing and actions, K title and key names, b frame and rule, W the header box, E the field being typed
// and the help line, f the other fields.
const testing_support::AttrLegend kLegend = {{'L', kListing},  {'K', kKeyName},     {'b', Attr(platform::kBlue, platform::kLightGrey)},
                                             {'W', kGreenBox}, {'E', kActiveField}, {'f', Attr(platform::kLightGrey, platform::kBlue)}};

// Types the header: ticket count, numbers wheeled and the description lines, End to accept.
void TypeHeader(SystemsRig& rig, const std::string& tickets, const std::string& wheeled,
                const std::vector<std::string>& description = {}) {
  // Tab moves on to the next field, so the order typed here must follow the order of the form.
  // Description lines left out keep what the slot already held.
  rig.terminal.type(tickets).keys({kTab}).type(wheeled).keys({kTab});
  for (const std::string& line : description) rig.terminal.type(line).keys({kTab});
  rig.terminal.keys({kEnd});
}

// Types one text per ticket field from the first, End to accept.
void TypeTickets(SystemsRig& rig, const std::vector<std::string>& tickets) {
  // A ticket is typed as two digits per position without separators: "010203040506" is positions 1
  // to 6. A shorter text fills just the start of its field.
  for (const std::string& ticket : tickets) rig.terminal.type(ticket).keys({kTab});
  rig.terminal.keys({kEnd});
}

// The row of a two-column system-selection menu that shows the text, or 0.
int MenuRowShowing(const ui::Screen& screen, const std::string& text) {
  // Row 25 is left out, as it holds the key names and not menu entries.
  for (int row = 1; row <= 24; ++row) {
    if (screen.rowText(row).find(text) != std::string::npos) return row;
  }
  // Rows count from 1, so 0 cannot be mistaken for a real one.
  return 0;
}

TEST(Edit, AnEmptySlotIsFilledAndItsLabelShowsInTheMenuAtOnce) {
  SystemsRig rig;
  // Fills slot A alone, which leaves slot B, the one edited below, empty.
  WriteWheel("WHEEL6.SYS", {RollingSystem(8, 2, 6)});
  const Bytes before = ReadFileBytes("WHEEL6.SYS");
  // '2' opens Edit and 'B' picks the slot, so the screens at atKey 0 and 1 are menus and index 2
  // is the header form waiting for this End.
  rig.terminal.keys({'2', 'B', kEnd});  // 0 and 0: refused
  TypeHeader(rig, "3", "7", {"three tickets", "line two"});
  // Seven numbers are wheeled, so positions 1 to 7 are allowed. The third ticket runs downwards to
  // show later that the order typed is the order stored.
  TypeTickets(rig, {"010203040506", "020304050607", "070605040302"});
  // 'y' saves. The second '2' brings up the slot menu again so that its labels can be checked; the
  // remaining keys leave it and end the visit.
  rig.terminal.keys({'y', '2', kEsc, kEnter, '3'});
  systems::NumberSystems(rig.program);

  // The header form opened on the slot's 0 and 0 and came back after the refusal with a beep.
  const ui::Screen& header = rig.terminal.atKey.at(2);
  // The work screen with the slot's empty label, the header box with its two counts (the first being
  // typed), the help line on the box's bottom edge, row 25's keys.
  EXPECT_EQ(testing_support::Picture(header, kWholeScreen), testing_support::Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                EDIT A NUMBER SYSTEM -                                        ║
╟──────────────────────────────────────────────────────────────────────────────╢
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                  ┌───────────────────────────────────────┐                   ║
║                  │                                       │                   ║
║                  │  Enter the number of tickets:    0    │                   ║
║                  │  How many numbers will you wheel: 0   │                   ║
║                  │                                       │                   ║
║                  │                                       │                   ║
║                  │                                       │                   ║
║                  │                                       │                   ║
║                  └─Enter a number between 1 and 120──────┘                   ║
║                                                                              ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
  Esc-Abort  End-Update                                                         
)"));
  // The colours show what the characters cannot: the three blank description lines are input
  // fields, and the two counts are 3 and 2 cells wide.
  EXPECT_EQ(testing_support::AttrPicture(header, kWholeScreen, kLegend), testing_support::Drawn(R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWEEEWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWffWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWfffffffffffffffffffffffffffffffffffWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWfffffffffffffffffffffffffffffffffffWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWfffffffffffffffffffffffffffffffffffWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLWWEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEWWWWWWWLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
LLKKKLLLLLLLLKKKLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
)"));
  EXPECT_EQ(rig.beeps(), 2);  // the refusal and the save question

  // The ticket form under the new label, and the question.
  const ui::Screen* tickets = rig.screenShowing(30, 24, "Enter ticket number 1");
  // ASSERT ends the test at a missing screen, before the null pointer would be dereferenced below.
  ASSERT_NE(tickets, nullptr);
  // The title already carries the typed counts although nothing is saved yet. The three tickets
  // are 12 digits wide, two for each of six positions, and still zero because the slot was empty.
  EXPECT_EQ(testing_support::Picture(*tickets, kWholeScreen), testing_support::Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                EDIT A NUMBER SYSTEM - 07 NUMBERS, 003 TICKETS                ║
╟──────────────────────────────────────────────────────────────────────────────╢
║ 000000000000                                                                 ║
║ 000000000000                                                                 ║
║ 000000000000                                                                 ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
╚════════════════════════════Enter ticket number 1═════════════════════════════╝
  Esc-Abort  End-Update                                                         
)"));
  // Ticket 1 and the help text on the bottom edge share the active colour, while tickets 2 and 3
  // wait in the plain field colour.
  EXPECT_EQ(testing_support::AttrPicture(*tickets, kWholeScreen, kLegend), testing_support::Drawn(R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLEEEEEEEEEEEELLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLffffffffffffLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLffffffffffffLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbEEEEEEEEEEEEEEEEEEEEEbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
LLKKKLLLLLLLLKKKLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
)"));
  // The question is gone by the end of the run, so the search covers the recorded screens and not
  // the final one.
  EXPECT_TRUE(rig.everShown(23, 23, "Do you want to save this system? (y/n)  "));

  // Read back from disk, so the checks below see what was written and not what the program holds
  // in memory.
  const Bytes after = ReadFileBytes("WHEEL6.SYS");
  // Slots count from 0 here, so slot B is number 1.
  const store::NumberSystem saved = SlotOf(after, 1);
  EXPECT_EQ(saved.ticketCount, 3);
  EXPECT_EQ(saved.numbersWheeled, 7);
  // The words were typed in lower case and are stored in upper case; the third line, not typed,
  // stays empty.
  EXPECT_EQ(saved.description, (std::array<std::string, 3>{"THREE TICKETS", "LINE TWO", ""}));
  // A row has seven places whatever the game. A pick-6 ticket fills the first six and leaves the
  // last 0.
  EXPECT_EQ(saved.rows[0], (store::TicketRow{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(saved.rows[2], (store::TicketRow{7, 6, 5, 4, 3, 2, 0}));
  // Every other slot as it was.
  Bytes expected = before;
  // Lays the saved slot over the old bytes at one slot's length from the start, where slot B lies.
  // Comparing the whole file then catches a change to another slot and a change in the file's
  // length.
  const store::NumberSystemImage image = store::EncodeNumberSystem(saved);
  std::copy(image.begin(), image.end(), expected.begin() + store::kNumberSystemSize);
  EXPECT_EQ(after, expected);

  // Edit's menu, run again in the same visit, lists the new system.
  const ui::Screen& menu = rig.terminal.atKey.at(rig.terminal.atKey.size() - 3);
  // Must come before the row comparison: if both labels were missing, both rows would be 0 and
  // would compare equal.
  EXPECT_NE(MenuRowShowing(menu, "07 NUMBERS, 003 TICKETS"), 0);
  // Slots A and B stand side by side in the two-column menu, so both labels are found on one row.
  EXPECT_EQ(MenuRowShowing(menu, "07 NUMBERS, 003 TICKETS"), MenuRowShowing(menu, "08 NUMBERS, 002 TICKETS"));
}

TEST(Edit, TheColoursOfEachScheme) {
  // The attribute expected of each part of the screens in one scheme, colour or monochrome.
  struct Scheme {
    bool colour;
    std::uint8_t box, active, field, help, title, frame, question;
  };
  const std::uint8_t blackOnGrey = Attr(platform::kBlack, platform::kLightGrey);
  const std::uint8_t whiteOnBlack = Attr(platform::kWhite, platform::kBlack);
  // Without colour the box and a waiting field look the same, so the active field and the help
  // line stand out by being white on black.
  const Scheme schemes[] = {
      {true, kGreenBox, kActiveField, Attr(platform::kLightGrey, platform::kBlue), kActiveField, Attr(platform::kRed, platform::kLightGrey),
       Attr(platform::kBlue, platform::kLightGrey), kGreenBox},
      {false, blackOnGrey, whiteOnBlack, blackOnGrey, whiteOnBlack, blackOnGrey, blackOnGrey,
       Attr(platform::kLightGrey, platform::kBlack)},
  };
  for (const Scheme& s : schemes) {
    // A pick-6 game with numbers up to 49, the third argument choosing the scheme.
    SystemsRig rig(6, 49, s.colour);
    // An empty list leaves every slot blank, so the counts in the form start at 0.
    WriteWheel("WHEEL6.SYS", {});
    rig.terminal.keys({'2', 'A'});
    TypeHeader(rig, "1", "6");
    TypeTickets(rig, {"010203040506"});
    // 'n' turns the save down; the question has been shown by then, which is all this test needs
    // from it.
    rig.terminal.keys({'n', '3'});
    systems::NumberSystems(rig.program);

    const ui::Screen* header = rig.screenShowing(23, 15, "Enter the number of tickets: ");
    // The streamed value tells in a failure which scheme was running. ASSERT leaves the whole
    // test, so a missing screen in the first scheme also skips the second.
    ASSERT_NE(header, nullptr) << s.colour;
    EXPECT_TRUE(Shows(*header, 23, 15, "Enter the number of tickets: ", s.box)) << s.colour;
    // Screen cells hold code page 437 bytes: 0xDA is the single-line corner of the box, and 0xC9
    // further down is the double-line corner of the frame.
    EXPECT_TRUE(Shows(*header, 20, 13, "\xDA", s.box)) << s.colour;
    // The blanks belong to the field: three cells for a count up to 120, and two on the next line
    // for one up to 49.
    EXPECT_TRUE(Shows(*header, 55, 15, "0  ", s.active)) << s.colour;
    EXPECT_TRUE(Shows(*header, 56, 16, "0 ", s.field)) << s.colour;
    EXPECT_TRUE(Shows(*header, 22, 21, "Enter a number between 1 and 120", s.help)) << s.colour;
    EXPECT_TRUE(Shows(*header, 18, 2, "EDIT A NUMBER SYSTEM - ", s.title)) << s.colour;
    EXPECT_TRUE(Shows(*header, 1, 1, "\xC9", s.frame)) << s.colour;
    EXPECT_TRUE(Shows(*header, 23, 16, "How many numbers will you wheel: ", s.box)) << s.colour;
    // The key-name colour is asked of the console, which knows its scheme, while the action text
    // is black on light grey in both schemes.
    const std::uint8_t keyName = ui::Colour(rig.console, ui::Role::KeyName);
    const std::uint8_t action = Attr(platform::kBlack, platform::kLightGrey);
    EXPECT_TRUE(Shows(*header, 3, 25, "Esc", keyName)) << s.colour;
    EXPECT_TRUE(Shows(*header, 6, 25, "-Abort", action)) << s.colour;
    EXPECT_TRUE(Shows(*header, 14, 25, "End", keyName)) << s.colour;
    EXPECT_TRUE(Shows(*header, 17, 25, "-Update", action)) << s.colour;
    const ui::Screen* question = rig.screenShowing(23, 23, "Do you want to save this system? (y/n)  ");
    ASSERT_NE(question, nullptr) << s.colour;
    EXPECT_TRUE(Shows(*question, 23, 23, "Do you want to save this system? (y/n)  ", s.question)) << s.colour;
  }
}

TEST(Edit, TheHeaderFieldsLeadUpAndDownInARing) {
  SystemsRig rig;
  WriteWheel("WHEEL6.SYS", {});
  // The help line tells which field is active. Fields are numbered from 1 (the two counts, then
  // three description lines), so entry 0 is just padding.
  const char* const help[] = {"", "Enter a number between 1 and 120", "Enter a number between 1 and 49",
                              "Enter line 1 of the system description", "Enter line 2 of the system description",
                              "Enter line 3 of the system description"};
  // Each key and the field it leads to; back and forward follow Up and Down, Enter moves forward too.
  const std::pair<int, int> walk[] = {{platform::key::kUp, 5},   {platform::key::kUp, 4},      {platform::key::kDown, 5},
                                      {platform::key::kDown, 1}, {platform::key::kDown, 2},    {platform::key::kUp, 1},
                                      {kTab, 2},           {kTab, 3},              {platform::key::kShiftTab, 2},
                                      {kEnter, 3},         {platform::key::kShiftTab, 2}};
  // These two keys take screens 0 and 1, which is why the walk starts at index 2.
  rig.terminal.keys({'2', 'A'});
  for (const auto& step : walk) rig.terminal.keys({step.first});
  // Esc also serves the last step: the screen a step leads to is recorded when the next key is
  // awaited.
  rig.terminal.keys({kEsc, '3'});
  systems::NumberSystems(rig.program);
  // The screens waiting for the first step's key and for each after it.
  const std::size_t first = 2;
  // The form has to open on field 1, or the targets listed in the walk would mean nothing. The
  // help text is 32 characters long.
  EXPECT_EQ(rig.terminal.atKey.at(first).text(22, 21, 32), help[1]);
  // The screen after step i is at first + 1 + i. Step 0 is Up from field 1, so index 3 must show
  // the help of field 5: the ring closes at the top, and step 3 closes it at the bottom, from 5
  // down to 1.
  for (std::size_t i = 0; i < std::size(walk); ++i) {
    const std::string shown = help[walk[i].second];
    EXPECT_EQ(rig.terminal.atKey.at(first + 1 + i).text(22, 21, static_cast<int>(shown.size())), shown) << "step " << i;
  }
}

// One header to try: the game's numbers per ticket, the two counts as typed, and whether the form
// should take them. The counts are texts so that an empty one can stand for a cleared field.
struct Bound {
  const char* what;
  int count;
  std::string tickets;
  std::string wheeled;
  bool accepted;
};

TEST(Edit, TheHeaderBoundsOfEachGame) {
  // Limits are tried from both sides: pick-5 takes 120 tickets and refuses 121, pick-7 takes 100
  // and refuses 101, and the numbers wheeled (W) may equal the game's highest number (H), 49, but
  // not 50.
  const Bound bounds[] = {
      {"pick-5, 120 tickets", 5, "120", "10", true}, {"pick-5, 121 tickets", 5, "121", "10", false},
      {"pick-6, 120 tickets", 6, "120", "10", true}, {"pick-7, 100 tickets", 7, "100", "10", true},
      {"pick-7, 101 tickets", 7, "101", "10", false}, {"W equal to H", 6, "5", "49", true},
      {"W above H", 6, "5", "50", false},              {"no tickets", 6, "0", "10", false},
      {"W empty", 6, "5", "", false},
  };
  for (const Bound& b : bounds) {
    // A new rig per case starts with no beeps, no recorded screens and its own directory, so one
    // case cannot satisfy the checks of another.
    SystemsRig rig(b.count);
    WriteWheel(store::WheelFileName(b.count), {});
    rig.terminal.keys({'2', 'A'});
    rig.terminal.type(b.tickets).keys({kTab});
    if (b.wheeled.empty()) {
      // The field opens holding 0, so typing nothing would test 0 and not an empty field; Alt-D
      // clears it first.
      rig.terminal.keys({platform::key::kAltD, kEnd});
    } else {
      rig.terminal.type(b.wheeled).keys({kEnd});
    }
    // One Esc fits both outcomes: it leaves the ticket form after an accepted header and the
    // header form after a refused one.
    rig.terminal.keys({kEsc, '3'});
    systems::NumberSystems(rig.program);
    // The ticket form comes up once the header is accepted, so its help line is the sign to look
    // for.
    EXPECT_EQ(rig.everShown(30, 24, "Enter ticket number 1"), b.accepted) << b.what;
    // The save question beeps too, but Esc leaves before it is reached, so a beep here can be
    // counted as the refusal.
    EXPECT_EQ(rig.beeps(), b.accepted ? 0 : 1) << b.what;
    EXPECT_EQ(ReadFileBytes(store::WheelFileName(b.count)), WheelBytes({})) << b.what;
  }
}

TEST(Edit, TheLastTicketFieldOfEachGameEndsTheLastColumn) {
  // Where the last ticket of a full system stands: its number as typed and shown, its first
  // column, and its width of two digits per position.
  struct Layout {
    int count;
    const char* tickets;
    int col;
    int width;
  };
  // Tickets run down rows 4 to 23, 20 to a column, so 120 tickets fill six columns and 100 fill
  // five, and the last one ends on row 23 in each game. The pick-6 field covers columns 68 to 79,
  // right up to the frame at 80.
  for (const Layout l : {Layout{5, "120", 66, 10}, Layout{6, "120", 68, 12}, Layout{7, "100", 64, 14}}) {
    SystemsRig rig(l.count);
    WriteWheel(store::WheelFileName(l.count), {});
    rig.terminal.keys({'2', 'A'});
    TypeHeader(rig, l.tickets, "10");
    // Up from the first ticket goes round to the last, which saves typing a Tab for each ticket
    // between.
    rig.terminal.keys({platform::key::kUp, kEsc, '3'});
    systems::NumberSystems(rig.program);
    const std::string last = std::string("Enter ticket number ") + l.tickets;
    const ui::Screen* screen = rig.screenShowing(30, 24, last);
    ASSERT_NE(screen, nullptr) << l.count;
    EXPECT_TRUE(Shows(*screen, l.col, 23, std::string(static_cast<std::size_t>(l.width), '0'), kActiveField)) << l.count;
    // The cell after the field must have another colour; together with the line above this fixes
    // the width exactly.
    EXPECT_NE(screen->at(l.col + l.width, 23).attr, kActiveField) << l.count;
  }
}

TEST(Edit, PositionsOutsideTheSystemOrTwiceOnATicketAreRefusedAtThatTicket) {
  // A pick-5 game, so a ticket is ten digits.
  SystemsRig rig(5);
  WriteWheel("WHEEL5.SYS", {});
  rig.terminal.keys({'2', 'A'});
  // Six numbers are wheeled, so positions 1 to 6 are valid whatever the game's highest number is.
  TypeHeader(rig, "3", "6");
  // Ticket 2: its first two digits 05, the rest blank: positions 5, 0, 0, 0, 0.
  TypeTickets(rig, {"0102030405", "05", "0102030406"});
  // Answers the message box of the first refusal, so the digits that follow go to the form.
  rig.terminal.keys({'x'});
  // No Tab comes before the digits: they reach ticket 2 because the form reopens there. They read
  // 5, 5, 4, 3, 2.
  rig.terminal.type("0505040302").keys({kEnd, 'x'});      // back at ticket 2: 5 twice
  // Reads 6, 5, 4, 3, 2: within 1 to 6 and without a repeat, and 6 is the highest position
  // allowed.
  rig.terminal.type("0605040302").keys({kEnd, 'n', '3'});  // accepted, then not saved
  systems::NumberSystems(rig.program);

  const ui::Screen* outside = rig.screenShowing(22, 17, "Ticket 2 holds position 0, outside");
  ASSERT_NE(outside, nullptr);
  // The message runs over two rows, so its second half, with the limit taken from the six numbers
  // wheeled, is checked apart.
  EXPECT_EQ(outside->text(22, 18, 36), "the positions 1 to 6 of this system.");
  const ui::Screen* twice = rig.screenShowing(22, 17, "Ticket 2 holds position 5 twice.");
  ASSERT_NE(twice, nullptr);
  // After each refusal the form goes on at ticket 2.
  int atTicketTwo = 0;
  for (const ui::Screen& screen : rig.terminal.atKey) {
    atTicketTwo += screen.text(30, 24, 21) == "Enter ticket number 2" ? 1 : 0;
  }
  EXPECT_GE(atTicketTwo, 3);
  // The question comes after the tickets are accepted, so it shows that the third attempt passed.
  EXPECT_TRUE(rig.everShown(23, 23, "Do you want to save this system? (y/n)  "));
  EXPECT_EQ(ReadFileBytes("WHEEL5.SYS"), WheelBytes({}));
}

// Replaces slot A's 8-number system by a one-ticket 6-number one and saves it, the file system failing
// at the given operation; returns the file's bytes from before the save.
Bytes SaveOneTicketSystemFailingAt(SystemsRig& rig, platform::FileOp op, int skip = 0) {
  // The old label, 08 NUMBERS, 002 TICKETS, differs from the new 06 NUMBERS, 001 TICKETS in both
  // counts, so the menu tells which system the program holds.
  WriteWheel("WHEEL6.SYS", {RollingSystem(8, 2, 6)});
  Bytes before = ReadFileBytes("WHEEL6.SYS");
  rig.terminal.keys({'2', 'A'});
  TypeHeader(rig, "1", "6");
  TypeTickets(rig, {"010203040506"});
  // 'Y' saves, in upper case this time, and 'x' answers the message about the failure. The second
  // '2' then shows the slot menu for the callers to read its label.
  rig.terminal.keys({'Y', 'x', '2', kEsc, kEnter, '3'});
  // Set before the run because the whole session happens inside NumberSystems. skip lets that many
  // operations of the kind succeed before one fails.
  rig.files.failAfter(op, skip);
  systems::NumberSystems(rig.program);
  return before;
}

TEST(Edit, AFailedWriteIsSaidSoAndChangesNeitherTheFileNorTheLabel) {
  SystemsRig rig;
  // The save puts the new contents in place by a rename, so a failure there must leave the old
  // file whole.
  const Bytes before = SaveOneTicketSystemFailingAt(rig, platform::FileOp::Rename);

  const ui::Screen* box = rig.screenShowing(22, 17, "There was an error writing to the");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(22, 18, 12), "system file.");
  EXPECT_EQ(ReadFileBytes("WHEEL6.SYS"), before);
  // The script ends with Esc, Enter and '3', so the third screen from the end is the slot menu
  // waiting for Esc.
  const ui::Screen& menu = rig.terminal.atKey.at(rig.terminal.atKey.size() - 3);
  EXPECT_NE(MenuRowShowing(menu, "08 NUMBERS, 002 TICKETS"), 0);
  // A row of 0 means the new label is nowhere on the menu: the label in memory must not run ahead
  // of the file.
  EXPECT_EQ(MenuRowShowing(menu, "06 NUMBERS, 001 TICKETS"), 0);
}

// The file holds the new system once renamed: the label follows it, and the unconfirmed flush is said.
TEST(Edit, ADirectoryFlushThatFailsAfterTheRenameKeepsTheNewLabelAndSaysSo) {
  SystemsRig rig;
  // A skip of 1 lets the first flush pass and fails the second, the one for the directory after
  // the rename.
  const Bytes before = SaveOneTicketSystemFailingAt(rig, platform::FileOp::Sync, 1);

  const ui::Screen* box = rig.screenShowing(22, 17, "The number system was saved, but the");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(22, 18, 36), "disk did not confirm it was written.");
  // The two messages must not be mixed up: this one would tell the user that the old system is
  // still in the file.
  EXPECT_FALSE(rig.everShown(22, 17, "There was an error writing to the"));
  // The rename went through, so the file must differ from the old bytes even though a message was
  // shown.
  EXPECT_NE(ReadFileBytes("WHEEL6.SYS"), before);
  const ui::Screen& menu = rig.terminal.atKey.at(rig.terminal.atKey.size() - 3);
  EXPECT_NE(MenuRowShowing(menu, "06 NUMBERS, 001 TICKETS"), 0);
}

TEST(Edit, EscInTheTicketFormWritesNothing) {
  SystemsRig rig;
  WriteWheel("WHEEL6.SYS", {RollingSystem(8, 2, 6)});
  const Bytes before = ReadFileBytes("WHEEL6.SYS");
  rig.terminal.keys({'2', 'A'});
  // The header is accepted with counts and words unlike those in the slot, so anything kept from
  // it would show later as 09 NUMBERS.
  TypeHeader(rig, "2", "9", {"new words"});
  // The first Esc abandons the ticket form; '2' and 'A' open the same slot again, and the second
  // Esc leaves its header form.
  rig.terminal.keys({kEsc, '2', 'A', kEsc, '3'});
  systems::NumberSystems(rig.program);
  EXPECT_EQ(ReadFileBytes("WHEEL6.SYS"), before);
  // The second visit reads the slot again: the abandoned counts are gone.
  std::string lastTitle;
  // Each match replaces the one before, so the title kept at the end is that of the second visit.
  for (const ui::Screen& screen : rig.terminal.atKey) {
    if (screen.rowText(2).find("EDIT A NUMBER SYSTEM") != std::string::npos) lastTitle = screen.rowText(2);
  }
  // Compares with npos because find returns a position: the title must show the 8 numbers from the
  // file, not the 9 typed.
  EXPECT_NE(lastTitle.find("EDIT A NUMBER SYSTEM - 08 NUMBERS, 002 TICKETS"), std::string::npos);
}

}  // namespace
}  // namespace systems_test
