// SPDX-License-Identifier: GPL-3.0-or-later
#include "result_dates.h"
#include "text/numbers.h"

#include <algorithm>
#include <array>
#include <vector>

namespace datatool {

namespace {

struct Token {
  bool number = false;
  int value = 0;
  std::size_t digits = 0;
  std::string word;     // folded: lower case, no accents
  char separator = 0;   // the first separator character after the token
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The letter of U+00C0 to U+00FF (Latin-1's upper half too) without its accent, in lower case; "" for the
// two signs among them.
std::string_view FoldedLatin1(unsigned code) {
  static constexpr std::array<std::string_view, 64> kFolded = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // C0-CF
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // D0-DF
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // E0-EF
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};  // F0-FF
  return code >= 0xC0 && code <= 0xFF ? kFolded[code - 0xC0] : std::string_view{};
}

// The letter at `at`, folded, and its length in bytes; 0 when no letter starts there. A byte above 0x7F is
// read as UTF-8 where it starts a two-byte character, else as Latin-1.
std::size_t FoldedLetterAt(std::string_view text, std::size_t at, std::string_view& folded) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (IsAsciiLetter(static_cast<char>(c))) {
    static constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
    folded = kLower.substr(static_cast<std::size_t>((c | 0x20) - 'a'), 1);
    return 1;
  }
  if (c < 0x80) return 0;
  const unsigned next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
  if ((c == 0xC2 || c == 0xC3) && next >= 0x80 && next <= 0xBF) {
    const unsigned code = (static_cast<unsigned>(c & 0x1F) << 6) | (next & 0x3F);
    if (code == 0xAA) folded = "a";  // ª
    else if (code == 0xBA || code == 0xB0) folded = "o";  // º and °, as in 1º
    else folded = FoldedLatin1(code);
    return folded.empty() ? 0 : 2;
  }
  if (c == 0xAA) folded = "a";
  else if (c == 0xBA || c == 0xB0) folded = "o";
  else folded = FoldedLatin1(c);
  return folded.empty() ? 0 : 1;
}

// A blank that is no plain blank: the no-break space, in UTF-8 or Latin-1; its length or 0.
std::size_t NoBreakSpaceAt(std::string_view text, std::size_t at) {
  if (static_cast<unsigned char>(text[at]) == 0xA0) return 1;
  if (static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0xA0) return 2;
  return 0;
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

// What follows a day's number to make it an ordinal: 1st, 2nd, 3rd, 4th, 1er, 1re, 2e, 1º, 1ª.
bool IsOrdinalEnding(const std::string& word) {
  for (const char* ending : {"st", "nd", "rd", "th", "er", "re", "e", "eme", "o", "a"}) {
    if (word == ending) return true;
  }
  return false;
}

// Words that stand between the parts of a date: "2 de enero de 2021", "the 2nd of June", "segunda-feira".
bool IsFillerWord(const std::string& word) {
  for (const char* filler : {"de", "del", "of", "the", "le", "feira"}) {
    if (word == filler) return true;
  }
  return false;
}

// Numbers, words and the separators between them; false on a character no date holds.
bool Tokenise(std::string_view text, std::vector<Token>& tokens) {
  std::string_view letter;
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
    } else if (std::size_t length = FoldedLetterAt(text, at, letter); length > 0) {
      Token token;
      while (at < text.size() && (length = FoldedLetterAt(text, at, letter)) > 0) {
        token.word += letter;
        at += length;
      }
      // "2nd": the letters belong to the number before them.
      const bool ordinal = !tokens.empty() && tokens.back().number && tokens.back().separator == 0 &&
                           tokens.back().digits <= 2 && IsOrdinalEnding(token.word);
      if (!ordinal) tokens.push_back(token);
    } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ' || c == '\t' || NoBreakSpaceAt(text, at) > 0) {
      if (tokens.empty()) return false;
      if (tokens.back().separator == 0) tokens.back().separator = c == '\t' || c < 0 ? ' ' : c;
      at += std::max<std::size_t>(1, NoBreakSpaceAt(text, at));
    } else {
      return false;
    }
  }
  return true;
}

struct NamedMonth {
  const char* name;
  int month;
};

// The months' full names in the seven languages, folded, and the short forms that are no beginning of one.
constexpr std::array<const char*, 12> kMonthsEn = {"january", "february", "march", "april", "may", "june", "july",
                                                   "august", "september", "october", "november", "december"};
constexpr std::array<const char*, 12> kMonthsDe = {"januar", "februar", "marz", "april", "mai", "juni", "juli",
                                                   "august", "september", "oktober", "november", "dezember"};
