#include "results_shape.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace datatool {

namespace {

constexpr std::size_t kRowsSearchedForData = 10;
constexpr std::size_t kSampleRows = 200;
constexpr double kMost = 0.5;  // share of the sampled rows a column must fit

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
    if (c == '#') {
      flush();
      words.push_back("#");
      continue;
    }
    if (!std::isalnum(c)) {
      flush();
      continue;
    }
    if (!word.empty() && (std::isdigit(c) != 0) != (std::isdigit(static_cast<unsigned char>(word.back())) != 0)) flush();
    word.push_back(static_cast<char>(std::tolower(c)));
  }
  flush();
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
bool NamesOtherNumbers(const std::string& name) {
  const std::vector<std::string> words = NameWords(name);
  if (HasWord(words, {"bonus", "extra", "power", "powerball", "mega", "megaball", "star", "stars", "lucky",
                      "multiplier", "megaplier", "jackpot", "prize", "prizes", "winners", "sum", "total", "id",
                      "serial", "game", "pb", "mb", "sb", "supp", "supplementary", "special", "cash", "kicker",
                      "plus", "pp", "play", "estimated", "sales", "odds", "ticket", "tickets"})) {
    return true;
  }
  return HasWord(words, {"draw", "drawing"}) && !HasDigitWord(words);
}

bool NamesDrawnNumbers(const std::string& name) {
  const std::vector<std::string> words = NameWords(name);
  if (words.empty()) return false;
  if (HasWord(words, {"ball", "balls", "wb", "white", "winning", "numbers", "pick", "digit", "results"})) return true;
  if (words.size() == 1 && std::isdigit(static_cast<unsigned char>(words[0][0]))) return true;
  return HasDigitWord(words) && HasWord(words, {"number", "num", "no", "n", "nr", "#", "nbr", "nummer"});
}

bool NameIs(const std::string& name, std::initializer_list<const char*> wanted) {
  const std::vector<std::string> words = NameWords(name);
  return words.size() == 1 && HasWord(words, wanted);
}

bool IsDateShaped(const std::string& cell) {
  return ReadDateCell(cell, DayMonthOrder::MonthFirst).problem != DateProblem::NotADate ||
         ReadDateCell(cell, DayMonthOrder::DayFirst).problem != DateProblem::NotADate;
}

