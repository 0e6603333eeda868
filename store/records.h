#pragma once
// The 33-byte records of a lottery data file, byte for byte (little-endian integers, length-prefixed texts).
#include <array>
#include <cstdint>
#include <string>

namespace store {

constexpr std::size_t kRecordSize = 33;
using RecordImage = std::array<std::uint8_t, kRecordSize>;

constexpr std::uint8_t kStatusHeader = 0;
constexpr std::uint8_t kStatusFree = 1;
constexpr std::uint8_t kStatusInUse = 2;
constexpr int kMaxNumbers = 7;
constexpr int kMaxRecords = 32767;  // the header's signed 16-bit record count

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

// Records 1 and up.
struct DrawingRecord {
  std::int16_t link = 0;         // next free record, in a free record
  std::uint8_t status = 0;       // 1 free, 2 in use
  std::string date;              // "MM/DD/YY" as typed, up to 8 characters
  std::array<std::string, kMaxNumbers> numbers;  // two-digit texts, "00" beyond the count
};

// Encoding writes zero bytes after a text's length and in the reserved bytes; decoding clamps a length
// byte above its capacity to the capacity.
RecordImage EncodeHeader(const HeaderRecord& header);
HeaderRecord DecodeHeader(const RecordImage& image);
RecordImage EncodeDrawing(const DrawingRecord& drawing);
DrawingRecord DecodeDrawing(const RecordImage& image);

// Single fields of a record image, for operations that change only the link and status.
std::int16_t RecordLink(const RecordImage& image);
void SetRecordLink(RecordImage& image, std::int16_t link);
std::uint8_t RecordStatus(const RecordImage& image);
void SetRecordStatus(RecordImage& image, std::uint8_t status);
std::string DrawingDate(const RecordImage& image);  // the date text of a drawing record

// YYMMDD from MM/DD/YY (characters 7-8, 1-2, 4-5; missing characters are left out).
std::string SortKey(const std::string& date);
inline std::string SortKey(const DrawingRecord& drawing) { return SortKey(drawing.date); }

// An image with an empty date and empty numbers: "no drawing".
DrawingRecord EmptyDrawing();

}  // namespace store
