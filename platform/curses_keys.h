// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns what ncurses reads (key codes, characters, mouse reports) into the DOS key codes of ui/keys.h.
// Pure functions, so every key the program uses can be checked without a terminal.
#include <cstdint>
#include <span>
#include <string_view>

namespace platform::curses_keys {

// What the reader answers for input the program has no key for.
constexpr int kIgnored = -1;

// The code define_key binds Alt-D to (Esc then d or D within the escape delay). ncurses keeps key codes
// in 16 bits and numbers the terminal's extended key names just above KEY_MAX, so this sits well clear.
constexpr int kAltDKeyCode = 0x7000;

// A byte sequence some terminal sends that its terminfo entry may not name, and the curses key it means.
struct ExtraSequence {
  std::string_view bytes;
  int cursesKey;
};
// Sequences of xterm, tmux/screen and the Linux console for Home, End, Ins, Del, paging, arrows,
// F1-F10 and Shift-Tab, plus Alt-D, to be handed to define_key.
std::span<const ExtraSequence> ExtraSequences();

// A curses key code (get_wch answered KEY_CODE_YES).
int FromCursesKey(int cursesKey);
// A character (get_wch answered OK): printable ASCII as itself, Enter, Tab, Esc and Backspace.
int FromCharacter(std::uint32_t ch);
// A key code above KEY_MAX, by its terminfo extended name ("kHOM5" is Ctrl-Home): modified cursor and
// editing keys count as the plain ones.
int FromExtendedKeyName(std::string_view name);

// What one mouse report gives: a key, as many times as the report says (a move over two rows is two
// moves); count 0 with kIgnored when it gives none. A button press also gives the screen cell it was
// pressed on, 1-based; col and row stay 0 for every other report.
struct MouseKeys {
  int code = kIgnored;
  int count = 0;
  int col = 0;
  int row = 0;
  bool operator==(const MouseKeys&) const = default;
};

// Mouse reports become keys: buttons and wheel at once, moves by comparison with the last position.
class MouseTracker {
 public:
  // col and row are 0-based as curses reports them; buttons is the report's button state.
  MouseKeys translate(int col, int row, std::uint64_t buttons);
  // Moves give keys only while this is on (it starts off). The first move after turning it on only
  // sets the place, so a mouse moved meanwhile does not jump the highlight.
  void reportMoves(bool on);

 private:
  MouseKeys move(int col, int row);

  bool movesOn_ = false;
  bool known_ = false;
  int lastCol_ = 0;
  int lastRow_ = 0;
  int columnsPending_ = 0;
};

// Horizontal moves give a key for every this many columns, so a sideways sweep does not race.
constexpr int kColumnsPerMove = 3;
// A jump across the screen gives no more moves than the screen has rows.
constexpr int kMostMovesPerReport = 25;

}  // namespace platform::curses_keys
