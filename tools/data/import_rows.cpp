// SPDX-License-Identifier: GPL-3.0-or-later
#include "import_rows.h"

#include <algorithm>
#include <array>
#include <utility>

#include "store/file_check.h"

namespace datatool {

namespace {

// Turns rows of a results file into drawings added to a data file image, in two stages. Taking a
// row reads its date and numbers, checks them against the lottery and keeps either a compact
// candidate or a refusal. Finishing sorts the candidates by date, skips days that already have a
// drawing, adds the rest and writes the notes in line order. Rows must therefore all be taken
// before the finish, which alone changes the image.
std::string ColumnName(int column) { return "column " + std::to_string(column + 1); }

constexpr std::size_t kLongestShownCell = 40;

// A cell as a message shows it: bytes outside printable ASCII as "?", a long one cut short.
std::string Shown(const std::string& cell) {
  if (cell.size() <= kLongestShownCell) return store::ShownText(cell);
  // The cut is made before the dots are added, so a cell of 41 bytes shows its first 37 and then
  // "...", 40 in total.
  return store::ShownText(std::string_view(cell).substr(0, kLongestShownCell - 3)) + "...";
}

std::string Quoted(const std::string& cell) { return "\"" + Shown(cell) + "\""; }

std::string NumbersText(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers) text += (text.empty() ? "" : " ") + std::to_string(number);
  return text;
}

// Fills date only on success; otherwise reason holds the text for the refusal note. The shape
// decides whether one cell is parsed or three are combined.
bool ReadDate(const CsvRow& row, const ResultsShape& shape, store::CalendarDate& date, std::string& reason) {
  if (shape.dateInOneColumn) {
    const std::string& cell = CellOf(row, shape.dateColumn);
    if (cell.empty()) {
      reason = "no date in " + ColumnName(shape.dateColumn);
      return false;
    }
    const DateReading reading = ReadDateCell(cell, shape.order);
    if (reading.problem != DateProblem::None) {
      reason = DateProblemText(reading, Shown(cell));
      return false;
    }
    date = reading.date;
    return true;
  }
  // The three columns are held in the order month, day, year, wherever they stand in the row.
  const std::string& monthCell = CellOf(row, shape.dateColumns[0]);
  const std::string& dayCell = CellOf(row, shape.dateColumns[1]);
  const std::string& yearCell = CellOf(row, shape.dateColumns[2]);
  const std::string written = Shown(monthCell) + " " + Shown(dayCell) + " " + Shown(yearCell);
  const int month = MonthOfCell(monthCell), day = WholeNumberOfCell(dayCell), year = YearOfCell(yearCell);
  // A cell that cannot be read comes back as 0 for month and year but as a negative number for the
  // day. A day of 0 passes these tests and is left to the calendar check.
  if (month == 0 || day < 0 || year == 0 || !store::IsCalendarDate(year, month, day)) {
    reason = "month, day and year \"" + written + "\" name no day of the calendar";
    return false;
  }
  // Tested after the calendar, so an impossible date is reported as such even when its year is
  // also out of range.
  if (!store::WithinWindow(year)) {
    reason = "\"" + written + "\" is outside " + std::to_string(store::kFirstWindowYear) + " to " +
             std::to_string(store::kLastWindowYear) + ", the years a data file can hold";
    return false;
  }
  date = store::CalendarDate{year, month, day};
  return true;
}

// Reads the numbers either from one cell that holds them together or from a column each. Range and
// repeats are not looked at here; NumbersFit does that afterwards.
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
    // One cell can hold however many numbers, so the count is compared here. With separate columns
    // the result has one number per column listed in the shape.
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
  // Indexed by the number itself, so both range checks must come before the lookup; it relies on
  // the lottery's range lying within 0 to 99.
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
    // The exchange marks the number and returns whether it was marked before: in 3, 17, 3 the
    // second 3 finds true and is refused unless repeats are allowed.
    if (std::exchange(seen[static_cast<std::size_t>(number)], true) && !allowRepeats) {
      reason = std::to_string(number) + " is drawn twice";
      return false;
    }
  }
  return true;
}

// What the import needs to know of a drawing already in the image. Empty numbers never equal those
// of a row that has some, so such a row is reported as disagreeing, not as a plain duplicate.
struct OnFile {
  int key = 0;
  std::vector<int> numbers;  // empty for a drawing whose numbers cannot be read
};

