// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_shape.h"

#include "store/file_check.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>
#include <span>

namespace datatool {

namespace {

constexpr std::size_t kRowsSearchedForData = 10;
constexpr std::size_t kSampleRows = 200;
// FindFirstDataRow stops at index 9 at the latest and the sample adds 200 rows, so the sample ends
// within the first 210 rows. Change one constant and kRowsToShape has to follow.
static_assert(kRowsSearchedForData + kSampleRows == kRowsToShape);
constexpr double kMost = 0.5;    // share of the sampled rows a column must fit
constexpr double kNearlyAll = 0.9;  // the share for the parts of a date in three columns
// Columns past this get no profile and no role, so detection can't choose them. ColumnsOf still
// counts them, and DescribeShape reports them as not looked at.
constexpr int kColumnsLookedAt = 256;  // results files have a few dozen columns; a longer row is no drawing
constexpr int kDatePartsApart = 4;     // the day and month of a date in three columns lie this near its year
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
constexpr std::size_t kExamples = 3;
constexpr std::size_t kExampleLength = 24;
constexpr std::size_t kFirstRowsShown = 5;
constexpr std::size_t kLongestMoney = 40;

bool IsWordByte(unsigned char c) { return std::isalnum(c) != 0 || c >= 0x80; }

// Lower-case words of a column name, letters and digits apart: "WB1" gives "wb" and "1".
std::vector<std::string> NameWords(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char raw : name) {
    const auto c = static_cast<unsigned char>(raw);
    // '#' is kept as a word of its own, so "#1" gives "#" and "1", which NamesDrawnNumbers accepts
    // as a ball's column. Other punctuation just ends a word.
    if (c == '#') {
      flush();
      words.push_back("#");
      continue;
    }
    if (!IsWordByte(c)) {
      flush();
      continue;
    }
    // A change between letter and digit ends the word, so a word is either all digits or free of
    // them. HasDigitWord relies on this when it looks at the first character alone.
    if (!word.empty() && (std::isdigit(c) != 0) != (std::isdigit(static_cast<unsigned char>(word.back())) != 0)) flush();
    word.push_back(c < 0x80 ? static_cast<char>(std::tolower(c)) : raw);
  }
  flush();
  for (std::string& w : words) {
    // Folding takes the accents off, so "Número" matches the "numero" in the word lists, which is
    // why they are written without accents. Words of digits and "#" fold to nothing and stay as
    // they are.
    if (const std::string folded = FoldedWord(w); !folded.empty()) w = folded;
  }
  return words;
}

bool HasWord(const std::vector<std::string>& words, std::initializer_list<const char*> wanted) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
    return std::any_of(wanted.begin(), wanted.end(), [&](const char* x) { return w == x; });
  });
}

bool HasDigitWord(const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(), [](const std::string& w) { return std::isdigit(static_cast<unsigned char>(w[0])) != 0; });
}

// Bonus balls, multipliers, jackpots, serial numbers of drawings: columns of numbers that are no drawn numbers.
bool NamesOtherNumbers(const std::vector<std::string>& words) {
  // NumberCandidates asks this before FindNumbers asks NamesDrawnNumbers, so it wins where both
  // would match: "Mega Ball" is left out although "ball" names a drawn number.
  if (HasWord(words, {"bonus", "extra", "power", "powerball", "mega", "megaball", "star", "stars", "lucky",
                      "multiplier", "megaplier", "jackpot", "prize", "prizes", "winners", "sum", "total", "id",
                      "serial", "game", "pb", "mb", "sb", "bn", "bb", "supp", "supplementary", "special", "cash",
                      "kicker", "plus", "pp", "play", "estimated", "sales", "odds", "ticket", "tickets",
                      "superzahl", "zusatzzahl", "zz", "sz", "super", "spiel", "joker", "complementario",
                      "reintegro", "estrella", "estrellas", "chance", "jolly", "superstar"})) {
    return true;
  }
  // "Draw Number" counts the drawings and is left out, but "Draw 1" has a digit and may be the
  // first number drawn, so it stays a candidate.
  return HasWord(words, {"draw", "drawing", "ziehung", "sorteo", "concurso", "tirage", "estrazione", "trekking"}) &&
         !HasDigitWord(words);
}

bool NamesDrawnNumbers(const std::vector<std::string>& words) {
  if (words.empty()) return false;
  if (HasWord(words, {"ball", "balls", "wb", "white", "winning", "numbers", "pick", "digit", "results", "zahlen",
                      "zahl", "numeros", "numeri", "getallen", "dezenas", "bola", "boule", "kugel"})) {
    return true;
  }
  // Headers that just count the balls, "1", "2", "3", name drawn numbers.
  if (words.size() == 1 && std::isdigit(static_cast<unsigned char>(words[0][0]))) return true;
  // Words as vague as "no" or "n" need a digit beside them: "No 3" passes, "No" alone does not.
  return HasDigitWord(words) &&
         HasWord(words, {"number", "num", "no", "n", "nr", "#", "nbr", "nummer", "numero", "z", "b", "getal"});
}

bool NamesDrawNumber(const std::vector<std::string>& words) {
  // A digit in the name rules it out, since "Draw No 2" may be the second ball rather than the
  // serial number of the drawing.
  return !HasDigitWord(words) &&
         (HasWord(words, {"id", "serial"}) ||
          (HasWord(words, {"draw", "drawing", "ziehung", "sorteo", "concurso", "tirage", "estrazione", "trekking"}) &&
           HasWord(words, {"number", "no", "nr", "#", "num", "nummer", "numero", "n"})));
}

bool NamesDate(const std::vector<std::string>& words) {
  // Part of a word is enough for "date" and "datum", so "drawdate" and "Ziehungsdatum" match.
  // FindDate asks this just of columns whose cells already read as dates, so a chance match can't
  // turn another column into the date.
  return std::any_of(words.begin(), words.end(), [](const std::string& w) {
    return w.find("date") != std::string::npos || w.find("datum") != std::string::npos || w == "fecha" ||
           w == "data" || w == "dato";
  });
}

bool NamesMonth(const std::vector<std::string>& words) {
  // The whole name must be this one word, because short forms such as "m" or "mon" would otherwise
  // turn up in longer names. A match here or in NamesDay just raises the score in DatePartsScore;
  // NamesYear also lets a column in through CanBeYear.
  return words.size() == 1 && HasWord(words, {"month", "mm", "mmm", "mon", "m", "monat", "mois", "mes", "mese", "maand"});
}
bool NamesDay(const std::vector<std::string>& words) {
  return words.size() == 1 && HasWord(words, {"day", "dd", "d", "tag", "jour", "dia", "giorno", "dag"});
}
bool NamesYear(const std::vector<std::string>& words) {
  return words.size() == 1 && HasWord(words, {"year", "yyyy", "yy", "y", "jahr", "annee", "ano", "anno", "jaar"});
}

