// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows of a results file, read with libcsv, each with the line it starts on.
#include <cstddef>
#include <functional>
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

// Reads rows from text fed in pieces of any size, so a file need not be held whole; each row that holds a
// cell with something in it goes to the taker as soon as it ends. Time grows with the bytes fed, however
// long a line or a cell is.
class CsvReader {
 public:
  using Taker = std::function<void(CsvRow&&)>;
  CsvReader(char separator, Taker take);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // False with the reason when the text cannot be read.
  bool feed(std::string_view piece, std::string& error);
  // The last row, which need not end in a line end.
  bool finish(std::string& error);

  struct State;

 private:
  bool feedLine(std::string_view line, std::string& error);
  State* state_;
};

// How often a cell's buffer had to be moved to grow, since the program started: a cell of n bytes moves
// it about log2(n) times.
std::size_t CellBufferMoves();

// Every row that holds a cell with something in it. False with the reason when the text cannot be read.
bool ReadCsvRows(std::string_view text, char separator, std::vector<CsvRow>& rows, std::string& error);

}  // namespace datatool
