#pragma once
// The drawings of a results file checked row by row and added to a lottery's file image.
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

// Adds the drawings of the rows, oldest first, into freed records first as Add does. A row whose date is
// on file already (or came earlier in the file) is skipped.
ImportOutcome ImportRows(const std::vector<CsvRow>& rows, const ResultsShape& shape, const ImportSettings& settings,
                         store::DataFileImage& image);

// "12/30/23 (2023-12-30)".
std::string DrawingDateText(const store::CalendarDate& date);

}  // namespace datatool