bool IsDateShaped(const std::string& cell) {
  // Both orders are tried because the file's order isn't known yet. A reading that fails for
  // another reason than NotADate, such as a day that does not exist, still counts: the cell is
  // written as a date, even if a wrong one.
  return ReadDateCell(cell, DayMonthOrder::MonthFirst).problem != DateProblem::NotADate ||
         ReadDateCell(cell, DayMonthOrder::DayFirst).problem != DateProblem::NotADate;
}

// Sums of money: a currency sign or code, or digits grouped in thousands or with cents ("1,000,000",
// "12.50", "1.234.567,89 €").
bool IsMoney(const std::string& cell) {
  if (cell.size() > kLongestMoney) return false;
  std::string rest;
  bool currency = false;
  for (std::size_t at = 0; at < cell.size(); ++at) {
    const auto c = static_cast<unsigned char>(cell[at]);
    if (c == '$' || c == 0xA3 || c == 0xA5 || c == 0x80) {  // $, £ and ¥ in Latin-1, € in Windows-1252
      currency = true;
    } else if (c == 0xC2 && at + 1 < cell.size() &&
               (static_cast<unsigned char>(cell[at + 1]) == 0xA3 || static_cast<unsigned char>(cell[at + 1]) == 0xA5)) {
      currency = true;
      ++at;
    } else if (c == 0xE2 && cell.compare(at, 3, "\xE2\x82\xAC") == 0) {
      currency = true;
      at += 2;
    } else {
      rest.push_back(static_cast<char>(c));
    }
  }
  // NameWords drops the points, commas and blanks and parts letters from digits, so "5M" gives "5"
  // and "m", and "1,000,000" gives "1", "000" and "000". The separators are looked up again in
  // `rest` at the end.
  std::vector<std::string> words = NameWords(rest);
  std::erase_if(words, [&](const std::string& w) {
    const bool code = w == "eur" || w == "usd" || w == "gbp" || w == "chf" || w == "mio" || w == "million" ||
                      w == "millions" || w == "m" || w == "k";
    currency = currency || code;
    return code;
  });
  if (words.empty()) return false;
  for (const std::string& w : words) {
    if (!std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) return false;
  }
  // With a sign or code, how the digits are grouped no longer matters: "$5" is money, while a bare
  // "5" is not.
  if (currency) return true;
  // Without a sign: groups of three digits after the first ("1,000,000"), or cents ("12.50", "1.234,56").
  if (words.size() < 2 || words.front().size() > 3) return words.size() == 2 && words.back().size() == 2;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const bool cents = i + 1 == words.size() && words[i].size() == 2;
    if (words[i].size() != 3 && !cents) return false;
  }
  // Blanks together with points or commas mean a list, not one grouped sum: "101, 202, 303" is
  // refused here, while "1,000,000" and "1 000 000" pass.
  return rest.find(' ') == std::string::npos || rest.find_first_of(".,") == std::string::npos;
}

int ColumnsOf(const std::vector<CsvRow>& rows) {
  // Rows may differ in length, so the widest one counts, title lines included.
  std::size_t most = 0;
  for (const CsvRow& row : rows) most = std::max(most, row.cells.size());
  return static_cast<int>(std::min<std::size_t>(most, INT_MAX));
}

// What the cells of a column hold over the sampled rows.
struct ColumnProfile {
  std::vector<std::string> nameWords;
  // Indexed by the enum's value without a check, so the array must be at least as long as CellKind
  // has values.
  std::array<int, 8> kinds{};  // by CellKind
  int monthNames = 0;
  int weekdayNames = 0;
  // The starting values give way to the first number. A column without numbers keeps highest at
  // -1, which ProfileText tests before it prints a range.
  int lowest = INT_MAX;
  int highest = -1;
  bool fourDigits = true;   // every number has four digits
  // Still true after no number or just one, so it proves nothing until there are several; RoleOf
  // asks for three.
  bool countsOn = true;     // each number is one more (or one less) than the one before
  int previous = -1;
  // 0 until the second number, then the last step. A column that goes up and then down therefore
  // stops counting on, even if each step is 1.
  int direction = 0;
  std::vector<std::string> examples;

  int count(CellKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }
};

// What a whole column is taken for, where CellKind is about one cell. Year and DrawNumber exist
// just here, because they show from a column's numbers taken together or from its name. RoleOf
// decides, and the Find functions choose columns by it.
enum class Role { Empty, Text, Weekday, MonthName, Year, Date, DrawNumber, Money, NumberGroup, Number };

const char* RoleName(Role role) {
  switch (role) {
    case Role::Empty: return "empty";
    case Role::Text: return "text";
    case Role::Weekday: return "weekday";
    case Role::MonthName: return "month name";
    case Role::Year: return "year";
    case Role::Date: return "date";
    case Role::DrawNumber: return "draw number";
    case Role::Money: return "money";
    case Role::NumberGroup: return "numbers together";
    case Role::Number: return "number";
  }
  return "";
}

struct Sample {
  // A reference, not a copy: the rows must outlive the sample and must not be changed while it is
  // in use.
  const std::vector<CsvRow>& rows;
  std::size_t first;
  std::size_t last;  // one past
  std::size_t size() const { return last > first ? last - first : 0; }
  template <typename Test>
  double share(int column, Test test) const {
    // Without rows nothing fits, and the division below would be zero by zero. This happens when
    // the file holds a header and nothing under it.
    if (size() == 0) return 0;
    std::size_t fits = 0;
    for (std::size_t i = first; i < last; ++i) fits += test(CellOf(rows[i], column)) ? 1 : 0;
    return static_cast<double>(fits) / static_cast<double>(size());
  }
};

// The profiles and roles of the looked-at columns, both indexed by 0-based column and always of
// the same length. The accessors don't check the index, so callers keep below size(), which can be
// smaller than `all`.
struct Columns {
  std::vector<ColumnProfile> profiles;
  std::vector<Role> roles;
  std::size_t rows = 0;
  int all = 0;  // columns in the rows, beyond those looked at too

  int size() const { return static_cast<int>(profiles.size()); }
  Role role(int column) const { return roles[static_cast<std::size_t>(column)]; }
  const ColumnProfile& at(int column) const { return profiles[static_cast<std::size_t>(column)]; }
};

std::string Shortened(const std::string& cell) {
  std::string shown = store::ShownText(cell);
  // The dots count towards the limit: a text over 24 bytes is cut to 21 and gets three dots.
  if (shown.size() > kExampleLength) shown = shown.substr(0, kExampleLength - 3) + "...";
  return shown;
}

