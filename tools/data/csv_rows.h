#pragma once
// Rows of a results file, read with libcsv, each with the line it starts on.
#include <string>
#include <string_view>
#include <vector>

namespace datatool {

struct CsvRow {
  int line = 0;  // 1-based line of the file where the row starts
  std::vector<std::string> cells;
};

// The cell of a 0-based column; empty past the row's last cell.
const std::string& CellOf(const CsvRow& row, int column);

// The separator: ',', ';', '\t', '|', or kBlanks for cells separated by runs of blanks and tabs.
constexpr char kBlanks = ' ';

// The separator most lines of the text use (outside quotes); kBlanks when none of the others appears but
// lines hold blanks, ',' when the lines hold a single cell.
char GuessSeparator(std::string_view text);
// "," ";" "tab" "|" "blanks", for reports.
std::string SeparatorName(char separator);

// Every row that holds a cell with something in it. False with the reason when the text cannot be read.
bool ReadCsvRows(std::string_view text, char separator, std::vector<CsvRow>& rows, std::string& error);

}  // namespace datatool
