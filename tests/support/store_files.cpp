// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/store_files.h"

#include "support/temp_files.h"

namespace testing_support {

// Builds lottery files in memory with the store's own encoders, so tests state field values
// instead of offsets. InUseImage and FreeImage make the records, LotteryHeader the header, and
// FileImage joins them header first. The header therefore takes position 0 and the first record is
// number 1, both for links and for RecordAt.
store::RecordImage InUseImage(const std::string& date, const std::vector<std::string>& numbers) {
  store::DrawingRecord drawing;
  drawing.status = store::kStatusInUse;
  drawing.date = date;
  // Numbers beyond the drawing's slots are dropped: {"05", "12"} gives 05, 12 and then 00 to the
  // end.
  for (std::size_t i = 0; i < drawing.numbers.size(); ++i) drawing.numbers[i] = i < numbers.size() ? numbers[i] : "00";
  return store::EncodeDrawing(drawing);
}

store::RecordImage FreeImage(std::int16_t link) {
  store::RecordImage image{};
  store::SetRecordStatus(image, store::kStatusFree);
  store::SetRecordLink(image, link);
  return image;
}

store::HeaderRecord LotteryHeader(const std::string& upperName, int count, int recordCount, int freeHead) {
  store::HeaderRecord header;
  header.freeHead = static_cast<std::int16_t>(freeHead);
  header.recordCount = static_cast<std::int16_t>(recordCount);
  header.name = upperName;
  header.highest = 49;
  header.lowest = 1;
  header.count = static_cast<std::uint8_t>(count);
  return header;
}

store::HeaderRecord PickSixHeader(int recordCount, int freeHead) { return LotteryHeader("OHIO", 6, recordCount, freeHead); }

std::vector<std::uint8_t> FileImage(const store::RecordImage& header, const std::vector<store::RecordImage>& records) {
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  for (const store::RecordImage& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

std::vector<std::uint8_t> FileImage(const store::HeaderRecord& header, const std::vector<store::RecordImage>& records) {
  return FileImage(store::EncodeHeader(header), records);
}

std::vector<std::uint8_t> LotteryBytes(const std::string& upperName, int count,
                                       const std::vector<store::RecordImage>& records, int freeHead) {
  // The header counts itself: two records give a recordCount of 3.
  return FileImage(LotteryHeader(upperName, count, static_cast<int>(records.size()) + 1, freeHead), records);
}

void WriteLottery(const std::string& fileName, const std::vector<store::RecordImage>& records, int freeHead) {
  WriteFileBytes(fileName, LotteryBytes("OHIO", 6, records, freeHead));
}

store::RecordImage RecordAt(const std::vector<std::uint8_t>& bytes, int number) {
  store::RecordImage image{};
  // Number 0 is the header, so number 1 starts one kRecordSize into the file.
  const std::size_t offset = static_cast<std::size_t>(number) * store::kRecordSize;
  // A file that ends inside the record gives the bytes it has and leaves the rest zero.
  for (std::size_t i = 0; i < store::kRecordSize && offset + i < bytes.size(); ++i) image[i] = bytes[offset + i];
  return image;
}

}  // namespace testing_support
