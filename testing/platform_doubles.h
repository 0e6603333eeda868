// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test doubles of the small platform services: a clock that stands still, a printer that keeps what it is
// given, and memory with a chosen largest block.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/memory.h"
#include "platform/printer.h"

namespace platform {

class FixedClock : public Clock {
 public:
  LocalTime time;
  std::uint32_t seedValue = 1;
  LocalTime now() const override { return time; }
  std::uint32_t seed() const override { return seedValue; }
};

class RecordingPrinter : public Printer {
 public:
  bool isReady = true;
  bool accepts = true;
  std::vector<std::string> printed;
  bool ready() override { return isReady; }
  bool print(const std::string& text) override {
    if (!accepts) return false;
    printed.push_back(text);
    return true;
  }
};

class LimitedMemory : public Memory {
 public:
  std::size_t largestBlock = static_cast<std::size_t>(-1);
  bool canAllocate(std::size_t bytes) const override { return bytes <= largestBlock; }
};

}  // namespace platform
