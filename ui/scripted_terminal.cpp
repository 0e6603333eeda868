/*
 * Stands in for a user: the test queues keys in order, readKey hands them out from the front, and
 * present keeps the latest screen for checking.
 */
#include "ui/scripted_terminal.h"

namespace ui {

void ScriptedTerminal::present(const Screen& screen) {
  shown = screen;
  shown.cursor = screen.cursor;
  ++presents;
}

int ScriptedTerminal::readKey() {
  // Recorded before the empty check, so the screen at which the script ran out is kept too.
  if (keepScreensAtKeys) atKey.push_back(shown);
  if (queue_.empty()) throw ScriptExhausted();
  int key = queue_.front();
  queue_.pop_front();
  return key;
}

ScriptedTerminal& ScriptedTerminal::keys(std::initializer_list<int> codes) {
  for (int code : codes) queue_.push_back(code);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::type(const std::string& text) {
  for (char c : text) queue_.push_back(static_cast<unsigned char>(c));
  return *this;
}

}  // namespace ui
