// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock: local time for the screens and a changing value to seed the random numbers.
#include <cstdint>
#include <ctime>

namespace platform {

struct LocalTime {
  int year = 1989, month = 1, day = 1;     // month 1..12
  int hour = 0, minute = 0, second = 0;
  int weekday = 0;                         // 0 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
  // A value that changes from moment to moment, to seed the generator.
  virtual std::uint32_t seed() const = 0;
};

class SystemClock : public Clock {
 public:
  LocalTime now() const override;
  std::uint32_t seed() const override;
};

// The local date and time of a moment. A moment the system cannot convert gives midnight of
// 1 January 1980, the earliest time stamp a directory entry ever had.
LocalTime ToLocalTime(std::time_t moment);

}  // namespace platform
