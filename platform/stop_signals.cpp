// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace platform::stop_signals {

namespace {

volatile std::sig_atomic_t gArrived = 0;

void Note(int) { gArrived = 1; }

}  // namespace

void Catch() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // One ignored from the start (a background job of a shell without job control, nohup) stays ignored.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

bool Arrived() { return gArrived != 0; }

}  // namespace platform::stop_signals
