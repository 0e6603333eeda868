// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_drawings.h"

#include <algorithm>
#include <array>

#include "store/file_check.h"

namespace datatool {

namespace {

// Turns the bytes of a data file into CSV text. The file is checked first, then its loadable
// drawings are copied into small fixed-size rows, sorted by date and written under a heading line.
// Faults that still leave the lottery servable do not stop the export; they are only flagged in
// the outcome.
struct Exported {
  int key = 0;
  store::CalendarDate date;
  std::array<int, store::kMaxNumbers> numbers{};
};

// Writes one or two digits with no leading zero, for values from 0 to 99: 7 gives "7", 42 gives
// "42".
void AppendNumber(std::string& text, int value) {
  if (value >= 10) text.push_back(static_cast<char>('0' + value / 10 % 10));
  text.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

bool ExportDrawings(const std::vector<std::uint8_t>& bytes, ExportOutcome& outcome, std::string& error) {
  const store::FileCheck check = store::CheckDataFile(bytes);
  if (!check.hasHeader || !check.servable) {
    for (const store::Fault& fault : check.faults) {
      // With several faults of these two kinds, the last one in the list gives the reason.
      if (fault.kind == store::FaultKind::NoHeader || fault.kind == store::FaultKind::Configuration) error = fault.text;
    }
    return false;
  }
  outcome = ExportOutcome{};
  outcome.fileHasFaults = !check.sound();
  const store::HeaderRecord& header = check.header;
  // The drawings the program would load: in use, within the counted records.
  std::vector<Exported> drawings;
  drawings.reserve(static_cast<std::size_t>(check.drawings));
  store::ForEachLoadableDrawing(bytes, check, outcome.leftOut, [&](const store::ReadableDrawing& readable) {
    Exported exported{store::DateOrderKey(readable.date), readable.date, {}};
    std::copy(readable.numbers.begin(), readable.numbers.end(), exported.numbers.begin());
    drawings.push_back(exported);
  });
  // Stable, so drawings of one day keep the order in which they were handed over.
  std::stable_sort(drawings.begin(), drawings.end(), [](const Exported& a, const Exported& b) { return a.key < b.key; });
  outcome.csv = "Date";
  for (int k = 1; k <= header.count; ++k) outcome.csv += ",Number " + std::to_string(k);
  outcome.csv += "\n";
  // Three bytes per number cover the comma and two digits; with six numbers a row reserves 11 + 18
  // + 1 = 30.
  outcome.csv.reserve(outcome.csv.size() + drawings.size() * (11 + 3 * static_cast<std::size_t>(header.count) + 1));
  for (const Exported& exported : drawings) {
    outcome.csv += store::IsoDateText(exported.date);
    for (int k = 0; k < header.count; ++k) {
      outcome.csv += ',';
      AppendNumber(outcome.csv, exported.numbers[static_cast<std::size_t>(k)]);
    }
    outcome.csv += '\n';
  }
  outcome.written = static_cast<int>(drawings.size());
  return true;
}

}  // namespace datatool
