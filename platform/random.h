// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Uniform random integers behind an interface, so tests fix the seed.
#include <cstdint>
#include <random>

#include "platform/clock.h"

namespace platform {

class Random {
 public:
  virtual ~Random() = default;
  virtual void seed(std::uint32_t value) = 0;
  // Uniform integer in [low, high].
  virtual int uniform(int low, int high) = 0;
};

class StdRandom : public Random {
 public:
  void seed(std::uint32_t value) override { engine_.seed(value); }
  // Once at start-up: the system's entropy mixed with the clock, so no two runs draw alike.
  void seedFromSystem(const Clock& clock);
  int uniform(int low, int high) override;

 private:
  std::mt19937 engine_{12345u};
};

}  // namespace platform
