// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input forms: fields with pictures bound to texts, four links per field, a help line, a key hook.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/console.h"

namespace ui {

struct FormField {
  int col = 1;
  int row = 1;
  // One character per position: "#" takes the digits and "-", ".", "E", "e"; "!" takes any printable
  // character and turns letters to capitals.
  std::string picture;
  std::string* text = nullptr;  // the bound text, edited in place; never longer than the picture
  // Field numbers (1-based) reached with Up, Down, Shift-Tab and Tab/Enter; 0 = no link. Without a
  // forward link, Tab or Enter accepts the form.
  int up = 0, down = 0, back = 0, forward = 0;
  std::string help;  // written at the form's help position while the field is active; "" = none
};

struct Form {
  std::vector<FormField> fields;
  int helpCol = 1;
  int helpRow = 25;
  std::uint8_t activeAttr = 0;  // the field being edited
  std::uint8_t fieldAttr = 0;   // the other fields
  std::uint8_t helpAttr = 0;
  // Called with every key the form does not handle itself; returns the key the form goes on with
  // (the same key, another one, or 0 for none).
  std::function<int(int)> hook;
  bool escAllowed = true;
  bool beepOnRefusedKey = true;
  bool insertMode = false;  // Ins toggles; typing overwrites otherwise
};

// Runs the form from a field until End (accept), Esc (abandon, when allowed), or Tab/Enter on a field
// without a forward link (accept). Returns the key that ended it. The first character typed into a field
// just entered replaces its text; editing keys: Left, Right, Home, Ins, Del, Backspace, Alt-D (clear).
// A full field does not move on by itself. The cursor moves no further than the end of the text. A key the
// hook hands back is processed once and never handed to the hook again. Refused keys (beep when asked):
// characters the picture does not take, typing into a full field, moves past either end, Up, Down or
// Shift-Tab without a link, Esc when not allowed, and keys neither the form nor the hook takes. When the
// form ends, the last field is drawn in the field colour and the cells under the help are given back.
// An empty form returns End at once.
int RunForm(Console& console, Form& form, int startField = 1);
inline bool FormAccepted(int endKey) { return endKey != 27; }
// Draws every field in the field colour (as shown outside a running form).
void DrawFormFields(Console& console, const Form& form);

}  // namespace ui
