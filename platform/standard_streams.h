// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the standard streams of a command are connected to.

namespace platform {

// True while standard error is a terminal, so a command may show passing progress there.
bool StandardErrorIsTerminal();

}  // namespace platform