// Adds one cell to its column's profile. Cells must come in row order, since countsOn compares
// each number with the one before.
void Note(ColumnProfile& profile, const std::string& cell) {
  const CellKind kind = KindOfCell(cell);
  ++profile.kinds[static_cast<std::size_t>(kind)];
  // An empty cell is counted and changes nothing else, so 101, blank, 102 still counts on.
  if (kind == CellKind::Empty) return;
  if (profile.examples.size() < kExamples) profile.examples.push_back(Shortened(cell));
  // KindOfCell can give one answer for a word that is both, such as "mar", so both meanings are
  // counted here. RoleOf then lets the column decide: "lun", "mar", "jue" has more weekdays than
  // months and is a weekday column.
  if (kind == CellKind::Weekday || kind == CellKind::MonthName) {
    profile.monthNames += MonthNameOfCell(cell) > 0 ? 1 : 0;
    profile.weekdayNames += IsWeekdayCell(cell) ? 1 : 0;
  }
  if (kind != CellKind::Number) return;
  const int value = WholeNumberOfCell(cell);
  profile.lowest = std::min(profile.lowest, value);
  profile.highest = std::max(profile.highest, value);
  std::size_t digits = 0;
  // Digits are counted as written, not taken from the value, so "0042" has four digits and "42"
  // has two.
  for (char c : cell) digits += std::isdigit(static_cast<unsigned char>(c)) != 0 ? 1 : 0;
  profile.fourDigits = profile.fourDigits && digits == 4;
  if (profile.previous >= 0) {
    const int step = value - profile.previous;
    // After a first step of +1 only +1 will do, and likewise for -1. Once false, countsOn is never
    // set back.
    if ((step != 1 && step != -1) || (profile.direction != 0 && step != profile.direction)) profile.countsOn = false;
    profile.direction = step;
  }
  profile.previous = value;
}

// Decides a column's role by the first test that half the rows pass, so the order of the tests is
// the order of preference. Shares are of all rows, blanks included: a column filled in 40 of 100
// rows can't reach any role but Empty or Text.
Role RoleOf(const ColumnProfile& p, std::size_t rows, int lotteryHighest) {
  if (rows == 0) return Role::Empty;
  auto share = [&](int fits) { return static_cast<double>(fits) / static_cast<double>(rows); };
  if (share(p.count(CellKind::Date)) >= kMost) return Role::Date;
  if (share(p.weekdayNames) >= kMost && p.weekdayNames > p.monthNames) return Role::Weekday;
  if (share(p.monthNames) >= kMost) return Role::MonthName;
  if (share(p.count(CellKind::Weekday)) >= kMost) return Role::Weekday;
  if (share(p.count(CellKind::Money)) >= kMost) return Role::Money;
  if (share(p.count(CellKind::NumberGroup)) >= kMost) return Role::NumberGroup;
  const int numbers = p.count(CellKind::Number);
  if (share(numbers) >= kMost) {
    // All the numbers must fit, not just most: a single 1850 or a two-digit 82 keeps the column
    // from being a year.
    if (p.fourDigits && p.lowest >= kFirstYear && p.highest <= kLastYear) return Role::Year;
    if (NamesDrawNumber(p.nameWords)) return Role::DrawNumber;
    // Draw numbers count on from row to row, past anything a drawing holds; a sum of money does not.
    if (numbers >= 3 && p.countsOn && p.highest > lotteryHighest) return Role::DrawNumber;
    return Role::Number;
  }
  if (share(p.count(CellKind::Empty)) >= kMost) return Role::Empty;
  return Role::Text;
}

Columns ProfileColumns(const Sample& sample, const std::vector<std::string>& names, int lotteryHighest) {
  Columns columns;
  columns.rows = sample.size();
  columns.all = ColumnsOf(sample.rows);
  const int looked = std::min(columns.all, kColumnsLookedAt);
  columns.profiles.resize(static_cast<std::size_t>(looked));
  for (int c = 0; c < looked; ++c) {
    ColumnProfile& profile = columns.profiles[static_cast<std::size_t>(c)];
    // Names may be missing or fewer than the columns. Such a column keeps an empty word list,
    // matches none of the name tests and is judged by its cells alone.
    if (static_cast<std::size_t>(c) < names.size()) profile.nameWords = NameWords(names[static_cast<std::size_t>(c)]);
    for (std::size_t i = sample.first; i < sample.last; ++i) Note(profile, CellOf(sample.rows[i], c));
    columns.roles.push_back(RoleOf(profile, columns.rows, lotteryHighest));
  }
  return columns;
}

std::string ColumnText(const ResultsShape& shape, int column) {
  // Columns are 0-based in the shape and 1-based in all that the user reads or types, here and in
  // OptionColumns.
  std::string text = "column " + std::to_string(column + 1);
  const std::size_t c = static_cast<std::size_t>(column);
  if (c < shape.names.size() && !shape.names[c].empty()) text += " \"" + Shortened(shape.names[c]) + "\"";
  return text;
}

std::string NameOf(const ResultsShape& shape, int column) {
  const std::size_t c = static_cast<std::size_t>(column);
  return c < shape.names.size() ? Shortened(shape.names[c]) : std::string();
}

// "columns 2-7 ("Ball 1" to "Ball 6")" for a run of three or more, else each column on its own; with
// `kinds`, a run shares its kind and each part ends with it in brackets.
std::string ColumnsText(const ResultsShape& shape, const std::vector<int>& columns,
                        const std::vector<std::string>* kinds = nullptr) {
  std::string text;
  auto kindOf = [&](std::size_t i) { return kinds != nullptr && i < kinds->size() ? (*kinds)[i] : std::string(); };
  for (std::size_t i = 0; i < columns.size();) {
    // Finds the end of the run that starts at i. The columns must be sorted for runs to show: 1,
    // 2, 3, 5 becomes "columns 2-4, column 6". Columns of different kinds never share a run.
    std::size_t end = i + 1;
    while (end < columns.size() && columns[end] == columns[end - 1] + 1 && kindOf(end) == kindOf(i)) ++end;
    if (!text.empty()) text += ", ";
    if (end - i >= 3) {
      const int first = columns[i], last = columns[end - 1];
      text += "columns " + std::to_string(first + 1) + "-" + std::to_string(last + 1);
      if (!NameOf(shape, first).empty() && !NameOf(shape, last).empty()) {
        text += " (\"" + NameOf(shape, first) + "\" to \"" + NameOf(shape, last) + "\")";
      }
      if (!kindOf(i).empty()) text += " (" + kindOf(i) + ")";
      i = end;
    } else {
      text += ColumnText(shape, columns[i]);
      if (!kindOf(i).empty()) text += " (" + kindOf(i) + ")";
      // A run of two is written one column at a time; the next round starts at its second column
      // and finds a shorter run.
      ++i;
    }
  }
  return text;
}

