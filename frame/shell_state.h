#pragma once
// The shell's own values: the main-menu item chosen last and the directory the lottery selection lists.
#include <string>

namespace frame {

struct ShellState {
  std::string currentDirectory;
  int menuChoice = 1;
};

}  // namespace frame
