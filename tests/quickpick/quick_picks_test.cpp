// SPDX-License-Identifier: GPL-3.0-or-later
// Quick Picks driven as a user would: the screen cells at the moments the program waits for keys, and the
// pick files left behind.
#include "quickpick/quick_picks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frame/current_lottery.h"
#include "quick_rig.h"
#include "quickpick/layout.h"
#include "quickpick/quick_pick_screen.h"
#include "store/lottery_file.h"
#include "support/picture.h"

namespace quick_test {
namespace {

using quickpick::QuickPicks;
using platform::key::kEnter;
using platform::key::kEsc;

using testing_support::kWholeScreen;

// The work screen's attributes: B box, T title, g light grey on blue (counts, and the background's
// frame), E the field being typed, N placed numbers, s shadow, . background.
const testing_support::AttrLegend kScreenLegend = {{'B', kBoxText},
                                                   {'T', kTitle},
                                                   {'g', kCount},
                                                   {'E', kEditing},
                                                   {'N', kNumber},
                                                   {'s', Attr(platform::kLightGrey, platform::kBlack)},
                                                   {'.', Attr(platform::kBlack, platform::kBlue)}};

// Answers the four sources before the favourites with Enter (nothing typed: none of them).
void NoDrawnSources(Rig& rig) { Answers(rig, {"", "", "", ""}); }

// Answers the favourites prompt with the size of the list, then types each number into the entry
// that follows. The count is taken from the list, so the entry asks for exactly as many numbers as
// are typed, provided none of them is refused.
void Favourites(Rig& rig, const std::vector<int>& numbers) {
  Answer(rig, Two(static_cast<int>(numbers.size())));
  for (int n : numbers) Answer(rig, std::to_string(n));
}

// The y acts at once, without Enter; the name is an answer ended by Enter. The save question has
// to be the next thing asked, so the keys queued before this must complete the set.
void SaveAs(Rig& rig, const std::string& name) {
  rig.terminal.keys({'y'});
  Answer(rig, name);
}

TEST(QuickPicks, TheScreenAndRow25WhenTheTotalIsAsked) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  // Keys are queued before QuickPicks runs, and the screen is kept at each wait for a key. Esc
  // therefore meets the first prompt, and AtKey(rig, 0) is the screen as the total is asked.
  rig.terminal.keys({kEsc});
  QuickPicks(rig.program);

  const ui::Screen& s = AtKey(rig, 0);
  // The box over columns 4 to 77, rows 3 to 21, with its rule on row 6 and its shadow; the labels from
  // column 6, the count fields at column 24, the help line on the bottom edge; row 25's legend.
  EXPECT_EQ(testing_support::Picture(s, kWholeScreen), testing_support::Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░┌────────────────────────────────────────────────────────────────────────┐░░║
║░ │                              Quick Picks                               │░░║
║░ │                              Ohio Lottery                              │░░║
║░ ├────────────────────────────────────────────────────────────────────────┤░░║
║░ │                                                                        │░░║
║░ │ Total numbers:                                                         │░░║
║░ │ 1 to 12 range:    __                                                   │░░║
║░ │ 13 to 31 range:   __                                                   │░░║
║░ │ 32 to 49 range:   __                                                   │░░║
║░ │ Remaining picks:  __                                                   │░░║
║░ │                                                                        │░░║
║░ │ Cold numbers:     __                                                   │░░║
║░ │ Overdue numbers:  __                                                   │░░║
║░ │ Last weeks draws: __                                                   │░░║
║░ │ Hot numbers:      __                                                   │░░║
║░ │ Favorite numbers: __                                                   │░░║
║░ │ Random numbers:   __                                                   │░░║
║░ │                                                                        │░░║
║░ └─How many numbers do you wish to pick?──────────────────────────────────┘░░║
║░                                                                         ░░░░║
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
╚══════════════════════════════════════════════════════════════════════════════╝
  Esc-Abort  F1-Help         Last drawing: 01/12/90           History Off       
)"));
  // T also the key names; g the counts shown outside a prompt; E also the field's help.
  EXPECT_EQ(testing_support::AttrPicture(s, kWholeScreen, kScreenLegend), testing_support::Drawn(R"(
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
g..............................................................................g
g..BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBTTTTTTTTTTTBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBTTTTTTTTTTTTBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBEEBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss....g
g..............................................................................g
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
BBTTTBBBBBBBBTTBBBBBBBBBBBBBBTTTTTTTTTTTTTTTTTTTTTTBBBBBBBBBBBTTTTTTTTTTTTTTTTTB
)"));
  EXPECT_TRUE(s.cursor.visible);
  EXPECT_EQ(s.cursor.col, 24);
  EXPECT_EQ(s.cursor.row, 8);

  // Esc at once: no beep, no save question, the main screen and the StatusLine back.
  EXPECT_TRUE(rig.terminal.tones.empty());
  // A single wait in all: Esc at the total ends the function with no further prompt or message.
  EXPECT_EQ(rig.terminal.atKey.size(), 1u);
  EXPECT_TRUE(rig.shows(3, 25, "12 Drawings on file", kTitle));
  EXPECT_EQ(rig.console.savedScreens(), 0);
  EXPECT_EQ(rig.console.popupDepth(), 1);
  EXPECT_FALSE(rig.program.data.file.isOpen());
  EXPECT_FALSE(rig.console.screen.cursor.visible);
}

TEST(QuickPicks, ALongOrOddLotteryNameStaysPrintableInsideTheBox) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  // Seventy characters, the second of them a control code that has no printable form.
  const std::string name = "X\x07" + std::string(68, 'X');
  rig.program.lottery.config.name = name;
  store::ChooseLotteryFile(rig.program.data, name, "OHIO.DAT");
  rig.terminal.keys({kEsc});
  QuickPicks(rig.program);