// 0-based columns as the user writes them: "6-11" or "2,4,6".
std::string OptionColumns(const std::vector<int>& columns) {
  // A single column is no run and is written as itself, so {4} gives "5", {5, 6, 7} gives "6-8"
  // and {1, 3} gives "2,4".
  bool run = columns.size() >= 2;
  for (std::size_t i = 1; i < columns.size(); ++i) run = run && columns[i] == columns[i - 1] + 1;
  if (run) return std::to_string(columns.front() + 1) + "-" + std::to_string(columns.back() + 1);
  std::string text;
  for (int c : columns) text += (text.empty() ? "" : ",") + std::to_string(c + 1);
  return text;
}

std::span<const std::string> LookedAt(const CsvRow& row) {
  // A view into the row, valid as long as the row's cells are neither changed nor destroyed.
  return std::span<const std::string>(row.cells).first(std::min<std::size_t>(row.cells.size(), kColumnsLookedAt));
}

bool IsYearCell(const std::string& cell) {
  const int value = WholeNumberOfCell(cell);
  // The four digits must be written out, so a number padded to "02021" is no year cell although
  // its value is in range.
  return value >= kFirstYear && value <= kLastYear && cell.find_first_not_of(" \t0123456789") == std::string::npos &&
         std::count_if(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; }) == 4;
}

