// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/records.h"

#include <algorithm>
#include <cstring>

#include "text/numbers.h"

namespace store {

namespace {

// Field offsets within a record.
constexpr std::size_t kLinkOffset = 0;
constexpr std::size_t kStatusOffset = 2;
constexpr std::size_t kCountOffset = 3;
constexpr std::size_t kNameOffset = 5;
// With the length byte at 5 the name's characters take bytes 6 to 13, which ends just before
// kHighestOffset.
constexpr std::size_t kNameCapacity = 8;
constexpr std::size_t kHighestOffset = 14;
constexpr std::size_t kLowestOffset = 15;
constexpr std::size_t kNumbersCountOffset = 16;
// Same offset as kCountOffset: header and drawing records share only the link and the status. From
// byte 3 on, a header holds its record count and a drawing the length byte of its date.
constexpr std::size_t kDateOffset = 3;

// Drawings are copied as raw bytes while RecordStatus and DrawingDate read by offset, so the
// struct and these constants must move together.
static_assert(offsetof(DrawingRecord, status) == kStatusOffset && offsetof(DrawingRecord, date) == kDateOffset);

void PutInt16(RecordImage& image, std::size_t offset, std::int16_t value) {
  // Going through the unsigned type keeps the bit pattern of a negative value: 300 is stored as 2C
  // 01, and -1 as FF FF.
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
  // Writes only the length and the text, so the zeros behind it come from the caller starting with
  // a zeroed image, as EncodeHeader does.
  for (std::size_t i = 0; i < length; ++i) image[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
}

// Bytes after the length are not meaningful; a length above the capacity is taken as the capacity.
std::string_view GetText(const RecordImage& image, std::size_t offset, std::size_t capacity) {
  const std::size_t length = std::min<std::size_t>(image[offset], capacity);
  // The view points into the image and must not outlive it; DecodeHeader copies it into a string
  // for that reason.
  return {reinterpret_cast<const char*>(image.data() + offset + 1), length};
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
  header.name = std::string(GetText(image, kNameOffset, kNameCapacity));
  header.highest = image[kHighestOffset];
  header.lowest = image[kLowestOffset];
  header.count = image[kNumbersCountOffset];
  return header;
}

RecordImage EncodeDrawing(const DrawingRecord& drawing) {
  // Reassigning each text through view() cuts a length above the capacity and zeroes the room
  // behind the text. A number whose length byte is 5 is thus written with length 2, and leftover
  // bytes never reach the file.
  DrawingRecord clean;
  clean.linkBytes = drawing.linkBytes;
  clean.status = drawing.status;
  clean.date = drawing.date.view();
  for (std::size_t i = 0; i < drawing.numbers.size(); ++i) clean.numbers[i] = drawing.numbers[i].view();
  RecordImage image;
  std::memcpy(image.data(), &clean, kRecordSize);
  return image;
}

DrawingRecord DecodeDrawing(const RecordImage& image) {
  DrawingRecord drawing;
  // A damaged length byte is kept here as it stands; FixedText::size() limits it whenever the text
  // is read.
  std::memcpy(&drawing, image.data(), kRecordSize);
  return drawing;
}

std::string_view DrawingDate(const RecordImage& image) { return GetText(image, kDateOffset, kDateCapacity); }

int NumberValue(const NumberText& number) { return text::TextToInt(number.view()); }

std::array<std::string, kMaxNumbers> NumberStrings(const DrawingNumbers& numbers) {
  std::array<std::string, kMaxNumbers> strings;
  for (std::size_t i = 0; i < numbers.size(); ++i) strings[i] = numbers[i].str();
  return strings;
}

DrawingRecord EmptyDrawing() { return DrawingRecord{}; }

}  // namespace store
