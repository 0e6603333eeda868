// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Calendar dates of drawings: the stored MM/DD/YY form and the two-digit-year window that gives it a century.
#include <optional>
#include <string>
#include <string_view>

namespace store {

// Two-digit years 00-68 are 2000-2068 and 69-99 are 1969-1999: the only years a stored date can name.
constexpr int kFirstWindowYear = 1969;
constexpr int kLastWindowYear = 2068;
int YearOfTwoDigits(int twoDigits);
bool WithinWindow(int year);

struct CalendarDate {
  int year = 0;  // with its century
  int month = 0;
  int day = 0;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

bool IsCalendarDate(int year, int month, int day);
// yyyymmdd: orders dates across 2000.
int DateOrderKey(const CalendarDate& date);

// Exactly "MM/DD/YY" naming a real day.
std::optional<CalendarDate> ParseStoredDate(std::string_view text);
// Also the looser forms the drawing form can leave behind: one-digit month, day or year ("5/7/9").
std::optional<CalendarDate> ReadStoredDateLoosely(std::string_view text);
// "MM/DD/YY"; the year must lie within the window.
std::string StoredDateText(const CalendarDate& date);
// "YYYY-MM-DD".
std::string IsoDateText(const CalendarDate& date);

}  // namespace store
