// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv_rows.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

std::atomic<std::size_t> gCellBufferMoves{0};

// libcsv grows a cell's buffer by a fixed block each time; where realloc copies (it always does under the
// address sanitizer) a long cell costs time in the square of its length. This keeps a capacity before the
// block and doubles it, so libcsv's small steps mostly find room already there.
struct BlockHeader {
  std::size_t capacity;
  std::max_align_t align;
};

void* GrowCellBuffer(void* block, std::size_t size) {
  BlockHeader* header = block != nullptr ? reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - offsetof(BlockHeader, align)) : nullptr;
  if (header != nullptr && header->capacity >= size) return block;
  const std::size_t doubled = header != nullptr && header->capacity < SIZE_MAX / 4 ? header->capacity * 2 : 0;
  std::size_t capacity = std::max(size, doubled);
  void* grown = std::realloc(header, offsetof(BlockHeader, align) + capacity);
  if (grown == nullptr && capacity > size) {
    capacity = size;
    grown = std::realloc(header, offsetof(BlockHeader, align) + capacity);
  }
  if (grown == nullptr) return nullptr;
  ++gCellBufferMoves;
  header = static_cast<BlockHeader*>(grown);
  header->capacity = capacity;
  return reinterpret_cast<char*>(header) + offsetof(BlockHeader, align);
}

void FreeCellBuffer(void* block) {
  if (block != nullptr) std::free(static_cast<char*>(block) - offsetof(BlockHeader, align));
}

}  // namespace

struct CsvReader::State {
  csv_parser parser{};
  Taker take;
  CsvRow row;
  bool dropEmptyCells = false;
  bool tabsToBlanks = false;
  bool started = false;      // the byte-order mark is looked for in the first bytes only
  bool afterCr = false;      // the last piece ended in CR: an LF first in the next belongs to it
  bool lineStarted = false;  // a line runs on from the piece before
  int line = 0;
  std::string pending;       // the bytes of a line not ended yet, fed when it ends or at the finish
  std::string blanked;
};

namespace {

void OnCell(void* data, std::size_t length, void* context) {
  auto* state = static_cast<CsvReader::State*>(context);
  if (state->dropEmptyCells && length == 0) return;
  state->row.cells.emplace_back(static_cast<const char*>(data), length);
}

bool HoldsSomething(const CsvRow& row) {
  return std::any_of(row.cells.begin(), row.cells.end(), [](const std::string& cell) { return !cell.empty(); });
}

void OnRowEnd(int, void* context) {
  auto* state = static_cast<CsvReader::State*>(context);
  if (HoldsSomething(state->row)) state->take(std::move(state->row));
  state->row = CsvRow{};
  state->row.line = -1;  // set by the next line fed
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

std::size_t CellBufferMoves() { return gCellBufferMoves.load(); }

CsvReader::CsvReader(char separator, Taker take) : state_(new State) {
  State& s = *state_;
  s.take = std::move(take);
  s.row.line = -1;
  csv_init(&s.parser, 0);
  csv_set_realloc_func(&s.parser, GrowCellBuffer);
  csv_set_free_func(&s.parser, FreeCellBuffer);
  if (separator == kBlanks) {
    csv_set_delim(&s.parser, ' ');
    csv_set_space_func(&s.parser, IsNothing);
    s.dropEmptyCells = true;
    s.tabsToBlanks = true;
  } else {
    csv_set_delim(&s.parser, static_cast<unsigned char>(separator));
    // A tab that separates cells is no blank to trim.
    if (separator == '\t') csv_set_space_func(&s.parser, IsBlankOnly);
  }
}

CsvReader::~CsvReader() {
  csv_free(&state_->parser);
  delete state_;
}

// A whole line, or the part of one a piece holds; the parser keeps what a quoted cell carries over.
bool CsvReader::feedLine(std::string_view line, std::string& error) {
  State& s = *state_;
  if (!s.lineStarted) ++s.line;
  if (s.row.line < 0 && !IsBlankLine(line)) s.row.line = s.line;
  if (s.tabsToBlanks) {
    s.blanked.assign(line);
    std::replace(s.blanked.begin(), s.blanked.end(), '\t', ' ');
    line = s.blanked;
  }
  if (csv_parse(&s.parser, line.data(), line.size(), OnCell, OnRowEnd, &s) != line.size()) {
    error = "line " + std::to_string(s.line) + ": " + csv_strerror(csv_error(&s.parser));
    return false;
  }
  return true;
}

bool CsvReader::feed(std::string_view piece, std::string& error) {
  State& s = *state_;
  if (!s.started) {
    s.pending.append(piece);
    if (s.pending.size() < 3) return true;
    s.started = true;
    std::string first = std::move(s.pending);
    s.pending.clear();
    return feed(WithoutByteOrderMark(first), error);
  }
  if (s.afterCr && !piece.empty() && piece.front() == '\n') {
    s.lineStarted = true;
    if (!feedLine(piece.substr(0, 1), error)) return false;
    s.lineStarted = false;
    piece.remove_prefix(1);
  }
  s.afterCr = false;
  for (std::size_t at = 0; at < piece.size();) {
    const std::size_t length = LineLength(piece, at);
    const std::string_view line = piece.substr(at, length);
    at += length;
    const bool ended = line.back() == '\n' || line.back() == '\r';
    if (!feedLine(line, error)) return false;
    s.lineStarted = !ended;
    s.afterCr = ended && line.back() == '\r' && at == piece.size();
  }
  return true;
}

bool CsvReader::finish(std::string& error) {
  State& s = *state_;
  if (!s.started) {
    s.started = true;
    std::string first = std::move(s.pending);
    s.pending.clear();
    if (!feed(WithoutByteOrderMark(first), error)) return false;
  }
  if (csv_fini(&s.parser, OnCell, OnRowEnd, &s) != 0) {
    error = "line " + std::to_string(s.line) + ": " + csv_strerror(csv_error(&s.parser));
    return false;
  }
  return true;
}

bool ReadCsvRows(std::string_view text, char separator, std::vector<CsvRow>& rows, std::string& error) {
  CsvReader reader(separator, [&rows](CsvRow&& row) { rows.push_back(std::move(row)); });
  return reader.feed(text, error) && reader.finish(error);
}

}  // namespace datatool
