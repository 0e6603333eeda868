// SPDX-License-Identifier: GPL-3.0-or-later
// The Number Systems menu and the two system-selection menus as the user meets them: their places, their
// labels, where the highlight rests and where Esc puts it.
#include <gtest/gtest.h>

#include "support/picture.h"
#include "systems/number_systems.h"
#include "systems_rig.h"

namespace systems_test {
namespace {

using platform::key::kEnter;
using platform::key::kEsc;

using testing_support::AttrLegend;
using testing_support::AttrPicture;
using testing_support::Drawn;
using testing_support::Picture;

using testing_support::kWholeScreen;
// These three colours are used both in the legend of the attribute pictures and in the single-text
// checks, so a letter in a drawing and a Shows call test the same byte. Attr takes the foreground
// first and the background second. A highlighted line differs from an ordinary one in its
// background as well as its text colour.
const std::uint8_t kItem = Attr(platform::kLightGrey, platform::kBlue);
const std::uint8_t kHighlight = Attr(platform::kWhite, platform::kRed);
const std::uint8_t kTitle = Attr(platform::kWhite, platform::kBlue);

// One scripted run passes through the main menu, Play's menu and Edit's menu. The terminal keeps a
// copy of the screen for each key it hands out, taken before that key acts, so at[n] shows the
// effect of keys 0 to n-1. The checks below depend on this numbering, and a key added to the
// script shifts all the later indexes.
TEST(NumberSystemsMenus, PlacesLabelsAndTheHighlight) {
  SystemsRig rig;
  // Twenty slots fill the letters A to T, which leaves U for "Quit". Only the first and the last
  // get a system. The 18 between them stay default-built and must appear as a bare letter with no
  // label.
  std::vector<store::NumberSystem> systems(20);
  // Eight numbers and two tickets give the label "08 NUMBERS, 002 TICKETS": the first count is
  // padded to two digits, the second to three.
  systems[0] = RollingSystem(8, 2, 6);
  // The last slot has index 19, which is odd, so its label has to land in the right-hand column on
  // the last lettered row before "Quit".
  systems[19] = RollingSystem(10, 3, 6);
  WriteWheel("WHEEL6.SYS", systems);
  // Play needs at least one pick file before it offers its slots. Without this one, the '1' key
  // would bring up the box about missing pick files, and at[1] would not be a menu.
  WritePick("LUCKY.PIK", Numbers(1, 10));
  // The keys in turn: '1' opens Play, Esc moves to its "Quit" and Enter leaves; '2' opens Edit and
  // 'U' leaves it at once, with no Enter needed after a letter; Esc moves to the main menu's
  // "Quit" and Enter ends the function.
  rig.terminal.keys({'1', kEsc, kEnter, '2', 'U', kEsc, kEnter});
  systems::NumberSystems(rig.program);
  const auto& at = rig.terminal.atKey;
  // This has to stop the test on failure, because the code below indexes up to at[6]. Seven
  // screens for seven keys also prove that no menu asked for an extra key and that none was left
  // unread.
  ASSERT_EQ(at.size(), 7u);

  // The Number Systems menu: a box of 35 columns from column 23, its title on row 8, items from row 12.
  const ui::Screen& menu = at[0];
  // The title has 19 characters in a box of 35, so 8 blanks stand on each side and it starts in
  // column 31. The item texts begin five columns inside the box, in column 28, which is the column
  // used by the later checks on this menu.
  EXPECT_EQ(Picture(menu, kWholeScreen), Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░        Number Systems Menu        ░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░                                   ░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░───────────────────────────────────░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░                                   ░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░     1    Play a number system     ░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░     2    Edit a number system     ░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░     3    Quit                     ░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░                                   ░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
╚══════════════════════════════════════════════════════════════════════════════╝
                                                                                
)"));
  // i items (and the background's frame), H the highlight, T the title, c the rule, . background,
  // L row 25 cleared.
  const AttrLegend legend = {{'i', kItem},
                             {'H', kHighlight},
                             {'T', kTitle},
                             {'c', Attr(platform::kLightCyan, platform::kBlue)},
                             {'.', Attr(platform::kBlack, platform::kBlue)},
                             {'L', kListing}};
  // Text alone cannot show the highlight, so the same screen is compared again by colour. The bar
  // covers the 25 characters of "1    Play a number system", columns 28 to 52, and leaves the five
  // blanks on either side in the item colour.
  EXPECT_EQ(AttrPicture(menu, kWholeScreen, legend), Drawn(R"(
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i.....................iiiiiiiiTTTTTTTTTTTTTTTTTTTiiiiiiii......................i
i.....................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii......................i
i.....................ccccccccccccccccccccccccccccccccccc......................i
i.....................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii......................i
i.....................iiiiiHHHHHHHHHHHHHHHHHHHHHHHHHiiiii......................i
i.....................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii......................i
i.....................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii......................i
i.....................iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii......................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
)"));

  // Play's menu: two columns of 23-character labels from row 8, placed row by row, "Quit" alone last.
  const ui::Screen& play = at[1];
  // The box runs from column 8 to column 72, 65 wide: 5 blanks, 25 for an entry, 5 blanks, 25 for
  // an entry, 5 blanks. An entry is its letter, a blank and the 23-character label. Slot i
  // therefore stands on row 8 + i / 2, in column 13 when i is even and 43 when it is odd. Slot T,
  // i = 19, comes out at row 17, column 43.
  EXPECT_EQ(Picture(play, kWholeScreen), Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░                    Play a Number System Menu                    ░░░░░░░║
║░░░░░░                                                                 ░░░░░░░║
║░░░░░░─────────────────────────────────────────────────────────────────░░░░░░░║
║░░░░░░                                                                 ░░░░░░░║
║░░░░░░     A 08 NUMBERS, 002 TICKETS     B                             ░░░░░░░║
║░░░░░░     C                             D                             ░░░░░░░║
║░░░░░░     E                             F                             ░░░░░░░║
║░░░░░░     G                             H                             ░░░░░░░║
║░░░░░░     I                             J                             ░░░░░░░║
║░░░░░░     K                             L                             ░░░░░░░║
║░░░░░░     M                             N                             ░░░░░░░║
║░░░░░░     O                             P                             ░░░░░░░║
║░░░░░░     Q                             R                             ░░░░░░░║
║░░░░░░     S                             T 10 NUMBERS, 003 TICKETS     ░░░░░░░║
║░░░░░░     U Quit                                                      ░░░░░░░║
║░░░░░░                                                                 ░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
╚══════════════════════════════════════════════════════════════════════════════╝
                                                                                
)"));
  // The highlight opens on slot A and covers letter, blank and label, 25 cells in all. Empty slots
  // have the same colour as filled ones, so nothing but the missing label tells them apart.
  EXPECT_EQ(AttrPicture(play, kWholeScreen, legend), Drawn(R"(
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
i..............................................................................i
i..............................................................................i
i......iiiiiiiiiiiiiiiiiiiiTTTTTTTTTTTTTTTTTTTTTTTTTiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiHHHHHHHHHHHHHHHHHHHHHHHHHiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i......iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.......i
i..............................................................................i
i..............................................................................i
i..............................................................................i
i..............................................................................i
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
)"));
  // Esc only moves the highlight to "Quit"; Enter then leaves.
  EXPECT_TRUE(Shows(at[2], 13, 18, "U Quit", kHighlight));
  // Slot A must have gone back to the item colour. Checking only "Quit" would miss a menu that lit
  // the new entry and forgot to put out the old one.
  EXPECT_TRUE(Shows(at[2], 13, 8, "A 08 NUMBERS, 002 TICKETS", kItem));

  // Back from Play on item 1; Edit's menu starts on slot A again; back from Edit on item 2.
  EXPECT_TRUE(Shows(at[3], 28, 12, "1    Play a number system", kHighlight));
  // The title is what tells the two selection menus apart, as their slots and places are the same.
  // It has 25 characters, like Play's, so it also starts in column 28, 20 columns into the box.
  EXPECT_TRUE(Shows(at[4], 28, 4, "Edit a Number System Menu", kTitle));
  EXPECT_TRUE(Shows(at[4], 13, 8, "A 08 NUMBERS, 002 TICKETS", kHighlight));
  // The highlight stays on the item that was last opened and does not return to item 1. This holds
  // although Edit was left by its letter, while Play was left by Esc and Enter.
  EXPECT_TRUE(Shows(at[5], 28, 13, "2    Edit a number system", kHighlight));
  // Esc in the main menu works as in the selection menus: it puts the highlight on "Quit" and
  // waits, and the Enter that follows does the leaving.
  EXPECT_TRUE(Shows(at[6], 28, 14, "3    Quit", kHighlight));
  // This reads the screen as it stands after the function has returned. The bottom row has its
  // status text again, where the menus had it cleared. Seventeen characters are compared, which
  // cuts the last word short.
  EXPECT_EQ(rig.text(3, 25, 17), "0 Drawings on fil");
}

// No wheel file is written here, so the load fails before any menu appears. The error box opens
// lower on the screen and leaves the waiting message on row 12 in view, which lets one snapshot
// check both.
TEST(NumberSystemsMenus, OneMomentPleaseStandsBehindAFailedLoad) {
  for (const bool colour : {true, false}) {
    SystemsRig rig(6, 49, colour);
    // A single key closes the error box. The function then returns by itself, so the script holds
    // no menu key.
    rig.terminal.keys({'x'});
    systems::NumberSystems(rig.program);
    // The at call throws when no key was read, so a run that never stopped at the box fails here.
    const ui::Screen& box = rig.terminal.atKey.at(0);
    EXPECT_EQ(box.text(22, 18, 20), "number systems file.") << colour;
    // The message has 20 characters, so starting in column 31 centres it on the 80 columns. Blink
    // is added to the foreground before the two halves are combined. The expected colour does not
    // depend on the scheme, which is why one value serves both passes.
    EXPECT_TRUE(Shows(box, 31, 12, "One moment please...", Attr(platform::kWhite + platform::kBlink, platform::kBlue))) << colour;
  }
}

}  // namespace
}  // namespace systems_test