  const ui::Screen& s = AtKey(rig, 0);
  // The row inside the frame runs from column 5 to 76, 72 places. \" Lottery\" takes 8, so the
  // name is cut to 64: X, a question mark for the control code, and 62 of the 68 that follow.
  EXPECT_TRUE(Shows(s, 5, 5, "X?" + std::string(62, 'X') + " Lottery", kTitle));
  // The frame on both sides is checked because a name one place too long would overwrite it at
  // column 77.
  EXPECT_EQ(s.at(4, 5), (platform::Cell{179, kBoxText}));
  EXPECT_EQ(s.at(77, 5), (platform::Cell{179, kBoxText}));
}

// "One moment please..." stands alone on the standard background while the lists are made.
TEST(QuickPicks, TheMomentScreenBlinksWhiteOnBlueOnEitherScheme) {
  for (bool colour : {true, false}) {
    Rig rig(colour);
    ui::DrawStandardBackground(rig.console);
    quickpick::DrawMomentScreen(rig.console);
    const std::uint8_t blinking = Attr(platform::kWhite + platform::kBlink, platform::kBlue);
    EXPECT_TRUE(Shows(rig.terminal.shown, 31, 12, "One moment please...", blinking)) << colour;
    // The text is 20 characters long, columns 31 to 50. The cells right beside it, 30 and 51,
    // still hold the background's shade, so no box is drawn around the text.
    EXPECT_EQ(rig.terminal.shown.at(30, 12).ch, 176) << colour;
    EXPECT_EQ(rig.terminal.shown.at(51, 12).ch, 176) << colour;
  }
}

// Quick Picks run again and again within one second draw new numbers each time: the generator is not
// restarted from the clock on the way back to the menu.
TEST(QuickPicks, RunsWithinOneSecondDrawDifferentRandomNumbers) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  std::vector<std::vector<int>> drawn;
  // All three runs share one rig, and so one program state; a new rig for each run would not show
  // whether the way back to the menu restarts the generator.
  for (int run = 0; run < 3; ++run) {
    // Ten numbers with 3 low and 4 middle leave 3 for the high range. Nothing is taken from the
    // other sources or the favourites, so all ten are random and the whole set can be compared.
    Answers(rig, {"10", "3", "4"});
    NoDrawnSources(rig);
    Answers(rig, {"", "10"});
    rig.terminal.keys({'n'});
    QuickPicks(rig.program);
    // The kept screens pile up over the runs, so the last one, at the save question of this run,
    // is the one to read. The question box starts below row 19 and leaves the random numbers
    // visible.
    drawn.push_back(NumbersOnRow(AtKey(rig, static_cast<int>(rig.terminal.atKey.size()) - 1), 19));
    ASSERT_EQ(drawn.back().size(), 10u) << run;
  }
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_NE(drawn[1], drawn[2]);
}

TEST(QuickPicks, MonochromeColours) {
  Rig rig(false);
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  // One favourite, 7, is placed and two picks remain, so Esc meets the prompt for random numbers
  // and the last screen shows 7 with no question box over it.
  Answers(rig, {"3", "1", "1", "", "", "", "", "1", "7"});
  rig.terminal.keys({kEsc});
  QuickPicks(rig.program);

  const ui::Screen& first = AtKey(rig, 0);
  EXPECT_TRUE(Shows(first, 35, 4, "Quick Picks", kBoxText));
  // A count that is not being asked for has the plain box look on this scheme; only the active
  // field and its help line stand out.
  EXPECT_TRUE(Shows(first, 24, 9, "__", kBoxText));
  EXPECT_TRUE(Shows(first, 24, 8, "  ", kMonoEditing));
  EXPECT_TRUE(Shows(first, 6, 21, "How many numbers do you wish to pick?", kMonoEditing));
  EXPECT_TRUE(Shows(first, 3, 25, "Esc", kBoxText));
  const ui::Screen& last = AtKey(rig, static_cast<int>(rig.terminal.atKey.size()) - 1);
  // The same number stands twice: on the favourites' row, its source, and on the row of 1 to 12,
  // its range.
  EXPECT_TRUE(Shows(last, 27, 18, "07", kMonoNumber));
  EXPECT_TRUE(Shows(last, 27, 9, "07", kMonoNumber));
  EXPECT_TRUE(Shows(last, 24, 18, "01", kBoxText));
}

