/*
 * Draws uniform integers, first swapping reversed bounds because the distribution requires low <=
 * high.
 */
#include "ui/platform/random.h"

#include <utility>

namespace ui {

int StdRandom::uniform(int low, int high) {
  if (low > high) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(engine_);
}

}  // namespace ui
