// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stands in for "the largest free memory block": asked before a large allocation.
#include <cstddef>

namespace platform {

class Memory {
 public:
  virtual ~Memory() = default;
  virtual bool canAllocate(std::size_t bytes) const = 0;
};

class SystemMemory : public Memory {
 public:
  bool canAllocate(std::size_t bytes) const override;
};

}  // namespace platform
