#include "store/drawing_dates.h"


namespace store {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// One to `most` digits, nothing else; -1 otherwise.
int DigitsValue(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<CalendarDate> ReadDate(std::string_view text, bool strict) {
  const std::size_t first = text.find('/');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view month = text.substr(0, first);
  const std::string_view day = text.substr(first + 1, second - first - 1);
  const std::string_view year = text.substr(second + 1);
  if (strict && (month.size() != 2 || day.size() != 2 || year.size() != 2)) return std::nullopt;
  const int m = DigitsValue(month, 2), d = DigitsValue(day, 2), y = DigitsValue(year, 2);
  if (m < 0 || d < 0 || y < 0) return std::nullopt;
  const int fullYear = YearOfTwoDigits(y);
  if (!IsCalendarDate(fullYear, m, d)) return std::nullopt;
  return CalendarDate{fullYear, m, d};
}

}  // namespace

int YearOfTwoDigits(int twoDigits) { return twoDigits <= kLastWindowYear % 100 ? 2000 + twoDigits : 1900 + twoDigits; }

bool WithinWindow(int year) { return year >= kFirstWindowYear && year <= kLastWindowYear; }

bool IsCalendarDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

int DateOrderKey(const CalendarDate& date) { return date.year * 10000 + date.month * 100 + date.day; }

std::optional<CalendarDate> ParseStoredDate(std::string_view text) { return ReadDate(text, true); }

std::optional<CalendarDate> ReadStoredDateLoosely(std::string_view text) { return ReadDate(text, false); }

namespace {

char Digit(int value) { return static_cast<char>('0' + value % 10); }

}  // namespace

std::string StoredDateText(const CalendarDate& date) {
  const int year = date.year % 100, month = date.month % 100, day = date.day % 100;
  return std::string{Digit(month / 10), Digit(month), '/', Digit(day / 10), Digit(day), '/', Digit(year / 10), Digit(year)};
}

std::string IsoDateText(const CalendarDate& date) {
  const int year = date.year % 10000, month = date.month % 100, day = date.day % 100;
  return std::string{Digit(year / 1000), Digit(year / 100), Digit(year / 10), Digit(year), '-', Digit(month / 10),
                     Digit(month),       '-',              Digit(day / 10),   Digit(day)};
}

}  // namespace store
