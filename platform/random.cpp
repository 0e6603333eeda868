// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"

#include <exception>
#include <utility>

namespace platform {

void StdRandom::seedFromSystem(const Clock& clock) {
  std::uint32_t entropy = 0;
  try {
    entropy = std::random_device{}();
  } catch (const std::exception&) {
    // No entropy source: the clock alone still differs from run to run.
  }
  engine_.seed(entropy ^ clock.seed());
}

int StdRandom::uniform(int low, int high) {
  if (low > high) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(engine_);
}

}  // namespace platform