// A date, or its year with a month beside it, or (a date of two-digit years in three columns) numbers and
// no words: a header such as "Date,1,2,3,4,5,6" is numbers too.
bool LooksLikeDrawing(const CsvRow& row, int count) {
  int numbers = 0;
  bool words = false, year = false, month = false;
  for (const std::string& cell : LookedAt(row)) {
    const CellKind kind = KindOfCell(cell);
    if (kind == CellKind::Date) return true;
    if (kind == CellKind::Number) ++numbers;
    year = year || IsYearCell(cell);
    month = month || kind == CellKind::MonthName || (kind == CellKind::Number && WholeNumberOfCell(cell) >= 1 && WholeNumberOfCell(cell) <= 12);
    words = words || std::any_of(cell.begin(), cell.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
  }
  // The year is one of the two numbers. "Jun", "12", "2021" passes although it holds a word, while
  // the header "Date,1,2,3,4,5,6" has no year and fails below for its word.
  if (year && month && numbers >= 2) return true;
  // At least one number is asked for and never more than three, so a lottery that draws two needs
  // two, and one that draws six is content with three.
  return !words && numbers >= std::clamp(count, 1, 3);
}

// Columns, not values, in the order month, day, year that --date-columns and shape.dateColumns use
// too.
struct DateParts {
  int month, day, year;
};

bool PartsNameADay(const CsvRow& row, const DateParts& parts) {
  const int month = MonthOfCell(CellOf(row, parts.month));
  const int day = WholeNumberOfCell(CellOf(row, parts.day));
  const int year = YearOfCell(CellOf(row, parts.year));
  // The calendar is asked last, once each part has been read: MonthOfCell and YearOfCell give 0,
  // and WholeNumberOfCell -1, for cells they can't read.
  return month > 0 && day > 0 && year > 0 && store::IsCalendarDate(year, month, day);
}

// The row whose cell a wrong override is shown with: the first after a row of names, where there is one.
std::size_t RowToShow(const std::vector<CsvRow>& rows) {
  // The caller indexes the rows with the result, so there must be at least one row; FindShape has
  // turned an empty file away before.
  if (rows.size() < 2) return 0;
  const std::span<const std::string> cells = LookedAt(rows[0]);
  const bool names = std::none_of(cells.begin(), cells.end(), [](const std::string& cell) {
    return KindOfCell(cell) == CellKind::Number || KindOfCell(cell) == CellKind::Date;
  });
  return names ? 1 : 0;
}

std::string CellShown(const CsvRow& row, int column) {
  const std::string& cell = CellOf(row, column);
  return cell.empty() ? "nothing" : "\"" + Shortened(cell) + "\"";
}

bool FindFirstDataRow(const std::vector<CsvRow>& rows, int count, const ShapeChoices& choices, std::size_t& first,
                      std::string& error) {
  const std::size_t searched = std::min(rows.size(), kRowsSearchedForData);
  auto fits = [&](const CsvRow& row) {
    // The shape of a date is enough here. A row with an impossible day still starts the data
    // instead of being skipped as a title.
    if (choices.dateColumn) return IsDateShaped(CellOf(row, *choices.dateColumn));
    if (choices.dateColumns) {
      const std::array<int, 3>& c = *choices.dateColumns;
      return PartsNameADay(row, DateParts{c[0], c[1], c[2]});
    }
    return LooksLikeDrawing(row, count);
  };
  // On success `first` is left at the row that fits. On failure it is left at the number of rows
  // searched, and `error` is set.
  for (first = 0; first < searched; ++first) {
    if (fits(rows[first])) return true;
  }
  const CsvRow& shown = rows[RowToShow(rows)];
  const std::string line = "line " + std::to_string(shown.line) + ": ";
  if (choices.dateColumn) {
    error = line + "--date-column " + std::to_string(*choices.dateColumn + 1) + " names column " +
            std::to_string(*choices.dateColumn + 1) + ", which holds " + CellShown(shown, *choices.dateColumn) +
            ", no date (nor does it in any of the first " + std::to_string(searched) + " rows)";
  } else if (choices.dateColumns) {
    const std::array<int, 3>& c = *choices.dateColumns;
    error = line + "--date-columns " + OptionColumns({c[0]}) + "," + OptionColumns({c[1]}) + "," +
            OptionColumns({c[2]}) + " names month " + CellShown(shown, c[0]) + ", day " + CellShown(shown, c[1]) +
            " and year " + CellShown(shown, c[2]) + ", no day of the calendar (nor in any of the first " +
            std::to_string(searched) + " rows)";
  } else {
    error = "no row among the first " + std::to_string(searched) + " looks like a drawing (a date or numbers)";
  }
  return false;
}

void DecideOrder(const std::vector<CsvRow>& rows, const ShapeChoices& choices, ResultsShape& shape) {
  if (choices.order != DayMonthOrder::Unknown) {
    shape.order = choices.order;
    shape.orderReason = "as asked";
    return;
  }
  // Each date with exactly one of its first two parts above 12 is a vote: 25/03/2021 for day
  // first, 03/25/2021 for month first. 04/05/2021 could be either and doesn't vote.
  int dayFirst = 0, monthFirst = 0;
  char separator = 0;
  bool digits = false;
  // Goes through all the rows given, not just the sample, because the one date that tells may come
  // late.
  for (std::size_t i = shape.firstDataRow; i < rows.size(); ++i) {
    const std::optional<DigitParts> parts = DigitDateParts(CellOf(rows[i], shape.dateColumn));
    if (!parts) continue;
    if (!digits) separator = parts->separator;
    digits = true;
    if (parts->first > 12 && parts->second <= 12) ++dayFirst;
    if (parts->second > 12 && parts->first <= 12) ++monthFirst;
  }
  if (!digits) return;  // month names or the year first: no question of order
  // Day first needs more votes than month first; with three votes each, month first is taken.
  if (dayFirst > monthFirst) {
    shape.order = DayMonthOrder::DayFirst;
    shape.orderReason = "day first: " + std::to_string(dayFirst) + " dates start with a number above 12";
  } else if (monthFirst > 0) {
    shape.order = DayMonthOrder::MonthFirst;
    shape.orderReason = "month first: " + std::to_string(monthFirst) + " dates have a number above 12 second";
  } else {
    // No date voted, so the separator of the first all-digit date decides: a point means day
    // first, any other month first.
    shape.order = separator == '.' ? DayMonthOrder::DayFirst : DayMonthOrder::MonthFirst;
    shape.orderReason = std::string(separator == '.' ? "day first" : "month first") +
                        ", as dates with \"" + separator + "\" are usually written; no date tells";
  }
  // The smaller count is the losing side, or either side in a tie. These dates have a number above
  // 12 where the chosen order wants the month.
  if (dayFirst > 0 && monthFirst > 0) shape.orderReason += " (" + std::to_string(std::min(dayFirst, monthFirst)) + " dates disagree)";
}

bool CanBeMonth(const Columns& columns, int c) {
  const Role role = columns.role(c);
  return role == Role::MonthName ||
         (role == Role::Number && columns.at(c).lowest >= 1 && columns.at(c).highest <= 12) ||
         (role == Role::Weekday && columns.at(c).monthNames >= columns.at(c).weekdayNames);  // "mar": March or Tuesday
}

bool CanBeDay(const Columns& columns, int c) {
  // A column of numbers up to 12 passes both this and CanBeMonth. FindDateParts tries it in both
  // places and leaves the choice to the score.
  return columns.role(c) == Role::Number && columns.at(c).lowest >= 1 && columns.at(c).highest <= 31;
}

bool CanBeYear(const Columns& columns, int c) {
  // Two-digit years never get Role::Year, so they need a name that says year. DrawNumber is let in
  // because years such as 82, 83, 84 can count on past the lottery's highest number.
  return columns.role(c) == Role::Year ||
         (NamesYear(columns.at(c).nameWords) && (columns.role(c) == Role::Number || columns.role(c) == Role::DrawNumber));
}

// How well three columns read as month, day and year: -1 when they name no day in nearly every row.
int DatePartsScore(const Sample& sample, const Columns& columns, const DateParts& parts, DayMonthOrder order) {
  std::size_t days = 0;
  for (std::size_t i = sample.first; i < sample.last; ++i) days += PartsNameADay(sample.rows[i], parts) ? 1 : 0;
  // One bad row in ten is let through, so a misprint doesn't hide the date.
  if (static_cast<double>(days) < kNearlyAll * static_cast<double>(sample.size())) return -1;
  // For example, columns "Month", "Day", "Year" side by side with days up to 28 and no order asked
  // get 100 + 24 for the names + 4 for the days + 1 for the order - 4 for the span = 125. The
  // widest span the search allows is 8 columns and costs 16, so a match can't fall to the -1 of a
  // refusal.
  int score = 100;
  score += NamesMonth(columns.at(parts.month).nameWords) ? 8 : 0;
  score += NamesDay(columns.at(parts.day).nameWords) ? 8 : 0;
  score += NamesYear(columns.at(parts.year).nameWords) ? 8 : 0;
  score += columns.role(parts.month) == Role::MonthName ? 6 : 0;
  score += columns.at(parts.day).highest > 12 ? 4 : 0;  // only a day goes above 12
  const bool monthFirst = parts.month < parts.day;
  // Worth one point, so it mainly settles ties between month and day. Unknown counts as month
  // first, as it does in ReadDateCell.
  score += (order == DayMonthOrder::DayFirst ? !monthFirst : monthFirst) ? 1 : 0;
  const int span = std::max({parts.month, parts.day, parts.year}) - std::min({parts.month, parts.day, parts.year});
  return score - 2 * span;
}

std::optional<DateParts> FindDateParts(const Sample& sample, const Columns& columns, DayMonthOrder order) {
  std::optional<DateParts> best;
  int bestScore = -1;
  for (int y = 0; y < columns.size(); ++y) {
    if (!CanBeYear(columns, y)) continue;
    // Keeps the search near the year, as each trio tried reads all the sampled rows again.
    const int from = std::max(0, y - kDatePartsApart), to = std::min(columns.size() - 1, y + kDatePartsApart);
    for (int m = from; m <= to; ++m) {
      if (m == y || !CanBeMonth(columns, m)) continue;
      for (int d = from; d <= to; ++d) {
        if (d == y || d == m || !CanBeDay(columns, d)) continue;
        const DateParts parts{m, d, y};
        const int score = DatePartsScore(sample, columns, parts, order);
        // A refused trio scores -1 and never gets past this. Of equal scores the first found
        // stays, which is the one with the leftmost year.
        if (score > bestScore) {
          bestScore = score;
          best = parts;
        }
      }
    }
  }
  return best;
}

bool FindDate(const std::vector<CsvRow>& rows, const Columns& columns, const Sample& sample,
              const ShapeChoices& choices, ResultsShape& shape, std::string& error) {
  if (choices.dateColumns) {
    shape.dateInOneColumn = false;
    shape.dateColumns = *choices.dateColumns;
  } else if (choices.dateColumn) {
    shape.dateColumn = *choices.dateColumn;
  } else {
    std::optional<int> found;
    // A date column that is also named as one goes before others, so a "Draw Date" wins over an
    // earlier column of dates under another name. Failing that, the leftmost date column is taken.
    for (int c = 0; c < columns.size() && !found; ++c) {
      if (columns.role(c) == Role::Date && NamesDate(columns.at(c).nameWords)) found = c;
    }
    for (int c = 0; c < columns.size() && !found; ++c) {
      if (columns.role(c) == Role::Date) found = c;
    }
    if (found) {
      shape.dateColumn = *found;
    } else if (const std::optional<DateParts> parts = FindDateParts(sample, columns, choices.order)) {
      shape.dateInOneColumn = false;
      shape.dateColumns = {parts->month, parts->day, parts->year};
    } else {
      error = "no column holds dates: name it with --date-column, or --date-columns for month, day and year";
      return false;
    }
  }
  if (!shape.dateInOneColumn) {
    shape.dateForm = "month, day and year apart";
    return true;
  }
  // The order has to be settled before the loop below, which reads the cells with it to learn how
  // dates are written. If no cell gives a valid date, dateForm stays as it was and DescribeShape
  // leaves an empty one out.
  DecideOrder(rows, choices, shape);
  for (std::size_t i = shape.firstDataRow; i < rows.size(); ++i) {
    const DateReading reading = ReadDateCell(CellOf(rows[i], shape.dateColumn), shape.order);
    if (reading.problem == DateProblem::None) {
      shape.dateForm = reading.form;
      break;
    }
  }
  return true;
}

std::set<int> DateColumnsOf(const ResultsShape& shape) {
  if (shape.dateInOneColumn) return {shape.dateColumn};
  return {shape.dateColumns.begin(), shape.dateColumns.end()};
}

// Columns that may hold drawn numbers, those after the date first: results put the numbers after it.
std::vector<int> NumberCandidates(const Columns& columns, const ResultsShape& shape) {
  const std::set<int> dateColumns = DateColumnsOf(shape);
  // The set is sorted and holds one or three columns, so its last element exists and is the
  // rightmost date column.
  const int afterDate = *dateColumns.rbegin() + 1;
  std::vector<int> candidates;
  // Keeps the order of the calls, which FindNumbers relies on when it takes the first `count`
  // columns. With the date in column 3 of 0 to 8, the candidates run 4 to 8, then 0 to 2.
  auto consider = [&](int c) {
    const Role role = columns.role(c);
    if (dateColumns.count(c) == 0 && (role == Role::Number || role == Role::NumberGroup) &&
        !NamesOtherNumbers(columns.at(c).nameWords)) {
      candidates.push_back(c);
    }
  };
  for (int c = afterDate; c < columns.size(); ++c) consider(c);
  // The date column may come from an option and lie past the profiled columns, hence the min.
  for (int c = 0; c < std::min(afterDate, columns.size()); ++c) consider(c);
  return candidates;
}

bool CheckNumberOverride(const Sample& sample, const ResultsShape& shape, std::string& error) {
  for (int c : shape.numberColumns) {
    // One sampled row with a number is enough. This catches a mistyped column, not single bad
    // cells.
    const bool any = sample.share(c, [&](const std::string& cell) {
      std::vector<int> numbers;
      return shape.numbersTogether ? SplitNumbers(cell, numbers) : WholeNumberOfCell(cell) >= 0;
    }) > 0;
    if (any || sample.size() == 0) continue;
    const CsvRow& row = sample.rows[sample.first];
    error = "line " + std::to_string(row.line) + ": --numbers names column " + std::to_string(c + 1) + ", which holds " +
            CellShown(row, c) + ", no number" + (shape.numbersTogether ? "s" : "") + " (nor in any row after it)";
    return false;
  }
  return true;
}

bool FindNumbers(const Sample& sample, const Columns& columns, const store::HeaderRecord& lottery,
                 const ShapeChoices& choices, ResultsShape& shape, std::string& error) {
  const int count = lottery.count;
  // Columns the user names skip the tests of name, role and range, so a column that detection
  // leaves out, such as a bonus ball, can still be asked for.
  if (!choices.numberColumns.empty()) {
    shape.numberColumns = choices.numberColumns;
    // One column for a lottery of several numbers means that its cells hold them all. When the
    // lottery draws one number, it is an ordinary number column.
    shape.numbersTogether = choices.numberColumns.size() == 1 && count > 1;
    if (!shape.numbersTogether && static_cast<int>(choices.numberColumns.size()) != count) {
      error = "--numbers names " + std::to_string(choices.numberColumns.size()) + " columns, and the lottery draws " +
              std::to_string(count) + " numbers";
      return false;
    }
    return CheckNumberOverride(sample, shape, error);
  }
  auto inRange = [&](const std::string& cell) {
    const int value = WholeNumberOfCell(cell);
    return value >= lottery.lowest && value <= lottery.highest;
  };
  auto holdsAll = [&](const std::string& cell) {
    std::vector<int> numbers;
    return SplitNumbers(cell, numbers) && static_cast<int>(numbers.size()) == count;
  };
  std::vector<int> together, single, singleNamed;
  for (int c : NumberCandidates(columns, shape)) {
    const bool named = NamesDrawnNumbers(columns.at(c).nameWords);
    // Unnamed columns are shifted by the column count so that one minimum prefers named ones. With
    // 10 columns, an unnamed group in 2 is stored as 12 and a named one in 7 as 7, so 7 wins;
    // alone, 12 gives back 2 by the remainder.
    if (count > 1 && sample.share(c, holdsAll) >= kMost) together.push_back(named ? c : c + columns.size());
    if (sample.share(c, inRange) >= kMost) {
      single.push_back(c);
      if (named) singleNamed.push_back(c);
    }
  }
  if (!together.empty()) {
    // A named column first; the others were put past the last column.
    const int best = *std::min_element(together.begin(), together.end());
    shape.numberColumns = {best % columns.size()};
    shape.numbersTogether = true;
    return true;
  }
  // The named columns are used just when there are enough of them. With five of six named, all the
  // in-range columns compete again, named or not.
  std::vector<int>& chosen = static_cast<int>(singleNamed.size()) >= count ? singleNamed : single;
  if (static_cast<int>(chosen.size()) < count) {
    // The candidates after the date come first, so they are sorted for ColumnsText to find its
    // runs.
    std::sort(chosen.begin(), chosen.end());
    error = "the lottery draws " + std::to_string(count) + " numbers, and " +
            (chosen.empty() ? std::string("no column") : "only " + ColumnsText(shape, chosen)) +
            " holds numbers from " + std::to_string(lottery.lowest) + " to " + std::to_string(lottery.highest) +
            ": name the columns with --numbers";
    return false;
  }
  // Cut first, sort after: the cut keeps the columns that follow the date, and sorting earlier
  // would let columns left of it take their place.
  shape.numberColumns.assign(chosen.begin(), chosen.begin() + count);
  std::sort(shape.numberColumns.begin(), shape.numberColumns.end());
  return true;
}

std::string ProfileText(const Columns& columns, int c) {
  const ColumnProfile& p = columns.at(c);
  std::string text = RoleName(columns.role(c));
  if ((columns.role(c) == Role::Number || columns.role(c) == Role::DrawNumber || columns.role(c) == Role::Year) &&
      p.highest >= 0) {
    // Continues the role's name: "number 7" when all are the same, else "numbers 1 to 49".
    text += p.lowest == p.highest ? " " + std::to_string(p.lowest)
                                  : "s " + std::to_string(p.lowest) + " to " + std::to_string(p.highest);
  }
  if (!p.examples.empty()) {
    text += ":";
    for (const std::string& example : p.examples) text += " \"" + example + "\"";
  }
  return text;
}

// The options that would take the date and numbers, worked out from what the columns look like with a
// lower bar than detection's; empty when nothing points anywhere.
std::string SuggestedOptions(const Sample& sample, const Columns& columns, const store::HeaderRecord& lottery,
                             const ResultsShape& found, bool dateFound) {
  std::string options;
  ResultsShape guess = found;
  if (!dateFound) {
    int bestDates = 0;
    for (int c = 0; c < columns.size(); ++c) {
      // Here one date in the sample is enough, where RoleOf asks for half the rows. The column
      // with the most dates wins, the leftmost of equals.
      if (columns.at(c).count(CellKind::Date) > bestDates) {
        bestDates = columns.at(c).count(CellKind::Date);
        guess.dateInOneColumn = true;
        guess.dateColumn = c;
      }
    }
    if (bestDates == 0) {
      std::optional<int> year, month, day;
      for (int c = 0; c < columns.size() && !year; ++c) {
        if (CanBeYear(columns, c)) year = c;
      }
      // Goes left to right: the first column that can be a month is the month, and the next that
      // fits is the day. A day may be any number column here, even one that goes above 31.
      for (int c = 0; year && c < columns.size(); ++c) {
        if (c == *year) continue;
        if (!month && CanBeMonth(columns, c)) month = c;
        else if (!day && (CanBeDay(columns, c) || columns.role(c) == Role::Number)) day = c;
      }
      // Without a date there is no suggestion at all, not even for the numbers, because
      // NumberCandidates needs to know which columns the date takes.
      if (!year || !month || !day) return "";
      guess.dateInOneColumn = false;
      guess.dateColumns = {*month, *day, *year};
      options = "--date-columns " + std::to_string(*month + 1) + "," + std::to_string(*day + 1) + "," +
                std::to_string(*year + 1);
    } else {
      options = "--date-column " + std::to_string(guess.dateColumn + 1);
    }
  }
  std::vector<int> numbers;
  const int count = lottery.count;
  for (int c : NumberCandidates(columns, guess)) {
    // A column of numbers together is an answer by itself and replaces the single columns
    // collected so far.
    if (columns.role(c) == Role::NumberGroup && count > 1) {
      numbers = {c};
      break;
    }
    const ColumnProfile& p = columns.at(c);
    // The lowest and highest stand for all the sampled numbers of the column, so each of them has
    // to be in range.
    if (columns.role(c) == Role::Number && p.lowest >= lottery.lowest && p.highest <= lottery.highest) numbers.push_back(c);
    if (static_cast<int>(numbers.size()) == count) break;
  }
  (void)sample;
  if (numbers.size() == 1 || static_cast<int>(numbers.size()) == count) {
    std::sort(numbers.begin(), numbers.end());
    options += (options.empty() ? "" : " ") + std::string("--numbers ") + OptionColumns(numbers);
  }
  return options;
}

// When detection gives up: what each column of the first rows looked like, and options that would take them.
std::string ColumnsReport(const Sample& sample, const Columns& columns, const ResultsShape& shape,
                          const std::string& options) {
  std::string text = "\n  the first rows, column by column:";
  const int shown = std::min(columns.size(), 40);
  for (int c = 0; c < shown; ++c) text += "\n    " + ColumnText(shape, c) + ": " + ProfileText(columns, c);
  // Counted from all the columns of the file, so those past the looked-at ones are included.
  if (columns.all > shown) text += "\n    (and " + std::to_string(columns.all - shown) + " columns more)";
  if (!options.empty()) text += "\n  these options would take them: " + options;
  (void)sample;
  return text;
}

// "June 12" or "Jun. 12": a month name and a day.
bool IsMonthAndDay(const std::string& cell) {
  // A cell that starts with a digit, such as "12 June", is not the first half of a date split at
  // its comma.
  if (cell.empty() || std::isdigit(static_cast<unsigned char>(cell[0]))) return false;
  const std::vector<std::string> words = NameWords(cell);
  // Exactly two words, so a complete "June 12 2021" is left alone. MonthOfCell also takes numbers,
  // and the last test keeps out a cell such as " 6 12", whose leading blank gets it past the check
  // above.
  return words.size() == 2 && MonthOfCell(words[0]) > 0 && WholeNumberOfCell(words[1]) >= 1 &&
         WholeNumberOfCell(words[1]) <= 31 && !std::isdigit(static_cast<unsigned char>(words[0][0]));
}

}  // namespace

