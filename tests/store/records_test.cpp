// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/records.h"

namespace {

using Bytes = std::vector<int>;

// Widening each byte to int lets the expected lists mix character literals with values such as
// 0xFF, and makes a failed comparison print numbers.
Bytes BytesOf(const store::RecordImage& image) { return Bytes(image.begin(), image.end()); }

TEST(Records, HeaderLayoutByteForByte) {
  store::HeaderRecord header;
  // Two-byte values are stored low byte first: 0x0102 becomes 0x02, 0x01, and 300, which is
  // 0x012C, becomes 0x2C, 0x01 at bytes 3 and 4.
  header.freeHead = 0x0102;
  header.recordCount = 300;
  header.name = "OHIO";
  header.highest = 49;
  header.lowest = 1;
  header.count = 6;
  // The name has its length at byte 5 and eight character bytes at 6 to 13, so "OHIO" is followed
  // by four zeros before 49, 1 and 6; zeros then fill the record to 33 bytes.
  const Bytes expected = {0x02, 0x01, 0, 0x2C, 0x01, 4, 'O', 'H', 'I', 'O', 0, 0, 0, 0, 49, 1, 6,
                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(BytesOf(store::EncodeHeader(header)), expected);

  const store::HeaderRecord back = store::DecodeHeader(store::EncodeHeader(header));
  EXPECT_EQ(back.freeHead, 0x0102);
  EXPECT_EQ(back.recordCount, 300);
  EXPECT_EQ(back.name, "OHIO");
  EXPECT_EQ(back.highest, 49);
  EXPECT_EQ(back.lowest, 1);
  EXPECT_EQ(back.count, 6);
}

TEST(Records, PickSixDrawingLayoutStores00AsNumberSeven) {
  store::DrawingRecord drawing;
  // A link of -1 is stored as 0xFF, 0xFF, so decoding has to read the two bytes as a signed value
  // to give -1 back.
  drawing.setLink(-1);
  drawing.status = store::kStatusInUse;
  drawing.date = "07/04/89";
  drawing.numbers = {"07", "13", "21", "34", "42", "49", "00"};
  // Number text n (from 0) starts at byte 12 + 3 * n with its length, then two characters. The
  // seventh starts at byte 30 and ends on byte 32, the last of the record.
  const Bytes expected = {0xFF, 0xFF, 2, 8, '0', '7', '/', '0', '4', '/', '8', '9',
                          2, '0', '7', 2, '1', '3', 2, '2', '1', 2, '3', '4', 2, '4', '2', 2, '4', '9', 2, '0', '0'};
  EXPECT_EQ(BytesOf(store::EncodeDrawing(drawing)), expected);

  const store::DrawingRecord back = store::DecodeDrawing(store::EncodeDrawing(drawing));
  EXPECT_EQ(back.link(), -1);
  EXPECT_EQ(back.status, store::kStatusInUse);
  EXPECT_EQ(back.date, drawing.date);
  EXPECT_EQ(back.numbers, drawing.numbers);
}

// Files written by the DOS program leave old bytes after a text's length; a damaged file may hold lengths
// above a text's capacity.
TEST(Records, DecodeIgnoresBytesAfterLengthAndClampsLengths) {
  store::RecordImage drawing{};
  // With every byte set to 'X', a decoder that reads past a stored length shows it as an extra X
  // in the text.
  for (auto& byte : drawing) byte = 'X';
  drawing[2] = store::kStatusInUse;
  drawing[3] = 7;  // "1/02/89" typed with a one-digit month leaves one old byte
  drawing[12] = 2;
  drawing[13] = '0';
  drawing[14] = '5';
  drawing[15] = 1;    // "7" plus an old byte
  drawing[16] = '7';
  drawing[18] = 200;  // above the capacity of 2
  // An empty text, although bytes 22 and 23 still hold 'X'.
  drawing[21] = 0;
  const store::DrawingRecord decoded = store::DecodeDrawing(drawing);
  EXPECT_EQ(decoded.date, "XXXXXXX");
  EXPECT_EQ(decoded.numbers[0], "05");
  EXPECT_EQ(decoded.numbers[1], "7");
  EXPECT_EQ(decoded.numbers[2], "XX");
  EXPECT_EQ(decoded.numbers[3], "");

  store::RecordImage header{};
  header[5] = 60;
  // The N bytes run past the name's eight places to the end of the record, so a length of 60 that
  // was not cut to 8 would give a longer name.
  for (int i = 6; i < 33; ++i) header[static_cast<std::size_t>(i)] = 'N';
  EXPECT_EQ(store::DecodeHeader(header).name, "NNNNNNNN");

  // Encoding cuts texts to their capacity and zeroes what follows them.
  store::DrawingRecord longTexts;
  longTexts.date = "01/02/1989";
  // Only "12" fits, at bytes 13 and 14. An uncut '3' would land on byte 15, the length of the next
  // text, which is empty here and so must read 0.
  longTexts.numbers[0] = "123";
  const store::RecordImage encoded = store::EncodeDrawing(longTexts);
  EXPECT_EQ(encoded[3], 8);
  EXPECT_EQ(store::DecodeDrawing(encoded).date, "01/02/19");
  EXPECT_EQ(encoded[12], 2);
  EXPECT_EQ(encoded[15], 0);
  EXPECT_EQ(encoded[16], 0);
}

TEST(Records, FieldAccessorsTouchOnlyTheirBytes) {
  store::DrawingRecord drawing;
  drawing.status = store::kStatusInUse;
  drawing.date = "01/02/03";
  store::RecordImage image = store::EncodeDrawing(drawing);
  // This copy is the reference for the bytes that the two setters must leave alone.
  const store::RecordImage before = image;
  store::SetRecordLink(image, 0x1234);
  store::SetRecordStatus(image, store::kStatusFree);
  EXPECT_EQ(image[0], 0x34);
  EXPECT_EQ(image[1], 0x12);
  EXPECT_EQ(store::RecordLink(image), 0x1234);
  EXPECT_EQ(store::RecordStatus(image), store::kStatusFree);
  // Bytes 0 to 2 hold the link and the status; from byte 3 on come the date and the numbers, which
  // must match the copy.
  EXPECT_TRUE(std::equal(image.begin() + 3, image.end(), before.begin() + 3));
  EXPECT_EQ(store::DrawingDate(image), "01/02/03");
}

TEST(Records, EmptyDrawingHasNoDateAndNoNumbers) {
  const store::DrawingRecord empty = store::EmptyDrawing();
  EXPECT_EQ(empty.date, "");
  for (const store::NumberText& number : empty.numbers) EXPECT_EQ(number, "");
}

}  // namespace