constexpr std::array<const char*, 12> kMonthsFr = {"janvier", "fevrier", "mars", "avril", "mai", "juin", "juillet",
                                                   "aout", "septembre", "octobre", "novembre", "decembre"};
constexpr std::array<const char*, 12> kMonthsEs = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                                   "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
constexpr std::array<const char*, 12> kMonthsIt = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
                                                   "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"};
constexpr std::array<const char*, 12> kMonthsNl = {"januari", "februari", "maart", "april", "mei", "juni", "juli",
                                                   "augustus", "september", "oktober", "november", "december"};
constexpr std::array<const char*, 12> kMonthsPt = {"janeiro", "fevereiro", "marco", "abril", "maio", "junho", "julho",
                                                   "agosto", "setembro", "outubro", "novembro", "dezembro"};
constexpr std::array<NamedMonth, 6> kOtherMonthForms = {
    {{"maerz", 3}, {"jaenner", 1}, {"janner", 1}, {"setiembre", 9}, {"mrz", 3}, {"mrt", 3}}};
constexpr std::array<const std::array<const char*, 12>*, 7> kMonthTables = {&kMonthsEn, &kMonthsDe, &kMonthsFr,
                                                                            &kMonthsEs, &kMonthsIt, &kMonthsNl,
                                                                            &kMonthsPt};

constexpr std::size_t kShortestCut = 3;  // "Jun", "déc", "mag": shorter beginnings are too ambiguous

bool Begins(std::string_view name, std::string_view word) { return name.substr(0, word.size()) == word; }

// A full name, or the beginning of names (three letters or more) that all mean the same month.
int MonthOfWord(const std::string& word) {
  if (word.size() < kShortestCut) return 0;
  for (const NamedMonth& other : kOtherMonthForms) {
    if (word == other.name) return other.month;
  }
  int found = 0;
  for (const auto* table : kMonthTables) {
    for (std::size_t i = 0; i < table->size(); ++i) {
      if (!Begins((*table)[i], word)) continue;
      const int month = static_cast<int>(i) + 1;
      if (found != 0 && found != month) return 0;  // "jui": juin or juillet
      found = month;
    }
  }
  return found;
}

constexpr const char* kWeekdays[] = {
    "sunday",    "monday",   "tuesday",  "wednesday", "thursday", "friday",   "saturday",               // en
    "sonntag",   "montag",   "dienstag", "mittwoch",  "donnerstag", "freitag", "samstag", "sonnabend",  // de
    "dimanche",  "lundi",    "mardi",    "mercredi",  "jeudi",    "vendredi", "samedi",                 // fr
    "domingo",   "lunes",    "martes",   "miercoles", "jueves",   "viernes",  "sabado",                 // es
    "domenica",  "lunedi",   "martedi",  "mercoledi", "giovedi",  "venerdi",  "sabato",                 // it
    "zondag",    "maandag",  "dinsdag",  "woensdag",  "donderdag", "vrijdag", "zaterdag",               // nl
    "segunda",   "terca",    "quarta",   "quinta",    "sexta",    "sabado",   "domingo",   "tues"};     // pt
// German and Dutch cut weekdays to two letters.
constexpr std::array<const char*, 12> kTwoLetterWeekdays = {"so", "mo", "di", "mi", "do", "fr",
                                                            "sa", "zo", "ma", "wo", "vr", "za"};

bool IsWeekdayWord(const std::string& word) {
  if (word.size() == 2) {
    return std::any_of(kTwoLetterWeekdays.begin(), kTwoLetterWeekdays.end(), [&](const char* w) { return word == w; });
  }
  if (word.size() < kShortestCut) return false;
  return std::any_of(std::begin(kWeekdays), std::end(kWeekdays), [&](const char* name) { return Begins(name, word); });
}

// The tokens of a cell with the words that only stand between the parts taken out and a weekday in front
// of the date dropped ("Sat", "Samstag,", "sáb."); "Mar 12, 1982" keeps its "Mar", which is a month too.
bool DateTokens(std::string_view cell, std::vector<Token>& tokens) {
  if (!Tokenise(WithoutTime(Trimmed(cell)), tokens)) return false;
  std::erase_if(tokens, [](const Token& t) { return !t.number && IsFillerWord(t.word); });
  if (tokens.size() > 1 && !tokens.front().number && IsWeekdayWord(tokens.front().word) &&
      (tokens.size() > 3 || MonthOfWord(tokens.front().word) == 0)) {
    tokens.erase(tokens.begin());
  }
  return true;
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

// No date takes more ("Wednesday, 22nd of September 2021 12:00:00 AM" is 45); a longer cell is read no further.
constexpr std::size_t kLongestDate = 80;

// A date written without separators must start with a year like these to be taken for one.
constexpr int kPlausibleFirstYear = 1900;
constexpr int kPlausibleLastYear = 2100;

bool IsDateSeparator(char c) { return c == '/' || c == '-' || c == '.'; }

bool AllNumbers(const std::vector<Token>& t) { return t[0].number && t[1].number && t[2].number; }

}  // namespace

