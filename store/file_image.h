// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole lottery data file in memory, changed as the program changes the file on disk: tools that rewrite
// a file in one piece (an import, a repair) build the image here and write it whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/records.h"

namespace store {

struct DataFileImage {
  HeaderRecord header;
  std::vector<RecordImage> records;  // records 1 to recordCount - 1: records[0] is record 1
};

// As CreateLotteryFile writes it: only the header, counting itself.
DataFileImage NewDataFile(const std::string& upperName, const LotteryConfig& config);
// The image of a file whose length is whole records and whose header counts exactly them.
std::optional<DataFileImage> ImageOfFile(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> FileBytes(const DataFileImage& image);

// A drawing as Add stores it: link 0, in use, the date text, the numbers as two-digit texts ("07") and
// "00" for the places past the numbers given.
RecordImage LaidOutDrawing(const std::string& date, const std::vector<int>& numbers);

// Adds a drawing as ReserveRecord and TakeFreeRecord do: into the FreeList head when there is one (the
// head moves to its link), else as a new last record. Gives the record number, or 0 when the file is
// full or its FreeList head is no free record.
int AddDrawing(DataFileImage& image, const RecordImage& drawing);

}  // namespace store
