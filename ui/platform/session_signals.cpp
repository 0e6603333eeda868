/*
 * Turns signals into notes that ordinary code reads later, so the handlers do nothing but set a
 * flag. Catch saves the earlier actions and installs its own; Release puts the saved ones back,
 * and repeating either has no effect. A noted suspend request does not stop the process by itself:
 * StopUntilContinued does that with the default action.
 */
#include "ui/platform/session_signals.h"

#include <array>
#include <csignal>

namespace ui::session_signals {

namespace {

constexpr std::array<int, 7> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};

// Zero means no ending signal; otherwise it holds the number of the latest one. This type can be
// written by a handler without tearing.
volatile std::sig_atomic_t gEnding = 0;
volatile std::sig_atomic_t gSuspend = 0;

struct Saved {
  bool caught = false;
  std::array<struct sigaction, kEndingSignals.size()> ending{};
  struct sigaction suspend {};
  struct sigaction pipe {};
  bool suspendCaught = false;
};
Saved gSaved;

void NoteEndingSignal(int signalNumber) { gEnding = signalNumber; }
void NoteSuspend(int /*signalNumber*/) { gSuspend = 1; }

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
  if (gSaved.caught) return;
  gSaved.caught = true;
  gEnding = 0;
  gSuspend = 0;
  const struct sigaction noting = HandlerAction(NoteEndingSignal);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &noting, &gSaved.ending[i]);

  sigaction(SIGTSTP, nullptr, &gSaved.suspend);
  // If SIGTSTP was being ignored, it stays ignored, and Release leaves it alone as well.
  gSaved.suspendCaught = gSaved.suspend.sa_handler != SIG_IGN;
  if (gSaved.suspendCaught) CatchSuspend();

  // With SIGPIPE ignored, writing to a closed pipe fails with an error instead of ending the
  // process.
  const struct sigaction ignore = HandlerAction(SIG_IGN);
  sigaction(SIGPIPE, &ignore, &gSaved.pipe);
}

void Release() {
  if (!gSaved.caught) return;
  gSaved.caught = false;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &gSaved.ending[i], nullptr);
  if (gSaved.suspendCaught) sigaction(SIGTSTP, &gSaved.suspend, nullptr);
  sigaction(SIGPIPE, &gSaved.pipe, nullptr);
}

int EndingSignal() { return gEnding; }

void NoteEnding(int signalNumber) { gEnding = signalNumber; }

bool TakeSuspendRequest() {
  if (gSuspend == 0) return false;
  gSuspend = 0;
  return true;
}

bool SuspendRequested() { return gSuspend != 0; }

void StopUntilContinued() {
  const struct sigaction stop = HandlerAction(SIG_DFL);
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t suspendOnly;
  sigemptyset(&suspendOnly);
  sigaddset(&suspendOnly, SIGTSTP);
  // While blocked, the raised signal would only stay pending and the process would run on.
  sigprocmask(SIG_UNBLOCK, &suspendOnly, nullptr);
  std::raise(SIGTSTP);
  // Reached once the process continues; the noting handler returns so that the next Ctrl-Z is
  // recorded again.
  if (gSaved.caught && gSaved.suspendCaught) CatchSuspend();
}

}  // namespace ui::session_signals
