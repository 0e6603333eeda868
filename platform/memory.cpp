// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memory.h"

#include <cstdlib>

namespace platform {

bool SystemMemory::canAllocate(std::size_t bytes) const {
  constexpr std::size_t kLargestBlock = std::size_t{256} * 1024 * 1024;
  if (bytes > kLargestBlock) return false;
  // Kept in a volatile so the trial allocation is really made.
  void* volatile trial = std::malloc(bytes == 0 ? 1 : bytes);
  bool ok = trial != nullptr;
  std::free(trial);
  return ok;
}

}  // namespace platform