// A date, or (for a date in three columns) numbers and no words: a header such as "Date,1,2,3,4,5,6" is
// numbers too.
bool LooksLikeDrawing(const CsvRow& row, int count) {
  int numbers = 0;
  bool words = false;
  for (const std::string& cell : row.cells) {
    if (IsDateShaped(cell)) return true;
    if (WholeNumberOfCell(cell) >= 0) ++numbers;
    words = words || std::any_of(cell.begin(), cell.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
  }
  return !words && numbers >= std::clamp(count, 1, 3);
}

struct Sample {
  const std::vector<CsvRow>& rows;
  std::size_t first;
  std::size_t last;  // one past
  template <typename Test>
  double share(int column, Test test) const {
    if (last <= first) return 0;
    std::size_t fits = 0;
    for (std::size_t i = first; i < last; ++i) fits += test(CellOf(rows[i], column)) ? 1 : 0;
    return static_cast<double>(fits) / static_cast<double>(last - first);
  }
  int largest(int column) const {
    int most = -1;
    for (std::size_t i = first; i < last; ++i) most = std::max(most, WholeNumberOfCell(CellOf(rows[i], column)));
    return most;
  }
};

int ColumnsOf(const std::vector<CsvRow>& rows) {
  std::size_t most = 0;
  for (const CsvRow& row : rows) most = std::max(most, row.cells.size());
  return static_cast<int>(most);
}

std::string ColumnText(const ResultsShape& shape, int column) {
  std::string text = "column " + std::to_string(column + 1);
  const std::size_t c = static_cast<std::size_t>(column);
  if (c < shape.names.size() && !shape.names[c].empty()) text += " \"" + shape.names[c] + "\"";
  return text;
}

std::string NameOf(const ResultsShape& shape, int column) {
  const std::size_t c = static_cast<std::size_t>(column);
  return c < shape.names.size() ? shape.names[c] : std::string();
}

// "columns 2-7 ("Ball 1" to "Ball 6")" for a run of three or more, else each column on its own.
std::string ColumnsText(const ResultsShape& shape, const std::vector<int>& columns) {
  std::string text;
  for (std::size_t i = 0; i < columns.size();) {
    std::size_t end = i + 1;
    while (end < columns.size() && columns[end] == columns[end - 1] + 1) ++end;
    if (!text.empty()) text += ", ";
    if (end - i >= 3) {
      const int first = columns[i], last = columns[end - 1];
      text += "columns " + std::to_string(first + 1) + "-" + std::to_string(last + 1);
      if (!NameOf(shape, first).empty() && !NameOf(shape, last).empty()) {
        text += " (\"" + NameOf(shape, first) + "\" to \"" + NameOf(shape, last) + "\")";
      }
      i = end;
    } else {
      text += ColumnText(shape, columns[i]);
      ++i;
    }
  }
  return text;
}

bool FindHeader(const std::vector<CsvRow>& rows, int count, const ShapeChoices& choices, ResultsShape& shape,
                std::string& error) {
  if (choices.header) {
    shape.firstDataRow = *choices.header ? 1 : 0;
  } else {
    const std::size_t searched = std::min(rows.size(), kRowsSearchedForData);
    std::size_t first = 0;
    while (first < searched && !LooksLikeDrawing(rows[first], count)) ++first;
    if (first == searched) {
      error = "no row among the first " + std::to_string(searched) + " looks like a drawing (a date or numbers)";
      return false;
    }
    shape.firstDataRow = first;
  }
  if (shape.firstDataRow > 0 && shape.firstDataRow <= rows.size()) {
    shape.headerRow = shape.firstDataRow - 1;
    shape.names = rows[*shape.headerRow].cells;
  }
  return true;
}

void DecideOrder(const std::vector<CsvRow>& rows, const ShapeChoices& choices, ResultsShape& shape) {
  if (choices.order != DayMonthOrder::Unknown) {
    shape.order = choices.order;
    shape.orderReason = "as asked";
    return;
  }
  int dayFirst = 0, monthFirst = 0;
  char separator = 0;
  bool digits = false;
  for (std::size_t i = shape.firstDataRow; i < rows.size(); ++i) {
    const std::optional<DigitParts> parts = DigitDateParts(CellOf(rows[i], shape.dateColumn));
    if (!parts) continue;
    if (!digits) separator = parts->separator;
    digits = true;
    if (parts->first > 12 && parts->second <= 12) ++dayFirst;
    if (parts->second > 12 && parts->first <= 12) ++monthFirst;
  }
  if (!digits) return;  // month names or the year first: no question of order
  if (dayFirst > monthFirst) {
    shape.order = DayMonthOrder::DayFirst;
    shape.orderReason = "day first: " + std::to_string(dayFirst) + " dates start with a number above 12";
  } else if (monthFirst > 0) {
    shape.order = DayMonthOrder::MonthFirst;
    shape.orderReason = "month first: " + std::to_string(monthFirst) + " dates have a number above 12 second";
  } else {
    shape.order = separator == '.' ? DayMonthOrder::DayFirst : DayMonthOrder::MonthFirst;
    shape.orderReason = std::string(separator == '.' ? "day first" : "month first") +
                        ", as dates with \"" + separator + "\" are usually written; no date tells";
  }
  if (dayFirst > 0 && monthFirst > 0) shape.orderReason += " (" + std::to_string(std::min(dayFirst, monthFirst)) + " dates disagree)";
}

bool FindDateInThreeColumns(const Sample& sample, int columns, ResultsShape& shape) {
  auto isYear = [](const std::string& cell) {
    const int value = WholeNumberOfCell(cell);
    return value >= 1900 && value <= 2100;
  };
  auto isSmall = [](const std::string& cell) { return WholeNumberOfCell(cell) >= 1 && WholeNumberOfCell(cell) <= 31; };
  for (int c = 0; c + 2 < columns; ++c) {
    if (sample.share(c + 2, isYear) > 0.9 && sample.share(c, isSmall) > 0.9 && sample.share(c + 1, isSmall) > 0.9) {
      if (sample.largest(c) <= 12) {
        shape.dateColumns = {c, c + 1, c + 2};
        return true;
      }
      if (sample.largest(c + 1) <= 12) {
        shape.dateColumns = {c + 1, c, c + 2};
        return true;
      }
    }
    if (sample.share(c, isYear) > 0.9 && sample.share(c + 1, isSmall) > 0.9 && sample.share(c + 2, isSmall) > 0.9 &&
        sample.largest(c + 1) <= 12) {
      shape.dateColumns = {c + 1, c + 2, c};
      return true;
    }
  }
  return false;
}

bool FindDate(const std::vector<CsvRow>& rows, const Sample& sample, int columns, const ShapeChoices& choices,
              ResultsShape& shape, std::string& error) {
  if (choices.dateColumns) {
    shape.dateInOneColumn = false;
    shape.dateColumns = *choices.dateColumns;
  } else if (choices.dateColumn) {
    shape.dateColumn = *choices.dateColumn;
  } else {
    bool found = false;
    for (int c = 0; c < columns && !found; ++c) {
      const std::size_t i = static_cast<std::size_t>(c);
      if (i < shape.names.size() && HasWord(NameWords(shape.names[i]), {"date", "drawdate", "datum", "fecha"}) &&
          sample.share(c, IsDateShaped) >= kMost) {
        shape.dateColumn = c;
        found = true;
      }
    }
    std::array<int, 3> named = {-1, -1, -1};
    for (int c = 0; c < columns && !found; ++c) {
      const std::size_t i = static_cast<std::size_t>(c);
      if (i >= shape.names.size()) break;
      if (named[0] < 0 && NameIs(shape.names[i], {"month", "mm", "mon", "m"})) named[0] = c;
      if (named[1] < 0 && NameIs(shape.names[i], {"day", "dd", "d"})) named[1] = c;
      if (named[2] < 0 && NameIs(shape.names[i], {"year", "yyyy", "yy", "y"})) named[2] = c;
    }
    if (!found && named[0] >= 0 && named[1] >= 0 && named[2] >= 0) {
      shape.dateInOneColumn = false;
      shape.dateColumns = named;
      found = true;
    }
    for (int c = 0; c < columns && !found; ++c) {
      if (sample.share(c, IsDateShaped) >= kMost) {
        shape.dateColumn = c;
        found = true;
      }
    }
    if (!found && FindDateInThreeColumns(sample, columns, shape)) {
      shape.dateInOneColumn = false;
      found = true;
    }
    if (!found) {
      error = "no column holds dates: name it with --date-column, or --date-columns for month, day and year";
      return false;
    }
  }
  if (!shape.dateInOneColumn) {
    shape.dateForm = "month, day and year apart";
    return true;
  }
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

bool FindNumbers(const Sample& sample, int columns, const store::HeaderRecord& lottery, const ShapeChoices& choices,
                 ResultsShape& shape, std::string& error) {
  const int count = lottery.count;
  if (!choices.numberColumns.empty()) {
    shape.numberColumns = choices.numberColumns;
    shape.numbersTogether = choices.numberColumns.size() == 1 && count > 1;
    if (!shape.numbersTogether && static_cast<int>(choices.numberColumns.size()) != count) {
      error = "--numbers names " + std::to_string(choices.numberColumns.size()) + " columns, and the lottery draws " +
              std::to_string(count) + " numbers";
      return false;
    }
    return true;
  }
  std::set<int> dateColumns;
  if (shape.dateInOneColumn) {
    dateColumns.insert(shape.dateColumn);
  } else {
    dateColumns.insert(shape.dateColumns.begin(), shape.dateColumns.end());
  }
  // Results put the numbers after the date; columns before it come last.
  const int afterDate = *dateColumns.rbegin() + 1;
  std::vector<int> candidates;
  for (int c = afterDate; c < columns; ++c) candidates.push_back(c);
  for (int c = 0; c < afterDate; ++c) {
    if (dateColumns.count(c) == 0) candidates.push_back(c);
  }
  auto nameOf = [&](int c) {
    const std::size_t i = static_cast<std::size_t>(c);
    return i < shape.names.size() ? shape.names[i] : std::string();
  };
  auto inRange = [&](const std::string& cell) {
    const int value = WholeNumberOfCell(cell);
    return value >= lottery.lowest && value <= lottery.highest;
  };
  auto holdsAll = [&](const std::string& cell) {
    std::vector<int> numbers;
    return SplitNumbers(cell, numbers) && static_cast<int>(numbers.size()) == count;
  };
  std::vector<int> together, single, singleNamed;
  for (int c : candidates) {
    const std::string name = nameOf(c);
    if (NamesOtherNumbers(name)) continue;
    if (count > 1 && sample.share(c, holdsAll) >= kMost) together.push_back(NamesDrawnNumbers(name) ? c : c + columns);
    if (sample.share(c, inRange) >= kMost) {
      single.push_back(c);
      if (NamesDrawnNumbers(name)) singleNamed.push_back(c);
    }
  }
  if (!together.empty()) {
    // A named column first; the others were put past the last column.
    const int best = *std::min_element(together.begin(), together.end());
    shape.numberColumns = {best % columns};
    shape.numbersTogether = true;
    return true;
  }
  std::vector<int>& chosen = static_cast<int>(singleNamed.size()) >= count ? singleNamed : single;
  if (static_cast<int>(chosen.size()) < count) {
    error = "the lottery draws " + std::to_string(count) + " numbers, and " +
            (chosen.empty() ? std::string("no column") : "only " + ColumnsText(shape, chosen)) +
            " holds numbers from " + std::to_string(lottery.lowest) + " to " + std::to_string(lottery.highest) +
            ": name the columns with --numbers";
    return false;
  }
  shape.numberColumns.assign(chosen.begin(), chosen.begin() + count);
  std::sort(shape.numberColumns.begin(), shape.numberColumns.end());
  return true;
}

// "June 12" or "Jun. 12": a month name and a day.
bool IsMonthAndDay(const std::string& cell) {
  if (cell.empty() || !std::isalpha(static_cast<unsigned char>(cell[0]))) return false;
  const std::vector<std::string> words = NameWords(cell);
  return words.size() == 2 && MonthOfCell(words[0]) > 0 && WholeNumberOfCell(words[1]) >= 1 &&
         WholeNumberOfCell(words[1]) <= 31 && !std::isdigit(static_cast<unsigned char>(words[0][0]));
}

bool IsWeekdayName(const std::string& cell) {
  const std::vector<std::string> words = NameWords(cell);
  return words.size() == 1 && ReadDateCell(cell + " Jan 1, 2000", DayMonthOrder::MonthFirst).problem == DateProblem::None;
}

}  // namespace

void JoinSplitDates(std::vector<CsvRow>& rows) {
  for (CsvRow& row : rows) {
    std::vector<std::string>& cells = row.cells;
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
      const int year = WholeNumberOfCell(cells[i + 1]);
      if (!IsMonthAndDay(cells[i]) || year < 1900 || year > 2100) continue;
      cells[i] += ", " + cells[i + 1];
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      if (i > 0 && IsWeekdayName(cells[i - 1])) {
        cells[i - 1] += ", " + cells[i];
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
      }
      break;
    }
  }
}

