// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 33-byte records of a lottery data file, byte for byte (little-endian integers, length-prefixed texts).
#include <algorithm>
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

#include "store/date_keys.h"

namespace store {

constexpr std::size_t kRecordSize = 33;
using RecordImage = std::array<std::uint8_t, kRecordSize>;

constexpr std::uint8_t kStatusHeader = 0;
constexpr std::uint8_t kStatusFree = 1;
constexpr std::uint8_t kStatusInUse = 2;
constexpr int kMaxNumbers = 7;
constexpr int kHighestNumberServed = 99;  // two-digit number texts
constexpr int kMaxRecords = 32767;  // the header's signed 16-bit record count

// A text of up to N bytes kept as the files keep it: a length byte, then room for N bytes. A length byte
// above N (a damaged file) reads as N; bytes past the length are not part of the text.
template <std::size_t N>
struct FixedText {
  std::uint8_t length = 0;
  std::array<char, N> bytes{};

  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }
  FixedText(const char* text) { assign(text); }
  FixedText(const std::string& text) { assign(text); }
  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  FixedText& operator=(const char* text) { return *this = std::string_view(text); }
  FixedText& operator=(const std::string& text) { return *this = std::string_view(text); }

  // Cuts the text to N bytes and zeroes the rest of the room.
  void assign(std::string_view text) {
    const std::size_t size = std::min(text.size(), N);
    length = static_cast<std::uint8_t>(size);
    std::copy_n(text.begin(), size, bytes.begin());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(size), bytes.end(), '\0');
  }
  void clear() { assign({}); }

  std::size_t size() const { return std::min<std::size_t>(length, N); }
  bool empty() const { return size() == 0; }
  std::string_view view() const { return {bytes.data(), size()}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const FixedText& a, const char* b) { return a.view() == std::string_view(b); }
  friend bool operator==(const FixedText& a, const std::string& b) { return a.view() == std::string_view(b); }
  friend std::string operator+(std::string_view a, const FixedText& b) { return std::string(a).append(b.view()); }
  friend std::string operator+(const FixedText& a, std::string_view b) { return a.str().append(b); }
  friend std::ostream& operator<<(std::ostream& out, const FixedText& text) { return out << text.view(); }
};

constexpr std::size_t kDateCapacity = 8;
constexpr std::size_t kNumberCapacity = 2;
using DateText = FixedText<kDateCapacity>;      // "MM/DD/YY" as typed
using NumberText = FixedText<kNumberCapacity>;  // a two-digit text such as "07"
using DrawingNumbers = std::array<NumberText, kMaxNumbers>;

// Games of digits (3 or 4 numbers) draw a digit more than once; a drawing of 5 to 7 numbers holds each once.
inline bool NumbersMayRepeat(int count) { return count < 5; }

struct LotteryConfig {
  std::string name;          // capitalised, up to 8 characters
  std::int16_t highest = 0;
  std::int16_t lowest = 0;
  std::int16_t count = 0;    // count of numbers in a drawing
};

// Record 0.
struct HeaderRecord {
  std::int16_t freeHead = 0;     // first record of the FreeList; not above 0 = empty
  std::uint8_t status = kStatusHeader;
  std::int16_t recordCount = 1;  // records in the file, the header included
  std::string name;              // upper-case lottery name, up to 8 characters; written, never read
  std::uint8_t highest = 0;
  std::uint8_t lowest = 0;
  std::uint8_t count = 0;
};

// Records 1 and up, laid out exactly as in the file, so the drawing table is the file's bytes.
struct DrawingRecord {
  std::array<std::uint8_t, 2> linkBytes{};  // next free record, in a free record; little-endian
  std::uint8_t status = 0;                  // 1 free, 2 in use
  DateText date;
  DrawingNumbers numbers;                   // "00" beyond the count of numbers

  std::int16_t link() const {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(linkBytes[0] | (linkBytes[1] << 8)));
  }
  void setLink(std::int16_t link) {
    const auto bits = static_cast<std::uint16_t>(link);
    linkBytes = {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
  }
};
static_assert(sizeof(DrawingRecord) == kRecordSize && std::is_trivially_copyable_v<DrawingRecord>,
              "a drawing record is read from and written to the file as it stands");

// Encoding writes zero bytes after a text's length and in the reserved bytes, and cuts a length above its
// capacity to the capacity; decoding keeps the bytes as they are (a text reads only up to its length).
RecordImage EncodeHeader(const HeaderRecord& header);
HeaderRecord DecodeHeader(const RecordImage& image);
RecordImage EncodeDrawing(const DrawingRecord& drawing);
DrawingRecord DecodeDrawing(const RecordImage& image);

// Single fields of a record image, for operations that change only the link and status.
std::int16_t RecordLink(const RecordImage& image);
void SetRecordLink(RecordImage& image, std::int16_t link);
std::uint8_t RecordStatus(const RecordImage& image);
void SetRecordStatus(RecordImage& image, std::uint8_t status);
std::string_view DrawingDate(const RecordImage& image);  // the date text of a drawing record, in the image

inline DateKey SortKey(const DrawingRecord& drawing) { return SortKey(drawing.date.view()); }
// A number text as an integer: 0 for an empty or invalid text.
int NumberValue(const NumberText& number);
// The seven number texts as strings, for forms and screens that edit them.
std::array<std::string, kMaxNumbers> NumberStrings(const DrawingNumbers& numbers);

// An image with an empty date and empty numbers: "no drawing".
DrawingRecord EmptyDrawing();

}  // namespace store
