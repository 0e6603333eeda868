// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curses_keys.h"

#include <gtest/gtest.h>

// Checks how curses input becomes DOS key codes, without starting a terminal. Plain functions
// translate curses keys, characters and extended key names, and give kIgnored where DOS has no
// code. The extra escape sequences are followed through the same key translation to the code they
// end as. MouseTracker, in contrast, keeps state between calls: the last position, the columns
// still owed and whether moves are reported. The order of the translate calls in its tests is
// therefore part of what they check.
#define NCURSES_WIDECHAR 1
// Both macros must be set before curses.h is read: one brings in the wide-character declarations,
// the other drops the function-like macros.
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <map>
#include <string>

#include "platform/keys.h"

namespace {

namespace ck = platform::curses_keys;
namespace key = platform::key;

TEST(CursesKeys, EveryCursesKeyTheProgramUses) {
  struct Case {
    int curses;
    int dos;
  };
  // Several curses keys may share a DOS code: the keypad corners, Find and Select all end as Home
  // or End.
  const Case cases[] = {
      {KEY_F(1), key::kF1},         {KEY_F(2), key::kF2},     {KEY_F(5), key::kF5},       {KEY_F(9), key::kF9},
      {KEY_F(10), key::kF10},       {KEY_BTAB, key::kShiftTab}, {KEY_HOME, key::kHome},   {KEY_A1, key::kHome},
      {KEY_FIND, key::kHome},       {KEY_END, key::kEnd},     {KEY_C1, key::kEnd},        {KEY_SELECT, key::kEnd},
      {KEY_UP, key::kUp},           {KEY_DOWN, key::kDown},   {KEY_LEFT, key::kLeft},     {KEY_RIGHT, key::kRight},
      {KEY_PPAGE, key::kPgUp},      {KEY_NPAGE, key::kPgDn},  {KEY_IC, key::kIns},        {KEY_DC, key::kDel},
      {KEY_BACKSPACE, key::kBackspace}, {KEY_ENTER, key::kEnter}, {ck::kAltDKeyCode, key::kAltD},
  };
  for (const Case& c : cases) EXPECT_EQ(ck::FromCursesKey(c.curses), c.dos) << keyname(c.curses);
}

TEST(CursesKeys, KeysWithoutADosCodeAreIgnored) {
  for (int curses : {KEY_F(11), KEY_F(12), KEY_F(13), KEY_B2, KEY_PRINT, KEY_RESIZE + 0, 0, -1}) {
    EXPECT_EQ(ck::FromCursesKey(curses), ck::kIgnored) << curses;
  }
}

TEST(CursesKeys, Characters) {
  struct Case {
    std::uint32_t ch;
    int dos;
  };
  // Terminals differ in what they send, so both 8 and 127 are Backspace, and both 10 and 13 are
  // Enter.
  const Case cases[] = {
      {8, key::kBackspace}, {127, key::kBackspace}, {9, key::kTab},   {10, key::kEnter}, {13, key::kEnter},
      {27, key::kEsc},      {' ', ' '},             {'0', '0'},       {'y', 'y'},        {'Y', 'Y'},
      {'~', '~'},           {'/', '/'},             {0, ck::kIgnored}, {1, ck::kIgnored}, {31, ck::kIgnored},
      // Beyond ASCII a character would read as an extended key (128 up), so it is dropped.
      {0xE9, ck::kIgnored}, {0x2591, ck::kIgnored}, {128, ck::kIgnored}, {160, ck::kIgnored},
  };
  for (const Case& c : cases) EXPECT_EQ(ck::FromCharacter(c.ch), c.dos) << "character " << c.ch;
}

TEST(CursesKeys, ModifiedCursorKeysCountAsThePlainOnes) {
  // The digit at the end stands for the modifier held, such as 5 for Ctrl, and is dropped. In kUPX
  // the extra character is no digit, so the name is unknown.
  const std::map<std::string, int> cases = {
      {"kHOM5", key::kHome}, {"kEND3", key::kEnd}, {"kUP", key::kUp},   {"kDN5", key::kDown},
      {"kLFT2", key::kLeft}, {"kRIT7", key::kRight}, {"kPRV5", key::kPgUp}, {"kNXT3", key::kPgDn},
      {"kDC5", key::kDel},   {"kIC3", key::kIns},    {"kxOUT", ck::kIgnored}, {"", ck::kIgnored},
      {"kUPX", ck::kIgnored},
  };
  for (const auto& [name, dos] : cases) EXPECT_EQ(ck::FromExtendedKeyName(name), dos) << name;
}

TEST(CursesKeys, TerminalSequencesGiveOneCodePerKey) {
  // What xterm, tmux/screen and the Linux console send, and the DOS code each must end as.
  const std::map<std::string, int> wanted = {
      {"\033[1~", key::kHome}, {"\033[7~", key::kHome}, {"\033[H", key::kHome},  {"\033OH", key::kHome},
      {"\033[4~", key::kEnd},  {"\033[8~", key::kEnd},  {"\033[F", key::kEnd},   {"\033OF", key::kEnd},
      {"\033[2~", key::kIns},  {"\033[3~", key::kDel},  {"\033[5~", key::kPgUp}, {"\033[6~", key::kPgDn},
      {"\033[A", key::kUp},    {"\033OB", key::kDown},  {"\033[Z", key::kShiftTab},
      {"\033[[A", key::kF1},   {"\033[[B", key::kF2},   {"\033[[C", key::kF3},   {"\033[[D", key::kF4},
      {"\033[[E", key::kF5},   {"\033OP", key::kF1},    {"\033[21~", key::kF10}, {"\033[20~", key::kF9},
      {"\033d", key::kAltD},   {"\033D", key::kAltD},
  };
  std::map<std::string, int> defined;
  for (const ck::ExtraSequence& extra : ck::ExtraSequences()) {
    const std::string bytes(extra.bytes);
    // A lone Esc would be the Esc key itself, so a sequence needs at least one byte more.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], '\033') << "every sequence starts with Esc";
    // emplace refuses bytes already in the map, which exposes a duplicate. The messages leave out
    // the first byte so that printing them does not send the terminal an escape sequence.
    EXPECT_TRUE(defined.emplace(bytes, ck::FromCursesKey(extra.cursesKey)).second) << "defined twice: " << bytes.substr(1);
    EXPECT_NE(ck::FromCursesKey(extra.cursesKey), ck::kIgnored) << bytes.substr(1);
  }
  // Checked in one direction: the table may define more sequences than are listed here, but none
  // of these may be missing.
  for (const auto& [bytes, dos] : wanted) {
    // Has to come before defined[bytes], which would quietly insert a missing entry.
    ASSERT_TRUE(defined.count(bytes)) << "missing: " << bytes.substr(1);
    EXPECT_EQ(defined[bytes], dos) << bytes.substr(1);
  }
}

using ck::MouseKeys;
// The answer to an event that gives no key.
constexpr MouseKeys kNothing{};

TEST(CursesMouse, ButtonsGiveTheirCellOneBasedAndTheWheelNone) {
  ck::MouseTracker mouse;
  // Curses counts cells from 0 and DOS from 1, so column 10, row 5 becomes 11, 6.
  EXPECT_EQ(mouse.translate(10, 5, BUTTON1_PRESSED), (MouseKeys{key::kLeftButton, 1, 11, 6}));
  EXPECT_EQ(mouse.translate(0, 0, BUTTON1_CLICKED), (MouseKeys{key::kLeftButton, 1, 1, 1}));
  EXPECT_EQ(mouse.translate(79, 24, BUTTON3_PRESSED), (MouseKeys{key::kRightButton, 1, 80, 25}));
  // The wheel arrives as buttons 4 and 5; its cell fields keep their defaults.
  EXPECT_EQ(mouse.translate(10, 5, BUTTON4_PRESSED), (MouseKeys{key::kMouseUp, 1}));
  EXPECT_EQ(mouse.translate(10, 5, BUTTON5_PRESSED), (MouseKeys{key::kMouseDown, 1}));
  // The press has already given the key, so a release that counted too would double it.
  EXPECT_EQ(mouse.translate(10, 5, BUTTON1_RELEASED), kNothing);
  EXPECT_EQ(mouse.translate(10, 5, BUTTON2_PRESSED), kNothing);
  EXPECT_EQ(mouse.translate(-1, 5, BUTTON1_PRESSED), (MouseKeys{key::kLeftButton, 1})) << "no cell to tell";
}

TEST(CursesMouse, MovesGiveNothingUntilTurnedOnAndTheFirstAfterThatOnlySetsThePlace) {
  ck::MouseTracker mouse;
  EXPECT_EQ(mouse.translate(10, 5, REPORT_MOUSE_POSITION), kNothing);
  EXPECT_EQ(mouse.translate(10, 9, REPORT_MOUSE_POSITION), kNothing) << "off from the start";
  mouse.reportMoves(true);
  // Compared with row 9, seen while moves were off, this would have been seven moves up.
  EXPECT_EQ(mouse.translate(10, 2, REPORT_MOUSE_POSITION), kNothing) << "not a jump from where it was while off";
  EXPECT_EQ(mouse.translate(10, 3, REPORT_MOUSE_POSITION), (MouseKeys{key::kMouseDown, 1}));
  mouse.reportMoves(false);
  EXPECT_EQ(mouse.translate(10, 5, REPORT_MOUSE_POSITION), kNothing);
  EXPECT_EQ(mouse.translate(10, 5, BUTTON4_PRESSED), (MouseKeys{key::kMouseUp, 1})) << "the wheel stays";
  EXPECT_EQ(mouse.translate(10, 5, BUTTON1_PRESSED), (MouseKeys{key::kLeftButton, 1, 11, 6})) << "buttons stay";
  mouse.reportMoves(true);
  // Turning moves on forgets the place, even the one set by the click just before; otherwise this
  // would be one move down.
  EXPECT_EQ(mouse.translate(10, 6, REPORT_MOUSE_POSITION), kNothing);
  EXPECT_EQ(mouse.translate(10, 5, REPORT_MOUSE_POSITION), (MouseKeys{key::kMouseUp, 1}));
}

TEST(CursesMouse, MovesCompareWithTheLastPosition) {
  ck::MouseTracker mouse;
  mouse.reportMoves(true);
  EXPECT_EQ(mouse.translate(10, 5, REPORT_MOUSE_POSITION), kNothing) << "the first report only sets the place";
  EXPECT_EQ(mouse.translate(10, 4, REPORT_MOUSE_POSITION), (MouseKeys{key::kMouseUp, 1}));
  // Row 4 to row 6: one report carries the distance as a count.
  EXPECT_EQ(mouse.translate(10, 6, REPORT_MOUSE_POSITION), (MouseKeys{key::kMouseDown, 2}));
  EXPECT_EQ(mouse.translate(10, 6, REPORT_MOUSE_POSITION), kNothing);
  EXPECT_EQ(mouse.translate(10, 0, REPORT_MOUSE_POSITION), (MouseKeys{key::kMouseUp, 6}));
}

TEST(CursesMouse, SidewaysMovesCountEveryThirdColumn) {
  ck::MouseTracker mouse;
  mouse.reportMoves(true);
  // This first report only sets the starting column, 10.
  mouse.translate(10, 6, REPORT_MOUSE_POSITION);
  EXPECT_EQ(mouse.translate(11, 6, REPORT_MOUSE_POSITION), kNothing);
  EXPECT_EQ(mouse.translate(12, 6, REPORT_MOUSE_POSITION), kNothing);
  // Columns 11 and 12 gave nothing but were kept as owed, and 13 completes three.
  EXPECT_EQ(mouse.translate(13, 6, REPORT_MOUSE_POSITION), (MouseKeys{key::kMouseRight, 1}));
  EXPECT_EQ(mouse.translate(6, 6, REPORT_MOUSE_POSITION), (MouseKeys{key::kMouseLeft, 2})) << "seven left: two moves, one column owed";
  EXPECT_EQ(mouse.translate(5, 6, REPORT_MOUSE_POSITION), kNothing);
  // The column owed from the jump to 6, then those to 5 and to 4, add up to three.
  EXPECT_EQ(mouse.translate(4, 6, REPORT_MOUSE_POSITION), (MouseKeys{key::kMouseLeft, 1}));
  // From 4 to 200 is 196 columns, or 65 moves, which is cut to the limit for one report.
  EXPECT_EQ(mouse.translate(200, 6, REPORT_MOUSE_POSITION), (MouseKeys{key::kMouseRight, ck::kMostMovesPerReport})) << "beyond the grid of a wide terminal";
}

TEST(CursesMouse, AClickSetsThePlaceForTheNextMove) {
  ck::MouseTracker mouse;
  mouse.reportMoves(true);
  EXPECT_EQ(mouse.translate(20, 10, BUTTON1_PRESSED), (MouseKeys{key::kLeftButton, 1, 21, 11}));
  // Moves are on and no move was reported before, so without the click this would only have set
  // the place.
  EXPECT_EQ(mouse.translate(20, 9, REPORT_MOUSE_POSITION), (MouseKeys{key::kMouseUp, 1}));
}

}  // namespace
