// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curses_keys.h"

#include <array>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/keys.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace platform::curses_keys {
namespace {

constexpr std::array<ExtraSequence, 47> kExtraSequences = {{
    // Home and End as xterm (normal and application mode), rxvt, screen/tmux and the Linux console send them.
    {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END}, {"\033[8~", KEY_END}, {"\033[F", KEY_END}, {"\033OF", KEY_END},
    {"\033[2~", KEY_IC}, {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    {"\033[A", KEY_UP}, {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP}, {"\033OB", KEY_DOWN}, {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
    {"\033[Z", KEY_BTAB},
    // F1-F5 of the Linux console, of xterm (SS3 form) and of the vt220 family.
    {"\033[[A", KEY_F(1)}, {"\033[[B", KEY_F(2)}, {"\033[[C", KEY_F(3)}, {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},
    {"\033OP", KEY_F(1)}, {"\033OQ", KEY_F(2)}, {"\033OR", KEY_F(3)}, {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
    {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)}, {"\033[18~", KEY_F(7)}, {"\033[19~", KEY_F(8)},
    {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)},
    // Keypad Enter in application mode.
    {"\033OM", KEY_ENTER},
    // Alt-D: terminals send Alt as an Esc prefix; a typed Esc then d within the delay counts the same.
    {"\033d", kAltDKeyCode}, {"\033D", kAltDKeyCode},
    // Home and End on the keypad of some vt100 emulations.
    {"\033Ow", KEY_HOME}, {"\033Oq", KEY_END},
    // Ins and Del on the keypad of some vt100 emulations.
    {"\033Op", KEY_IC}, {"\033On", KEY_DC},
}};

struct KeyPair {
  int from;
  int to;
};

constexpr std::array<KeyPair, 28> kCursesKeys = {{
    {KEY_UP, key::kUp}, {KEY_DOWN, key::kDown}, {KEY_LEFT, key::kLeft}, {KEY_RIGHT, key::kRight},
    {KEY_HOME, key::kHome}, {KEY_A1, key::kHome}, {KEY_FIND, key::kHome}, {KEY_BEG, key::kHome},
    {KEY_END, key::kEnd}, {KEY_C1, key::kEnd}, {KEY_SELECT, key::kEnd}, {KEY_LL, key::kEnd},
    {KEY_PPAGE, key::kPgUp}, {KEY_A3, key::kPgUp}, {KEY_NPAGE, key::kPgDn}, {KEY_C3, key::kPgDn},
    {KEY_IC, key::kIns}, {KEY_DC, key::kDel},
    {KEY_BTAB, key::kShiftTab}, {KEY_BACKSPACE, key::kBackspace}, {KEY_ENTER, key::kEnter},
    {kAltDKeyCode, key::kAltD},
    {KEY_SLEFT, key::kLeft}, {KEY_SRIGHT, key::kRight}, {KEY_SHOME, key::kHome}, {KEY_SEND, key::kEnd},
    {KEY_SDC, key::kDel}, {KEY_SIC, key::kIns},
}};

struct NamedKey {
  std::string_view name;
  int to;
};

constexpr std::array<NamedKey, 10> kExtendedNames = {{
    {"kUP", key::kUp}, {"kDN", key::kDown}, {"kLFT", key::kLeft}, {"kRIT", key::kRight},
    {"kHOM", key::kHome}, {"kEND", key::kEnd}, {"kPRV", key::kPgUp}, {"kNXT", key::kPgDn},
    {"kIC", key::kIns}, {"kDC", key::kDel},
}};

bool IsFunctionKey(int cursesKey) { return cursesKey >= KEY_F(1) && cursesKey <= KEY_F(10); }

std::string_view WithoutModifierDigits(std::string_view name) {
  while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  return name;
}

bool Has(std::uint64_t buttons, mmask_t mask) { return (buttons & static_cast<std::uint64_t>(mask)) != 0; }

}  // namespace

std::span<const ExtraSequence> ExtraSequences() { return kExtraSequences; }

int FromCursesKey(int cursesKey) {
  if (IsFunctionKey(cursesKey)) return key::FunctionKey(cursesKey - KEY_F(1) + 1);
  for (const KeyPair& pair : kCursesKeys) {
    if (pair.from == cursesKey) return pair.to;
  }
  return kIgnored;
}

int FromCharacter(std::uint32_t ch) {
  switch (ch) {
    case 8:
    case 127:
      return key::kBackspace;
    case 9:
      return key::kTab;
    case 10:
    case 13:
      return key::kEnter;
    case 27:
      return key::kEsc;
    default:
      break;
  }
  // Characters beyond ASCII would collide with the extended codes (128 up), so they are not keys here.
  if (ch >= 32 && ch < 127) return static_cast<int>(ch);
  return kIgnored;
}

int FromExtendedKeyName(std::string_view name) {
  const std::string_view base = WithoutModifierDigits(name);
  for (const NamedKey& named : kExtendedNames) {
    if (named.name == base) return named.to;
  }
  return kIgnored;
}

MouseKeys MouseTracker::translate(int col, int row, std::uint64_t buttons) {
  int code = kIgnored;
  if (Has(buttons, BUTTON1_PRESSED | BUTTON1_CLICKED)) {
    code = key::kLeftButton;
  } else if (Has(buttons, BUTTON3_PRESSED | BUTTON3_CLICKED)) {
    code = key::kRightButton;
  } else if (Has(buttons, BUTTON4_PRESSED)) {
    code = key::kMouseUp;
  } else if (Has(buttons, BUTTON5_PRESSED)) {
    code = key::kMouseDown;
  } else if (Has(buttons, REPORT_MOUSE_POSITION)) {
    return move(col, row);
  }
  // A button report also tells where the mouse is, so the next move compares with it.
  known_ = true;
  lastCol_ = col;
  lastRow_ = row;
  columnsPending_ = 0;
  if (code == kIgnored) return {};
  const bool button = code == key::kLeftButton || code == key::kRightButton;
  if (!button || col < 0 || row < 0) return {code, 1};
  return {code, 1, col + 1, row + 1};
}

void MouseTracker::reportMoves(bool on) {
  if (on && !movesOn_) known_ = false;
  movesOn_ = on;
}

MouseKeys MouseTracker::move(int col, int row) {
  if (!movesOn_) return {};
  const bool first = !known_;
  const int rowStep = row - lastRow_;
  const int colStep = col - lastCol_;
  known_ = true;
  lastCol_ = col;
  lastRow_ = row;
  if (first) return {};
  columnsPending_ += colStep;
  if (rowStep != 0) {
    return {rowStep < 0 ? key::kMouseUp : key::kMouseDown, std::min(std::abs(rowStep), kMostMovesPerReport)};
  }
  const int columnMoves = columnsPending_ / kColumnsPerMove;  // rounds towards zero: the rest stays owed
  if (columnMoves == 0) return {};
  columnsPending_ -= columnMoves * kColumnsPerMove;
  return {columnMoves < 0 ? key::kMouseLeft : key::kMouseRight, std::min(std::abs(columnMoves), kMostMovesPerReport)};
}

}  // namespace platform::curses_keys
