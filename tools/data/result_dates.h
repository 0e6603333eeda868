// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dates as results files write them: 06/12/1982, 06/12/82, 1982-06-12, 12.06.1982, 20210102, 12-Jun-1982,
// "June 12, 1982", "2. Januar 2021", "1er janvier 2021", "2 de enero de 2021", with or without a weekday
// before and a time after. Month and weekday names are English, German, French, Spanish, Italian, Dutch or
// Portuguese, full or cut short, in any case, their accents in UTF-8, in Latin-1 or left out.
#include <optional>
#include <string>
#include <string_view>

#include "store/drawing_dates.h"

namespace datatool {

// Which part comes first in an all-digit date whose year is last.
enum class DayMonthOrder { Unknown, MonthFirst, DayFirst };

enum class DateProblem { None, NotADate, NoSuchDay, OutsideWindow };

struct DateReading {
  DateProblem problem = DateProblem::NotADate;
  store::CalendarDate date;
  std::string form;  // how the cell writes it, for instance "MM/DD/YYYY" or "Month DD, YYYY"
};

// `order` decides an all-digit date whose year comes last; Unknown takes month first.
DateReading ReadDateCell(std::string_view cell, DayMonthOrder order);

// The first two parts of an all-digit date whose year comes last, for telling the order from the values.
struct DigitParts {
  int first = 0;
  int second = 0;
  char separator = 0;
};
std::optional<DigitParts> DigitDateParts(std::string_view cell);

// Month by number (1-12) or name ("Jun", "June", "Sept.", "März", "janv."); 0 when it is neither.
int MonthOfCell(std::string_view cell);
// A month's name alone in the cell: its month, else 0.
int MonthNameOfCell(std::string_view cell);
// A weekday's name alone in the cell ("Sat", "Samstag", "sáb.", "segunda-feira", "Do").
bool IsWeekdayCell(std::string_view cell);
// The letters of a word in lower case without their accents ("Févr" gives "fevr", "Ä" in Latin-1 "a");
// empty when it holds anything but letters.
std::string FoldedWord(std::string_view word);
// A year of four digits, or of two read through the window; 0 when it is neither.
int YearOfCell(std::string_view cell);
// A plain whole number (digits, blanks around them); -1 otherwise.
int WholeNumberOfCell(std::string_view cell);

// Why a date cannot be taken, for the report of a refused row.
std::string DateProblemText(const DateReading& reading, std::string_view cell);

}  // namespace datatool
