#include "import_rows.h"

#include <algorithm>
#include <map>
#include <array>
#include <utility>

#include "store/file_check.h"

namespace datatool {

namespace {

struct Candidate {
  int line = 0;
  store::CalendarDate date;
  std::vector<int> numbers;
};

struct Refusal {
  int line = 0;
  std::string text;
};

std::string ColumnName(int column) { return "column " + std::to_string(column + 1); }

std::string Quoted(const std::string& cell) { return "\"" + store::ShownText(cell) + "\""; }

std::string NumbersText(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers) text += (text.empty() ? "" : " ") + std::to_string(number);
  return text;
}

bool ReadDate(const CsvRow& row, const ResultsShape& shape, store::CalendarDate& date, std::string& reason) {
  if (shape.dateInOneColumn) {
    const std::string& cell = CellOf(row, shape.dateColumn);
    if (cell.empty()) {
      reason = "no date in " + ColumnName(shape.dateColumn);
      return false;
    }
    const DateReading reading = ReadDateCell(cell, shape.order);
    if (reading.problem != DateProblem::None) {
      reason = DateProblemText(reading, store::ShownText(cell));
      return false;
    }
    date = reading.date;
    return true;
  }
  const std::string& monthCell = CellOf(row, shape.dateColumns[0]);
  const std::string& dayCell = CellOf(row, shape.dateColumns[1]);
  const std::string& yearCell = CellOf(row, shape.dateColumns[2]);
  const std::string written = store::ShownText(monthCell + " " + dayCell + " " + yearCell);
  const int month = MonthOfCell(monthCell), day = WholeNumberOfCell(dayCell), year = YearOfCell(yearCell);
  if (month == 0 || day < 0 || year == 0 || !store::IsCalendarDate(year, month, day)) {
    reason = "month, day and year \"" + written + "\" name no day of the calendar";
    return false;
  }
  if (!store::WithinWindow(year)) {
    reason = "\"" + written + "\" is outside " + std::to_string(store::kFirstWindowYear) + " to " +
             std::to_string(store::kLastWindowYear) + ", the years a data file can hold";
    return false;
  }
  date = store::CalendarDate{year, month, day};
  return true;
}

bool ReadNumbers(const CsvRow& row, const ResultsShape& shape, int count, std::vector<int>& numbers,
                 std::string& reason) {
  numbers.clear();
  if (shape.numbersTogether) {
    const int column = shape.numberColumns.front();
    const std::string& cell = CellOf(row, column);
    if (!SplitNumbers(cell, numbers)) {
      reason = ColumnName(column) + (cell.empty() ? " is empty" : " holds " + Quoted(cell) + ", not numbers only");
      return false;
    }
    if (static_cast<int>(numbers.size()) != count) {
      reason = std::to_string(numbers.size()) + " numbers in " + ColumnName(column) + " (" + Quoted(cell) +
               "), and the lottery draws " + std::to_string(count);
      return false;
    }
    return true;
  }
  for (int column : shape.numberColumns) {
    const std::string& cell = CellOf(row, column);
    const int value = WholeNumberOfCell(cell);
    if (value < 0) {
      reason = cell.empty() ? ColumnName(column) + " is empty, and the lottery draws " + std::to_string(count) + " numbers"
                            : ColumnName(column) + " holds " + Quoted(cell) + ", no number";
      return false;
    }
    numbers.push_back(value);
  }
  return true;
}

bool NumbersFit(const std::vector<int>& numbers, const store::HeaderRecord& lottery, bool allowRepeats,
                std::string& reason) {
  std::array<bool, 100> seen{};
  for (int number : numbers) {
    if (number < lottery.lowest) {
      reason = std::to_string(number) + " is below the lowest number, " + std::to_string(lottery.lowest);
      return false;
    }
    if (number > lottery.highest) {
      reason = std::to_string(number) + " is above the highest number, " + std::to_string(lottery.highest);
      return false;
    }
    if (std::exchange(seen[static_cast<std::size_t>(number)], true) && !allowRepeats) {
      reason = std::to_string(number) + " is drawn twice";
      return false;
    }
  }
  return true;
}

// The drawings on file by day, each with its numbers.
std::map<int, std::vector<int>> DrawingsOnFile(const store::DataFileImage& image) {
  std::map<int, std::vector<int>> onFile;
  for (const store::RecordImage& record : image.records) {
    if (store::RecordStatus(record) != store::kStatusInUse) continue;
    store::ReadableDrawing readable;
    const store::DrawingRecord drawing = store::DecodeDrawing(record);
    if (store::ReadDrawing(drawing, image.header, readable)) {
      onFile.emplace(store::DateOrderKey(readable.date), readable.numbers);
    } else if (const auto date = store::ReadStoredDateLoosely(drawing.date)) {
      onFile.emplace(store::DateOrderKey(*date), std::vector<int>{});
    }
  }
  return onFile;
}

store::CalendarDate DateOfKey(int key) { return store::CalendarDate{key / 10000, key / 100 % 100, key % 100}; }

}  // namespace

