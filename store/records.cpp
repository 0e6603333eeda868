#include "store/records.h"

#include <algorithm>

namespace store {

namespace {

// Field offsets within a record.
constexpr std::size_t kLinkOffset = 0;
constexpr std::size_t kStatusOffset = 2;
constexpr std::size_t kCountOffset = 3;
constexpr std::size_t kNameOffset = 5;
constexpr std::size_t kNameCapacity = 8;
constexpr std::size_t kHighestOffset = 14;
constexpr std::size_t kLowestOffset = 15;
constexpr std::size_t kNumbersCountOffset = 16;
constexpr std::size_t kDateOffset = 3;
constexpr std::size_t kDateCapacity = 8;
constexpr std::size_t kFirstNumberOffset = 12;
constexpr std::size_t kNumberCapacity = 2;
constexpr std::size_t kNumberFieldSize = 1 + kNumberCapacity;

void PutInt16(RecordImage& image, std::size_t offset, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  image[offset] = static_cast<std::uint8_t>(bits & 0xFF);
  image[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t GetInt16(const RecordImage& image, std::size_t offset) {
  const auto bits = static_cast<std::uint16_t>(image[offset] | (image[offset + 1] << 8));
  return static_cast<std::int16_t>(bits);
}

// A length byte, then the text's bytes; the rest of the capacity stays zero.
void PutText(RecordImage& image, std::size_t offset, std::size_t capacity, const std::string& text) {
  const std::size_t length = std::min(text.size(), capacity);
  image[offset] = static_cast<std::uint8_t>(length);
  for (std::size_t i = 0; i < length; ++i) image[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
}

// Bytes after the length are not meaningful; a length above the capacity is taken as the capacity.
std::string GetText(const RecordImage& image, std::size_t offset, std::size_t capacity) {
  const std::size_t length = std::min<std::size_t>(image[offset], capacity);
  std::string text;
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(image[offset + 1 + i]));
  return text;
}

}  // namespace

std::int16_t RecordLink(const RecordImage& image) { return GetInt16(image, kLinkOffset); }

void SetRecordLink(RecordImage& image, std::int16_t link) { PutInt16(image, kLinkOffset, link); }

std::uint8_t RecordStatus(const RecordImage& image) { return image[kStatusOffset]; }

void SetRecordStatus(RecordImage& image, std::uint8_t status) { image[kStatusOffset] = status; }

RecordImage EncodeHeader(const HeaderRecord& header) {
  RecordImage image{};
  PutInt16(image, kLinkOffset, header.freeHead);
  image[kStatusOffset] = header.status;
  PutInt16(image, kCountOffset, header.recordCount);
  PutText(image, kNameOffset, kNameCapacity, header.name);
  image[kHighestOffset] = header.highest;
  image[kLowestOffset] = header.lowest;
  image[kNumbersCountOffset] = header.count;
  return image;
}

HeaderRecord DecodeHeader(const RecordImage& image) {
  HeaderRecord header;
  header.freeHead = GetInt16(image, kLinkOffset);
  header.status = image[kStatusOffset];
  header.recordCount = GetInt16(image, kCountOffset);
  header.name = GetText(image, kNameOffset, kNameCapacity);
  header.highest = image[kHighestOffset];
  header.lowest = image[kLowestOffset];
  header.count = image[kNumbersCountOffset];
  return header;
}

RecordImage EncodeDrawing(const DrawingRecord& drawing) {
  RecordImage image{};
  PutInt16(image, kLinkOffset, drawing.link);
  image[kStatusOffset] = drawing.status;
  PutText(image, kDateOffset, kDateCapacity, drawing.date);
  for (std::size_t i = 0; i < drawing.numbers.size(); ++i) {
    PutText(image, kFirstNumberOffset + i * kNumberFieldSize, kNumberCapacity, drawing.numbers[i]);
  }
  return image;
}

DrawingRecord DecodeDrawing(const RecordImage& image) {
  DrawingRecord drawing;
  drawing.link = GetInt16(image, kLinkOffset);
  drawing.status = image[kStatusOffset];
  drawing.date = GetText(image, kDateOffset, kDateCapacity);
  for (std::size_t i = 0; i < drawing.numbers.size(); ++i) {
    drawing.numbers[i] = GetText(image, kFirstNumberOffset + i * kNumberFieldSize, kNumberCapacity);
  }
  return drawing;
}

std::string DrawingDate(const RecordImage& image) { return GetText(image, kDateOffset, kDateCapacity); }

std::string SortKey(const std::string& date) {
  // MM/DD/YY: the year (characters 7-8), the month (1-2), the day (4-5), 0-based here.
  std::string key;
  key.reserve(6);
  for (std::size_t index : {6u, 7u, 0u, 1u, 3u, 4u}) {
    if (index < date.size()) key.push_back(date[index]);
  }
  return key;
}

DrawingRecord EmptyDrawing() {
  DrawingRecord drawing;
  drawing.date.clear();
  for (auto& number : drawing.numbers) number.clear();
  return drawing;
}

}  // namespace store