TEST(QuickPicks, FavouritesPlacedAsTypedAreSavedInThatOrder) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  // Two low and two middle numbers leave two for the high range. The favourites fit exactly: 7 and
  // 2 low, 23 and 15 middle, 41 and 38 high, so none is refused and the set is full after the last
  // one.
  Answers(rig, {"6", "2", "2"});
  NoDrawnSources(rig);
  Favourites(rig, {23, 7, 41, 15, 2, 38});
  SaveAs(rig, "lucky");
  QuickPicks(rig.program);

  // The count comes first, then the numbers in the order typed, not sorted or grouped by range;
  // zeros fill the record to 100 bytes.
  std::vector<std::uint8_t> expected = {6, 23, 7, 41, 15, 2, 38};
  expected.resize(100, 0);
  EXPECT_EQ(testing_support::ReadFileBytes("LUCKY.PIK"), expected);

  // Without a drawing summary the range prompts start empty.
  EXPECT_TRUE(Shows(AtKey(rig, KeyShowing(rig, 6, 21, "How many numbers in this")), 24, 9, "  ", kEditing));

  // KeyShowing gives the index of the first wait for a key at which the text stands at that column
  // and row, and a negative value when it never does. The check has to come before AtKey uses the
  // index.
  const int question = KeyShowing(rig, 23, 22, "Do you want to save these numbers? (y/n)  ");
  ASSERT_GE(question, 0);
  const ui::Screen& s = AtKey(rig, question);
  // The question box over the bottom of the Quick Picks box; each number placed on its range's row and on
  // the favourites' row in the order typed; the counts as they ended, no picks left for random numbers.
  EXPECT_EQ(testing_support::Picture(s, kWholeScreen), testing_support::Drawn(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║
║░░┌────────────────────────────────────────────────────────────────────────┐░░║
║░ │                              Quick Picks                               │░░║
║░ │                              Ohio Lottery                              │░░║
║░ ├────────────────────────────────────────────────────────────────────────┤░░║
║░ │                                                                        │░░║
║░ │ Total numbers:    06                                                   │░░║
║░ │ 1 to 12 range:    02 07 02                                             │░░║
║░ │ 13 to 31 range:   02 23 15                                             │░░║
║░ │ 32 to 49 range:   02 41 38                                             │░░║
║░ │ Remaining picks:  00                                                   │░░║
║░ │                                                                        │░░║
║░ │ Cold numbers:     00                                                   │░░║
║░ │ Overdue numbers:  00                                                   │░░║
║░ │ Last weeks draws: 00                                                   │░░║
║░ │ Hot numbers:      00                                                   │░░║
║░ │ Favorite numbers: 06 23 07 41 15 02 38                                 │░░║
║░ │ Random numbers:   __                                                   │░░║
║░ │                                                                        │░░║
║░ └─────────────────┌──────────────────────────────────────────┐───────────┘░░║
║░                   │Do you want to save these numbers? (y/n)  │          ░░░░║
║░░░░░░░░░░░░░░░░░░░░└──────────────────────────────────────────┘░░░░░░░░░░░░░░║
╚══════════════════════════════════════════════════════════════════════════════╝
                                                                                
)"));
  // N also the question; s also row 25, left as it was under the function's row.
  EXPECT_EQ(testing_support::AttrPicture(s, kWholeScreen, kScreenLegend), testing_support::Drawn(R"(
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
g..............................................................................g
g..BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBTTTTTTTTTTTBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBTTTTTTTTTTTTBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBNNBNNBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBNNBNNBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBNNBNNBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBNNBNNBNNBNNBNNBNNBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..g
g.sBBBBBBBBBBBBBBBBBBNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNBBBBBBBBBBBB..g
g.sssssssssssssssssssNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNssssssssss....g
g....................NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN..............g
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
)"));
  // The question is 42 characters long, its two closing spaces included, and starts at column 23,
  // so the cursor waits at 65.
  EXPECT_EQ(s.cursor.col, 64);
  EXPECT_EQ(s.cursor.row, 22);
  // The save question is announced by the beep, and the name box shows capitals as they are typed.
  EXPECT_EQ(rig.terminal.tones, (std::vector<std::pair<int, int>>{{800, 150}, {600, 100}}));
  const int named = KeyShowing(rig, 23, 22, "Save numbers to what file name? ");
  ASSERT_GE(named, 0);
  // The prompt takes 32 characters from column 23, which puts the eight-place field at column 55.
  EXPECT_TRUE(Shows(AtKey(rig, named), 55, 22, "________", kEditing));
  constexpr ui::Rect kAroundNameBox{20, 20, 66, 24};
  // Five waits after the prompt appears, the five letters have been typed and Enter is still to
  // come.
  EXPECT_EQ(testing_support::Picture(AtKey(rig, named + 5), kAroundNameBox), testing_support::Drawn(R"(
                                               
──┌────────────────────────────────────────┐───
  │Save numbers to what file name? LUCKY___│   
░░└────────────────────────────────────────┘░░░
═══════════════════════════════════════════════
)"));
  EXPECT_EQ(testing_support::AttrPicture(AtKey(rig, named + 5), kAroundNameBox, kScreenLegend), testing_support::Drawn(R"(
BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB
BBNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNBBB
ssNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNEEEEEEEENsss
..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN...
ggggggggggggggggggggggggggggggggggggggggggggggg
)"));
}

TEST(QuickPicks, WithoutTenVisibleDrawingsColdAndOverdueGiveNothingBack) {
  // Both counts lie below the ten drawings needed; 9 is the last one that must still give nothing.
  for (int visible : {8, 9}) {
    SCOPED_TRACE(std::to_string(visible) + " drawings");
    Rig rig;
    StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(visible)});
    // Three cold and two overdue numbers are asked for after the total and the two ranges; Esc
    // then meets the prompt for the last drawing.
    Answers(rig, {"6", "2", "2", "3", "2"});
    rig.terminal.keys({kEsc});
    QuickPicks(rig.program);

    const ui::Screen& atLast = AtKey(rig, static_cast<int>(rig.terminal.atKey.size()) - 1);
    EXPECT_TRUE(Shows(atLast, 6, 21, "Enter the number of last weeks numbers to pick", kEditing));
    // The counts show what was placed, not the 3 and 2 that were typed. All 6 picks therefore
    // remain for the later sources.
    EXPECT_TRUE(Shows(atLast, 24, 14, "00", kCount));
    EXPECT_TRUE(Shows(atLast, 24, 15, "00", kCount));
    EXPECT_TRUE(Shows(atLast, 24, 12, "06", kCount));
    // Column 27 is where the first number of a row would stand.
    EXPECT_EQ(atLast.text(27, 14, 2), "  ");
  }
}

// Numbers 31 and up are never drawn in these drawings, and every lower number was drawn in the latest five.
TEST(QuickPicks, EachDrawnSourceTakesItsOwnNumbers) {
  const std::vector<std::vector<int>> drawings = LowDrawings(30);
  const std::vector<int>& latest = drawings.back();
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, drawings});
  // 4 cold numbers (all high), 3 of the last drawing, 5 hot ones.
  Answers(rig, {"12", "4", "4", "4", "", "3", "5"});
  SaveAs(rig, "mixed");
  QuickPicks(rig.program);

  const std::vector<int> saved = PickNumbers(testing_support::ReadFileBytes("MIXED.PIK"));
  ASSERT_EQ(saved.size(), 12u);
  EXPECT_EQ(std::set<int>(saved.begin(), saved.end()).size(), 12u);
  auto fromLatest = [&latest](int n) { return std::find(latest.begin(), latest.end(), n) != latest.end(); };
  // The file keeps the order of placing, so the position tells the source: 0 to 3 cold, 4 to 6 the
  // last drawing, 7 to 11 hot.
  for (int i = 0; i < 4; ++i) EXPECT_GE(saved[static_cast<std::size_t>(i)], 31) << "cold " << saved[i];
  for (int i = 4; i < 7; ++i) EXPECT_TRUE(fromLatest(saved[static_cast<std::size_t>(i)])) << "last " << saved[i];
  for (int i = 7; i < 12; ++i) {
    const int n = saved[static_cast<std::size_t>(i)];
    // A hot number may not come from the latest drawing, even though that drawing's numbers were
    // drawn like the others.
    EXPECT_FALSE(fromLatest(n)) << "hot " << n;
    EXPECT_LE(n, 30) << "hot " << n;
  }
  const ui::Screen& s = AtKey(rig, KeyShowing(rig, 23, 22, "Do you want to save"));
  EXPECT_EQ(NumbersOnRow(s, 14), std::vector<int>(saved.begin(), saved.begin() + 4));
  EXPECT_EQ(NumbersOnRow(s, 16), std::vector<int>(saved.begin() + 4, saved.begin() + 7));
  EXPECT_EQ(NumbersOnRow(s, 17), std::vector<int>(saved.begin() + 7, saved.end()));
  // Row 11 is the range 32 to 49. The four cold numbers fill its quota, which leaves the low and
  // middle places, 4 + 4, for the other eight numbers.
  EXPECT_EQ(NumbersOnRow(s, 11), std::vector<int>(saved.begin(), saved.begin() + 4));
}

