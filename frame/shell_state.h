// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shell's own values: the main-menu item chosen last, the directory the lottery selection lists, and
// the state of the current lottery's file as the program last took its values from it.
#include <optional>
#include <string>

#include "platform/files.h"

namespace frame {

struct ShellState {
  std::string currentDirectory;
  int menuChoice = 1;
  std::optional<platform::FileStamp> lotteryStamp;  // none: no file could be looked at
};

}  // namespace frame