// The drawings on file in date order, each with its numbers.
std::vector<OnFile> DrawingsOnFile(const store::DataFileImage& image) {
  std::vector<OnFile> onFile;
  for (const store::RecordImage& record : image.records) {
    if (store::RecordStatus(record) != store::kStatusInUse) continue;
    store::ReadableDrawing readable;
    const store::DrawingRecord drawing = store::DecodeDrawing(record);
    if (store::ReadDrawing(drawing, image.header, readable)) {
      onFile.push_back(OnFile{store::DateOrderKey(readable.date), readable.numbers});
    } else if (const auto date = store::ReadStoredDateLoosely(drawing.date)) {
      // The numbers are unreadable but the day is known, so the drawing still holds its day and no
      // second one is added for it.
      onFile.push_back(OnFile{store::DateOrderKey(*date), {}});
    }
  }
  // The first of a day on file counts, as a lookup by day found it before.
  std::stable_sort(onFile.begin(), onFile.end(), [](const OnFile& a, const OnFile& b) { return a.key < b.key; });
  // Drops neighbours of equal key and keeps the first, which needs the sort above; its stability
  // makes that first one the earliest record.
  onFile.erase(std::unique(onFile.begin(), onFile.end(), [](const OnFile& a, const OnFile& b) { return a.key == b.key; }),
               onFile.end());
  return onFile;
}

// Splits a key back into its date: 19820612 gives year 1982, month 6, day 12.
store::CalendarDate DateOfKey(int key) { return store::CalendarDate{key / 10000, key / 100 % 100, key % 100}; }

// The candidate's array has a fixed size, and only its first count entries belong to the lottery.
std::vector<int> NumbersOf(const RowImporter::Candidate& candidate, int count) {
  return std::vector<int>(candidate.numbers.begin(), candidate.numbers.begin() + count);
}

constexpr std::size_t kRowsBetweenAsking = 4096;

}  // namespace

std::string DrawingDateText(const store::CalendarDate& date) {
  return store::StoredDateText(date) + " (" + store::IsoDateText(date) + ")";
}

RowImporter::RowImporter(const ResultsShape& shape, const ImportSettings& settings, const store::HeaderRecord& lottery)
    : shape_(shape), settings_(settings), lottery_(lottery) {}

// The checks run in order and stop at the first failure, so a refused row gets one reason.
// NumbersFit sees only numbers that were read in full.
void RowImporter::take(const CsvRow& row) {
  ++rows_;
  store::CalendarDate date;
  std::vector<int> numbers;
  std::string reason;
  if (!ReadDate(row, shape_, date, reason) || !ReadNumbers(row, shape_, lottery_.count, numbers, reason) ||
      !NumbersFit(numbers, lottery_, settings_.allowRepeats, reason)) {
    ++refused_;
    // Texts are kept only up to the listing limit, while refused_ counts every refusal; finish
    // uses the difference to tell how many went unlisted.
    if (refusals_.size() < kListedNotes) refusals_.push_back(Note{row.line, "refused: " + reason});
    return;
  }
  Candidate candidate;
  candidate.line = row.line;
  candidate.key = store::DateOrderKey(date);
  for (std::size_t k = 0; k < numbers.size() && k < candidate.numbers.size(); ++k) {
    candidate.numbers[k] = static_cast<std::uint8_t>(numbers[k]);
  }
  candidates_.push_back(candidate);
}

namespace {

// A note on a row, kept small until the first few are written out: a file of a million rows of one day
// gives a million of them.
enum class NoteKind : std::uint8_t { Refused, OtherNumbers, OnFileAlready, Full };

// Holds positions instead of text. They stay valid because the candidates are sorted before the
// first note on one is made and are not reordered afterwards.
struct PendingNote {
  int line = 0;
  NoteKind kind = NoteKind::Refused;
  std::uint32_t index = 0;  // of the refusal's text, or of the candidate
  std::int64_t other = 0;   // OtherNumbers: the drawing on file (>= 0) or the candidate added before (-1 - index)
};

}  // namespace

