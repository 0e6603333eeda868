#include "csv_rows.h"

#include <csv.h>

#include <algorithm>
#include <array>

namespace datatool {

namespace {

constexpr std::size_t kSampleLines = 40;

// The text without a UTF-8 byte-order mark, which spreadsheets like to put first.
std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

// Length of the line at `from`, its end included: LF, CR LF or a lone CR.
std::size_t LineLength(std::string_view text, std::size_t from) {
  std::size_t at = from;
  while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
  if (at < text.size() && text[at] == '\r') {
    ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  } else if (at < text.size()) {
    ++at;
  }
  return at - from;
}

bool IsBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

std::size_t CountOutsideQuotes(std::string_view line, char separator) {
  std::size_t count = 0;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (!quoted && c == separator) ++count;
  }
  return count;
}

struct Reader {
  std::vector<CsvRow>* rows = nullptr;
  CsvRow row;
  bool dropEmptyCells = false;
};

void OnCell(void* data, std::size_t length, void* context) {
  auto* reader = static_cast<Reader*>(context);
  if (reader->dropEmptyCells && length == 0) return;
  reader->row.cells.emplace_back(static_cast<const char*>(data), length);
}

bool HoldsSomething(const CsvRow& row) {
  return std::any_of(row.cells.begin(), row.cells.end(), [](const std::string& cell) { return !cell.empty(); });
}

void OnRowEnd(int, void* context) {
  auto* reader = static_cast<Reader*>(context);
  if (HoldsSomething(reader->row)) reader->rows->push_back(std::move(reader->row));
  reader->row = CsvRow{};
  reader->row.line = -1;  // set by the next line fed
}

int IsBlankOnly(unsigned char c) { return c == ' '; }
int IsNothing(unsigned char) { return 0; }

}  // namespace

const std::string& CellOf(const CsvRow& row, int column) {
  static const std::string kEmpty;
  const auto index = static_cast<std::size_t>(column);
  return column >= 0 && index < row.cells.size() ? row.cells[index] : kEmpty;
}

char GuessSeparator(std::string_view text) {
  text = WithoutByteOrderMark(text);
  static constexpr std::array<char, 4> kCandidates = {',', ';', '\t', '|'};
  std::array<std::vector<std::size_t>, kCandidates.size()> counts;
  bool blanks = false;
  std::size_t sampled = 0;
  for (std::size_t at = 0; at < text.size() && sampled < kSampleLines;) {
    const std::size_t length = LineLength(text, at);
    const std::string_view line = text.substr(at, length);
    at += length;
    if (IsBlankLine(line)) continue;
    ++sampled;
    blanks = blanks || line.find(' ') != std::string_view::npos;
    for (std::size_t i = 0; i < kCandidates.size(); ++i) counts[i].push_back(CountOutsideQuotes(line, kCandidates[i]));
  }
  // The median count per line: a title line or a date with a comma in it does not decide. Where two have
  // the same median, the one on more lines wins ("Datum;Zahlen" over "Samstag, 2. Januar 2021;...").
  char best = 0;
  std::size_t bestMedian = 0, bestLines = 0;
  for (std::size_t i = 0; i < kCandidates.size(); ++i) {
    std::vector<std::size_t>& perLine = counts[i];
    if (perLine.empty()) continue;
    const auto lines = static_cast<std::size_t>(std::count_if(perLine.begin(), perLine.end(), [](std::size_t n) { return n > 0; }));
    std::nth_element(perLine.begin(), perLine.begin() + static_cast<std::ptrdiff_t>(perLine.size() / 2), perLine.end());
    const std::size_t median = perLine[perLine.size() / 2];
    if (median > bestMedian || (median == bestMedian && median > 0 && lines > bestLines)) {
      bestMedian = median;
      bestLines = lines;
      best = kCandidates[i];
    }
  }
  if (best != 0) return best;
  return blanks ? kBlanks : ',';
}

std::string SeparatorName(char separator) {
  switch (separator) {
    case '\t': return "tab";
    case kBlanks: return "blanks";
    default: return std::string("\"") + separator + "\"";
  }
}

bool ReadCsvRows(std::string_view text, char separator, std::vector<CsvRow>& rows, std::string& error) {
  text = WithoutByteOrderMark(text);
  csv_parser parser{};
  if (csv_init(&parser, 0) != 0) {
    error = "out of memory";
    return false;
  }
  Reader reader;
  reader.rows = &rows;
  reader.row.line = -1;
  if (separator == kBlanks) {
    csv_set_delim(&parser, ' ');
    csv_set_space_func(&parser, IsNothing);
    reader.dropEmptyCells = true;
  } else {
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    // A tab that separates cells is no blank to trim.
    if (separator == '\t') csv_set_space_func(&parser, IsBlankOnly);
  }
  std::string tabless;
  if (separator == kBlanks) {
    tabless.assign(text);
    std::replace(tabless.begin(), tabless.end(), '\t', ' ');
    text = tabless;
  }
  // Fed a line at a time, so a row knows its line even when a quoted cell runs over several.
  int line = 0;
  bool ok = true;
  for (std::size_t at = 0; at < text.size() && ok;) {
    const std::size_t length = LineLength(text, at);
    ++line;
    if (reader.row.line < 0 && !IsBlankLine(text.substr(at, length))) reader.row.line = line;
    ok = csv_parse(&parser, text.data() + at, length, OnCell, OnRowEnd, &reader) == length;
    at += length;
  }
  if (ok) ok = csv_fini(&parser, OnCell, OnRowEnd, &reader) == 0;
  if (!ok) error = std::string("line ") + std::to_string(line) + ": " + csv_strerror(csv_error(&parser));
  csv_free(&parser);
  return ok;
}

}  // namespace datatool
