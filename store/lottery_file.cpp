// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/lottery_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/free_list.h"

namespace store {

namespace {

// Records read at a time by a search: a few system calls for a full file, little memory.
constexpr int kSearchBatch = 2048;

void Tell(FileReports& reports, FileProblem problem, int record = -1, int error = 0) {
  reports.report(FileReason{problem, record, error});
}

// Closes after a failed open; the failure has been reported already.
void Abandon(LotteryFile& data) {
  if (data.file.isOpen()) data.file.close();
}

bool HeaderServable(FileReports& reports, const HeaderRecord& header, std::int64_t wholeRecords) {
  const std::optional<FileProblem> problem = HeaderProblem(header, wholeRecords);
  if (problem) Tell(reports, *problem, 0);
  return !problem;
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
bool WriteAtEnd(FileReports& reports, LotteryFile& data, int number, const RecordImage& image) {
  const std::int64_t before = data.file.sizeInBytes();
  if (WriteRecord(reports, data, number, image)) return true;
  if (before >= 0 && data.file.sizeInBytes() != before) data.file.resizeInBytes(static_cast<std::uint64_t>(before));
  return false;
}

// Writes a new last record that is the FreeList's only member, then the header: the file grows by one
// free record and nothing in use, so a failure on the way never leaves an empty drawing behind.
bool AppendFreeRecord(FileReports& reports, LotteryFile& data) {
  const int number = data.header.recordCount;
  if (number >= kMaxRecords) {
    Tell(reports, FileProblem::FileFull);
    return false;
  }
  RecordImage image{};
  SetRecordStatus(image, kStatusFree);
  SetRecordLink(image, 0);
  if (!WriteAtEnd(reports, data, number, image)) return false;
  data.header.recordCount = static_cast<std::int16_t>(number + 1);
  data.header.freeHead = static_cast<std::int16_t>(number);
  return WriteHeader(reports, data);
}

bool OpenForUse(FileReports& reports, LotteryFile& data, LotteryConfig& config, bool toChange) {
  if (data.file.isOpen()) data.file.close();
  data.pendingLinks.clear();
  data.freeListSound = false;
  const std::string name = LotteryFileName(data, config.name);
  const Claim claim = toChange ? OpenAndLock(data.fs, data.file, name)
                               : (data.file.open(name) ? Claim::Held : Claim::NotOpened);
  if (claim != Claim::Held) {
    Tell(reports, claim == Claim::InUse ? FileProblem::InUse : FileProblem::OpenFailed, -1, data.file.error());
    Abandon(data);
    return false;
  }
  RecordImage image{};
  if (!ReadRecord(reports, data, 0, image)) {
    Abandon(data);
    return false;
  }
  const std::int64_t bytes = data.file.sizeInBytes();
  if (bytes < 0) {
    Tell(reports, FileProblem::ReadFailed, -1, data.file.error());
    Abandon(data);
    return false;
  }
  const auto recordSize = static_cast<std::int64_t>(kRecordSize);
  HeaderRecord header = DecodeHeader(image);
  if (!HeaderServable(reports, header, bytes / recordSize)) {
    Abandon(data);
    return false;
  }
  header.recordCount = static_cast<std::int16_t>(CountWithFreeTail(data, header.recordCount, bytes / recordSize));
  if (bytes != header.recordCount * recordSize) Tell(reports, FileProblem::IgnoredTail, header.recordCount);
  if (header.freeHead < 0) header.freeHead = 0;
  data.header = header;
  config.highest = header.highest;
  config.lowest = header.lowest;
  config.count = header.count;
  return true;
}

}  // namespace

// Another writer may put a new file in place of this one between the open and the lock: a second handle of
// the same file cannot take the lock, one of a new file can, and then the name is opened afresh. A file
// system that cannot lock at all still serves a single program.
Claim OpenAndLock(platform::FileSystem& fs, platform::RecordFile& file, const std::string& name) {
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!file.open(name)) return Claim::NotOpened;
    if (!file.lock()) {
      if (file.error() != platform::doserr::kLockViolation) return Claim::Held;
      file.close();
      return Claim::InUse;
    }
    platform::RecordFile probe(fs, kRecordSize);
    if (!probe.open(name) || !probe.lock()) return Claim::Held;
    probe.close();
    file.close();
  }
  return Claim::InUse;  // replaced again and again: another program is busy with it
}