// Returns false only when interrupted. The image may by then hold part of the new drawings, and
// the outcome has no lines or latest date yet, so neither is a finished result.
bool RowImporter::finish(store::DataFileImage& image, ImportOutcome& outcome, const std::function<bool()>& interrupted) {
  outcome = ImportOutcome{};
  outcome.refused = refused_;
  const int count = lottery_.count;
  std::vector<PendingNote> notes;
  for (std::size_t i = 0; i < refusals_.size(); ++i) {
    notes.push_back(PendingNote{refusals_[i].line, NoteKind::Refused, static_cast<std::uint32_t>(i), 0});
  }
  // Oldest first, as a history is typed; one day's rows keep the order of the file.
  std::stable_sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  // Taken once, before anything is added. Drawings added in the loop are not in this list and are
  // recognised through lastAdded.
  const std::vector<OnFile> onFile = DrawingsOnFile(image);
  // One position is enough: the candidates are in date order, so rows of the same day follow each
  // other and only the latest addition can share a row's day.
  std::optional<std::size_t> lastAdded;
  for (std::size_t c = 0; c < candidates_.size(); ++c) {
    // Asks after each 4096 candidates, first at c = 4095, so small imports never ask.
    if ((c + 1) % kRowsBetweenAsking == 0 && interrupted()) return false;
    const Candidate& candidate = candidates_[c];
    const std::vector<int> numbers = NumbersOf(candidate, count);
    const auto found = std::lower_bound(onFile.begin(), onFile.end(), candidate.key,
                                        [](const OnFile& f, int key) { return f.key < key; });
    std::optional<std::int64_t> already;
    bool same = false;
    if (found != onFile.end() && found->key == candidate.key) {
      already = found - onFile.begin();
      same = found->numbers == numbers;
    } else if (lastAdded && candidates_[*lastAdded].key == candidate.key) {
      // Negative values mark candidates and keep position 0 distinct from drawing 0 on file:
      // candidate 0 becomes -1, candidate 5 becomes -6, and -1 - (-6) gives 5 back.
      already = -1 - static_cast<std::int64_t>(*lastAdded);
      same = NumbersOf(candidates_[*lastAdded], count) == numbers;
    }
    const auto index = static_cast<std::uint32_t>(c);
    if (already) {
      ++outcome.skipped;
      // A disagreement is noted whatever the settings, while a plain duplicate is noted only on
      // request; both count as skipped.
      if (!same) {
        ++outcome.disagreeing;
        notes.push_back(PendingNote{candidate.line, NoteKind::OtherNumbers, index, *already});
      } else if (settings_.listSkipped) {
        notes.push_back(PendingNote{candidate.line, NoteKind::OnFileAlready, index, 0});
      }
      continue;
    }
    // A result of 0 means the record was not added. lastAdded then stays as it was, so later rows
    // are not compared with a drawing that is not in the image.
    if (store::AddDrawing(image, store::LaidOutDrawing(store::StoredDateText(DateOfKey(candidate.key)), numbers)) == 0) {
      ++outcome.refused;
      notes.push_back(PendingNote{candidate.line, NoteKind::Full, index, 0});
      continue;
    }
    ++outcome.imported;
    lastAdded = c;
  }
  // Notes were gathered refusals first, then by date. Sorting by line before the cut makes the
  // listed ones the earliest in the results file.
  std::stable_sort(notes.begin(), notes.end(), [](const PendingNote& a, const PendingNote& b) { return a.line < b.line; });
  const std::size_t listed = std::min(notes.size(), kListedNotes);
  for (std::size_t i = 0; i < listed; ++i) {
    const PendingNote& note = notes[i];
    std::string text;
    if (note.kind == NoteKind::Refused) {
      // For a refusal the index points into refusals_; for the other kinds it points into
      // candidates_.
      text = refusals_[note.index].text;
    } else {
      const Candidate& candidate = candidates_[note.index];
      const std::string date = store::StoredDateText(DateOfKey(candidate.key));
      if (note.kind == NoteKind::Full) {
        text = "refused: the data file is full";
      } else if (note.kind == NoteKind::OnFileAlready) {
        text = "skipped: the drawing of " + date + " is on file already";
      } else {
        const std::vector<int> other = note.other >= 0 ? onFile[static_cast<std::size_t>(note.other)].numbers
                                                       : NumbersOf(candidates_[static_cast<std::size_t>(-1 - note.other)], count);
        text = "skipped: a drawing of " + date + " is on file already, with other numbers (" + NumbersText(other) +
               ", here " + NumbersText(NumbersOf(candidate, count)) + ")";
      }
    }
    outcome.lines.push_back("line " + std::to_string(note.line) + ": " + text);
  }
  // Adds notes beyond the limit to refusals whose text was never kept. Were the limit 20, 100
  // refusals and no other notes would give 20 - 20 + 100 - 20 = 80. It uses refused_, not
  // outcome.refused, which also counts rows refused as full that already have a note.
  const std::size_t unlisted = notes.size() - listed + static_cast<std::size_t>(refused_) - refusals_.size();
  if (unlisted > 0) outcome.lines.push_back("(" + std::to_string(unlisted) + " more rows refused or skipped are not listed)");
  // 0 stands for no drawing at all, and outcome.latest is then left unset. Both candidates for the
  // maximum are the last of an ascending order.
  int latest = onFile.empty() ? 0 : onFile.back().key;
  if (lastAdded) latest = std::max(latest, candidates_[*lastAdded].key);
  if (latest != 0) outcome.latest = DateOfKey(latest);
  return true;
}

// Runs both stages over rows already in memory, with the lottery taken from the image's own
// header. Rows before firstDataRow are neither read nor counted.
ImportOutcome ImportRows(const std::vector<CsvRow>& rows, const ResultsShape& shape, const ImportSettings& settings,
                         store::DataFileImage& image) {
  RowImporter importer(shape, settings, image.header);
  for (std::size_t i = shape.firstDataRow; i < rows.size(); ++i) importer.take(rows[i]);
  ImportOutcome outcome;
  // The result can be ignored because this callback never reports an interruption.
  importer.finish(image, outcome, [] { return false; });
  return outcome;
}

}  // namespace datatool
