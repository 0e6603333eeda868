// SPDX-License-Identifier: GPL-3.0-or-later
// The signals of a session wake a wait for input: the wake descriptor turns readable on an ending signal
// and on a resize, and a resize still reaches the handler that was in place before.
#include <poll.h>

#include <gtest/gtest.h>

#include <csignal>

#include "platform/session_signals.h"

namespace {

namespace signals = platform::session_signals;

volatile std::sig_atomic_t gResizesSeenBefore = 0;
void CountResize(int) { gResizesSeenBefore = gResizesSeenBefore + 1; }

bool Readable(int fd) {
  pollfd wait{fd, POLLIN, 0};
  return poll(&wait, 1, 0) == 1;
}

TEST(SessionSignals, SignalsAndResizesWakeTheWaitAndResizesStillReachTheHandlerBefore) {
  struct sigaction counting {};
  counting.sa_handler = CountResize;
  sigemptyset(&counting.sa_mask);
  struct sigaction saved {};
  ASSERT_EQ(sigaction(SIGWINCH, &counting, &saved), 0);
  signals::Catch();
  signals::WakeOnResize();
  const int wake = signals::WakeDescriptor();
  ASSERT_GE(wake, 0);
  signals::TakeWakes();
  EXPECT_FALSE(Readable(wake)) << "nothing arrived yet";

  std::raise(SIGWINCH);
  EXPECT_TRUE(Readable(wake));
  EXPECT_EQ(gResizesSeenBefore, 1);
  signals::TakeWakes();
  EXPECT_FALSE(Readable(wake)) << "the wakes were taken";

  std::raise(SIGUSR2);
  EXPECT_TRUE(Readable(wake));
  EXPECT_EQ(signals::EndingSignal(), SIGUSR2);
  signals::TakeWakes();

  signals::Release();
  std::raise(SIGWINCH);
  EXPECT_EQ(gResizesSeenBefore, 2) << "the handler from before is back";
  EXPECT_FALSE(Readable(wake)) << "after Release a resize wakes nothing";
  sigaction(SIGWINCH, &saved, nullptr);
}

}  // namespace
