// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lottery data files built byte by byte, for tests that start from a given file (sound, damaged or foreign).
#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

namespace testing_support {

// An in-use drawing record: the date and number texts as given, "00" for the numbers not given.
store::RecordImage InUseImage(const std::string& date, const std::vector<std::string>& numbers = {});
// A free record linking to the next free one.
store::RecordImage FreeImage(std::int16_t link);
// A header for numbers 1 to 49 with the given name (upper case) and count of numbers.
store::HeaderRecord LotteryHeader(const std::string& upperName, int count, int recordCount, int freeHead = 0);
// A pick-6 header for numbers 1 to 49, named OHIO.
store::HeaderRecord PickSixHeader(int recordCount, int freeHead = 0);

// The bytes of a file: the header image, then the records.
std::vector<std::uint8_t> FileImage(const store::HeaderRecord& header, const std::vector<store::RecordImage>& records);
std::vector<std::uint8_t> FileImage(const store::RecordImage& header, const std::vector<store::RecordImage>& records);
// The bytes of a sound lottery file for numbers 1 to 49 holding the records, its header counting them.
std::vector<std::uint8_t> LotteryBytes(const std::string& upperName, int count,
                                       const std::vector<store::RecordImage>& records, int freeHead = 0);
// A sound pick-6 file holding the records, its header counting them.
void WriteLottery(const std::string& fileName, const std::vector<store::RecordImage>& records, int freeHead = 0);

// Record `number` of a file's bytes (zeros past the end).
store::RecordImage RecordAt(const std::vector<std::uint8_t>& bytes, int number);

}  // namespace testing_support
