// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the companion commands, which have no terminal to restore: Ctrl-C, a hang-up or kill's default is
// noted, not obeyed at once, so that a file being written is finished whole and the command can say what
// became of it. The command asks for the note between pieces of its work.
namespace platform::stop_signals {

// Catches SIGINT, SIGTERM and SIGHUP, but those ignored when the program started; the handler only notes
// that one arrived.
void Catch();
// True once one of them has arrived since Catch.
bool Arrived();

}  // namespace platform::stop_signals
