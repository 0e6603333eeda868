#pragma once
// The one open lottery data file and its record operations. Each failing operation shows its message
// where it fails and reports false.
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"
#include "ui/console.h"
#include "ui/platform/files.h"

namespace store {

struct LotteryFile {
  explicit LotteryFile(ui::FileSystem& fs) : file(fs, kRecordSize) {}
  ui::RecordFile file;
  HeaderRecord header;  // the authority for the free-list head and record count while open
};

// Creates (or truncates) NAME.DAT with a fresh header and closes it: a 33-byte file.
bool CreateLotteryFile(ui::Console& console, LotteryFile& data, const std::string& upperName,
                       const LotteryConfig& config);
// Opens config.name + ".DAT" (matched without regard to case), reads the header, sets the three numbers
// of the config. Also refuses a file whose length or header cannot be served, with a message; data past
// the header's record count is ignored, with a message.
bool OpenLotteryFile(ui::Console& console, LotteryFile& data, LotteryConfig& config);
// Closes the file; false (no message of its own) when closing reports an error.
bool CloseLotteryFile(LotteryFile& data);

bool ReadRecord(ui::Console& console, LotteryFile& data, int number, RecordImage& image);
bool WriteRecord(ui::Console& console, LotteryFile& data, int number, const RecordImage& image);
// Writes the header image as record 0, retrying (with the retry box) until it succeeds.
void WriteHeader(ui::Console& console, LotteryFile& data);
bool FreeRecord(ui::Console& console, LotteryFile& data, int number);
bool AppendRecord(ui::Console& console, LotteryFile& data, RecordImage& image);
// Makes sure the FreeList is not empty; number is its head.
bool ReserveRecord(ui::Console& console, LotteryFile& data, int& number);
// Stores the drawing in the FreeList head and unlinks it; number is that record.
bool TakeFreeRecord(ui::Console& console, LotteryFile& data, RecordImage& image, int& number);

struct FoundDrawing {
  bool found = false;
  int number = 0;
  DrawingRecord drawing;
};
// The first in-use record whose date is the text exactly, in file order. The file is read a batch of
// records at a time; a record that cannot be read shows ReadRecord's message and the search goes on.
FoundDrawing FindDrawingByDate(ui::Console& console, LotteryFile& data, std::string_view date);

// Records first .. first + count - 1 as they stand, in one read; when that read fails, record by record,
// each unreadable one getting ReadRecord's message and left with status 0.
void ReadDrawingRecords(ui::Console& console, LotteryFile& data, int first, int count,
                        std::vector<DrawingRecord>& records);

}  // namespace store
