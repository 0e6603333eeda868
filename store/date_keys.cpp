// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/date_keys.h"

#include "store/drawing_dates.h"
#include "text/numbers.h"

namespace store {

namespace {

constexpr std::size_t kDateLength = 8;  // MM/DD/YY

// The two digits at `at`, or -1.
int TwoDigits(std::string_view text, std::size_t at) { return text::DigitsValue(text.substr(at, 2), 2).value_or(-1); }

}  // namespace

// Read at fixed places rather than parsed: it runs once for every drawing each time a table is sorted.
DateKey SortKey(std::string_view date) {
  if (date.empty()) return kNoDateKey;
  if (date.size() != kDateLength || date[2] != '/' || date[5] != '/') return kInvalidDateKey;
  const int month = TwoDigits(date, 0);
  const int day = TwoDigits(date, 3);
  const int twoDigitYear = TwoDigits(date, 6);
  if (month < 0 || day < 0 || twoDigitYear < 0) return kInvalidDateKey;
  const int year = YearOfTwoDigits(twoDigitYear);
  if (!IsCalendarDate(year, month, day)) return kInvalidDateKey;
  return static_cast<DateKey>(DateOrderKey(CalendarDate{year, month, day}));
}

}  // namespace store
