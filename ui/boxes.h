// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small boxes: the one-line text reader, the one-line prompt box and the growing box.
#include <cstdint>
#include <string>

#include "ui/console.h"

namespace ui {

struct LineReader {
  int left = 1, top = 1, right = 1, bottom = 3;  // the framed box (a pop-up)
  FrameStyle frame = FrameStyle::Single;
  std::uint8_t boxAttr = 0;    // frame, inside and prompt
  std::uint8_t fieldAttr = 0;  // the field
  int promptCol = 1, promptRow = 2;
  std::string prompt;
  int fieldCol = 1, fieldRow = 2;
  int width = 8;
  char fill = ' ';             // shown on the free places of the field
  bool capitals = true;        // letters turned to capitals as typed
};

// The free places of a name's field: "_" on a colour terminal, the middle dot (250) on a monochrome one.
char NameFieldFill(const Console& console);

// Shows the box, reads a line, closes the box. Returns false on Esc (the text left as it was); the text
// otherwise (Enter). The line starts from the given text (cut to the width) and is edited at its end:
// printable characters are added while there is room, Backspace takes the last one, other keys do nothing.
bool ReadLine(Console& console, const LineReader& reader, std::string& text);

// A framed one-line text in a pop-up (the text from the column after the left frame, on the middle row,
// cut to the inside); waits for one key, closes, returns the key. The cursor is the caller's.
int PromptBox(Console& console, int left, int top, int right, int bottom, const std::string& text,
              std::uint8_t attr, FrameStyle frame = FrameStyle::Single);

// Opens a framed pop-up that grows out from its centre in a few steps to the given rectangle, each step
// shown, with a pause between steps; the inside is cleared in the attribute. It closes when the caller's
// Popup does.
Popup GrowBox(Console& console, int left, int top, int right, int bottom, FrameStyle frame, std::uint8_t attr,
             int steps = 5, int stepMs = 20);

}  // namespace ui