std::string DrawingDateText(const store::CalendarDate& date) {
  return store::StoredDateText(date) + " (" + store::IsoDateText(date) + ")";
}

ImportOutcome ImportRows(const std::vector<CsvRow>& rows, const ResultsShape& shape, const ImportSettings& settings,
                         store::DataFileImage& image) {
  ImportOutcome outcome;
  std::vector<Refusal> notes;
  std::vector<Candidate> candidates;
  const int count = image.header.count;
  for (std::size_t i = shape.firstDataRow; i < rows.size(); ++i) {
    const CsvRow& row = rows[i];
    Candidate candidate;
    candidate.line = row.line;
    std::string reason;
    if (!ReadDate(row, shape, candidate.date, reason) || !ReadNumbers(row, shape, count, candidate.numbers, reason) ||
        !NumbersFit(candidate.numbers, image.header, settings.allowRepeats, reason)) {
      ++outcome.refused;
      notes.push_back(Refusal{row.line, "refused: " + reason});
      continue;
    }
    candidates.push_back(std::move(candidate));
  }
  // Oldest first, as a history is typed; one day's rows keep the order of the file.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return store::DateOrderKey(a.date) < store::DateOrderKey(b.date);
  });
  std::map<int, std::vector<int>> onFile = DrawingsOnFile(image);
  for (const Candidate& candidate : candidates) {
    const int key = store::DateOrderKey(candidate.date);
    const std::string date = store::StoredDateText(candidate.date);
    if (const auto found = onFile.find(key); found != onFile.end()) {
      ++outcome.skipped;
      if (found->second != candidate.numbers) {
        ++outcome.disagreeing;
        notes.push_back(Refusal{candidate.line, "skipped: a drawing of " + date + " is on file already, with other numbers (" +
                                                    NumbersText(found->second) + ", here " + NumbersText(candidate.numbers) + ")"});
      } else if (settings.listSkipped) {
        notes.push_back(Refusal{candidate.line, "skipped: the drawing of " + date + " is on file already"});
      }
      continue;
    }
    if (store::AddDrawing(image, store::LaidOutDrawing(date, candidate.numbers)) == 0) {
      ++outcome.refused;
      notes.push_back(Refusal{candidate.line, "refused: the data file is full"});
      continue;
    }
    ++outcome.imported;
    onFile.emplace(key, candidate.numbers);
  }
  std::stable_sort(notes.begin(), notes.end(), [](const Refusal& a, const Refusal& b) { return a.line < b.line; });
  for (const Refusal& note : notes) outcome.lines.push_back("line " + std::to_string(note.line) + ": " + note.text);
  if (!onFile.empty()) outcome.latest = DateOfKey(onFile.rbegin()->first);
  return outcome;
}

}  // namespace datatool