TEST(QuickPicks, SuggestedCountsFillTheFirstPassAndTheHotTextIsCappedByTheRemainingPicks) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(30)});
  rig.program.stats.summaryReady = true;
  // The first three shares are for the low, middle and high range, the other four for the drawn
  // sources. Of a total of 6, 33.3 % is 1.998 and gives 2, while 16.7 % is 1.002 and gives 1.
  rig.program.stats.summaryPercents = {33.3, 33.3, 33.4, 33.3, 33.3, 16.7, 16.7};
  // Total 6; the ranges and the cold count as suggested; no overdue; 3 of the last drawing.
  Answers(rig, {"6", "", "", "", "0", "3"});
  rig.terminal.keys({kEsc});
  QuickPicks(rig.program);

  // Finds the screen on which a prompt's help line first stands. It uses EXPECT because ASSERT
  // cannot return from a function that gives a value, and it falls back to 0 so that AtKey still
  // gets an index that is not negative after a failure.
  auto fieldAt = [&rig](const std::string& help) {
    const int key = KeyShowing(rig, 6, 21, help);
    EXPECT_GE(key, 0) << help;
    return std::max(key, 0);
  };
  const int low = KeyShowing(rig, 6, 21, "How many numbers in this range");
  ASSERT_GE(low, 0);
  EXPECT_TRUE(Shows(AtKey(rig, low), 24, 9, "02", kEditing));
  // The low range was accepted with Enter alone, a single key, so the very next wait is at the
  // middle range.
  EXPECT_TRUE(Shows(AtKey(rig, low + 1), 24, 10, "02", kEditing));
  EXPECT_TRUE(Shows(AtKey(rig, fieldAt("How many cold numbers")), 24, 14, "02", kEditing));
  EXPECT_TRUE(Shows(AtKey(rig, fieldAt("How many overdue numbers")), 24, 15, "01", kEditing));
  // The field offers 1, and 3 is typed instead: a suggestion does not limit the answer.
  EXPECT_TRUE(Shows(AtKey(rig, fieldAt("Enter the number of last weeks")), 24, 16, "01", kEditing));
  const ui::Screen& hot = AtKey(rig, fieldAt("How many hot numbers"));
  EXPECT_TRUE(Shows(hot, 24, 16, "03", kCount));
  EXPECT_TRUE(Shows(hot, 24, 12, "01", kCount));
  // After 2 cold, no overdue and 3 of the last drawing, 6 - 5 = 1 pick remains, so the field
  // offers 1.
  EXPECT_TRUE(Shows(hot, 24, 17, "01", kEditing));
  EXPECT_FALSE(testing_support::FileExists("OHIO.PIK"));
}

