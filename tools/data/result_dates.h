#pragma once
// Dates as results files write them: 06/12/1982, 06/12/82, 1982-06-12, 12.06.1982, 12-Jun-1982,
// "June 12, 1982", with or without a weekday before and a time after.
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

// Month by number (1-12) or English name ("Jun", "June", "Sept."); 0 when it is neither.
int MonthOfCell(std::string_view cell);
// A year of four digits, or of two read through the window; 0 when it is neither.
int YearOfCell(std::string_view cell);
// A plain whole number (digits, blanks around them); -1 otherwise.
int WholeNumberOfCell(std::string_view cell);

// Why a date cannot be taken, for the report of a refused row.
std::string DateProblemText(const DateReading& reading, std::string_view cell);

}  // namespace datatool
