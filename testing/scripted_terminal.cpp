// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/scripted_terminal.h"

namespace platform {

// Plays a test's script to the program under test: keys, clicks and actions wait in one queue in
// the order written. A key read first runs the actions at the front, then hands out one entry,
// which stays as the last one so that a click's cell can still be asked for. The queueing calls
// return the terminal, so they chain.
void ScriptedTerminal::present(const Grid& grid) {
  static_cast<Grid&>(shown) = grid;
  ++presents;
}

int ScriptedTerminal::readKey() {
  while (!queue_.empty() && queue_.front().action) {
    // The entry leaves the queue before its action runs, so an action that queues more finds the
    // queue consistent.
    const std::function<void()> action = std::move(queue_.front().action);
    queue_.pop_front();
    action();
  }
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
  for (int code : codes) queue_.push_back({code, false, 0, 0, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::type(const std::string& text) {
  // Without the cast, characters above 127 could become negative codes.
  for (char c : text) queue_.push_back({static_cast<unsigned char>(c), false, 0, 0, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::then(std::function<void()> action) {
  queue_.push_back({0, false, 0, 0, std::move(action)});
  return *this;
}

std::size_t ScriptedTerminal::pendingKeys() const {
  std::size_t keys = 0;
  for (const Scripted& entry : queue_) keys += entry.action ? 0 : 1;
  return keys;
}

ScriptedTerminal& ScriptedTerminal::click(int col, int row, int button) {
  queue_.push_back({button, true, col, row, {}});
  return *this;
}

}  // namespace platform