bool ReadDataFileBytes(platform::RecordFile& bytesOfFile, std::vector<std::uint8_t>& bytes, std::int64_t& length) {
  bytes.clear();
  length = bytesOfFile.recordSize() == 1 ? bytesOfFile.sizeInBytes() : -1;
  if (length < 0) return false;
  bytes.resize(static_cast<std::size_t>(std::min(length, kMostCountableBytes)));
  return bytes.empty() || bytesOfFile.readAt(0, bytes.data(), bytes.size());
}

std::optional<FileProblem> HeaderProblem(const HeaderRecord& header, std::int64_t wholeRecords) {
  if (header.recordCount < 1 || header.recordCount > wholeRecords) return FileProblem::DamagedCount;
  if (header.count > kMaxNumbers) return FileProblem::TooManyNumbers;
  if (header.highest > kHighestNumberServed) return FileProblem::NumbersTooHigh;
  return std::nullopt;
}

void ChooseLotteryFile(LotteryFile& data, const std::string& lotteryName, const std::string& fileName) {
  data.chosenForLottery = lotteryName;
  data.chosenFileName = fileName;
}

std::string LotteryFileName(const LotteryFile& data, const std::string& lotteryName) {
  if (!data.chosenFileName.empty() && data.chosenForLottery == lotteryName) return data.chosenFileName;
  return lotteryName + ".DAT";
}

