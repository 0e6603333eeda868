// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Number Systems function holds while it runs, shared by Play and Edit.
#include <array>
#include <string>

#include "frame/program.h"
#include "store/wheel_file.h"
#include "ui/menu.h"

namespace systems {

constexpr int kQuitItem = store::kSystemSlots + 1;
// The last line of every box of this function.
inline constexpr const char* kBackToMenu = "Press any key to return to the menu...";

struct Session {
  explicit Session(frame::Program& p) : program(p) {}
  frame::Program& program;
  std::string wheelFile;        // its name in the current directory
  std::string directory;        // where the function started: the lottery's and the wheel file's
  std::array<std::string, store::kSystemSlots> labels;
  store::NumberSystem current;  // the slot chosen last
  int countDrawn = 6;
  int highest = 49;
};

// The system-selection menu with its title; returns the chosen item, kQuitItem for "Quit".
int RunSelectionMenu(Session& session, const std::string& title);
// Reads slot (item - 1) into session.current; false when it cannot be read.
bool ReadChosenSlot(Session& session, int item);

// The ErrorBox with kBackToMenu.
void ShowError(Session& session, const std::string& line1, const std::string& line2);

// Play or Edit for the object's scope: the screen saved and the standard background painted; at the end
// the current directory is back where the function started and the screen is given back.
class SubFunctionScreen {
 public:
  explicit SubFunctionScreen(Session& session);
  SubFunctionScreen(const SubFunctionScreen&) = delete;
  SubFunctionScreen& operator=(const SubFunctionScreen&) = delete;
  ~SubFunctionScreen();

 private:
  Session& session_;
  ui::SavedScreen saved_;
};

void PlayNumberSystem(Session& session);
void EditNumberSystem(Session& session);

}  // namespace systems
