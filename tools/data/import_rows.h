// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawings of a results file checked row by row and added to a lottery's file image.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "csv_rows.h"
#include "results_shape.h"
#include "store/drawing_dates.h"
#include "store/file_image.h"

namespace datatool {

struct ImportSettings {
  bool allowRepeats = false;  // games of digits such as a pick-3 of 0 to 9 draw a number twice
  bool listSkipped = false;   // a line for every row skipped, not only for those that disagree with the file
};

struct ImportOutcome {
  std::vector<std::string> lines;  // refused and skipped rows, in the order of the file
  int imported = 0;
  int skipped = 0;  // dates already on file
  int disagreeing = 0;  // of them, dates on file with other numbers
  int refused = 0;
  std::optional<store::CalendarDate> latest;  // of the file afterwards
};

// The rows of drawings taken one at a time as they are read, each kept in a few bytes, so that a results
// file need not be held whole; then added, oldest first, into freed records first as Add does. A row whose
// date is on file already (or came earlier in the file) is skipped.
class RowImporter {
 public:
  RowImporter(const ResultsShape& shape, const ImportSettings& settings, const store::HeaderRecord& lottery);
  void take(const CsvRow& row);
  // `interrupted` is asked now and then while the drawings are added; false when it said yes.
  bool finish(store::DataFileImage& image, ImportOutcome& outcome, const std::function<bool()>& interrupted);
  int rows() const { return rows_; }

  struct Candidate {
    int line = 0;
    int key = 0;  // yyyymmdd
    std::array<std::uint8_t, 7> numbers{};
  };
  struct Note {
    int line = 0;
    std::string text;
  };

 private:
  const ResultsShape& shape_;
  ImportSettings settings_;
  store::HeaderRecord lottery_;
  int rows_ = 0;
  int refused_ = 0;
  std::vector<Candidate> candidates_;
  std::vector<Note> refusals_;  // the first few only: a file of a million bad rows gets a line count
};

// Lines of notes listed at most; the rest are counted.
constexpr std::size_t kListedNotes = 1000;

// All rows at once.
ImportOutcome ImportRows(const std::vector<CsvRow>& rows, const ResultsShape& shape, const ImportSettings& settings,
                         store::DataFileImage& image);

// "12/30/23 (2023-12-30)".
std::string DrawingDateText(const store::CalendarDate& date);

}  // namespace datatool
