// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace platform::session_signals {

namespace {

// Catch and Release pair each signal with its saved action by position in this list.
constexpr std::array<int, 7> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};

// Written inside signal handlers, hence the type: a plain load or store of it cannot be seen half
// done.
volatile std::sig_atomic_t gEnding = 0;
volatile std::sig_atomic_t gSuspend = 0;

// The actions Catch and WakeOnResize found, which Release puts back. The two later flags tell
// which of the optional ones were replaced.
struct Saved {
  bool caught = false;
  std::array<struct sigaction, kEndingSignals.size()> ending{};
  struct sigaction suspend {};
  struct sigaction pipe {};
  bool suspendCaught = false;
  bool resizeChained = false;
  struct sigaction resize {};
};
Saved gSaved;

// The wake pipe: made once, kept for the life of the process. Both ends never block.
int gWakeRead = -1;
int gWakeWrite = -1;

void MakeWakePipe() {
  // If the pipe cannot be made both ends stay -1, and Wake and TakeWakes then do nothing.
  if (gWakeRead >= 0) return;
  int ends[2] = {-1, -1};
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  gWakeRead = ends[0];
  gWakeWrite = ends[1];
}

// A full pipe already holds a wake, so a failed write loses nothing.
void Wake() {
  if (gWakeWrite < 0) return;
  // A handler can run between a failed call and the look at its errno, so the write must leave
  // errno as it was.
  const int saved = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(gWakeWrite, &byte, 1);
  errno = saved;
}

void NoteEndingSignal(int signalNumber) {
  gEnding = signalNumber;
  Wake();
}
void NoteSuspend(int /*signalNumber*/) {
  gSuspend = 1;
  Wake();
}

// Passes the resize on to the handler that was in place, then wakes the wait.
void NoteResize(int signalNumber, siginfo_t* info, void* context) {
  const struct sigaction& before = gSaved.resize;
  // The flag tells which of the two handler forms was stored; the default and ignore values are
  // not functions and must not be called.
  if ((before.sa_flags & SA_SIGINFO) != 0) {
    if (before.sa_sigaction != nullptr) before.sa_sigaction(signalNumber, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN && before.sa_handler != nullptr) {
    before.sa_handler(signalNumber);
  }
  Wake();
}

// No restart: a blocking read returns, so the note is seen at once.
struct sigaction HandlerAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  return action;
}

void CatchSuspend() {
  const struct sigaction action = HandlerAction(NoteSuspend);
  sigaction(SIGTSTP, &action, nullptr);
}

}  // namespace

std::span<const int> EndingSignals() { return kEndingSignals; }

void Catch() {
  // A second pass would save our own handlers as the earlier ones, and Release could no longer
  // restore the real ones.
  if (gSaved.caught) return;
  MakeWakePipe();
  gSaved.caught = true;
  // Cleared before the handlers go in, so a signal that arrives during the rest of Catch is kept.
  gEnding = 0;
  gSuspend = 0;
  const struct sigaction noting = HandlerAction(NoteEndingSignal);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &noting, &gSaved.ending[i]);

  // Only asks for the action in place: an ignored Ctrl-Z must stay ignored.
  sigaction(SIGTSTP, nullptr, &gSaved.suspend);
  gSaved.suspendCaught = gSaved.suspend.sa_handler != SIG_IGN;
  if (gSaved.suspendCaught) CatchSuspend();

  const struct sigaction ignore = HandlerAction(SIG_IGN);
  sigaction(SIGPIPE, &ignore, &gSaved.pipe);
}

void Release() {
  if (!gSaved.caught) return;
  gSaved.caught = false;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &gSaved.ending[i], nullptr);
  if (gSaved.suspendCaught) sigaction(SIGTSTP, &gSaved.suspend, nullptr);
  sigaction(SIGPIPE, &gSaved.pipe, nullptr);
  if (gSaved.resizeChained) sigaction(SIGWINCH, &gSaved.resize, nullptr);
  gSaved.resizeChained = false;
}

int WakeDescriptor() { return gWakeRead; }

void TakeWakes() {
  if (gWakeRead < 0) return;
  char bytes[64];
  // Reads until the pipe is empty. The read end does not block, so the last read fails and ends
  // the loop instead of hanging.
  while (read(gWakeRead, bytes, sizeof bytes) > 0) {
  }
}

void WakeOnResize() {
  // Chaining twice would save NoteResize as its own predecessor, and it would then call itself
  // without end.
  if (!gSaved.caught || gSaved.resizeChained) return;
  struct sigaction chained {};
  chained.sa_sigaction = NoteResize;
  sigemptyset(&chained.sa_mask);
  // The earlier action is stored before NoteResize is installed, since the handler reads it on its
  // first resize.
  if (sigaction(SIGWINCH, nullptr, &gSaved.resize) != 0) return;
  // Keeps the earlier handler's choice on whether interrupted calls restart.
  chained.sa_flags = SA_SIGINFO | (gSaved.resize.sa_flags & SA_RESTART);
  gSaved.resizeChained = sigaction(SIGWINCH, &chained, nullptr) == 0;
}

int EndingSignal() { return gEnding; }

void NoteEnding(int signalNumber) { gEnding = signalNumber; }

bool TakeSuspendRequest() {
  // Several presses before this look count as one request.
  if (gSuspend == 0) return false;
  gSuspend = 0;
  return true;
}

bool SuspendRequested() { return gSuspend != 0; }

// The order matters: the default action is set and the signal unblocked before it is raised, so
// the stop happens inside raise. Once continued, the noting handler goes back in, ready for the
// next Ctrl-Z.
void StopUntilContinued() {
  const struct sigaction stop = HandlerAction(SIG_DFL);
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t suspendOnly;
  sigemptyset(&suspendOnly);
  sigaddset(&suspendOnly, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &suspendOnly, nullptr);
  std::raise(SIGTSTP);
  if (gSaved.caught && gSaved.suspendCaught) CatchSuspend();
}

}  // namespace platform::session_signals
