#include "store/lottery_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "store/free_list.h"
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

// Two programs changing one file would overwrite each other's drawings.
void ShowInUse(ui::Console& console) {
  ui::MessageBox(console, "The lottery data file is in use by", "another program: try again later.", kToMenu);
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

// Free records that an append wrote past the header's count before a crash kept it from writing the
// header: they belong to the file. Read without messages; the first record that is not free ends them.
int CountWithFreeTail(LotteryFile& data, int recordCount, std::int64_t wholeRecords) {
  int number = recordCount;
  while (number < wholeRecords && number < kMaxRecords) {
    RecordImage image{};
    if (!data.file.readAt(number, image.data())) break;
    if (RecordStatus(image) != kStatusFree) break;
    ++number;
  }
  return number;
}

// The status and link of records 1 to recordCount - 1, read at once, or one by one when that fails; a
// record that cannot be read counts as neither free nor in use.
RecordLinks ReadRecordLinks(LotteryFile& data) {
  const int count = data.header.recordCount;
  RecordLinks records;
  records.status.assign(static_cast<std::size_t>(count), kStatusHeader);
  records.link.assign(static_cast<std::size_t>(count), 0);
  if (count <= 1) return records;
  const auto drawingRecords = static_cast<std::size_t>(count - 1);
  std::vector<std::uint8_t> block(drawingRecords * kRecordSize);
  const bool atOnce = data.file.readAt(1, block.data(), drawingRecords);
  for (std::size_t i = 0; i < drawingRecords; ++i) {
    RecordImage image{};
    if (atOnce) {
      std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(i * kRecordSize), kRecordSize, image.begin());
    } else if (!data.file.readAt(static_cast<std::int64_t>(i + 1), image.data())) {
      continue;
    }
    records.status[i + 1] = RecordStatus(image);
    records.link[i + 1] = RecordLink(image);
  }
  return records;
}

// Every free record on the FreeList, the list from the head kept where it is sound: worked out once per
// open, before the list is first used. Only the header image and the pending links change: the file is
// written with the next header write.
void MakeFreeListSound(LotteryFile& data) {
  if (data.freeListSound) return;
  data.freeListSound = true;
  const RecordLinks records = ReadRecordLinks(data);
  const std::vector<int> list = SoundFreeList(records, data.header.freeHead);
  data.header.freeHead = static_cast<std::int16_t>(list.empty() ? 0 : list.front());
  data.pendingLinks = LinksToWrite(records, list);
}

// Links the FreeList needs, each tried once; one that cannot be written waits for the next header
// write, and until then the next open works the list out again.
void WritePendingLinks(LotteryFile& data) {
  for (auto it = data.pendingLinks.begin(); it != data.pendingLinks.end();) {
    RecordImage image{};
    SetRecordStatus(image, kStatusFree);
    SetRecordLink(image, it->second);
    if (data.file.writeAt(it->first, image.data())) {
      it = data.pendingLinks.erase(it);
    } else {
      ++it;
    }
  }
}

// Writes a record at the end of the file; a write that fails may have written part of it (a full disk),
// so the file is cut back to the length it had.
bool WriteAtEnd(ui::Console& console, LotteryFile& data, int number, const RecordImage& image) {
  const std::int64_t before = data.file.sizeInBytes();
  if (WriteRecord(console, data, number, image)) return true;
  if (before >= 0 && data.file.sizeInBytes() != before) data.file.resizeInBytes(static_cast<std::uint64_t>(before));
  return false;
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
  if (!WriteAtEnd(console, data, number, image)) return false;
  data.header.recordCount = static_cast<std::int16_t>(number + 1);
  data.header.freeHead = static_cast<std::int16_t>(number);
  WriteHeader(console, data);
  return true;
}

enum class Claim { Held, NotOpened, InUse };

// Opens `name` and takes its lock. Another writer may put a new file in place of this one between the open
// and the lock: a second handle of the same file cannot take the lock, one of a new file can, and then the
// name is opened afresh. A file system that cannot lock at all still serves a single program.
Claim OpenAndLock(ui::FileSystem& fs, ui::RecordFile& file, const std::string& name) {
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!file.open(name)) return Claim::NotOpened;
    if (!file.lock()) {
      if (file.error() != ui::doserr::kLockViolation) return Claim::Held;
      file.close();
      return Claim::InUse;
    }
    ui::RecordFile probe(fs, kRecordSize);
    if (!probe.open(name) || !probe.lock()) return Claim::Held;
    probe.close();
    file.close();
  }
  return Claim::InUse;  // replaced again and again: another program is busy with it
}