DateReading ReadDateCell(std::string_view cell, DayMonthOrder order) {
  std::vector<Token> tokens;
  if (cell.size() > kLongestDate || !DateTokens(cell, tokens)) return DateReading{};
  // 20210102: a year that lies within reason, then month and day.
  if (tokens.size() == 1 && tokens[0].number && tokens[0].digits == 8) {
    const int value = tokens[0].value;
    const int year = value / 10000;
    if (year < kPlausibleFirstYear || year > kPlausibleLastYear) return DateReading{};
    // Without separators only a real day makes a date: 20210001 is more likely a number.
    const DateReading reading = Judge(year, value / 100 % 100, value % 100, "YYYYMMDD");
    return reading.problem == DateProblem::NoSuchDay ? DateReading{} : reading;
  }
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
  // 12-Jun-1982, 12 June 1982, 2. Januar 2021, 1er janvier 2021, 2 de enero de 2021
  if (a.number && !b.number && c.number && a.digits <= 2 && (c.digits == 2 || c.digits == 4)) {
    const int month = MonthOfWord(b.word);
    if (month == 0) return DateReading{};
    return Judge(YearOfToken(c), month, a.value, Separated(Separated("DD", a.separator, "Mon"), b.separator, YearForm(c)));
  }
  // June 12, 1982; Jun 12 1982; January 2nd, 2021
  if (!a.number && b.number && c.number && b.digits <= 2 && (c.digits == 2 || c.digits == 4)) {
    const int month = MonthOfWord(a.word);
    if (month == 0) return DateReading{};
    const std::string name = a.separator == '.' ? "Mon." : "Month";
    return Judge(YearOfToken(c), month, b.value, Separated(Separated(name, ' ', "DD"), b.separator, YearForm(c)));
  }
  // 2021-Jan-02, 2021 Jan 2
  if (a.number && a.digits == 4 && !b.number && c.number && c.digits <= 2) {
    const int month = MonthOfWord(b.word);
    if (month == 0) return DateReading{};
    return Judge(a.value, month, c.value, Separated(Separated("YYYY", a.separator, "Mon"), b.separator, "DD"));
  }
  return DateReading{};
}

std::optional<DigitParts> DigitDateParts(std::string_view cell) {
  std::vector<Token> tokens;
  if (!DateTokens(cell, tokens)) return std::nullopt;
  if (tokens.size() != 3 || !AllNumbers(tokens) || tokens[0].digits > 2 || tokens[1].digits > 2 ||
      tokens[0].separator != tokens[1].separator || !IsDateSeparator(tokens[0].separator)) {
    return std::nullopt;
  }
  return DigitParts{tokens[0].value, tokens[1].value, tokens[0].separator};
}

std::string FoldedWord(std::string_view word) {
  std::string folded;
  std::string_view letter;
  for (std::size_t at = 0; at < word.size();) {
    const std::size_t length = FoldedLetterAt(word, at, letter);
    if (length == 0) return {};
    folded += letter;
    at += length;
  }
  return folded;
}

int MonthNameOfCell(std::string_view cell) {
  std::vector<Token> tokens;
  if (cell.size() > kLongestDate || !Tokenise(Trimmed(cell), tokens) || tokens.size() != 1 || tokens[0].number) return 0;
  return MonthOfWord(tokens[0].word);
}

bool IsWeekdayCell(std::string_view cell) {
  std::vector<Token> tokens;
  if (cell.size() > kLongestDate || !Tokenise(Trimmed(cell), tokens)) return false;
  std::erase_if(tokens, [](const Token& t) { return !t.number && t.word == "feira"; });
  return tokens.size() == 1 && !tokens[0].number && IsWeekdayWord(tokens[0].word);
}

int WholeNumberOfCell(std::string_view cell) {
  return text::DigitsValue(Trimmed(cell), 9).value_or(-1);
}

int MonthOfCell(std::string_view cell) {
  const int number = WholeNumberOfCell(cell);
  if (number >= 1 && number <= 12) return number;
  if (number >= 0) return 0;
  return MonthNameOfCell(cell);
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
