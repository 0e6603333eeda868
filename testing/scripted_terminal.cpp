#include "testing/scripted_terminal.h"

namespace ui {

void ScriptedTerminal::present(const Grid& grid) {
  static_cast<Grid&>(shown) = grid;
  ++presents;
}

int ScriptedTerminal::readKey() {
  if (keepScreensAtKeys) atKey.push_back(shown);
  if (queue_.empty()) throw ScriptExhausted();
  last_ = queue_.front();
  queue_.pop_front();
  return last_.code;
}

bool ScriptedTerminal::lastClick(int& col, int& row) const {
  if (!last_.clicked) return false;
  col = last_.col;
  row = last_.row;
  return true;
}

ScriptedTerminal& ScriptedTerminal::keys(std::initializer_list<int> codes) {
  for (int code : codes) queue_.push_back({code, false, 0, 0});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::type(const std::string& text) {
  for (char c : text) queue_.push_back({static_cast<unsigned char>(c), false, 0, 0});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::click(int col, int row, int button) {
  queue_.push_back({button, true, col, row});
  return *this;
}

}  // namespace ui