bool SplitNumbers(const std::string& cell, std::vector<int>& numbers) {
  numbers.clear();
  std::string part;
  auto flush = [&]() {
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
    }
  }
  return flush() && !numbers.empty();
}

bool FindShape(const std::vector<CsvRow>& rows, const store::HeaderRecord& lottery, const ShapeChoices& choices,
               ResultsShape& shape, std::string& error) {
  shape = ResultsShape{};
  if (rows.empty()) {
    error = "the results file holds no rows";
    return false;
  }
  if (!FindHeader(rows, lottery.count, choices, shape, error)) return false;
  const int columns = ColumnsOf(rows);
  const Sample sample{rows, shape.firstDataRow, std::min(rows.size(), shape.firstDataRow + kSampleRows)};
  if (!FindDate(rows, sample, columns, choices, shape, error)) return false;
  if (!FindNumbers(sample, columns, lottery, choices, shape, error)) return false;
  std::set<int> used(shape.numberColumns.begin(), shape.numberColumns.end());
  if (shape.dateInOneColumn) {
    used.insert(shape.dateColumn);
  } else {
    used.insert(shape.dateColumns.begin(), shape.dateColumns.end());
  }
  for (int c = 0; c < columns; ++c) {
    if (used.count(c) == 0) shape.ignoredColumns.push_back(c);
  }
  return true;
}

std::vector<std::string> DescribeShape(const ResultsShape& shape, const std::vector<CsvRow>& rows) {
  std::vector<std::string> lines;
  std::string header = "header:  ";
  if (shape.headerRow) {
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
  if (!shape.ignoredColumns.empty()) lines.push_back("ignored: " + ColumnsText(shape, shape.ignoredColumns));
  return lines;
}

}  // namespace datatool