CellKind KindOfCell(const std::string& cell) {
  const std::size_t begin = cell.find_first_not_of(" \t");
  if (begin == std::string::npos) return CellKind::Empty;
  // The order of the tests matters from here on, as many cells would pass more than one.
  if (WholeNumberOfCell(cell) >= 0) {
    // 20210102 is a date; other numbers are numbers.
    return IsDateShaped(cell) ? CellKind::Date : CellKind::Number;
  }
  if (IsDateShaped(cell)) return CellKind::Date;
  if (MonthNameOfCell(cell) > 0) return CellKind::MonthName;
  if (IsWeekdayCell(cell)) return CellKind::Weekday;
  // Before the split into numbers, which would take "1,000,000" for the three numbers 1, 0 and 0.
  if (IsMoney(cell)) return CellKind::Money;
  std::vector<int> numbers;
  // Two numbers at least: a lone number with a stray separator, such as "5;", is text.
  if (SplitNumbers(cell, numbers) && numbers.size() >= 2) return CellKind::NumberGroup;
  return CellKind::Text;
}

void JoinSplitDates(std::vector<CsvRow>& rows) {
  for (CsvRow& row : rows) JoinSplitDate(row);
}

void JoinSplitDate(CsvRow& row) {
  {
    std::vector<std::string>& cells = row.cells;
    // An unquoted date "June 12, 2021" in a comma-separated file arrives as "June 12" and "2021".
    // Joining them moves all later cells one place left, so columns found in joined rows fit just
    // rows that were joined too. The bound is written i + 1 < size because size - 1 would wrap
    // around for an empty row.
    for (std::size_t i = 0; i + 1 < cells.size() && i < static_cast<std::size_t>(kColumnsLookedAt); ++i) {
      const int year = WholeNumberOfCell(cells[i + 1]);
      if (!IsMonthAndDay(cells[i]) || year < kFirstYear || year > kLastYear) continue;
      cells[i] += ", " + cells[i + 1];
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      // A weekday in the cell before belongs to the date as well: "Sat", "June 12", "2021", "5"
      // ends as "Sat, June 12, 2021", "5".
      if (i > 0 && IsWeekdayCell(cells[i - 1])) {
        cells[i - 1] += ", " + cells[i];
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
      }
      // Just the first split date of a row is joined. The erased cells have also shifted the ones
      // after i.
      break;
    }
  }
}

