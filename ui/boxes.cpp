// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/boxes.h"

#include <algorithm>

#include "platform/keys.h"

namespace ui {

namespace {

// Draws small framed boxes into the console's grid and reads keys while they are open. Each box
// opens its Popup before drawing, so the cells saved are the ones underneath, and they come back
// when that Popup is closed or destroyed. ReadLine and PromptBox close their box on return, while
// GrowBox hands the open Popup to its caller.
void DrawBox(Console& console, int left, int top, int right, int bottom, FrameStyle frame, std::uint8_t attr) {
  console.screen.fill(left, top, right, bottom, ' ', attr);
  console.screen.frame(left, top, right, bottom, frame, attr);
}

void DrawLineField(Console& console, const LineReader& reader, const std::string& text) {
  const std::size_t width = static_cast<std::size_t>(std::max(reader.width, 0));
  console.screen.write(reader.fieldCol, reader.fieldRow, PadRight(text, width, reader.fill), reader.fieldAttr);
  // The cursor stands on the first free place, or on the last place once the field is full: with
  // width 8, three characters give offset 3, and eight give 7 rather than 8, which would lie
  // outside the field.
  const int cursorOffset = std::min(static_cast<int>(text.size()), std::max(reader.width - 1, 0));
  console.placeCursor(reader.fieldCol + cursorOffset, reader.fieldRow);
}

char TypedChar(const LineReader& reader, int key) {
  const char c = static_cast<char>(key);
  if (reader.capitals && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c;
}

}  // namespace

char NameFieldFill(const Console& console) { return console.colour() ? '_' : static_cast<char>(cp437::kMiddleDot); }

bool ReadLine(Console& console, const LineReader& reader, std::string& text) {
  // A negative width counts as 0; cast directly, it would become a huge size and lift the limit on
  // typing.
  const std::size_t width = static_cast<std::size_t>(std::max(reader.width, 0));
  // Editing works on a copy, and only Enter writes it back to text.
  std::string line = Cut(reader.capitals ? UpperCase(text) : text, width);
  const Popup popup(console, Rect{reader.left, reader.top, reader.right, reader.bottom});
  DrawBox(console, reader.left, reader.top, reader.right, reader.bottom, reader.frame, reader.boxAttr);
  console.screen.write(reader.promptCol, reader.promptRow, reader.prompt, reader.boxAttr);
  for (;;) {
    DrawLineField(console, reader, line);
    const int key = console.readKey();
    if (key == platform::key::kEnter) {
      text = line;
      return true;
    }
    if (key == platform::key::kEsc) return false;
    if (key == platform::key::kBackspace) {
      if (!line.empty()) line.pop_back();
    } else if (platform::key::IsPrintable(key) && line.size() < width) {
      line.push_back(TypedChar(reader, key));
    }
  }
}

int PromptBox(Console& console, int left, int top, int right, int bottom, const std::string& text,
              std::uint8_t attr, FrameStyle frame) {
  const Popup popup(console, Rect{left, top, right, bottom});
  DrawBox(console, left, top, right, bottom, frame, attr);
  // The room between the side frames is right - left - 1: a box from column 10 to 20 has 9 places,
  // 11 to 19.
  console.screen.write(left + 1, (top + bottom) / 2, Cut(text, static_cast<std::size_t>(std::max(right - left - 1, 0))),
                       attr);
  return console.readKey();
}

Popup GrowBox(Console& console, int left, int top, int right, int bottom, FrameStyle frame, std::uint8_t attr,
              int steps, int stepMs) {
  // At least one step is needed, since reach divides by steps and the loop has to draw the final
  // box.
  steps = std::max(steps, 1);
  // The whole final rectangle is saved before the first step, as every smaller box lies inside it.
  Popup popup(console, Rect{left, top, right, bottom});
  const int centreCol = (left + right) / 2;
  const int centreRow = (top + bottom) / 2;
  // Each step reaches step/steps of the way from the centre to every edge, rounded outwards so the
  // first step is already a box.
  auto reach = [steps](int distance, int step) { return (distance * step + steps - 1) / steps; };
  for (int step = 1; step <= steps; ++step) {
    // With 5 steps, a distance of 3 is covered as 1, 2, 2, 3, 3. The last step gives the full
    // distance, so the box ends exactly on the given edges.
    const int l = centreCol - reach(centreCol - left, step);
    const int r = centreCol + reach(right - centreCol, step);
    const int t = centreRow - reach(centreRow - top, step);
    const int b = centreRow + reach(bottom - centreRow, step);
    DrawBox(console, l, t, r, b, frame, attr);
    console.present();
    if (step < steps) console.pause(stepMs);
  }
  return popup;
}

}  // namespace ui
