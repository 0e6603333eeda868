// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bar menu: drawn straight on the screen (not as a pop-up), it stays there between choices.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/console.h"

namespace ui {

enum class MenuLabels { FunctionKeys, Digits, Letters };

struct MenuColours {
  std::uint8_t title;        // title and subtitle
  std::uint8_t item;         // items and their labels
  std::uint8_t highlight;    // the highlighted item
  std::uint8_t rule;         // the rule under the title
};

struct BarMenu {
  std::string title;
  std::string subtitle;
  std::vector<std::string> items;
  MenuLabels labels = MenuLabels::FunctionKeys;  // F1.., 1.., A..
  int columns = 1;                               // 1 or 2
  int topRow = 5;
  int margin = 5;                                // columns on each side of the items
  bool rule = true;
  MenuColours colours{};
  int choice = 1;                                // the highlighted item, 1-based; kept between runs
};

// Layout: a box centred horizontally, as wide as the widest of the title, the subtitle (each at most
// MenuTextRoom) and the items
// (an item is its label padded to the widest label, a blank and its text; two columns stand `margin`
// columns apart) plus `margin` columns on each side, filled in the item colour. From topRow: the title
// centred, the subtitle centred, the rule (code 196 across the box, or an empty row without it), an empty
// row, one row per item (two items a row in two columns, placed row by row) at the left margin, and an
// empty row at the bottom. The highlight bar covers the item's whole slot: the width between the margins
// in one column, one column's width in two.
//
// Draws the menu centred horizontally and waits for a choice. Enter chooses the highlighted item; a label
// key chooses its item at once; arrows, Home and End move the highlight; Esc moves it to the last item.
// In two columns Up and Down move a row and Left and Right one item; all of them wrap around. Letter
// labels are taken without regard to case; F1-F10 and the digits 1-9 reach at most ten and nine items.
// Returns the chosen item (1-based), which also stays in menu.choice; 0 at once for a menu without items.
int RunMenu(Console& console, BarMenu& menu);
// Draws the menu without waiting (for a screen that shows it behind something else).
void DrawMenu(Console& console, const BarMenu& menu);

// The widest title or subtitle the menu shows; a longer one is cut, so that it keeps the box off the
// screen's edge columns.
std::size_t MenuTextRoom(const BarMenu& menu);
// Where the menu is drawn, from its top row to the empty row under its items.
Rect MenuBox(const BarMenu& menu);

}  // namespace ui
