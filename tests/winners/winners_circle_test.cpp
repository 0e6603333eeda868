// SPDX-License-Identifier: GPL-3.0-or-later
// The Winner's Circle as a user drives it from the main menu: the listing with its counts, the summary, the
// jackpot, History Mode's drawing, and the report on paper.
#include "winners/winners_circle.h"

#include <gtest/gtest.h>

#include "support/picture.h"
#include "systems/systems_rig.h"

namespace systems_test {
namespace {

using platform::key::kEnter;
using platform::key::kEsc;
using platform::key::kF10;
using testing_support::AttrLegend;
using testing_support::AttrPicture;
using testing_support::Drawn;
using testing_support::Picture;

using testing_support::kWholeScreen;

// Runs the Winner's Circle on scripted keys and checks the screens, beeps and printed text it
// leaves in the rig. A test writes a ticket file, queues its keys and then runs. The screens are
// read from rig.terminal.atKey, which holds the screen as it stood at each key read: with a ticket
// file present, index 0 is the choice of file, index 1 the first page of the listing, and the next
// one a further page or the summary. Screens add up over several runs on one rig, so a test that
// indexes them again clears them first.
const std::uint8_t kCount = Attr(platform::kBlue, platform::kLightGrey);

// A ticket takes seven bytes for any pick, so a pick-6 ticket carries a seventh byte that is not
// part of its play.
Bytes TicketBytes(const std::vector<store::Ticket>& tickets) { return store::EncodeTickets(tickets); }

// GoogleTest builds a new fixture for each test, so each starts with this drawing on a fresh rig.
// Tests that need another pick or colour scheme build a rig of their own and leave this one alone.
struct WinnersFixture : ::testing::Test {
  SystemsRig rig;
  WinnersFixture() { rig.setLatest("07/01/89", {"04", "11", "17", "25", "33", "41"}); }
  void run() { winners::WinnersCircle(rig.program); }
};

using Winners = WinnersFixture;

TEST_F(Winners, TicketsListedWithTheirCountsThenTheSummaryAndTheJackpot) {
  // The tickets match 6, 1 and 2 drawn numbers. The first is written in falling order and must be
  // listed in rising order, while the tickets themselves keep the order of the file.
  WriteFileBytes("LUCKY.TIK", TicketBytes({{41, 33, 25, 17, 11, 4, 0}, {1, 2, 3, 4, 5, 6, 0}, {11, 17, 20, 21, 22, 23, 0}}));
  // Enter picks the file, the blank leaves the listing and Esc leaves the summary. The x between
  // them is not a key the summary offers.
  rig.terminal.keys({kEnter, ' ', 'x', kEsc});
  run();

  const ui::Screen& list = rig.terminal.atKey.at(1);
  // The report frame with the title and the rule; a ticket a line from column 3 with its match count
  // after it; row 25: the report keys, the continue hint and the drawn numbers.
  EXPECT_EQ(Picture(list, kWholeScreen), Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║             Ohio Lottery Winner's Circle For Drawing On 07/01/89             ║
╟──────────────────────────────────────────────────────────────────────────────╢
║ 04 11 17 25 33 41 (6)                                                        ║
║ 01 02 03 04 05 06 (1)                                                        ║
║ 11 17 20 21 22 23 (2)                                                        ║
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
╚══════════════════════════════════════════════════════════════════════════════╝
  Esc-Exit  F10-Print  Any other key-Continue  #'s Drawn: 04 11 17 25 33 41     
)"));
  // L listing and actions, K key names and the title, b the frame and the match counts.
  const AttrLegend legend = {{'L', kListing}, {'K', kKeyName}, {'b', kCount}, {'W', kGreenBox},
                             {'g', Attr(platform::kLightGrey, platform::kGreen)}};
  // Each letter is the colour of the cell at the same place in the picture above, so right text in
  // a wrong colour fails here.
  EXPECT_EQ(AttrPicture(list, kWholeScreen, legend), Drawn(R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLLLLLLLbbbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLbbbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLbbbLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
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
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
LLKKKLLLLLLLKKKLLLLLLLLKKKKKKKKKKKKKLLLLLLLLLLLKKKKKKKKKKLKKLKKLKKLKKLKKLKKLLLLL
)"));

  // The summary in place of the listing, the hint gone from row 25, and the jackpot box (W its text,
  // g its frame).
  const ui::Screen& summary = rig.terminal.atKey.at(2);
  // The total stands on row 4 and the counter for m matches on row 6 + 2m, which puts 6 matches on
  // row 18, just above the jackpot box that starts on row 20.
  EXPECT_EQ(Picture(summary, kWholeScreen), Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║             Ohio Lottery Winner's Circle For Drawing On 07/01/89             ║
╟──────────────────────────────────────────────────────────────────────────────╢
║ Total tickets: 003                                                           ║
║                                                                              ║
║ 0 matches    : 00                                                            ║
║                                                                              ║
║ 1 match      : 01                                                            ║
║                                                                              ║
║ 2 matches    : 01                                                            ║
║                                                                              ║
║ 3 matches    : 00                                                            ║
║                                                                              ║
║ 4 matches    : 00                                                            ║
║                                                                              ║
║ 5 matches    : 00                                                            ║
║                                                                              ║
║ 6 matches    : 01                                                            ║
║                                                                              ║
║                   ┌──────────────────────────────────────┐                   ║
║                   │Congratulations, you won the jackpot!!│                   ║
║                   └──────────────────────────────────────┘                   ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
  Esc-Exit  F10-Print                          #'s Drawn: 04 11 17 25 33 41     
)"));
  EXPECT_EQ(AttrPicture(summary, kWholeScreen, legend), Drawn(R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bLLLLLLLLLLLLLKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKLLLLLLLLLLLLLb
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
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLggggggggggggggggggggggggggggggggggggggggLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLgWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWgLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLggggggggggggggggggggggggggggggggggggggggLLLLLLLLLLLLLLLLLLLb
bLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
LLKKKLLLLLLLKKKLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLKKKKKKKKKKLKKLKKLKKLKKLKKLKKLLLLL
)"));
  // The five beeps belong to the jackpot; a run that shows none, such as the one with five
  // matches, makes no sound.
  EXPECT_EQ(rig.beeps(), 5);
  // Back on the main screen.
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 07/01/89");
}

TEST_F(Winners, ALongOrForeignLotteryNameKeepsTheTitleInsideTheFrame) {
  WriteFileBytes("LUCKY.TIK", TicketBytes({{1, 2, 3, 4, 5, 6, 0}}));
  const std::string rest = " Lottery Winner's Circle For Drawing On 07/01/89";
  struct Case {
    std::string name;
    std::string title;
  };
  // The u with two dots is two bytes in UTF-8, and each byte becomes one question mark. The fixed
  // part of the title takes 48 characters, so of the 100 letters 30 are kept to fill the 78
  // columns inside the frame.
  const Case cases[] = {
      {"Z\xC3\xBCrich", "Z??rich" + rest},
      {std::string(100, 'x'), std::string(78 - rest.size(), 'x') + rest},
  };
  for (const Case& c : cases) {
    rig.program.lottery.config.name = c.name;
    // Without this, index 1 would still be the listing of the first case.
    rig.terminal.atKey.clear();
    rig.terminal.keys({kEnter, kEsc});
    run();
    const ui::Screen& list = rig.terminal.atKey.at(1);
    // The title is centred on 80 columns, counted from 1. The cut title of 78 starts in column 2,
    // right beside the frame, and the one of 55 starts in column 13.
    const std::size_t start = (80 - c.title.size()) / 2 + 1;
    EXPECT_EQ(list.text(static_cast<int>(start), 2, static_cast<int>(c.title.size())), c.title);
    // 186 is the double vertical line of code page 437; finding it in columns 1 and 80 shows that
    // the title did not run over the frame.
    EXPECT_EQ(list.at(1, 2).ch, 186);
    EXPECT_EQ(list.at(80, 2).ch, 186);
  }
}

TEST(WinnersColours, EachSchemeFromTheListToThePrinterBox) {
  // One row for each scheme: the attribute expected for each part of the screens, from the hint
  // box to the printer box.
  struct Scheme {
    bool colour;
    std::uint8_t hint, title, ticket, count, keyName, jackpotFrame, jackpotText, printerBox;
  };
  const std::uint8_t blackOnGrey = Attr(platform::kBlack, platform::kLightGrey);
  // In monochrome the listed parts are all black on light grey, except the printer box, which is
  // reversed so that it stands out.
  const Scheme schemes[] = {
      {true, kGreenBox, Attr(platform::kRed, platform::kLightGrey), blackOnGrey, kCount, kKeyName, Attr(platform::kLightGrey, platform::kGreen),
       kGreenBox, kGreenBox},
      {false, blackOnGrey, blackOnGrey, blackOnGrey, blackOnGrey, blackOnGrey, blackOnGrey, blackOnGrey,
       Attr(platform::kLightGrey, platform::kBlack)},
  };
  for (const Scheme& s : schemes) {
    // The scheme is an argument of the rig's constructor, so each round needs a rig of its own.
    // That also starts its list of screens from empty.
    SystemsRig rig(6, 49, s.colour);
    rig.setLatest("07/01/89", {"04", "11", "17", "25", "33", "41"});
    rig.printer.notReadyTests = -1;
    WriteFileBytes("LUCKY.TIK", TicketBytes({{41, 33, 25, 17, 11, 4, 0}}));
    // Four keys give the four screens read below: the hint over the file choice, the listing, the
    // summary and the printer box that F10 brings up.
    rig.terminal.keys({kEnter, ' ', kF10, kEsc});
    winners::WinnersCircle(rig.program);

    const ui::Screen& hint = rig.terminal.atKey.at(0);
    EXPECT_TRUE(Shows(hint, 22, 17, "Highlight the name of the ticket file", s.hint)) << s.colour;
    EXPECT_TRUE(Shows(hint, 24, 18, "you wish to check and press ENTER", s.hint)) << s.colour;
    // In code page 437 DA is the upper left corner of a single frame, C4 its horizontal line and
    // B3 its vertical line.
    EXPECT_TRUE(Shows(hint, 20, 16, "\xDA", s.hint)) << s.colour;
    EXPECT_TRUE(Shows(hint, 3, 25, "Esc", s.keyName)) << s.colour;
    // The action text is expected in the same colour in both schemes, so it has no column in the
    // table.
    EXPECT_TRUE(Shows(hint, 6, 25, "-Exit ", kAction)) << s.colour;
    const ui::Screen& list = rig.terminal.atKey.at(1);
    EXPECT_TRUE(Shows(list, 15, 2, "Ohio Lottery Winner's Circle", s.title)) << s.colour;
    EXPECT_TRUE(Shows(list, 3, 4, "04 11 17 25 33 41 ", s.ticket)) << s.colour;
    EXPECT_TRUE(Shows(list, 21, 4, "(6)", s.count)) << s.colour;
    EXPECT_TRUE(Shows(list, 48, 25, "#'s Drawn:", s.keyName)) << s.colour;
    EXPECT_TRUE(Shows(list, 59, 25, "04", s.keyName)) << s.colour;
    EXPECT_TRUE(Shows(list, 24, 25, "Any other key", s.keyName)) << s.colour;
    const ui::Screen& summary = rig.terminal.atKey.at(2);
    EXPECT_TRUE(Shows(summary, 3, 18, "6 matches    : 01", s.ticket)) << s.colour;
    EXPECT_TRUE(Shows(summary, 21, 20, "\xDA\xC4", s.jackpotFrame)) << s.colour;
    EXPECT_TRUE(Shows(summary, 21, 21, "\xB3", s.jackpotFrame)) << s.colour;
    EXPECT_TRUE(Shows(summary, 22, 21, "Congratulations, you won the jackpot!!", s.jackpotText)) << s.colour;
    const ui::Screen& printer = rig.terminal.atKey.at(3);
    EXPECT_TRUE(Shows(printer, 32, 18, "Printer not ready", s.printerBox)) << s.colour;
    EXPECT_TRUE(Shows(printer, 18, 16, "\xDA", s.printerBox)) << s.colour;
  }
}

TEST_F(Winners, FiveMatchesOfAPickSixGameAreNoJackpot) {
  // The seventh byte, 41, was drawn too, but a pick-6 game reads six numbers. Counting it would
  // make six matches and set off the jackpot.
  WriteFileBytes("LUCKY.TIK", TicketBytes({{4, 11, 17, 25, 33, 40, 41}}));
  rig.terminal.keys({kEnter, ' ', kEsc});
  run();
  EXPECT_EQ(rig.terminal.atKey.at(2).text(3, 16, 17), "5 matches    : 01");
  EXPECT_FALSE(rig.everShown(22, 21, "Congratulations"));
  EXPECT_EQ(rig.beeps(), 0);
}

TEST_F(Winners, AnEmptyTicketFileWaitsAtOnceAndCountsNothing) {
  WriteFileBytes("EMPTY.TIK", {});
  rig.terminal.keys({kEnter, ' ', kEsc});
  run();
  // Row 4 is where the first ticket would stand; it is blank, yet the listing still waits for a
  // key before the summary.
  EXPECT_EQ(rig.terminal.atKey.at(1).text(3, 4, 20), std::string(20, ' '));
  const ui::Screen& summary = rig.terminal.atKey.at(2);
  EXPECT_EQ(summary.text(3, 4, 18), "Total tickets: 000");
  // The label and colon take 15 characters from column 3, so the two digits start in column 18.
  // All seven counters are shown even when there is nothing to count.
  for (int m = 0; m <= 6; ++m) EXPECT_EQ(summary.text(18, 6 + 2 * m, 2), "00") << m;
}

TEST_F(Winners, HistoryModesDrawingOnBothSchemes) {
  for (const bool colour : {true, false}) {
    SystemsRig mode(6, 49, colour);
    // The latest drawing and the one History Mode stands on differ in date and numbers. The ticket
    // has four numbers of the latest and three of the earlier one, so a count of 3 proves which
    // drawing was used.
    mode.setLatest("07/08/89", {"01", "02", "03", "04", "05", "06"});
    store::DrawingRecord hidden = store::EmptyDrawing();
    hidden.date = "07/01/89";
    hidden.numbers = {"04", "11", "17", "25", "33", "41", "00"};
    // The test sets both the earlier drawing and a depth of 1 before the run; the title, the
    // numbers on row 25 and the counts must then all come from that drawing.
    mode.program.lottery.historyLast = hidden;
    mode.program.history.depth = 1;
    WriteFileBytes("LUCKY.TIK", TicketBytes({{4, 11, 17, 1, 2, 3, 0}}));
    mode.terminal.keys({kEnter, ' ', kEsc});
    winners::WinnersCircle(mode.program);
    const ui::Screen& list = mode.terminal.atKey.at(1);
    EXPECT_NE(list.rowText(2).find("For Drawing On 07/01/89"), std::string::npos) << colour;
    EXPECT_EQ(list.text(59, 25, 17), "04 11 17 25 33 41") << colour;
    EXPECT_EQ(list.text(3, 4, 21), "01 02 03 04 11 17 (3)") << colour;
  }
}

TEST_F(Winners, TwentyTwoBytesHoldThreeTicketsForAPickFiveGame) {
  SystemsRig five(5, 39);
  five.setLatest("07/01/89", {"04", "11", "17", "25", "33"});
  Bytes bytes = TicketBytes({{4, 11, 17, 25, 33, 1, 1}, {1, 2, 3, 4, 11, 17, 25}, {0, 200, 33, 4, 5, 6, 7}});
  // The 22nd byte is too little for a fourth ticket and is dropped, so row 7 stays blank and the
  // total is 3.
  bytes.push_back(99);
  WriteFileBytes("ODD.TIK", bytes);
  five.terminal.keys({kEnter, ' ', kEsc});
  winners::WinnersCircle(five.program);
  const ui::Screen& list = five.terminal.atKey.at(1);
  EXPECT_EQ(list.text(3, 4, 18), "04 11 17 25 33 (5)");
  EXPECT_EQ(list.text(3, 5, 18), "01 02 03 04 11 (2)");
  EXPECT_EQ(list.text(3, 6, 18), "?? 04 05 33 ?? (2)");
  EXPECT_EQ(list.text(3, 7, 18), std::string(18, ' '));
  EXPECT_EQ(five.terminal.atKey.at(2).text(3, 4, 18), "Total tickets: 003");
  EXPECT_EQ(five.beeps(), 5);
}

TEST_F(Winners, SixtyOnAPageThenTheNextPage) {
  std::vector<store::Ticket> tickets;
  // The first byte numbers the ticket and is smaller than the other five, so it leads the sorted
  // line and shows which ticket stands where.
  for (int i = 1; i <= 61; ++i) tickets.push_back({static_cast<std::uint8_t>(i), 70, 71, 72, 73, 74, 0});
  WriteFileBytes("MANY.TIK", TicketBytes(tickets));
  rig.terminal.keys({kEnter, ' ', ' ', kEsc});
  run();
  const ui::Screen& first = rig.terminal.atKey.at(1);
  // A page has three columns of 20 tickets, on rows 4 to 23 and starting in columns 3, 29 and 55.
  // Ticket 21 thus opens the second column and ticket 60 closes the third.
  EXPECT_EQ(first.text(3, 4, 3), "01 ");
  EXPECT_EQ(first.text(3, 23, 3), "20 ");
  EXPECT_EQ(first.text(29, 4, 3), "21 ");
  EXPECT_EQ(first.text(55, 23, 3), "60 ");
  const ui::Screen& second = rig.terminal.atKey.at(2);
  EXPECT_EQ(second.text(3, 4, 3), "61 ");
  // The blanks show that the first page was wiped: tickets 2 and 21 stood in these places.
  EXPECT_EQ(second.text(3, 5, 3), "   ");
  EXPECT_EQ(second.text(29, 4, 3), "   ");
}

TEST_F(Winners, EscOrF10AtAFullPageEndsTheListing) {
  // Every ticket is a jackpot and one more than a page holds, so silence below means that the
  // summary was not reached.
  std::vector<store::Ticket> tickets(61, store::Ticket{4, 11, 17, 25, 33, 41, 0});
  WriteFileBytes("MANY.TIK", TicketBytes(tickets));
  rig.terminal.keys({kEnter, kEsc});
  run();
  // No summary and no jackpot: back on the main screen after the first page.
  EXPECT_EQ(rig.terminal.atKey.size(), 2u);
  EXPECT_EQ(rig.beeps(), 0);
  EXPECT_EQ(rig.text(30, 25, 22), "Last drawing: 07/01/89");

  // The number of screens is checked again after this run, so those of the first run must go.
  rig.terminal.atKey.clear();
  rig.terminal.keys({kEnter, kF10});
  run();
  EXPECT_EQ(rig.terminal.atKey.size(), 2u);
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  // F10 at the first page prints the whole file: the count of 61 includes the ticket that was not
  // yet listed.
  EXPECT_NE(rig.printer.printed[0].find("6 matches    : 61"), std::string::npos);
}

TEST_F(Winners, WithoutTicketFilesTheBoxSaysHowToMakeOne) {
  // There is no file to choose, so the box is already up at the first key read and any key answers
  // it.
  rig.terminal.keys({'x'});
  run();
  const ui::Screen& box = rig.terminal.atKey.at(0);
  EXPECT_TRUE(Shows(box, 20, 17, "No Ticket files were found. Use Number", kGreenBox));
  EXPECT_TRUE(Shows(box, 20, 18, "Systems from the Main menu to create a file.", kGreenBox));
  EXPECT_TRUE(Shows(box, 20, 19, "Press any key to return to menu...", kGreenBox));
  EXPECT_EQ(rig.beeps(), 1);
}

TEST_F(Winners, ATicketFileThatCannotBeReadIsSaidSo) {
  WriteFileBytes("LUCKY.TIK", TicketBytes({{1, 2, 3, 4, 5, 6, 0}, {1, 2, 3, 4, 5, 6, 0}}));
  // Enter chooses the file and x answers the error box, which is therefore the screen at the
  // second key read.
  rig.terminal.keys({kEnter, 'x'});
  rig.files.failAfter(platform::FileOp::Read, 1);
  run();
  const ui::Screen& box = rig.terminal.atKey.at(1);
  EXPECT_EQ(box.text(22, 17, 37), "There was an error reading the ticket");
  EXPECT_EQ(box.text(22, 18, 23), "file that you selected.");
}

TEST_F(Winners, FortyFiveTicketsOnPaperAfterThePrinterComesOn) {
  std::vector<store::Ticket> tickets(45, store::Ticket{4, 11, 17, 25, 33, 41, 0});
  WriteFileBytes("LUCKY.TIK", TicketBytes(tickets));
  rig.printer.notReadyTests = 1;
  // The first F10 finds the printer off. The x is no answer to the box, which offers F10 and Esc,
  // and the second F10 tries again and prints.
  rig.terminal.keys({kEnter, ' ', 'x', kF10, 'x', kF10});
  run();
  const ui::Screen* box = rig.screenShowing(32, 18, "Printer not ready");
  // The search can come back with no screen, so this must stop the test before the pointer is
  // used.
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(20, 20, 40), "Press F10 to try again or ESC to abort..");
  ASSERT_EQ(rig.printer.printed.size(), 1u);
  const std::string& paper = rig.printer.printed[0];
  // Ticket 45 ends both a group of five and the page: the form feed follows its line at once,
  // without the empty line that parts groups elsewhere.
  EXPECT_NE(paper.find("Ticket 45.  04 11 17 25 33 41  (6)\r\n\f\r\n"), std::string::npos);
  EXPECT_NE(paper.find("6 matches    : 45"), std::string::npos);
  EXPECT_NE(paper.find("Ticket File  : Lucky\r\n"), std::string::npos);
  // Five for the jackpot on screen, one for the printer that was off, five for the jackpot on paper.
  EXPECT_EQ(rig.beeps(), 11);
}

TEST_F(Winners, EscAtThePrinterBoxOrARefusedReportPrintsNothingAsPrinted) {
  WriteFileBytes("LUCKY.TIK", TicketBytes({{1, 2, 3, 4, 5, 6, 0}}));
  rig.printer.notReadyTests = -1;
  rig.terminal.keys({kEnter, kF10, kEsc});
  run();
  EXPECT_TRUE(rig.printer.printed.empty());

  // The second run has a printer that is ready but refuses the report, so the user gets a message
  // in place of the box for a printer that is off; x answers it.
  rig.printer.notReadyTests = 0;
  rig.printer.accepts = false;
  rig.terminal.keys({kEnter, kF10, 'x'});
  run();
  EXPECT_TRUE(rig.everShown(27, 18, "The report was not printed"));
}

TEST_F(Winners, AReportTooLargeForMemoryIsSaidSoAndNotPrinted) {
  WriteFileBytes("MANY.TIK", TicketBytes(std::vector<store::Ticket>(100, store::Ticket{1, 2, 3, 4, 5, 6, 0})));
  // The 100 tickets take 700 bytes and can be listed, but each ticket line on paper takes at least
  // 61 with its indent and line end, so the report passes 6000 and does not fit the largest block.
  rig.memory.largestBlock = 5000;
  // The tickets fill one page of 60 and part of a second, hence two blanks before F10 on the
  // summary; x answers the message.
  rig.terminal.keys({kEnter, ' ', ' ', kF10, 'x'});
  run();
  EXPECT_TRUE(rig.printer.printed.empty());
  EXPECT_TRUE(rig.everShown(31, 18, "Not enough memory."));
}

}  // namespace
}  // namespace systems_test
