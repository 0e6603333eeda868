// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to pickwell-data's import as a results file: reading the rows in pieces, finding
// the shape and taking the drawings must never crash, hang or touch memory out of range, and every drawing
// taken must be one of the lottery's.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv_rows.h"
#include "data/import_rows.h"
#include "data/results_shape.h"
#include "store/file_check.h"
#include "store/file_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the lottery and the size of the pieces, the rest is the file.
  const std::uint8_t pick = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  store::LotteryConfig config;
  config.count = static_cast<std::int16_t>(3 + pick % 5);
  config.lowest = static_cast<std::int16_t>(pick & 8 ? 0 : 1);
  config.highest = static_cast<std::int16_t>(pick & 16 ? 9 : 49);
  if (config.highest - config.lowest + 1 < config.count) config.highest = 49;
  store::DataFileImage image = store::NewDataFile("FUZZ", config);

  const char separator = datatool::GuessSeparator(text);
  std::vector<datatool::CsvRow> rows;
  datatool::CsvReader reader(separator, [&rows](datatool::CsvRow&& row) { rows.push_back(std::move(row)); });
  const std::size_t piece = 1 + (pick >> 5) * 7;
  std::string error;
  bool read = true;
  for (std::size_t at = 0; at < text.size() && read; at += piece) read = reader.feed(text.substr(at, piece), error);
  if (!read || !reader.finish(error)) return 0;
  datatool::JoinSplitDates(rows);
  datatool::ResultsShape shape;
  if (!datatool::FindShape(rows, image.header, datatool::ShapeChoices{}, shape, error)) return 0;
  datatool::DescribeShape(shape, rows);
  datatool::ImportRows(rows, shape, datatool::ImportSettings{}, image);
  if (!store::CheckDataFile(store::FileBytes(image)).sound()) __builtin_trap();
  return 0;
}
