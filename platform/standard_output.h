// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What standard output is connected to, for commands that colour their text only on a terminal.

namespace platform {

// True when standard output is a terminal and the NO_COLOR environment setting is absent or empty.
bool StandardOutputTakesColour();

}  // namespace platform
