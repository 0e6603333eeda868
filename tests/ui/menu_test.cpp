// SPDX-License-Identifier: GPL-3.0-or-later
// The bar menu: layout, label keys, the highlight's moves and the choice kept between runs.
#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/widgets.h"
#include "platform/keys.h"
#include "ui/menu.h"

namespace {

using namespace platform::key;
using testing_support::AttrPicture;
using testing_support::ConsoleRig;
using testing_support::Drawn;
using testing_support::Picture;
using testing_support::DrawPattern;
using testing_support::Filled;
using testing_support::Shows;
using platform::Attr;

// Tests the bar menu by what it leaves on a screen held in memory and by what it returns for
// scripted keys. The layout tests draw a sample menu and compare its characters and colours with
// pictures written out in the test. The key tests queue keys on the rig's terminal, run the menu
// and check the item number returned and left in the menu; items count from 1. The four colour
// pairs differ, so an attribute found on the screen tells which part it belongs to.
const ui::MenuColours kColours{Attr(platform::kWhite, platform::kBlue), Attr(platform::kLightGrey, platform::kBlue),
                               Attr(platform::kWhite, platform::kRed), Attr(platform::kLightCyan, platform::kBlue)};

// T title, i items and the box, H the highlight bar, c the rule.
const testing_support::AttrLegend kLegend = {
    {'T', kColours.title}, {'i', kColours.item}, {'H', kColours.highlight}, {'c', kColours.rule}};

// The three leading spaces belong to the item texts, so they count towards the width and lie under
// the highlight. The choice is left at its default, from which the first layout test expects the
// highlight on item 1.
ui::BarMenu MainMenu() {
  ui::BarMenu menu;
  menu.title = "Pickwell Main Menu";
  menu.subtitle = "Ohio Lottery";
  menu.items = {"   Update Lottery Data", "   Drawing Statistics", "   Quick Picks",
                "   Number Systems",      "   Winner's Circle",    "   History Mode",
                "   Configure New System", "   Select Another Lottery", "   Quit"};
  menu.labels = ui::MenuLabels::FunctionKeys;
  menu.topRow = 5;
  menu.margin = 5;
  menu.colours = kColours;
  return menu;
}

// Twenty items of 23 characters fill ten rows of two, and Quit stands alone in the eleventh, which
// leaves an empty slot that the moves have to skip. No subtitle is set, yet its row stays blank in
// the picture.
ui::BarMenu SystemMenu() {
  ui::BarMenu menu;
  menu.title = "Play a Number System Menu";
  for (int i = 1; i <= 20; ++i) menu.items.push_back(std::string(23, static_cast<char>('a' + i - 1)));
  menu.items.push_back("Quit");
  menu.labels = ui::MenuLabels::Letters;
  menu.columns = 2;
  menu.topRow = 4;
  menu.margin = 5;
  menu.colours = kColours;
  return menu;
}

// The item drawn in the highlight colour at its label's column, or 0 (or -1 for more than one).
int HighlightedItem(const ui::Screen& screen, int firstRow, std::vector<int> cols, int count) {
  int found = 0;
  for (int i = 1; i <= count; ++i) {
    // Items run row by row, so the remainder picks the column and the quotient the row. With
    // columns 13 and 43 and first row 8, item 4 has index 3: column 43, row 9.
    const int col = cols[static_cast<std::size_t>((i - 1) % cols.size())];
    const int row = firstRow + (i - 1) / static_cast<int>(cols.size());
    if (screen.at(col, row).attr == kColours.highlight) found = found == 0 ? i : -1;
  }
  return found;
}

TEST(MenuLayout, MainMenuBoxTitleRuleItemsAndHighlight) {
  ConsoleRig rig;
  // A patterned background makes a stray write beside the box visible; on a blank screen a stray
  // blank would go unnoticed.
  DrawPattern(rig.console.screen);
  const ui::Screen before = rig.console.screen;
  ui::BarMenu menu = MainMenu();
  ui::DrawMenu(rig.console, menu);
  const ui::Screen& s = rig.console.screen;
  // Widest item: "F8" + " " + "   Select Another Lottery" = 28 columns, plus 5 on each side: 38, centred.
  const int left = 22, right = 59;
  // The box from column 22 to 59, rows 5 to 18, filled in the item colour: title and subtitle centred,
  // the rule, a blank row, the items 5 columns in with their labels, the bar up to the right margin.
  constexpr ui::Rect kBox{left, 5, right, 18};
  EXPECT_EQ(Picture(s, kBox), Drawn(R"(
          Pickwell Main Menu          
             Ohio Lottery             
──────────────────────────────────────
                                      
     F1    Update Lottery Data        
     F2    Drawing Statistics         
     F3    Quick Picks                
     F4    Number Systems             
     F5    Winner's Circle            
     F6    History Mode               
     F7    Configure New System       
     F8    Select Another Lottery     
     F9    Quit                       
                                      
)"));
  // The bar covers label and text and is as wide as the widest item: 28 cells, columns 27 to 54,
  // although the F1 line itself takes 25.
  EXPECT_EQ(AttrPicture(s, kBox, kLegend), Drawn(R"(
iiiiiiiiiiTTTTTTTTTTTTTTTTTTiiiiiiiiii
iiiiiiiiiiiiiTTTTTTTTTTTTiiiiiiiiiiiii
cccccccccccccccccccccccccccccccccccccc
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
iiiiiHHHHHHHHHHHHHHHHHHHHHHHHHHHHiiiii
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
)"));
  // Around the box the screen is left alone.
  for (int r = 4; r <= 19; ++r) {
    EXPECT_EQ(s.at(left - 1, r), before.at(left - 1, r)) << r;
    EXPECT_EQ(s.at(right + 1, r), before.at(right + 1, r)) << r;
  }
  EXPECT_EQ(s.rowText(4), before.rowText(4));
  EXPECT_EQ(s.rowText(19), before.rowText(19));
  EXPECT_EQ(rig.console.popupDepth(), 0) << "drawn on the screen, not as a pop-up";
}

// Turning the rule off does not move the items up. With topRow 6 the first item still stands four
// rows below the top, on row 10, and row 8, where the rule would be, is blank in the item colour.
TEST(MenuLayout, WithoutRuleAndWithDigitLabels) {
  ConsoleRig rig;
  ui::BarMenu menu = MainMenu();
  menu.items.resize(4);
  menu.labels = ui::MenuLabels::Digits;
  menu.rule = false;
  menu.topRow = 6;
  menu.choice = 3;
  ui::DrawMenu(rig.console, menu);
  const ui::Screen& s = rig.console.screen;
  // Widest: "1" + " " + "   Update Lottery Data" = 24; the title (18) is narrower: 34 wide from column 24.
  EXPECT_TRUE(Filled(s, 24, 8, 57, 8, ' ', kColours.item));
  EXPECT_TRUE(Shows(s, 29, 10, "1    Update Lottery Data", kColours.item));
  // The text is padded because the bar fills the width of the widest item, 24 columns from 29 to
  // 52; column 53 already belongs to the margin.
  EXPECT_TRUE(Shows(s, 29, 12, ui::Fit("3    Quick Picks", 24), kColours.highlight));
  EXPECT_EQ(s.at(53, 12).attr, kColours.item);
  EXPECT_EQ(s.at(23, 10), platform::Cell{});
  EXPECT_EQ(s.at(58, 10), platform::Cell{});
}

TEST(MenuLayout, TwoColumnsRowByRowWithLetters) {
  ConsoleRig rig;
  ui::BarMenu menu = SystemMenu();
  // Choice 2 puts the bar in the second column, from 43 to 67. The first item, columns 13 to 37,
  // and the gap of 5 after it must keep the item colour.
  menu.choice = 2;
  ui::DrawMenu(rig.console, menu);
  const ui::Screen& s = rig.console.screen;
  // Two items of 25 columns 5 apart, 5 on each side: 65 wide from column 8.
  // Rows 4 to 19 from column 8 to 72; "-" the untouched screen around it.
  constexpr ui::Rect kAround{7, 3, 73, 20};
  EXPECT_EQ(Picture(s, kAround), Drawn(R"(
                                                                   
                     Play a Number System Menu                     
                                                                   
 ───────────────────────────────────────────────────────────────── 
                                                                   
      A aaaaaaaaaaaaaaaaaaaaaaa     B bbbbbbbbbbbbbbbbbbbbbbb      
      C ccccccccccccccccccccccc     D ddddddddddddddddddddddd      
      E eeeeeeeeeeeeeeeeeeeeeee     F fffffffffffffffffffffff      
      G ggggggggggggggggggggggg     H hhhhhhhhhhhhhhhhhhhhhhh      
      I iiiiiiiiiiiiiiiiiiiiiii     J jjjjjjjjjjjjjjjjjjjjjjj      
      K kkkkkkkkkkkkkkkkkkkkkkk     L lllllllllllllllllllllll      
      M mmmmmmmmmmmmmmmmmmmmmmm     N nnnnnnnnnnnnnnnnnnnnnnn      
      O ooooooooooooooooooooooo     P ppppppppppppppppppppppp      
      Q qqqqqqqqqqqqqqqqqqqqqqq     R rrrrrrrrrrrrrrrrrrrrrrr      
      S sssssssssssssssssssssss     T ttttttttttttttttttttttt      
      U Quit                                                       
                                                                   
                                                                   
)"));
  testing_support::AttrLegend legend = kLegend;
  // This screen was not patterned first, so the cells around the box still have the default
  // attribute. The shared legend has no letter for it, hence the extended copy.
  legend.push_back({'-', platform::Cell{}.attr});
  EXPECT_EQ(AttrPicture(s, kAround, legend), Drawn(R"(
-------------------------------------------------------------------
-iiiiiiiiiiiiiiiiiiiiTTTTTTTTTTTTTTTTTTTTTTTTTiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiHHHHHHHHHHHHHHHHHHHHHHHHHiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii-
-------------------------------------------------------------------
)"));
}

// One scripted run: the choice the menu starts with, the keys typed and the item expected, counted
// from 1. The start may lie outside the items, as two cases of the function-key menu try.
struct KeyCase {
  const char* name;
  int start;
  std::vector<int> keys;
  int chosen;
};

// Plays each case on a fresh rig and a fresh menu, so no key, choice or drawing carries over. As
// make is a plain function pointer, a lambda passed for it must not capture anything.
void RunKeyCases(ui::BarMenu (*make)(), const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    ConsoleRig rig;
    ui::BarMenu menu = make();
    menu.choice = c.start;
    for (int k : c.keys) rig.terminal.keys({k});
    EXPECT_EQ(ui::RunMenu(rig.console, menu), c.chosen) << c.name;
    EXPECT_EQ(menu.choice, c.chosen) << c.name << ": the choice stays in the menu";
    // A menu that chose too early would leave keys in the queue: with Down, Down, Enter, a choice
    // made on the second key leaves one pending.
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u) << c.name << ": the menu must choose on the last key only";
  }
}

// In one column Left and Right act as Up and Down, and the moves wrap: Up or Left from 1 gives 9,
// Down from 9 gives 1. Esc does not leave the menu but moves to the last item, so Esc, Up, Enter
// chooses 8. A key that labels no item, such as F10 with nine items, changes nothing. A start of 0
// or 99 counts as 1, so 99 followed by Down ends on 2.
TEST(MenuKeys, FunctionKeyMenu) {
  RunKeyCases(MainMenu, {
                            {"Enter chooses the highlighted item", 1, {kEnter}, 1},
                            {"the choice is kept", 6, {kEnter}, 6},
                            {"a function key chooses at once", 1, {kF5}, 5},
                            {"F9 from anywhere", 3, {kF9}, 9},
                            {"no tenth item: F10 ignored", 1, {kF10, kEnter}, 1},
                            {"Down twice", 1, {kDown, kDown, kEnter}, 3},
                            {"Up wraps to the last", 1, {kUp, kEnter}, 9},
                            {"Down wraps to the first", 9, {kDown, kEnter}, 1},
                            {"Left and Right in one column", 1, {kLeft, kEnter}, 9},
                            {"Right", 1, {kRight, kRight, kEnter}, 3},
                            {"Home", 7, {kHome, kEnter}, 1},
                            {"End", 2, {kEnd, kEnter}, 9},
                            {"Esc moves to the last item and waits", 2, {kEsc, kEnter}, 9},
                            {"Esc then Up", 2, {kEsc, kUp, kEnter}, 8},
                            {"Esc twice still waits", 4, {kEsc, kEsc, kEnter}, 9},
                            {"other keys are ignored", 4, {'x', '5', kPgDn, kTab, kEnter}, 4},
                            {"a choice out of range starts on the first item", 0, {kEnter}, 1},
                            {"far out of range too", 99, {kDown, kEnter}, 2},
                        });
}

// With seven items, 7 is the last digit that chooses, and 8 and 0 are ignored. Function keys lose
// their meaning under digit labels: F2, then Enter, still gives item 1.
TEST(MenuKeys, DigitMenu) {
  auto make = [] {
    ui::BarMenu menu = MainMenu();
    menu.items.resize(7);
    menu.labels = ui::MenuLabels::Digits;
    return menu;
  };
  RunKeyCases(make, {
                        {"a digit chooses at once", 1, {'3'}, 3},
                        {"the last digit", 1, {'7'}, 7},
                        {"beyond the items ignored", 1, {'8', '0', kEnter}, 1},
                        {"function keys are not labels here", 1, {kF2, kEnter}, 1},
                    });
}

// Up and Down stay in their column and so move by two items; Left and Right move by one in reading
// order. Down from 20 would reach slot 22, which is empty, and goes on to the top of that column,
// item 2; Up from 2 skips the same slot and lands on 20. V is the 22nd letter and has no item
// among the 21.
TEST(MenuKeys, LetterMenuInTwoColumns) {
  RunKeyCases(SystemMenu, {
                              {"a capital letter", 1, {'C'}, 3},
                              {"a small letter", 1, {'c'}, 3},
                              {"the last letter", 1, {'u'}, 21},
                              {"beyond the items ignored", 1, {'V', 'z', kEnter}, 1},
                              {"Down moves a row", 1, {kDown, kEnter}, 3},
                              {"Right moves one item", 1, {kRight, kEnter}, 2},
                              {"Left wraps to the last item", 1, {kLeft, kEnter}, 21},
                              {"Right wraps to the first item", 21, {kRight, kEnter}, 1},
                              {"Up from the first row wraps to the last row", 1, {kUp, kEnter}, 21},
                              {"Up in the second column skips the empty slot", 2, {kUp, kEnter}, 20},
                              {"Down from the lone last item", 21, {kDown, kEnter}, 1},
                              {"Down past the empty slot", 20, {kDown, kEnter}, 2},
                              {"Esc goes to Quit", 5, {kEsc, kEnter}, 21},
                              {"End then Up", 1, {kEnd, kUp, kEnter}, 19},
                          });
}

TEST(MenuKeys, HighlightFollowsTheMovesOnScreen) {
  ConsoleRig rig;
  ui::BarMenu menu = MainMenu();
  // The terminal keeps a copy of the screen as each key is read, before that key acts. The first
  // picture thus shows the start, and a later one shows the effect of the key before it.
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kDown, kDown, kEsc, kHome, kF4});
  EXPECT_EQ(ui::RunMenu(rig.console, menu), 4);
  // Start 1, Down 2, Down 3, Esc 9, Home 1. F4 makes the choice, so its effect is in none of the
  // kept pictures and is checked on the final screen.
  const std::vector<int> expected = {1, 2, 3, 9, 1};
  ASSERT_EQ(rig.terminal.atKey.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(HighlightedItem(rig.terminal.atKey[i], 9, {27}, 9), expected[i]) << "at key " << i;
  }
  EXPECT_EQ(HighlightedItem(rig.console.screen, 9, {27}, 9), 4) << "the chosen item stays highlighted";
}

TEST(MenuKeys, TwoColumnHighlightOnScreen) {
  ConsoleRig rig;
  ui::BarMenu menu = SystemMenu();
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({kRight, kDown, kEsc, kEnter});
  EXPECT_EQ(ui::RunMenu(rig.console, menu), 21);
  const std::vector<int> expected = {1, 2, 4, 21};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The label columns follow from the layout: left edge 8 plus margin 5 is 13, and 25 columns of
    // item with a gap of 5 lead to 43.
    EXPECT_EQ(HighlightedItem(rig.terminal.atKey[i], 8, {13, 43}, 21), expected[i]) << "at key " << i;
  }
}

// No key is queued, so the menu has to return by itself. The result 0 cannot be taken for an item,
// since items count from 1.
TEST(MenuKeys, EmptyMenuReadsNoKey) {
  ConsoleRig rig;
  ui::BarMenu menu = MainMenu();
  menu.items.clear();
  EXPECT_EQ(ui::RunMenu(rig.console, menu), 0);
}

TEST(MenuLayout, TooWideForTheScreenIsCutNotWrapped) {
  ConsoleRig rig;
  ui::BarMenu menu = MainMenu();
  menu.items = {std::string(90, 'x'), "   Quit"};
  ui::DrawMenu(rig.console, menu);
  // The first item needs 93 columns with its label, yet the box keeps its margins: columns 1 and
  // 80 show the item colour, and the labels start in column 6.
  EXPECT_EQ(rig.console.screen.at(1, 9).attr, kColours.item);
  EXPECT_EQ(rig.console.screen.at(80, 9).attr, kColours.item);
  EXPECT_EQ(rig.console.screen.text(6, 10, 10), "F2    Quit") << "the second item is on its own row";
  rig.terminal.keys({kF2});
  EXPECT_EQ(ui::RunMenu(rig.console, menu), 2);
}

}  // namespace
