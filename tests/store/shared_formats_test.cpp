// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/pick_file.h"
#include "store/ticket_file.h"
#include "store/wheel_file.h"

namespace {

// Byte 0 holds the count and number n (from 1) sits at byte n. The input is deliberately unsorted,
// so sorting in either direction would fail the test.
TEST(PickFile, SixNumbersInPlacingOrderThenZeroFiller) {
  const store::PickFileImage image = store::EncodePickFile({{23, 7, 41, 15, 2, 38}});
  const std::vector<int> head(image.begin(), image.begin() + 7);
  EXPECT_EQ(head, (std::vector<int>{6, 23, 7, 41, 15, 2, 38}));
  for (std::size_t i = 7; i < image.size(); ++i) EXPECT_EQ(image[i], 0) << i;

  store::PickSet back;
  ASSERT_TRUE(store::DecodePickFile(image.data(), image.size(), back));
  EXPECT_EQ(back.numbers, (std::vector<std::uint8_t>{23, 7, 41, 15, 2, 38}));
}

TEST(PickFile, NinetyNineNumbersFillTheRecord) {
  store::PickSet set;
  // With the count at byte 0, the numbers 1 to 99 take bytes 1 to 99, so byte 99 holds 99.
  for (int n = 1; n <= 99; ++n) set.numbers.push_back(static_cast<std::uint8_t>(n));
  const store::PickFileImage image = store::EncodePickFile(set);
  EXPECT_EQ(image[0], 99);
  EXPECT_EQ(image[99], 99);
}

TEST(PickFile, ShortFileRefusedAndOversizedCountClamped) {
  store::PickFileImage image{};
  store::PickSet set;
  // 99 bytes are one too few for the count and 99 numbers, so decoding reports failure whatever
  // the count byte says.
  EXPECT_FALSE(store::DecodePickFile(image.data(), 99, set));
  // A count of 250 is no reason to refuse the file: decoding succeeds and gives 99 numbers.
  image[0] = 250;
  ASSERT_TRUE(store::DecodePickFile(image.data(), image.size(), set));
  EXPECT_EQ(set.numbers.size(), 99u);
}

TEST(TicketFile, TwentyTwoBytesHoldThreeTicketsAndTheTailIsIgnored) {
  std::vector<std::uint8_t> bytes;
  // Each byte holds its offset plus 1, so ticket 2, at bytes 14 to 20, must read 15 to 21; byte 21
  // is the left-over one.
  for (int i = 0; i < 22; ++i) bytes.push_back(static_cast<std::uint8_t>(i + 1));
  const std::vector<store::Ticket> tickets = store::DecodeTickets(bytes.data(), bytes.size());
  // Stops the test here on a wrong count, because the next lines index the third ticket.
  ASSERT_EQ(tickets.size(), 3u);
  EXPECT_EQ(tickets[2][0], 15);
  EXPECT_EQ(tickets[2][6], 21);
  EXPECT_EQ(store::EncodeTickets(tickets), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 21));
  EXPECT_TRUE(store::DecodeTickets(bytes.data(), 0).empty());
}

TEST(WheelFile, RecordLayoutByteForByte) {
  store::NumberSystem system;
  system.ticketCount = 10;
  system.numbersWheeled = 6;
  // Each description takes 37 bytes, a length and 36 characters, so the three start at bytes 2, 39
  // and 76 and the rows start at byte 113.
  system.description = {"ALL 6 NUMBERS", "", "X"};
  system.rows[0] = {1, 2, 3, 4, 5, 6, 0};
  // This row lies far beyond the ticket count of 10, yet it must be stored and read back: the
  // count does not limit which rows are encoded. It starts at 113 + 7 * 119 = 946 and ends at byte
  // 952.
  system.rows[119] = {9, 8, 7, 6, 5, 4, 3};
  const store::NumberSystemImage image = store::EncodeNumberSystem(system);
  EXPECT_EQ(image[0], 10);
  EXPECT_EQ(image[1], 6);
  EXPECT_EQ(image[2], 13);
  EXPECT_EQ(std::string(image.begin() + 3, image.begin() + 16), "ALL 6 NUMBERS");
  EXPECT_EQ(image[16], 0);
  EXPECT_EQ(image[39], 0);
  EXPECT_EQ(image[76], 1);
  EXPECT_EQ(image[77], 'X');
  EXPECT_EQ(image[113], 1);
  EXPECT_EQ(image[118], 6);
  EXPECT_EQ(image[113 + 7 * 119], 9);
  EXPECT_EQ(image[952], 3);

  const store::NumberSystem back = store::DecodeNumberSystem(image);
  EXPECT_EQ(back.description, system.description);
  EXPECT_EQ(back.rows, system.rows);
}

// Only the size is compared: the characters come from the zeroed image, so the text is 36 zero
// bytes and not an empty one.
TEST(WheelFile, OverlongDescriptionLengthReadsAsThirtySix) {
  store::NumberSystemImage image{};
  image[2] = 200;
  EXPECT_EQ(store::DecodeNumberSystem(image).description[0].size(), 36u);
}

TEST(WheelFile, LabelsAndFileNames) {
  store::NumberSystem system;
  system.numbersWheeled = 6;
  system.ticketCount = 10;
  EXPECT_EQ(store::SystemLabel(system), "06 NUMBERS, 010 TICKETS");
  // A ticket count of 0 alone blanks the label, even with 6 numbers wheeled. The 23 blanks are as
  // wide as the full label.
  system.ticketCount = 0;
  EXPECT_EQ(store::SystemLabel(system), std::string(23, ' '));
  EXPECT_EQ(store::WheelFileName(7), "WHEEL7.SYS");
}

}  // namespace
