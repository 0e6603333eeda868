#include "result_dates.h"
#include "text/numbers.h"

#include <array>
#include <cctype>
#include <vector>

namespace datatool {

namespace {

struct Token {
  bool number = false;
  int value = 0;
  std::size_t digits = 0;
  std::string word;     // lower case
  char separator = 0;   // the first separator character after the token
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Cuts a time of day ("12:00:00 AM", "T00:00:00.000") off the end of a date.
std::string_view WithoutTime(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return text;
  std::size_t hour = colon;
  while (hour > 0 && IsDigit(text[hour - 1])) --hour;
  if (hour == 0 || hour == colon) return text;
  const char before = text[hour - 1];
  if (before != ' ' && before != 'T' && before != 't') return text;
  return Trimmed(text.substr(0, hour - 1));
}

// Numbers, words and the separators between them; false on a character no date holds.
bool Tokenise(std::string_view text, std::vector<Token>& tokens) {
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (IsDigit(c)) {
      Token token;
      token.number = true;
      while (at < text.size() && IsDigit(text[at])) {
        if (token.digits < 9) token.value = token.value * 10 + (text[at] - '0');
        ++token.digits;
        ++at;
      }
      tokens.push_back(token);
    } else if (IsLetter(c)) {
      Token token;
      while (at < text.size() && IsLetter(text[at])) {
        token.word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[at]))));
        ++at;
      }
      tokens.push_back(token);
    } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ') {
      if (tokens.empty()) return false;
      if (tokens.back().separator == 0) tokens.back().separator = c;
      ++at;
    } else {
      return false;
    }
  }
  return true;
}

