// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/time_texts.h"

#include <array>

#include "text/numbers.h"
#include "ui/screen.h"

namespace ui {

namespace {
// The remainder caps the value below 100, so the field stays two characters wide: 7 gives "07" and
// 107 would too.
std::string TwoDigits(int n) { return text::ZeroPad(n % 100, 2); }
}  // namespace

std::string TimeText(const platform::LocalTime& time) {
  std::string hours;
  std::string suffix;
  // Midnight has no case of its own: hour 0 is written as "0", as in "0:05:07 a.m.".
  if (time.hour < 12) {
    hours = std::to_string(time.hour);
    suffix = " a.m.";
  } else if (time.hour == 12) {
    hours = "12";
    suffix = " p.m.";
  } else {
    // Afternoon hours are padded to two characters, so 13 gives " 1" and 22 gives "10"; morning
    // hours are not padded.
    hours = PadLeft(std::to_string(time.hour - 12), 2);
    suffix = " p.m.";
  }
  return hours + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second) + suffix;
}

std::string DateText(const platform::LocalTime& time) {
  static const std::array<const char*, 7> kDays = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
  static const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                                      "May",     "June",     "July",      "August",
                                                      "September", "October", "November", "December"};
  // The second remainder brings a negative weekday into 0 to 6: -1 becomes 6, Saturday. The month
  // below is wrapped likewise, so 0 gives December.
  const char* day = kDays[static_cast<std::size_t>(((time.weekday % 7) + 7) % 7)];
  const char* month = kMonths[static_cast<std::size_t>(((time.month - 1) % 12 + 12) % 12)];
  return std::string(day) + " " + month + " " + std::to_string(time.day) + ", " + std::to_string(time.year);
}

}  // namespace ui