TEST(QuickPicks, LaterPassesShowTheCountsAndOnlyLetThemGrow) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  // First pass: Enter for the four drawn sources and the favourites, then 2 random numbers. One of
  // the 3 picks stays open, and that is what starts a second pass.
  Answers(rig, {"3", "1", "1", "", "", "", "", "", "2"});
  // Second pass: Enter keeps every shown count; 0 random numbers is refused, 3 adds one.
  Answers(rig, {"", "", "", "", "", "0", "3"});
  rig.terminal.keys({'n'});
  QuickPicks(rig.program);

  const int second = KeyShowing(rig, 24, 19, "02");
  ASSERT_GE(second, 0);
  // The search starts at the second pass, because the same help line already stood there in the
  // first.
  const int cold = KeyShowing(rig, 6, 21, "How many cold numbers", second);
  ASSERT_GE(cold, 0);
  // The first pass left this count at 0, and a later pass shows it as 00 in the field, where the
  // first pass started empty.
  EXPECT_TRUE(Shows(AtKey(rig, cold), 24, 14, "00", kEditing));
  EXPECT_TRUE(Shows(AtKey(rig, cold), 24, 12, "01", kCount));
  const int random = KeyShowing(rig, 6, 21, "Enter the number of random numbers", cold);
  ASSERT_GE(random, 0);
  EXPECT_TRUE(Shows(AtKey(rig, random), 24, 19, "02", kEditing));
  // The refused 0 beeps and the prompt shows the count again.
  EXPECT_TRUE(Shows(AtKey(rig, random + 2), 24, 19, "02", kEditing));
  EXPECT_TRUE(Shows(AtKey(rig, random + 2), 6, 21, "Enter the number of random numbers", kEditing));
  const ui::Screen& end = AtKey(rig, static_cast<int>(rig.terminal.atKey.size()) - 1);
  EXPECT_TRUE(Shows(end, 24, 19, "03", kCount));
  EXPECT_EQ(NumbersOnRow(end, 19).size(), 3u);
  EXPECT_TRUE(Shows(end, 24, 12, "00", kCount));
  EXPECT_EQ(rig.terminal.tones.size(), 4u);  // the refusal and the save question
  EXPECT_FALSE(testing_support::FileExists("OHIO.PIK"));
}

TEST(QuickPicks, ALaterZeroForTheLastDrawingOrTheFavouritesLeavesTheirCountsShown) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  // First pass: one number of the last drawing, the favourite 40, no random numbers; one pick remains.
  Answers(rig, {"3", "1", "1", "", "", "1", "", "1", "40", ""});
  // Second pass: 0 for the last drawing and for the favourites, then the last pick at random.
  Answers(rig, {"", "", "0", "", "0", "1"});
  rig.terminal.keys({'n'});
  QuickPicks(rig.program);

  const int question = KeyShowing(rig, 23, 22, "Do you want to save");
  ASSERT_GT(question, 0);
  // One wait before the question, the 1 has been typed at the random prompt and its Enter is still
  // to come, so the counts stand as the second pass left them and no box covers the rows.
  const ui::Screen& s = AtKey(rig, question - 1);
  EXPECT_TRUE(Shows(s, 6, 21, "Enter the number of random numbers", kEditing));
  // The number placed in the first pass stays in the set, and its count still says so after the 0.
  EXPECT_TRUE(Shows(s, 24, 16, "01", kCount));
  EXPECT_TRUE(Shows(s, 24, 18, "01", kCount));
  EXPECT_EQ(NumbersOnRow(s, 16).size(), 1u);
  EXPECT_EQ(NumbersOnRow(s, 18), std::vector<int>{40});
  // The favourite entry's window closed once its numbers were placed.
  EXPECT_EQ(s.at(23, 20), AtKey(rig, 0).at(23, 20));
  EXPECT_EQ(s.text(25, 22, 27), AtKey(rig, 0).text(25, 22, 27));
  EXPECT_EQ(rig.console.popupDepth(), 1);
}

