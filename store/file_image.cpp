// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/file_image.h"

#include <algorithm>

#include "text/numbers.h"

namespace store {

namespace {

// Clamping keeps the text to the two characters a number's field is given: 7 becomes "07" and 120
// becomes "99".
std::string TwoDigitText(int value) { return text::ZeroPad(std::clamp(value, 0, 99), 2); }

}  // namespace

DataFileImage NewDataFile(const std::string& upperName, const LotteryConfig& config) {
  DataFileImage image;
  image.header.freeHead = 0;
  // A new file has no free records, hence head 0, and its count of 1 is the header itself. The
  // first drawing added therefore becomes record 1.
  image.header.status = kStatusHeader;
  image.header.recordCount = 1;
  image.header.name = upperName;
  image.header.highest = static_cast<std::uint8_t>(config.highest);
  image.header.lowest = static_cast<std::uint8_t>(config.lowest);
  image.header.count = static_cast<std::uint8_t>(config.count);
  return image;
}

std::optional<DataFileImage> ImageOfFile(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < kRecordSize || bytes.size() % kRecordSize != 0) return std::nullopt;
  RecordImage record{};
  std::copy_n(bytes.begin(), kRecordSize, record.begin());
  DataFileImage image;
  image.header = DecodeHeader(record);
  const std::size_t whole = bytes.size() / kRecordSize;
  // The count must match the length exactly. AddDrawing depends on this: recordCount is always
  // records.size() + 1, and record n sits at records[n - 1].
  if (image.header.recordCount < 1 || static_cast<std::size_t>(image.header.recordCount) != whole) return std::nullopt;
  image.records.resize(whole - 1);
  for (std::size_t i = 1; i < whole; ++i) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * kRecordSize), kRecordSize, image.records[i - 1].begin());
  }
  return image;
}

std::vector<std::uint8_t> FileBytes(const DataFileImage& image) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve((image.records.size() + 1) * kRecordSize);
  const RecordImage header = EncodeHeader(image.header);
  bytes.insert(bytes.end(), header.begin(), header.end());
  for (const RecordImage& record : image.records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

RecordImage LaidOutDrawing(const std::string& date, const std::vector<int>& numbers) {
  DrawingRecord drawing = EmptyDrawing();
  drawing.setLink(0);
  drawing.status = kStatusInUse;
  drawing.date = date;
  for (std::size_t k = 0; k < drawing.numbers.size(); ++k) {
    // Places beyond the given numbers are filled with "00", and numbers beyond the record's places
    // are dropped.
    drawing.numbers[k] = k < numbers.size() ? TwoDigitText(numbers[k]) : "00";
  }
  return EncodeDrawing(drawing);
}

// Returns the record number used, or 0 with the image unchanged. Freed records are reused first:
// with head 4 and record 4 linking to 2, the drawing goes into record 4 and the head becomes 2.
int AddDrawing(DataFileImage& image, const RecordImage& drawing) {
  HeaderRecord& header = image.header;
  const int head = header.freeHead;
  if (head > 0) {
    if (head >= header.recordCount) return 0;
    RecordImage& free = image.records[static_cast<std::size_t>(head - 1)];
    if (RecordStatus(free) != kStatusFree) return 0;
    // The link must be read before the drawing overwrites the record, or the rest of the free list
    // would be lost.
    const std::int16_t next = RecordLink(free);
    free = drawing;
    SetRecordStatus(free, kStatusInUse);
    header.freeHead = next;
    return head;
  }
  const int number = header.recordCount;
  if (number >= kMaxRecords) return 0;
  image.records.push_back(drawing);
  SetRecordStatus(image.records.back(), kStatusInUse);
  header.recordCount = static_cast<std::int16_t>(number + 1);
  return number;
}

}  // namespace store