bool SplitNumbers(const std::string& cell, std::vector<int>& numbers) {
  // Cleared even when the cell is refused. After a false return the vector may hold the numbers
  // read before the bad part, so callers must look at the result first.
  numbers.clear();
  std::string part;
  auto flush = [&]() {
    // Separators in a row leave an empty part, which is fine: "5, 12" gives 5 and 12.
    if (part.empty()) return true;
    const int value = WholeNumberOfCell(part);
    part.clear();
    if (value < 0) return false;
    numbers.push_back(value);
    return true;
  };
  for (char c : cell) {
    if (c == ' ' || c == ',' || c == '-' || c == ';' || c == '\t') {
      if (!flush()) return false;
    } else {
      part.push_back(c);
      // Nine digits at most also keep the value within a 32-bit int.
      if (part.size() > 9) return false;  // no number of the lottery's
    }
  }
  // The last number has no separator after it, so it is flushed here, before the test for an empty
  // list. A cell of nothing but separators is refused.
  return flush() && !numbers.empty();
}

bool FindShape(const std::vector<CsvRow>& rows, const store::HeaderRecord& lottery, const ShapeChoices& choices,
               ResultsShape& shape, std::string& error) {
  // Starts from a fresh shape, so anything the caller has set in it is lost. The separator that
  // DescribeShape prints is not filled in here and has to be set after this call.
  shape = ResultsShape{};
  if (rows.empty()) {
    error = "the results file holds no rows";
    return false;
  }
  if (choices.header) {
    // The user's word is taken without looking at the rows; the data then starts at the second row
    // or the first.
    shape.firstDataRow = *choices.header ? 1 : 0;
  } else if (!FindFirstDataRow(rows, lottery.count, choices, shape.firstDataRow, error)) {
    // No data row was found, so the first rows are profiled as they are, without names, to show
    // the user what they hold.
    const Sample first{rows, 0, std::min(rows.size(), kFirstRowsShown)};
    const Columns columns = ProfileColumns(first, {}, lottery.highest);
    // With a date option given, the error already names the wrong cell, and a report on all the
    // columns would bury it.
    if (!choices.dateColumn && !choices.dateColumns) {
      error += ColumnsReport(first, columns, shape, SuggestedOptions(first, columns, lottery, shape, false));
    }
    return false;
  }
  if (shape.firstDataRow > 0 && shape.firstDataRow <= rows.size()) {
    // The header is taken to be the row right above the data; rows further up are titles.
    // FindFirstDataRow doesn't check that this row really holds names.
    shape.headerRow = shape.firstDataRow - 1;
    shape.names = rows[*shape.headerRow].cells;
  }
  const Sample sample{rows, shape.firstDataRow, std::min(rows.size(), shape.firstDataRow + kSampleRows)};
  const Columns columns = ProfileColumns(sample, shape.names, lottery.highest);
  shape.columns = columns.all;
  // The date goes first: FindNumbers leaves its columns out and prefers those to the right of it.
  if (!FindDate(rows, columns, sample, choices, shape, error)) {
    error += ColumnsReport(sample, columns, shape, SuggestedOptions(sample, columns, lottery, shape, false));
    return false;
  }
  if (!FindNumbers(sample, columns, lottery, choices, shape, error)) {
    if (choices.numberColumns.empty()) {
      error += ColumnsReport(sample, columns, shape, SuggestedOptions(sample, columns, lottery, shape, true));
    }
    return false;
  }
  std::set<int> used(shape.numberColumns.begin(), shape.numberColumns.end());
  const std::set<int> dateColumns = DateColumnsOf(shape);
  used.insert(dateColumns.begin(), dateColumns.end());
  for (int c = 0; c < columns.size(); ++c) {
    // Columns that are mostly empty are not worth a mention. ignoredColumns and ignoredKinds grow
    // together, as ColumnsText pairs them by index.
    if (used.count(c) != 0 || columns.role(c) == Role::Empty) continue;
    shape.ignoredColumns.push_back(c);
    shape.ignoredKinds.emplace_back(RoleName(columns.role(c)));
  }
  return true;
}