TEST(QuickPicks, TheRangeSuggestionsAreBoundedBeforeTheyAreShown) {
  struct Case {
    // The shares are of the total. In the second case 20 % of 49 is 9.8 and gives 10 for the high
    // range, so the low range gets 49 - 19 - 10 = 20.
    const char* what;
    double low, middle, high;
    int total;
    std::string lowText, middleText;
  };
  const std::vector<Case> cases = {
      // 3.33 + 3.33 + 3.34 rounds to 9 with no digit greatest: the low range takes what the others leave.
      {"the low range makes up the total", 33.3, 33.3, 33.4, 10, "04", "03"},
      // 29.4 for the middle range is more than 13..31 holds: 19, and the low range makes up the rest.
      {"the middle range holds 19 at most", 20, 60, 20, 49, "20", "19"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
    rig.program.stats.summaryReady = true;
    rig.program.stats.summaryPercents = {c.low, c.middle, c.high, 0, 0, 0, 0};
    // The 5 replaces the suggestion for the low range, so the run goes on to the middle range,
    // where Esc ends it.
    Answers(rig, {std::to_string(c.total), "5"});
    rig.terminal.keys({kEsc});
    QuickPicks(rig.program);

    const int low = KeyShowing(rig, 6, 21, "How many numbers in this range");
    ASSERT_GE(low, 0);
    EXPECT_TRUE(Shows(AtKey(rig, low), 24, 9, c.lowText, kEditing));
    // The 5 and its Enter take two waits. The middle suggestion is the same as worked out from the
    // shares, whatever was typed for the low range.
    EXPECT_TRUE(Shows(AtKey(rig, low + 2), 24, 10, c.middleText, kEditing));
  }
}

TEST(QuickPicks, EscOnASecondPassEndsWithoutTheSaveQuestion) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  // The first nine answers place 2 of 3 numbers. The five Enters after them pass the drawn sources
  // and the favourites of the second pass, so Esc meets its random prompt with one pick still
  // open.
  Answers(rig, {"3", "1", "1", "", "", "", "", "", "2", "", "", "", "", ""});
  rig.terminal.keys({kEsc});
  QuickPicks(rig.program);

  // -1 means that the text stood on no screen at any wait. Esc drops the numbers already placed
  // without asking.
  EXPECT_EQ(KeyShowing(rig, 23, 22, "Do you want to save"), -1);
  EXPECT_TRUE(Shows(AtKey(rig, static_cast<int>(rig.terminal.atKey.size()) - 1), 6, 21,
                    "Enter the number of random numbers", kEditing));
  EXPECT_TRUE(rig.shows(3, 25, "12 Drawings on file", kTitle));
  EXPECT_EQ(rig.console.savedScreens(), 0);
}

TEST(QuickPicks, EscInTheFavouriteEntryOrClosingTheHelpEndsAtOnce) {
  for (bool inHelp : {false, true}) {
    SCOPED_TRACE(inHelp ? "help" : "favourite entry");
    Rig rig;
    StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
    Answers(rig, {"3", "1", "1"});
    NoDrawnSources(rig);
    // Two favourites are announced and one is given, so the entry is waiting for the second when
    // the next key comes.
    Answers(rig, {"2", "7"});
    // F1 opens the help over the entry. The single Esc that follows closes the help and ends Quick
    // Picks too; no second one is queued.
    if (inHelp) rig.terminal.keys({platform::key::kF1});
    rig.terminal.keys({kEsc});
    QuickPicks(rig.program);

    EXPECT_EQ(KeyShowing(rig, 23, 22, "Do you want to save"), -1);
    const ui::Screen& last = AtKey(rig, static_cast<int>(rig.terminal.atKey.size()) - 1);
    if (inHelp) {
      EXPECT_EQ(last.text(34, 17, 12), "Editing Keys");
    } else {
      EXPECT_EQ(last.text(25, 22, 27), "Enter your favorite number:");
    }
    EXPECT_TRUE(rig.shows(3, 25, "12 Drawings on file", kTitle));
    // The entry's window, and the help where it was open, must be gone as well, or the depth would
    // be above the 1 that the main screen has.
    EXPECT_EQ(rig.console.popupDepth(), 1);
    EXPECT_EQ(rig.console.savedScreens(), 0);
  }
}

TEST(QuickPicks, RefusedTotalsAndQuotasBeepAndAskAgain) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  // 50 is above the 49 numbers of the lottery and 0 is too small, so 6 is the total. 13 is more
  // than the 12 numbers of the low range, and 20 more than the 19 of the middle one; 3 is accepted
  // for each.
  Answers(rig, {"50", "0", "6", "13", "3", "20", "3"});
  rig.terminal.keys({kEsc});
  QuickPicks(rig.program);

  // Each refusal beeps; the total keeps what was typed, a range prompt starts again empty.
  EXPECT_EQ(rig.terminal.tones.size(), 8u);
  // The 5, the 0 and Enter are waits 0 to 2, so wait 3 is the first after the refusal.
  EXPECT_TRUE(Shows(AtKey(rig, 3), 24, 8, "50", kEditing));
  const int low = KeyShowing(rig, 6, 21, "How many numbers in this range");
  // Again three waits, for 1, 3 and Enter.
  EXPECT_TRUE(Shows(AtKey(rig, low + 3), 24, 9, "  ", kEditing));
  const ui::Screen& end = AtKey(rig, static_cast<int>(rig.terminal.atKey.size()) - 1);
  EXPECT_TRUE(Shows(end, 24, 8, "06", kCount));
  EXPECT_TRUE(Shows(end, 24, 9, "03", kCount));
  EXPECT_TRUE(Shows(end, 24, 10, "03", kCount));
  // The high quota is not asked for but follows from the others: 6 - 3 - 3 = 0.
  EXPECT_TRUE(Shows(end, 24, 11, "00", kCount));
  // Setting the quotas places nothing, so all 6 picks remain.
  EXPECT_TRUE(Shows(end, 24, 12, "06", kCount));
}

