// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the terminal database says of a terminal type, asked before any screen is set up.

namespace platform {

// True when the terminal database knows the type and the terminal can move its cursor to any cell: what a
// full-screen program needs. "dumb" and the like print line after line and cannot show a screen.
bool IsFullScreenTerminal(const char* termName);

}  // namespace platform
