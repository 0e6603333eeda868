/*
 * Turns MM/DD/YY texts into integers that compare in date order, settling the century first, so
 * that 12/31/99 becomes 19991231 and sorts before 01/01/00, which becomes 20000101.
 */
#include "store/dates.h"

namespace store {

namespace {

constexpr std::size_t kDateLength = 8;  // MM/DD/YY

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The two digits at `at`, or -1.
int TwoDigits(std::string_view text, std::size_t at) {
  if (!IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

int FullYear(int twoDigitYear) {
  const int century = twoDigitYear + 1900 >= kFirstWindowYear ? 1900 : 2000;
  return century + twoDigitYear;
}

DateKey SortKey(std::string_view date) {
  if (date.empty()) return kNoDateKey;
  // The length is tested first because the fixed positions read here and in TwoDigits need all
  // eight characters.
  if (date.size() != kDateLength || date[2] != '/' || date[5] != '/') return kInvalidDateKey;
  const int month = TwoDigits(date, 0);
  const int day = TwoDigits(date, 3);
  const int year = TwoDigits(date, 6);
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 0) return kInvalidDateKey;
  return static_cast<DateKey>(FullYear(year) * 10000 + month * 100 + day);
}

}  // namespace store