TEST(QuickPicks, TheMiddleAdjustmentRaisesTheLowQuotaOnScreen) {
  Rig rig;
  StartWith(rig, Lottery{"TINY", 1, 33, 6, LowDrawings(12)});
  // With 0 low and 5 middle numbers the high range would need 19, but 32 to 33 holds 2. The middle
  // quota rises to the 19 its range holds, and the low one takes the rest: 24 - 19 - 2 = 3,
  // although 0 was typed.
  Answers(rig, {"24", "0", "5"});
  rig.terminal.keys({kEsc});
  QuickPicks(rig.program);

  const ui::Screen& s = AtKey(rig, static_cast<int>(rig.terminal.atKey.size()) - 1);
  // The label takes its upper end from the lottery, 33 here, not 49.
  EXPECT_TRUE(Shows(s, 6, 11, "32 to 33 range: ", kBoxText));
  EXPECT_TRUE(Shows(s, 24, 9, "03", kCount));
  EXPECT_TRUE(Shows(s, 24, 10, "19", kCount));
  EXPECT_TRUE(Shows(s, 24, 11, "02", kCount));
}

TEST(QuickPicks, TheEighteenthNumberOfARowIsKeptButNotShown) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  // All 18 numbers go to the middle range, which holds 19, so one range row and the random row
  // both get more than they can show.
  Answers(rig, {"18", "0", "18"});
  NoDrawnSources(rig);
  Answers(rig, {"", "18"});
  SaveAs(rig, "middle");
  QuickPicks(rig.program);

  const std::vector<int> saved = PickNumbers(testing_support::ReadFileBytes("MIDDLE.PIK"));
  // The record has all 18, so the limit is one of the display alone.
  ASSERT_EQ(saved.size(), 18u);
  for (int n : saved) {
    EXPECT_GE(n, 13);
    EXPECT_LE(n, 31);
  }
  // A row's numbers start at column 27 and take three columns each. The 17th stands at 27 + 16 * 3
  // = 75 and ends at 76, just inside the frame; the 18th would start at 78, outside the box.
  const std::vector<int> shown(saved.begin(), saved.begin() + 17);
  const ui::Screen& s = AtKey(rig, KeyShowing(rig, 23, 22, "Do you want to save"));
  EXPECT_EQ(NumbersOnRow(s, 10), shown);
  EXPECT_EQ(NumbersOnRow(s, 19), shown);
  EXPECT_EQ(s.at(77, 10).ch, 179);  // the frame, untouched
  // The first cell an 18th number would have overwritten still holds the background.
  EXPECT_EQ(s.at(78, 10).ch, 176);
  EXPECT_EQ(s.at(79, 19).ch, 176);
}

TEST(QuickPicks, FavouriteRefusals) {
  for (bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    Rig rig(colour);
    StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
    // One place in each range: the first 7 fills the low one, which is what makes 5 a refusal for
    // a full range and not for a repeated number.
    Answers(rig, {"3", "1", "1"});
    NoDrawnSources(rig);
    // The second 7 is refused as already picked and the space closes its box. A refused number
    // does not use up one of the three favourites, so 20 and 40 still follow.
    Answers(rig, {"3", "7", "7"});
    rig.terminal.keys({' '});
    Answer(rig, "5");
    rig.terminal.keys({' '});
    Answers(rig, {"0", "50", "20", "40"});
    rig.terminal.keys({'n'});
    QuickPicks(rig.program);

    const std::uint8_t window = colour ? kGreenBox : kBoxText;
    // The last line of the refusal box is worded differently on the two schemes.
    const std::string again = colour ? "Press any key to reenter..." : "Press any to reenter...";
    const int entry = KeyShowing(rig, 25, 22, "Enter your favorite number:");
    ASSERT_GE(entry, 0);
    const ui::Screen& asked = AtKey(rig, entry);
    EXPECT_TRUE(Shows(asked, 25, 22, "Enter your favorite number:", window));
    EXPECT_EQ(asked.at(23, 20), (platform::Cell{218, window}));
    EXPECT_EQ(asked.at(57, 24), (platform::Cell{217, window}));
    EXPECT_TRUE(Shows(asked, 23, 24, "Enter one of your favorite numbers", colour ? kEditing : kMonoEditing));
    // The prompt starts at column 25 and is 27 characters long; after one space the field begins
    // at 53.
    EXPECT_EQ(asked.cursor.col, 53);

    const int picked = KeyShowing(rig, 27, 21, "This number has been picked!");
    ASSERT_GE(picked, 0);
    EXPECT_TRUE(Shows(AtKey(rig, picked), 27, 23, again, window));
    const int full = KeyShowing(rig, 27, 21, "  Range maximum exceeded!");
    ASSERT_GE(full, 0);
    EXPECT_TRUE(Shows(AtKey(rig, full), 27, 23, again, window));
    // 0 and 50 only beep: the number is asked for again at once, no box between.
    EXPECT_TRUE(Shows(AtKey(rig, full + 3), 24, 21, std::string(33, ' '), window));
    // After the space that closes the box, 0 with Enter takes two waits and 50 with Enter three:
    // the entry asks again at full + 3 and at full + 6. Row 21, where the refusal text would
    // stand, is blank across the window.
    EXPECT_TRUE(Shows(AtKey(rig, full + 6), 24, 21, std::string(33, ' '), window));
    // Two boxes, two plain beeps, the save question.
    EXPECT_EQ(rig.terminal.tones.size(), 10u);

    const ui::Screen& end = AtKey(rig, static_cast<int>(rig.terminal.atKey.size()) - 1);
    // The refused 7, 5, 0 and 50 leave no trace on the row.
    EXPECT_EQ(NumbersOnRow(end, 18), (std::vector<int>{7, 20, 40}));
    EXPECT_EQ(end.text(23, 22, 5), "Do yo");  // the window is gone, the question stands there
  }
}

