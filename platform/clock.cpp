// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"

#include <time.h>

#include <algorithm>
#include <climits>

namespace platform {

// Reads the system clock: now() sends the current moment through ToLocalTime, while seed() mixes
// raw seconds and nanoseconds into 32 bits.
LocalTime SystemClock::now() const { return ToLocalTime(std::time(nullptr)); }

std::uint32_t SystemClock::seed() const {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  auto secs = static_cast<std::uint64_t>(ts.tv_sec);
  auto nanos = static_cast<std::uint64_t>(ts.tv_nsec);
  std::uint64_t mixed = (secs * 0x9E3779B97F4A7C15ull) ^ (nanos * 0xBF58476D1CE4E5B9ull);
  // Folding the high half in lets the upper bits count in the 32 kept.
  return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
}

LocalTime ToLocalTime(std::time_t moment) {
  struct tm parts {};
  LocalTime result{1980, 1, 1, 0, 0, 0, 2};
  // tm_year counts from 1900, so a larger value would overflow int in the addition below.
  if (localtime_r(&moment, &parts) == nullptr || parts.tm_year > INT_MAX - 1900) return result;
  result.year = parts.tm_year + 1900;
  result.month = parts.tm_mon + 1;
  result.day = parts.tm_mday;
  result.hour = parts.tm_hour;
  result.minute = parts.tm_min;
  result.second = std::min(parts.tm_sec, 59);  // a leap second shows as :59
  result.weekday = parts.tm_wday;
  return result;
}

}  // namespace platform
