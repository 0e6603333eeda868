// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shape of a results file: where its header, date and numbers are, found from the file itself unless
// the user says otherwise.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "csv_rows.h"
#include "result_dates.h"
#include "store/records.h"

namespace datatool {

// What the user says about the file; every unset field is found from the file. Columns are 0-based here.
struct ShapeChoices {
  std::optional<bool> header;
  char separator = 0;  // 0: found from the file
  std::optional<int> dateColumn;
  std::optional<std::array<int, 3>> dateColumns;  // month, day, year
  DayMonthOrder order = DayMonthOrder::Unknown;
  std::vector<int> numberColumns;  // one column: all numbers in it
};

struct ResultsShape {
  char separator = ',';
  std::size_t firstDataRow = 0;  // rows before it: the header and any title lines above it
  std::optional<std::size_t> headerRow;
  std::vector<std::string> names;  // of the columns, from the header row

  bool dateInOneColumn = true;
  int dateColumn = 0;
  std::array<int, 3> dateColumns{};  // month, day, year
  DayMonthOrder order = DayMonthOrder::MonthFirst;
  std::string dateForm;
  std::string orderReason;  // how the order of day and month was decided

  std::vector<int> numberColumns;  // one column when the numbers stand together in it
  bool numbersTogether = false;
  std::vector<int> ignoredColumns;
  std::vector<std::string> ignoredKinds;  // what each ignored column holds: "text", "weekday", "money", ...
  int columns = 0;                        // the most cells a sampled row has
};

// What a cell holds, as detection reads it.
enum class CellKind { Empty, Text, Weekday, MonthName, Date, Number, NumberGroup, Money };
CellKind KindOfCell(const std::string& cell);

// The rows detection looks at: a few to find the first drawing, and a sample of drawings after it.
constexpr std::size_t kRowsToShape = 210;

// A date such as June 12, 1982 written without quotes falls into two cells ("June 12" and "1982"), or three
// with a weekday before it: they are put together again.
void JoinSplitDates(std::vector<CsvRow>& rows);
void JoinSplitDate(CsvRow& row);

// False with the reason when the date or the numbers cannot be found.
bool FindShape(const std::vector<CsvRow>& rows, const store::HeaderRecord& lottery, const ShapeChoices& choices,
               ResultsShape& shape, std::string& error);

// What was found, a line each, for the report.
std::vector<std::string> DescribeShape(const ResultsShape& shape, const std::vector<CsvRow>& rows);

// The numbers of a cell that holds them together, separated by blanks, commas, hyphens or semicolons;
// false when a part is no whole number.
bool SplitNumbers(const std::string& cell, std::vector<int>& numbers);

}  // namespace datatool
