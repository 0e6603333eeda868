#include "store/lottery_file.h"

#include <algorithm>
#include <cstdint>

#include "ui/dialogs.h"

namespace store {

namespace {

constexpr const char* kToMenu = "Press any key to return to the menu...";
constexpr const char* kToContinue = "Press any key to continue...";
constexpr int kMostNumbersServed = kMaxNumbers;
constexpr int kHighestNumberServed = 99;
// Records read at a time by a search: a few system calls for a full file, little memory.
constexpr int kSearchBatch = 2048;

void ShowCreateError(ui::Console& console) {
  ui::MessageBox(console, "There was an error writing to the", "data file.", kToMenu);
}

void ShowOpenError(ui::Console& console) {
  ui::MessageBox(console, "There was an error opening the", "lottery data file.", kToMenu);
}

void ShowReadError(ui::Console& console) {
  ui::MessageBox(console, "There was an error reading the", "lottery data file.", kToContinue);
}

void ShowWriteError(ui::Console& console) {
  ui::MessageBox(console, "There was an error writing to the", "data file. Some data may be lost.", kToContinue);
}

void ShowHeaderRetry(ui::Console& console) {
  ui::ErrorBox(console, "There was an error writing", "to the lottery data file.", "Press any key to retry...");
}

void ShowDamagedCount(ui::Console& console) {
  ui::MessageBox(console, "The lottery data file is damaged:", "its record count is wrong.", kToMenu);
}

void ShowTooManyNumbers(ui::Console& console) {
  ui::MessageBox(console, "This lottery draws more than 7", "numbers, which cannot be served.", kToMenu);
}

void ShowNumbersTooHigh(ui::Console& console) {
  ui::MessageBox(console, "This lottery has numbers above 99,", "which cannot be served.", kToMenu);
}

void ShowDamagedFreeList(ui::Console& console) {
  ui::MessageBox(console, "The list of free records in the", "data file is damaged and ignored.", kToContinue);
}

// The records past the header's count are not part of the file (a crash between a record and its header,
// or a disk that filled up in the middle of a record); the next drawing added overwrites them.
void ShowIgnoredTail(ui::Console& console) {
  ui::MessageBox(console, "The lottery data file is damaged:", "data past its record count is ignored.", kToContinue);
}

void ShowFileFull(ui::Console& console) {
  ui::MessageBox(console, "The lottery data file is full:", "no more drawings can be added.", kToContinue);
}

// Closes after a failed open; the failure has been reported already.
void Abandon(LotteryFile& data) {
  if (data.file.isOpen()) data.file.close();
}

bool HeaderServable(ui::Console& console, const HeaderRecord& header, std::int64_t wholeRecords) {
  if (header.recordCount < 1 || header.recordCount > wholeRecords) {
    ShowDamagedCount(console);
    return false;
  }
  if (header.count > kMostNumbersServed) {
    ShowTooManyNumbers(console);
    return false;
  }
  if (header.highest > kHighestNumberServed) {
    ShowNumbersTooHigh(console);
    return false;
  }
  return true;
}

// Follows the FreeList from the header: every member must lie in 1..recordCount-1, be readable and
// free, and the chain must end (a walk past every drawing record is a loop).
bool FreeListSound(ui::Console& console, LotteryFile& data, const HeaderRecord& header) {
  int number = header.freeHead;
  int steps = 0;
  while (number > 0) {
    if (number >= header.recordCount || steps >= header.recordCount - 1) return false;
    RecordImage image{};
    if (!ReadRecord(console, data, number, image)) return false;
    if (RecordStatus(image) != kStatusFree) return false;
    number = RecordLink(image);
    ++steps;
  }
  return true;
}

// Writes a new last record that is the FreeList's only member, then the header: the file grows by one
// free record and nothing in use, so a failure on the way never leaves an empty drawing behind.
bool AppendFreeRecord(ui::Console& console, LotteryFile& data) {
  const int number = data.header.recordCount;
  if (number >= kMaxRecords) {
    ShowFileFull(console);
    return false;
  }
  RecordImage image{};
  SetRecordStatus(image, kStatusFree);
  SetRecordLink(image, 0);
  if (!WriteRecord(console, data, number, image)) return false;
  data.header.recordCount = static_cast<std::int16_t>(number + 1);
  data.header.freeHead = static_cast<std::int16_t>(number);
  WriteHeader(console, data);
  return true;
}

}  // namespace

bool CreateLotteryFile(ui::Console& console, LotteryFile& data, const std::string& upperName,
                       const LotteryConfig& config) {
  if (data.file.isOpen()) data.file.close();
  if (!data.file.create(upperName + ".DAT")) {
    ShowCreateError(console);
    Abandon(data);
    return false;
  }
  HeaderRecord header;
  header.freeHead = 0;
  header.status = kStatusHeader;
  header.recordCount = 1;
  header.name = upperName;
  header.highest = static_cast<std::uint8_t>(config.highest);
  header.lowest = static_cast<std::uint8_t>(config.lowest);
  header.count = static_cast<std::uint8_t>(config.count);
  data.header = header;
  WriteHeader(console, data);
  // A close that fails may have lost the header: the file cannot be trusted as created.
  if (!data.file.close()) {
    ShowCreateError(console);
    return false;
  }
  return true;
}

bool OpenLotteryFile(ui::Console& console, LotteryFile& data, LotteryConfig& config) {
  if (data.file.isOpen()) data.file.close();
  if (!data.file.open(config.name + ".DAT")) {
    ShowOpenError(console);
    Abandon(data);
    return false;
  }
  RecordImage image{};
  if (!ReadRecord(console, data, 0, image)) {
    Abandon(data);
    return false;
  }
  const std::int64_t bytes = data.file.sizeInBytes();
  if (bytes < 0) {
    ShowReadError(console);
    Abandon(data);
    return false;
  }
  const auto recordSize = static_cast<std::int64_t>(kRecordSize);
  HeaderRecord header = DecodeHeader(image);
  if (!HeaderServable(console, header, bytes / recordSize)) {
    Abandon(data);
    return false;
  }
  if (bytes != header.recordCount * recordSize) ShowIgnoredTail(console);
  if (header.freeHead < 0) header.freeHead = 0;
  if (!FreeListSound(console, data, header)) {
    // The orphaned free records hold no drawing; new drawings go to the end instead.
    ShowDamagedFreeList(console);
    header.freeHead = 0;
  }
  data.header = header;
  config.highest = header.highest;
  config.lowest = header.lowest;
  config.count = header.count;
  return true;
}

bool CloseLotteryFile(LotteryFile& data) {
  if (!data.file.isOpen()) return true;
  return data.file.close();
}

bool ReadRecord(ui::Console& console, LotteryFile& data, int number, RecordImage& image) {
  RecordImage read{};
  if (number < 0 || !data.file.readAt(number, read.data())) {
    ShowReadError(console);
    return false;
  }
  image = read;
  return true;
}

bool WriteRecord(ui::Console& console, LotteryFile& data, int number, const RecordImage& image) {
  if (number < 0 || !data.file.writeAt(number, image.data())) {
    ShowWriteError(console);
    return false;
  }
  return true;
}

void WriteHeader(ui::Console& console, LotteryFile& data) {
  const RecordImage image = EncodeHeader(data.header);
  while (!WriteRecord(console, data, 0, image)) ShowHeaderRetry(console);
}

bool FreeRecord(ui::Console& console, LotteryFile& data, int number) {
  // Records past the header's count are not part of the file.
  if (number <= 0 || number >= data.header.recordCount) return false;
  RecordImage image{};
  if (!ReadRecord(console, data, number, image)) return false;
  if (RecordStatus(image) != kStatusInUse) return false;
  SetRecordStatus(image, kStatusFree);
  SetRecordLink(image, data.header.freeHead);
  if (!WriteRecord(console, data, number, image)) return false;
  data.header.freeHead = static_cast<std::int16_t>(number);
  WriteHeader(console, data);
  return true;
}

bool AppendRecord(ui::Console& console, LotteryFile& data, RecordImage& image) {
  const int number = data.header.recordCount;
  if (number >= kMaxRecords) {
    ShowFileFull(console);
    return false;
  }
  SetRecordStatus(image, kStatusInUse);
  if (!WriteRecord(console, data, number, image)) return false;
  data.header.recordCount = static_cast<std::int16_t>(number + 1);
  WriteHeader(console, data);
  return true;
}

bool ReserveRecord(ui::Console& console, LotteryFile& data, int& number) {
  bool reserved = data.header.freeHead > 0 || AppendFreeRecord(console, data);
  number = data.header.freeHead;
  return reserved;
}

bool TakeFreeRecord(ui::Console& console, LotteryFile& data, RecordImage& image, int& number) {
  number = data.header.freeHead;
  if (number <= 0 || number >= data.header.recordCount) return false;
  RecordImage free{};
  if (!ReadRecord(console, data, number, free)) return false;
  if (RecordStatus(free) != kStatusFree) return false;
  SetRecordStatus(image, kStatusInUse);
  if (!WriteRecord(console, data, number, image)) return false;
  data.header.freeHead = RecordLink(free);
  WriteHeader(console, data);
  return true;
}

FoundDrawing FindDrawingByDate(ui::Console& console, LotteryFile& data, std::string_view date) {
  FoundDrawing result;
  std::vector<DrawingRecord> batch;
  for (int first = 1; first < data.header.recordCount; first += kSearchBatch) {
    const int count = std::min(kSearchBatch, data.header.recordCount - first);
    ReadDrawingRecords(console, data, first, count, batch);
    for (int i = 0; i < count; ++i) {
      const DrawingRecord& drawing = batch[static_cast<std::size_t>(i)];
      if (drawing.status != kStatusInUse || drawing.date != date) continue;
      result.found = true;
      result.number = first + i;
      result.drawing = drawing;
      return result;
    }
  }
  return result;
}

void ReadDrawingRecords(ui::Console& console, LotteryFile& data, int first, int count,
                        std::vector<DrawingRecord>& records) {
  records.assign(static_cast<std::size_t>(std::max(count, 0)), DrawingRecord{});
  if (count <= 0 || data.file.readAt(first, records.data(), records.size())) return;
  for (int i = 0; i < count; ++i) {
    RecordImage image{};
    // An unreadable record keeps status 0, which no caller takes for a drawing.
    if (ReadRecord(console, data, first + i, image)) records[static_cast<std::size_t>(i)] = DecodeDrawing(image);
  }
}

}  // namespace store
