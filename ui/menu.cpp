// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu.h"

#include <algorithm>

#include "platform/keys.h"

namespace ui {

namespace {

// Rows of the menu box above the first item: title, subtitle, rule, an empty row.
constexpr int kHeadRows = 4;
// A title or subtitle widens the box at most to this: the screen's edge columns hold the background's frame.
constexpr int kWidestHeadBox = Screen::kCols - 2;

int ItemCount(const BarMenu& menu) { return static_cast<int>(menu.items.size()); }
// Any value other than 2 counts as one column, so the divisions by this count are never by zero.
int ColumnCount(const BarMenu& menu) { return menu.columns == 2 ? 2 : 1; }
// Rounds up so that an odd last item gets its own row: 5 items in 2 columns give (5 + 2 - 1) / 2 =
// 3 rows.
int ItemRows(const BarMenu& menu) { return (ItemCount(menu) + ColumnCount(menu) - 1) / ColumnCount(menu); }
int Margin(const BarMenu& menu) { return std::max(menu.margin, 0); }

std::string Label(const BarMenu& menu, int item) {
  switch (menu.labels) {
    case MenuLabels::FunctionKeys: return "F" + std::to_string(item);
    case MenuLabels::Digits: return std::to_string(item);
    // Letters start over after Z, so item 27 is labelled A again; ItemOfLabelKey maps that key to
    // item 1.
    case MenuLabels::Letters: return std::string(1, static_cast<char>('A' + (item - 1) % 26));
  }
  return "";
}

int LabelWidth(const BarMenu& menu) {
  int width = 0;
  for (int i = 1; i <= ItemCount(menu); ++i) width = std::max(width, static_cast<int>(Label(menu, i).size()));
  return width;
}

// A label padded to the widest label, a blank, then the item text.
std::string Entry(const BarMenu& menu, int item) {
  return PadRight(Label(menu, item), static_cast<std::size_t>(LabelWidth(menu))) + " " +
         menu.items[static_cast<std::size_t>(item - 1)];
}

int EntryWidth(const BarMenu& menu) {
  int width = 0;
  for (int i = 1; i <= ItemCount(menu); ++i) width = std::max(width, static_cast<int>(Entry(menu, i).size()));
  return width;
}

// Screen positions of one drawing, with columns and rows counted from 1 and the right and bottom
// edges included. It is computed afresh from the menu rather than stored.
struct Layout {
  int left, right, top, bottom;
  int innerLeft;    // first column of the items
  int innerWidth;   // columns between the margins
  int columnWidth;  // the slot of one item (and its highlight bar)
  int firstItemRow;
};

int HeadWidth(const BarMenu& menu, const std::string& text) {
  return std::min(static_cast<int>(text.size()), static_cast<int>(MenuTextRoom(menu)));
}

Layout MakeLayout(const BarMenu& menu) {
  const int margin = Margin(menu);
  const int entry = EntryWidth(menu);
  // Two columns need one more margin, as the gap between them.
  const int items = ColumnCount(menu) == 2 ? 2 * entry + margin : entry;
  const int inner = std::max({HeadWidth(menu, menu.title), HeadWidth(menu, menu.subtitle), items});
  // Wide items can stretch the box to the full screen, while titles are already limited by
  // HeadWidth.
  const int width = std::min(inner + 2 * margin, Screen::kCols);
  Layout layout{};
  // A width of 40 gives left = 40 / 2 + 1 = 21 and right = 60. With an odd remainder the extra
  // column falls on the right: width 41 runs from 20 to 60.
  layout.left = (Screen::kCols - width) / 2 + 1;
  layout.right = layout.left + width - 1;
  layout.top = menu.topRow;
  layout.firstItemRow = menu.topRow + kHeadRows;
  // With topRow 5 and 3 item rows, the items take rows 9 to 11 and the box ends at row 12.
  layout.bottom = layout.firstItemRow + ItemRows(menu);  // the blank row under the items
  layout.innerLeft = layout.left + margin;
  layout.innerWidth = std::max(width - 2 * margin, 0);
  // A wide title leaves room that the two slots share: inner width 50 and margin 5 give 45 / 2 =
  // 22 columns each. A slot is never narrower than the widest entry.
  layout.columnWidth = ColumnCount(menu) == 2 ? std::max((layout.innerWidth - margin) / 2, entry) : layout.innerWidth;
  return layout;
}

void DrawItem(Console& console, const BarMenu& menu, const Layout& layout, int item, bool highlighted) {
  const int index = item - 1;
  // Items are placed row by row: item 4 in two columns has index 3, hence the second column and
  // the second row.
  const int col = layout.innerLeft + (index % ColumnCount(menu)) * (layout.columnWidth + Margin(menu));
  const int row = layout.firstItemRow + index / ColumnCount(menu);
  const std::uint8_t attr = highlighted ? menu.colours.highlight : menu.colours.item;
  console.screen.write(col, row, Fit(Entry(menu, item), static_cast<std::size_t>(layout.columnWidth)), attr);
}

// The count is added because % keeps the sign of a negative number: for 5 items, 0 becomes 5 and 6
// becomes 1.
int Wrap(int item, int count) { return ((item - 1) % count + count) % count + 1; }

// Up and Down move a whole row; in two columns they wrap within the column, skipping the empty slot of
// an odd last row.
int MoveRow(const BarMenu& menu, int choice, int direction) {
  const int count = ItemCount(menu);
  const int columns = ColumnCount(menu);
  const int rows = ItemRows(menu);
  const int column = (choice - 1) % columns;
  int row = (choice - 1) / columns;
  // With 5 items in two columns, Down from item 4 first tries item 6, which does not exist, then
  // wraps to item 2. The last try comes back to the starting row, so a lone item in its column
  // stays chosen.
  for (int tries = 0; tries < rows; ++tries) {
    row = ((row + direction) % rows + rows) % rows;
    const int item = row * columns + column + 1;
    if (item <= count) return item;
  }
  return choice;
}

// The item a label key names, or 0.
int ItemOfLabelKey(const BarMenu& menu, int key) {
  const int count = ItemCount(menu);
  int item = 0;
  switch (menu.labels) {
    case MenuLabels::FunctionKeys:
      if (key >= platform::key::kF1 && key <= platform::key::kF10) item = key - platform::key::kF1 + 1;
      break;
    case MenuLabels::Digits:
      if (key >= '1' && key <= '9') item = key - '0';
      break;
    case MenuLabels::Letters:
      if (key >= 'A' && key <= 'Z') item = key - 'A' + 1;
      if (key >= 'a' && key <= 'z') item = key - 'a' + 1;
      break;
  }
  // A label beyond the last item counts as no label: D in a menu of three items gives 4 and
  // returns 0.
  return item <= count ? item : 0;
}

void WriteHead(Screen& screen, const BarMenu& menu, const Layout& layout, int row, const std::string& text) {
  screen.writeCentred(layout.left, layout.right, row, Cut(text, MenuTextRoom(menu)), menu.colours.title);
}

}  // namespace

std::size_t MenuTextRoom(const BarMenu& menu) {
  // With margin 5 the room is 78 - 10 = 68, so a title of that length makes a box of 78 columns.
  // The lower bound of 0 keeps a huge margin from turning into an enormous unsigned size.
  return static_cast<std::size_t>(std::max(kWidestHeadBox - 2 * Margin(menu), 0));
}

Rect MenuBox(const BarMenu& menu) {
  const Layout layout = MakeLayout(menu);
  return Rect{layout.left, layout.top, layout.right, layout.bottom};
}

void DrawMenu(Console& console, const BarMenu& menu) {
  const Layout layout = MakeLayout(menu);
  Screen& screen = console.screen;
  // The fill comes first, because the head, the rule and the items are written over it. Without a
  // rule its row simply keeps the fill.
  screen.fill(layout.left, layout.top, layout.right, layout.bottom, ' ', menu.colours.item);
  WriteHead(screen, menu, layout, layout.top, menu.title);
  WriteHead(screen, menu, layout, layout.top + 1, menu.subtitle);
  if (menu.rule) {
    screen.fill(layout.left, layout.top + 2, layout.right, layout.top + 2, cp437::kHorizontal, menu.colours.rule);
  }
  for (int item = 1; item <= ItemCount(menu); ++item) {
    DrawItem(console, menu, layout, item, item == menu.choice);
  }
}

int RunMenu(Console& console, BarMenu& menu) {
  const int count = ItemCount(menu);
  // An empty menu must leave here: Wrap would otherwise divide by zero.
  if (count == 0) return 0;
  // A choice kept from an earlier run may no longer fit the items, and Enter would return it as it
  // stands.
  if (menu.choice < 1 || menu.choice > count) menu.choice = 1;
  for (;;) {
    DrawMenu(console, menu);
    const int key = console.readKey();
    if (const int item = ItemOfLabelKey(menu, key); item != 0) {
      menu.choice = item;
      // Drawn once more so that the highlight stands on the chosen item after the return, since
      // the loop does not come round again.
      DrawMenu(console, menu);
      return item;
    }
    switch (key) {
      case platform::key::kEnter: return menu.choice;
      // Esc only moves the highlight; a further Enter is needed to choose the last item.
      case platform::key::kEsc: menu.choice = count; break;
      case platform::key::kHome: menu.choice = 1; break;
      case platform::key::kEnd: menu.choice = count; break;
      case platform::key::kUp: menu.choice = MoveRow(menu, menu.choice, -1); break;
      case platform::key::kDown: menu.choice = MoveRow(menu, menu.choice, +1); break;
      case platform::key::kLeft: menu.choice = Wrap(menu.choice - 1, count); break;
      case platform::key::kRight: menu.choice = Wrap(menu.choice + 1, count); break;
      default: break;
    }
  }
}

}  // namespace ui
