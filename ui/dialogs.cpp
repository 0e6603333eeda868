// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include "ui/colours.h"

namespace ui {

// Paints the standard background and runs the boxes that wait for a key. A box beeps, opens a
// framed pop-up, writes its lines and waits in ReadKeyWithoutCursor; its Popup then gives the
// cells back on leaving scope. Since the beep comes before the drawing, the box first appears when
// the key wait presents the grid.
void DrawStandardBackground(Console& console) {
  console.screen.fill(kWorkArea, cp437::kLightShade, Colour(console, Role::Background));
  console.screen.frame(kWorkArea, FrameStyle::Double, Colour(console, Role::BackgroundFrame));
}

Popup OpenFramedPopup(Console& console, const Rect& box, FrameStyle style, std::uint8_t attr) {
  // The pop-up has to be built before the fill, or it would save the blanked cells.
  Popup popup(console, box);
  console.screen.fill(box, ' ', attr);
  console.screen.frame(box, style, attr);
  return popup;
}

int ReadKeyWithoutCursor(Console& console) {
  const bool cursorWasVisible = console.screen.cursor.visible;
  // Hidden before readKey, because that call presents the grid together with its cursor state.
  console.hideCursor();
  const int key = console.readKey();
  console.screen.cursor.visible = cursorWasVisible;
  return key;
}

namespace {

void ShowBox(Console& console, const Rect& box, std::string_view line1, std::string_view line2,
             std::string_view line3) {
  console.beep();
  const std::uint8_t attr = Colour(console, Role::MessageBox);
  const Popup popup = OpenFramedPopup(console, box, FrameStyle::Single, attr);
  // Lines start two columns right of the left edge and stop before the right frame: 61 - 20 - 2 =
  // 39 places for kMessageBox, columns 22 to 60. This holds only for boxes whose left edge is
  // kBoxLinesCol - 2.
  const auto width = static_cast<std::size_t>(box.right - box.left - 2);
  console.screen.write(kBoxLinesCol, box.top + 1, Cut(line1, width), attr);
  console.screen.write(kBoxLinesCol, box.top + 2, Cut(line2, width), attr);
  console.screen.write(kBoxLinesCol, box.top + 3, Cut(line3, width), attr);
  ReadKeyWithoutCursor(console);
}

}  // namespace

void MessageBox(Console& console, std::string_view line1, std::string_view line2, std::string_view line3) {
  ShowBox(console, kMessageBox, line1, line2, line3);
}

void ErrorBox(Console& console, std::string_view line1, std::string_view line2, std::string_view line3) {
  ShowBox(console, kErrorBox, line1, line2, line3);
}

void NoticeBox(Console& console, const Rect& box, std::uint8_t attr, std::initializer_list<CentredLine> lines) {
  console.beep();
  // The named local keeps the box open until the key arrives.
  const Popup popup = OpenFramedPopup(console, box, FrameStyle::Single, attr);
  for (const CentredLine& line : lines) console.screen.writeCentred(box, line.row, line.text, attr);
  ReadKeyWithoutCursor(console);
}

}  // namespace ui
