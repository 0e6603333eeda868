// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals of a full-screen session: those that would end the program with the terminal in its modes,
// Ctrl-Z, and SIGPIPE. The handlers only note what arrived and wake the terminal's wait for input, which
// answers it.
#include <span>

namespace platform::session_signals {

// The signals a user or the system sends that end the program when nobody catches them: Ctrl-C, Ctrl-\,
// a hang-up, kill's default, the timer and the two user signals.
std::span<const int> EndingSignals();

// Catches the ending signals and Ctrl-Z (unless the program was started with it ignored, as where there
// is no job control) and ignores SIGPIPE, so that a write to a closed pipe fails instead of ending the
// program. What was in place before is kept for Release. Calling it again while caught does nothing.
void Catch();
// Puts back what Catch found.
void Release();

// The ending signal that arrived since Catch, or 0.
int EndingSignal();
// Counts as an ending signal that arrived (a terminal that went away without a hang-up signal).
void NoteEnding(int signalNumber);
// True once for each Ctrl-Z that arrived.
bool TakeSuspendRequest();
// Whether a Ctrl-Z arrived that nobody has taken yet (it stays there to be taken).
bool SuspendRequested();
// A descriptor that becomes readable when a caught signal or (after WakeOnResize) a resize arrives, so
// that a wait for input watching it needs no timeout to see them; -1 when it could not be made.
int WakeDescriptor();
// Empties the descriptor after a wake.
void TakeWakes();
// Makes a resize wake the wait too, on top of the resize handler in place (the terminal library's own,
// which notes the new size). Undone by Release.
void WakeOnResize();

// Stops the program as job control does when Ctrl-Z is not caught, and returns once it is continued.
// A process group that no shell watches over is not stopped: the call then returns at once.
void StopUntilContinued();

}  // namespace platform::session_signals