std::vector<std::string> DescribeShape(const ResultsShape& shape, const std::vector<CsvRow>& rows) {
  std::vector<std::string> lines;
  std::string header = "header:  ";
  if (shape.headerRow) {
    // Must be given the same rows as FindShape, since headerRow is an index into them. The line
    // printed is the one stored with the row, not that index.
    header += "line " + std::to_string(rows[*shape.headerRow].line);
    if (*shape.headerRow > 0) {
      header += " (" + std::to_string(*shape.headerRow) + (*shape.headerRow == 1 ? " line" : " lines") +
                " of title above it skipped)";
    }
  } else {
    header += "none";
  }
  lines.push_back(header + "; cells separated by " + SeparatorName(shape.separator));
  if (shape.dateInOneColumn) {
    std::string date = "date:    " + ColumnText(shape, shape.dateColumn);
    if (!shape.dateForm.empty()) date += ", written " + shape.dateForm;
    if (!shape.orderReason.empty()) date += " (" + shape.orderReason + ")";
    lines.push_back(date);
  } else {
    lines.push_back("date:    month in " + ColumnText(shape, shape.dateColumns[0]) + ", day in " +
                    ColumnText(shape, shape.dateColumns[1]) + ", year in " + ColumnText(shape, shape.dateColumns[2]));
  }
  if (shape.numbersTogether) {
    lines.push_back("numbers: together in " + ColumnText(shape, shape.numberColumns.front()));
  } else {
    lines.push_back("numbers: " + ColumnsText(shape, shape.numberColumns));
  }
  std::string ignored;
  if (!shape.ignoredColumns.empty()) ignored = ColumnsText(shape, shape.ignoredColumns, &shape.ignoredKinds);
  if (shape.columns > kColumnsLookedAt) {
    // For a file of 300 columns this adds "columns 257-300 (not looked at)".
    ignored += (ignored.empty() ? "" : ", ") + std::string("columns ") + std::to_string(kColumnsLookedAt + 1) + "-" +
               std::to_string(shape.columns) + " (not looked at)";
  }
  if (!ignored.empty()) lines.push_back("ignored: " + ignored);
  return lines;
}

}  // namespace datatool