int MonthOfWord(const std::string& word) {
  static constexpr std::array<const char*, 12> kNames = {"january", "february", "march",     "april",
                                                         "may",     "june",     "july",      "august",
                                                         "september", "october", "november", "december"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::string name = kNames[i];
    if (word == name || word == name.substr(0, 3) || (i == 8 && word == "sept")) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool IsWeekday(const std::string& word) {
  static constexpr std::array<const char*, 7> kNames = {"sunday",   "monday", "tuesday", "wednesday",
                                                        "thursday", "friday", "saturday"};
  for (const char* full : kNames) {
    const std::string name = full;
    if (word == name || word == name.substr(0, 3) || (word.size() == 4 && name.substr(0, 4) == word)) return true;
  }
  return false;
}

// A year of two digits goes through the window; one of four is taken as it is.
int YearOfToken(const Token& token) {
  if (token.digits == 4) return token.value;
  if (token.digits == 2) return store::YearOfTwoDigits(token.value);
  return 0;
}

std::string Separated(const std::string& a, char separator, const std::string& b) {
  if (separator == ' ' || separator == 0) return a + " " + b;
  if (separator == ',') return a + ", " + b;
  return a + separator + b;
}

std::string YearForm(const Token& year) { return year.digits == 4 ? "YYYY" : "YY"; }

DateReading Judge(int year, int month, int day, std::string form) {
  DateReading reading;
  reading.form = std::move(form);
  reading.date = store::CalendarDate{year, month, day};
  if (year == 0 || !store::IsCalendarDate(year, month, day)) {
    reading.problem = DateProblem::NoSuchDay;
  } else if (!store::WithinWindow(year)) {
    reading.problem = DateProblem::OutsideWindow;
  } else {
    reading.problem = DateProblem::None;
  }
  return reading;
}

bool IsDateSeparator(char c) { return c == '/' || c == '-' || c == '.'; }

bool AllNumbers(const std::vector<Token>& t) { return t[0].number && t[1].number && t[2].number; }

}  // namespace

DateReading ReadDateCell(std::string_view cell, DayMonthOrder order) {
  std::vector<Token> tokens;
  if (!Tokenise(WithoutTime(Trimmed(cell)), tokens)) return DateReading{};
  if (!tokens.empty() && !tokens.front().number && IsWeekday(tokens.front().word)) tokens.erase(tokens.begin());
  if (tokens.size() != 3) return DateReading{};
  const Token& a = tokens[0];
  const Token& b = tokens[1];
  const Token& c = tokens[2];
  if (AllNumbers(tokens)) {
    // Numbers apart by blanks are numbers, not a date.
    if (b.digits > 2 || a.separator != b.separator || !IsDateSeparator(a.separator)) return DateReading{};
    if (a.digits == 4) {
      if (c.digits > 2) return DateReading{};
      return Judge(a.value, b.value, c.value, Separated(Separated("YYYY", a.separator, "MM"), b.separator, "DD"));
    }
    if (a.digits > 2 || (c.digits != 2 && c.digits != 4)) return DateReading{};
    if (order == DayMonthOrder::DayFirst) {
      return Judge(YearOfToken(c), b.value, a.value, Separated(Separated("DD", a.separator, "MM"), b.separator, YearForm(c)));
    }
    return Judge(YearOfToken(c), a.value, b.value, Separated(Separated("MM", a.separator, "DD"), b.separator, YearForm(c)));
  }
  // 12-Jun-1982, 12 June 1982
  if (a.number && !b.number && c.number && a.digits <= 2 && (c.digits == 2 || c.digits == 4)) {
    const int month = MonthOfWord(b.word);
    if (month == 0) return DateReading{};
    return Judge(YearOfToken(c), month, a.value, Separated(Separated("DD", a.separator, "Mon"), b.separator, YearForm(c)));
  }
  // June 12, 1982; Jun 12 1982
  if (!a.number && b.number && c.number && b.digits <= 2 && (c.digits == 2 || c.digits == 4)) {
    const int month = MonthOfWord(a.word);
    if (month == 0) return DateReading{};
    const std::string name = a.separator == '.' ? "Mon." : "Month";
    return Judge(YearOfToken(c), month, b.value, Separated(Separated(name, ' ', "DD"), b.separator, YearForm(c)));
  }
  return DateReading{};
}

std::optional<DigitParts> DigitDateParts(std::string_view cell) {
  std::vector<Token> tokens;
  if (!Tokenise(WithoutTime(Trimmed(cell)), tokens)) return std::nullopt;
  if (tokens.size() != 3 || !AllNumbers(tokens) || tokens[0].digits > 2 || tokens[1].digits > 2 ||
      tokens[0].separator != tokens[1].separator || !IsDateSeparator(tokens[0].separator)) {
    return std::nullopt;
  }
  return DigitParts{tokens[0].value, tokens[1].value, tokens[0].separator};
}

int WholeNumberOfCell(std::string_view cell) {
  return text::DigitsValue(Trimmed(cell), 9).value_or(-1);
}

int MonthOfCell(std::string_view cell) {
  const int number = WholeNumberOfCell(cell);
  if (number >= 1 && number <= 12) return number;
  if (number >= 0) return 0;
  std::vector<Token> tokens;
  if (!Tokenise(Trimmed(cell), tokens) || tokens.size() != 1 || tokens[0].number) return 0;
  return MonthOfWord(tokens[0].word);
}

int YearOfCell(std::string_view cell) {
  cell = Trimmed(cell);
  const int number = WholeNumberOfCell(cell);
  if (number < 0) return 0;
  if (cell.size() == 4) return number;
  if (cell.size() == 2) return store::YearOfTwoDigits(number);
  return 0;
}

std::string DateProblemText(const DateReading& reading, std::string_view cell) {
  const std::string quoted = "\"" + std::string(Trimmed(cell)) + "\"";
  switch (reading.problem) {
    case DateProblem::None: return {};
    case DateProblem::NotADate: return quoted + " is no date";
    case DateProblem::NoSuchDay: return quoted + " names no day of the calendar (read as " + reading.form + ")";
    case DateProblem::OutsideWindow:
      return quoted + " is outside " + std::to_string(store::kFirstWindowYear) + " to " +
             std::to_string(store::kLastWindowYear) + ", the years a data file can hold";
  }
  return {};
}

}  // namespace datatool