bool CreateLotteryFile(FileReports& reports, LotteryFile& data, const std::string& upperName,
                       const LotteryConfig& config) {
  if (data.file.isOpen()) data.file.close();
  const std::string name = upperName + ".DAT";
  // The lock of a file about to be replaced is held until it is, so no other program is changing it.
  platform::RecordFile replaced(data.fs, kRecordSize);
  const bool replacing = data.fs.exists(name);
  if (replacing && OpenAndLock(data.fs, replaced, name) == Claim::InUse) {
    Tell(reports, FileProblem::InUse);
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
  // A new file takes the name only if no other program made one of it meanwhile.
  const platform::WholeWrite written = replacing ? platform::WriteFileWhole(data.fs, name, image.data(), image.size())
                                           : platform::CreateFileWhole(data.fs, name, image.data(), image.size());
  const int error = data.fs.error();
  if (replaced.isOpen()) replaced.close();  // only read from
  if (!written) {
    Tell(reports, error == platform::doserr::kFileExists ? FileProblem::InUse : FileProblem::CreateFailed, -1, error);
    return false;
  }
  if (!written.confirmed()) Tell(reports, FileProblem::NotConfirmed, -1, error);
  data.header = header;
  data.pendingLinks.clear();
  ChooseLotteryFile(data, config.name, name);
  return true;
}

bool OpenLotteryFile(FileReports& reports, LotteryFile& data, LotteryConfig& config) {
  return OpenForUse(reports, data, config, false);
}

bool OpenLotteryFileToChange(FileReports& reports, LotteryFile& data, LotteryConfig& config) {
  return OpenForUse(reports, data, config, true);
}

bool CloseLotteryFile(LotteryFile& data) {
  if (!data.file.isOpen()) return true;
  return data.file.close();
}

bool ReadRecord(FileReports& reports, LotteryFile& data, int number, RecordImage& image) {
  RecordImage read{};
  if (number < 0 || !data.file.readAt(number, read.data())) {
    Tell(reports, FileProblem::ReadFailed, number, data.file.error());
    return false;
  }
  image = read;
  return true;
}

bool WriteRecord(FileReports& reports, LotteryFile& data, int number, const RecordImage& image) {
  if (number < 0 || !data.file.writeAt(number, image.data())) {
    Tell(reports, FileProblem::WriteFailed, number, data.file.error());
    return false;
  }
  return true;
}

bool WriteHeader(FileReports& reports, LotteryFile& data) {
  WritePendingLinks(data);
  const RecordImage image = EncodeHeader(data.header);
  while (!WriteRecord(reports, data, 0, image)) {
    const FileReason retry{FileProblem::HeaderRetry, 0, data.file.error()};
    reports.report(retry);
    if (!reports.retry(retry)) return false;
  }
  return true;
}

bool FreeRecord(FileReports& reports, LotteryFile& data, int number) {
  MakeFreeListSound(data);
  // Records past the header's count are not part of the file.
  if (number <= 0 || number >= data.header.recordCount) return false;
  RecordImage image{};
  if (!ReadRecord(reports, data, number, image)) return false;
  if (RecordStatus(image) != kStatusInUse) return false;
  SetRecordStatus(image, kStatusFree);
  SetRecordLink(image, data.header.freeHead);
  if (!WriteRecord(reports, data, number, image)) return false;
  data.header.freeHead = static_cast<std::int16_t>(number);
  return WriteHeader(reports, data);
}

bool AppendRecord(FileReports& reports, LotteryFile& data, RecordImage& image) {
  const int number = data.header.recordCount;
  if (number >= kMaxRecords) {
    Tell(reports, FileProblem::FileFull);
    return false;
  }
  SetRecordStatus(image, kStatusInUse);
  if (!WriteAtEnd(reports, data, number, image)) return false;
  data.header.recordCount = static_cast<std::int16_t>(number + 1);
  return WriteHeader(reports, data);
}

bool ReserveRecord(FileReports& reports, LotteryFile& data, int& number) {
  MakeFreeListSound(data);
  bool reserved = data.header.freeHead > 0 || AppendFreeRecord(reports, data);
  number = data.header.freeHead;
  return reserved;
}

bool TakeFreeRecord(FileReports& reports, LotteryFile& data, RecordImage& image, int& number) {
  MakeFreeListSound(data);
  number = data.header.freeHead;
  if (number <= 0 || number >= data.header.recordCount) return false;
  RecordImage free{};
  if (!ReadRecord(reports, data, number, free)) return false;
  if (RecordStatus(free) != kStatusFree) return false;
  // The FreeList worked out for this open may link the record elsewhere than the file does.
  const auto pending = data.pendingLinks.find(number);
  const std::int16_t next = pending != data.pendingLinks.end() ? pending->second : RecordLink(free);
  SetRecordStatus(image, kStatusInUse);
  if (!WriteRecord(reports, data, number, image)) return false;
  data.pendingLinks.erase(number);
  data.header.freeHead = next;
  return WriteHeader(reports, data);
}

FoundDrawing FindDrawingByDate(FileReports& reports, LotteryFile& data, std::string_view date) {
  FoundDrawing result;
  std::vector<DrawingRecord> batch;
  for (int first = 1; first < data.header.recordCount; first += kSearchBatch) {
    const int count = std::min(kSearchBatch, data.header.recordCount - first);
    ReadDrawingRecords(reports, data, first, count, batch);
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

void ReadDrawingRecords(FileReports& reports, LotteryFile& data, int first, int count,
                        std::vector<DrawingRecord>& records) {
  records.assign(static_cast<std::size_t>(std::max(count, 0)), DrawingRecord{});
  if (count <= 0 || data.file.readAt(first, records.data(), records.size())) return;
  for (int i = 0; i < count; ++i) {
    RecordImage image{};
    // An unreadable record keeps status 0, which no caller takes for a drawing.
    if (ReadRecord(reports, data, first + i, image)) records[static_cast<std::size_t>(i)] = DecodeDrawing(image);
  }
}

}  // namespace store
