// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminfo.h"

#include <unistd.h>

#include <curses.h>
#include <term.h>

namespace platform {

bool IsFullScreenTerminal(const char* termName) {
  int status = 0;
  // With a status pointer given, setupterm returns an error for an unknown type instead of ending
  // the program.
  if (setupterm(termName, STDOUT_FILENO, &status) != OK) return false;
  const char* move = tigetstr(const_cast<char*>("cup"));
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability.
  const bool addressable = move != nullptr && move != reinterpret_cast<char*>(-1) && move[0] != '\0';
  del_curterm(cur_term);
  return addressable;
}

}  // namespace platform