bool OpenForUse(ui::Console& console, LotteryFile& data, LotteryConfig& config, bool toChange) {
  if (data.file.isOpen()) data.file.close();
  data.pendingLinks.clear();
  data.freeListSound = false;
  const std::string name = LotteryFileName(data, config.name);
  const Claim claim = toChange ? OpenAndLock(data.fs, data.file, name)
                               : (data.file.open(name) ? Claim::Held : Claim::NotOpened);
  if (claim != Claim::Held) {
    if (claim == Claim::InUse) {
      ShowInUse(console);
    } else {
      ShowOpenError(console);
    }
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
  header.recordCount = static_cast<std::int16_t>(CountWithFreeTail(data, header.recordCount, bytes / recordSize));
  if (bytes != header.recordCount * recordSize) ShowIgnoredTail(console);
  if (header.freeHead < 0) header.freeHead = 0;
  data.header = header;
  config.highest = header.highest;
  config.lowest = header.lowest;
  config.count = header.count;
  return true;
}

}  // namespace

void ChooseLotteryFile(LotteryFile& data, const std::string& lotteryName, const std::string& fileName) {
  data.chosenForLottery = lotteryName;
  data.chosenFileName = fileName;
}

std::string LotteryFileName(const LotteryFile& data, const std::string& lotteryName) {
  if (!data.chosenFileName.empty() && data.chosenForLottery == lotteryName) return data.chosenFileName;
  return lotteryName + ".DAT";
}

bool CreateLotteryFile(ui::Console& console, LotteryFile& data, const std::string& upperName,
                       const LotteryConfig& config) {
  if (data.file.isOpen()) data.file.close();
  const std::string name = upperName + ".DAT";
  // The lock of a file about to be replaced is held until it is, so no other program is changing it.
  ui::RecordFile replaced(data.fs, kRecordSize);
  if (data.fs.exists(name) && OpenAndLock(data.fs, replaced, name) == Claim::InUse) {
    ShowInUse(console);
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
  const RecordImage image = EncodeHeader(header);
  const ui::WholeWrite written = ui::WriteFileWhole(data.fs, name, image.data(), image.size());
  if (replaced.isOpen()) replaced.close();  // only read from
  if (!written) {
    ShowCreateError(console);
    return false;
  }
  if (!written.confirmed()) {
    ui::MessageBox(console, "The data file was created, but the", "disk did not confirm it was written.",
                   "Press any key to continue...");
  }
  data.header = header;
  data.pendingLinks.clear();
  ChooseLotteryFile(data, config.name, name);
  return true;
}

bool OpenLotteryFile(ui::Console& console, LotteryFile& data, LotteryConfig& config) {
  return OpenForUse(console, data, config, false);
}

bool OpenLotteryFileToChange(ui::Console& console, LotteryFile& data, LotteryConfig& config) {
  return OpenForUse(console, data, config, true);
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
  WritePendingLinks(data);
  const RecordImage image = EncodeHeader(data.header);
  while (!WriteRecord(console, data, 0, image)) ShowHeaderRetry(console);
}

bool FreeRecord(ui::Console& console, LotteryFile& data, int number) {
  MakeFreeListSound(data);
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
  if (!WriteAtEnd(console, data, number, image)) return false;
  data.header.recordCount = static_cast<std::int16_t>(number + 1);
  WriteHeader(console, data);
  return true;
}

bool ReserveRecord(ui::Console& console, LotteryFile& data, int& number) {
  MakeFreeListSound(data);
  bool reserved = data.header.freeHead > 0 || AppendFreeRecord(console, data);
  number = data.header.freeHead;
  return reserved;
}

bool TakeFreeRecord(ui::Console& console, LotteryFile& data, RecordImage& image, int& number) {
  MakeFreeListSound(data);
  number = data.header.freeHead;
  if (number <= 0 || number >= data.header.recordCount) return false;
  RecordImage free{};
  if (!ReadRecord(console, data, number, free)) return false;
  if (RecordStatus(free) != kStatusFree) return false;
  // The FreeList worked out for this open may link the record elsewhere than the file does.
  const auto pending = data.pendingLinks.find(number);
  const std::int16_t next = pending != data.pendingLinks.end() ? pending->second : RecordLink(free);
  SetRecordStatus(image, kStatusInUse);
  if (!WriteRecord(console, data, number, image)) return false;
  data.pendingLinks.erase(number);
  data.header.freeHead = next;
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
