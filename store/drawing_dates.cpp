// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/drawing_dates.h"

#include <chrono>

#include "text/numbers.h"

namespace store {

namespace {

// One to `most` digits, nothing else; -1 otherwise.
int DigitsValue(std::string_view text, std::size_t most) { return text::DigitsValue(text, most).value_or(-1); }

// Cuts at the first two slashes, so a further slash falls into the year and fails the digits-only
// reading there. Nothing is returned unless the century-adjusted date is a real day.
std::optional<CalendarDate> ReadDate(std::string_view text, bool strict) {
  const std::size_t first = text.find('/');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view month = text.substr(0, first);
  const std::string_view day = text.substr(first + 1, second - first - 1);
  const std::string_view year = text.substr(second + 1);
  // Strict reading fixes every part at two characters. Without it "5/7/9" passes as month 5, day 7
  // and year 9, which the window turns into 2009.
  if (strict && (month.size() != 2 || day.size() != 2 || year.size() != 2)) return std::nullopt;
  const int m = DigitsValue(month, 2), d = DigitsValue(day, 2), y = DigitsValue(year, 2);
  if (m < 0 || d < 0 || y < 0) return std::nullopt;
  const int fullYear = YearOfTwoDigits(y);
  if (!IsCalendarDate(fullYear, m, d)) return std::nullopt;
  return CalendarDate{fullYear, m, d};
}

}  // namespace

// The pivot is 2068 % 100 = 68, so 68 gives 2068 and 69 gives 1969. The argument must already lie
// in 0 to 99.
int YearOfTwoDigits(int twoDigits) { return twoDigits <= kLastWindowYear % 100 ? 2000 + twoDigits : 1900 + twoDigits; }

bool WithinWindow(int year) { return year >= kFirstWindowYear && year <= kLastWindowYear; }

bool IsCalendarDate(int year, int month, int day) {
  // Out-of-range values would wrap in the chrono types' narrow fields.
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // The range test above still lets through days such as 30 February; ok() rejects those, and 29
  // February outside leap years.
  return date.ok();
}

// Month and day each stay below 100, so the fields cannot overlap: 7 May 1989 gives 19890507,
// below 20000101.
int DateOrderKey(const CalendarDate& date) { return date.year * 10000 + date.month * 100 + date.day; }

std::optional<CalendarDate> ParseStoredDate(std::string_view text) { return ReadDate(text, true); }

std::optional<CalendarDate> ReadStoredDateLoosely(std::string_view text) { return ReadDate(text, false); }

std::string StoredDateText(const CalendarDate& date) {
  return text::ZeroPad(date.month, 2) + "/" + text::ZeroPad(date.day, 2) + "/" + text::ZeroPad(date.year, 2);
}

std::string IsoDateText(const CalendarDate& date) {
  return text::ZeroPad(date.year, 4) + "-" + text::ZeroPad(date.month, 2) + "-" + text::ZeroPad(date.day, 2);
}

}  // namespace store