TEST(QuickPicks, NinetyNineNumbersFillTheWholeRecord) {
  Rig rig;
  StartWith(rig, Lottery{"BIG", 1, 99, 6, LowDrawings(12)});
  // 12 and 19 are all the numbers of the low and middle range, which leaves 68 for 32 to 99. Every
  // quota equals the size of its range, so each number from 1 to 99 has a place.
  Answers(rig, {"99", "12", "19"});
  NoDrawnSources(rig);
  std::vector<int> all;
  for (int n = 1; n <= 99; ++n) all.push_back(n);
  Favourites(rig, all);
  SaveAs(rig, "all");
  QuickPicks(rig.program);

  // The count and 99 numbers make exactly 100 bytes, so this record needs no zeros after them.
  std::vector<std::uint8_t> expected = {99};
  for (int n = 1; n <= 99; ++n) expected.push_back(static_cast<std::uint8_t>(n));
  EXPECT_EQ(testing_support::ReadFileBytes("ALL.PIK"), expected);
}

TEST(QuickPicks, ALotteryOfOtherNumbersKeepsEveryRangeToItsOwnNumbers) {
  Rig rig;
  std::vector<std::vector<int>> drawings;
  // The remainder keeps every number within 5 to 20, and the steps 0, 3, 6, 9 and 12 stay below
  // 16, so the five numbers of a drawing differ.
  for (int k = 0; k < 12; ++k) drawings.push_back({5 + k % 16, 5 + (k + 3) % 16, 5 + (k + 6) % 16, 5 + (k + 9) % 16, 5 + (k + 12) % 16});
  StartWith(rig, Lottery{"SMALL", 5, 20, 5, drawings});
  // 17 is more than 5..20 holds; 9 more than 5..12 holds.
  Answers(rig, {"17", "16", "9", "8", "8"});
  NoDrawnSources(rig);
  Answers(rig, {"", "16"});
  SaveAs(rig, "small");
  QuickPicks(rig.program);

  std::vector<int> saved = PickNumbers(testing_support::ReadFileBytes("SMALL.PIK"));
  // Random numbers are saved in the order they were placed, so they are sorted before the
  // comparison. The set is as large as the lottery, so each of its numbers must be there once.
  std::sort(saved.begin(), saved.end());
  std::vector<int> expected;
  for (int n = 5; n <= 20; ++n) expected.push_back(n);
  EXPECT_EQ(saved, expected);
  EXPECT_EQ(rig.terminal.tones.size(), 6u);  // two refusals and the save question
}

TEST(QuickPicks, HistoryModeHidesTheLatestDrawingsFromTheLastDrawingSource) {
  const std::vector<std::vector<int>> drawings = LowDrawings(15);
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, drawings});
  frame::Program& program = rig.program;
  store::DrawingTable table;
  ASSERT_TRUE(frame::LoadCurrentDrawings(program, table));
  // Oldest first, so that index 11 is the twelfth of 15 drawings, the latest still visible when
  // the last 3 are hidden.
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  program.history.depth = 3;
  program.history.text = "On (-3) ";
  // The history state is set by hand, so the latest visible drawing has to be given in both
  // places: as the last drawing and as the current numbers. Depth and text above belong to the
  // same state.
  program.lottery.historyLast = table.drawings[11];
  program.lottery.currentNumbers = table.drawings[11].numbers;
  // The visible latest drawing holds 3, 8, 13, 18, 23 and 28; the hidden ones none of them.
  Answers(rig, {"3", "1", "2", "", "", "3"});
  SaveAs(rig, "past");
  QuickPicks(rig.program);

  const std::vector<int> saved = PickNumbers(testing_support::ReadFileBytes("PAST.PIK"));
  const std::vector<int>& visible = drawings[11];
  EXPECT_EQ(saved.size(), 3u);
  const ui::Screen& s = AtKey(rig, 0);
  // Row 25 names the date of the visible drawing, not that of the newest one on file.
  EXPECT_TRUE(Shows(s, 30, 25, "Last drawing: " + table.drawings[11].date, kTitle));
  EXPECT_TRUE(Shows(s, 63, 25, "History On (-3) ", kTitle));
  for (int n : saved) EXPECT_NE(std::find(visible.begin(), visible.end(), n), visible.end()) << n;
}

TEST(QuickPicks, TheGuardsComeFirst) {
  {
    Rig rig;
    // Four numbers are drawn in this lottery, too few for the function. The space closes the
    // message, and no prompt for a total comes before it.
    StartWith(rig, Lottery{"FOUR", 1, 40, 4, LowDrawings(12)});
    rig.terminal.keys({' '});
    QuickPicks(rig.program);
    EXPECT_EQ(AtKey(rig, 0).text(17, 20, 47), "This function is for Pick 5, 6 or 7 games only.");
    EXPECT_TRUE(rig.shows(3, 25, "12 Drawings on file", kTitle));
  }
  {
    Rig rig;
    StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
    // The lottery itself is suitable here, so the run gets past the game check and stops at the
    // directory. That message too is the first screen to wait for a key.
    rig.files.directoryUnreadable(true);
    rig.terminal.keys({' '});
    QuickPicks(rig.program);
    EXPECT_TRUE(Shows(AtKey(rig, 0), 22, 21, "drive.", kGreenBox));
    // Leaving at a guard must not keep a saved screen behind.
    EXPECT_EQ(rig.console.savedScreens(), 0);
  }
}

}  // namespace
}  // namespace quick_test
