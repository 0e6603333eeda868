// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pick file: one 100-byte record holding a quick-pick set, its numbers as one-byte integers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace store {

constexpr std::size_t kPickFileSize = 100;
constexpr int kMaxPicks = 99;
using PickFileImage = std::array<std::uint8_t, kPickFileSize>;

// The numbers in the order they were placed; readers sort when they need to.
struct PickSet {
  std::vector<std::uint8_t> numbers;
};

// Byte 0 the count, then the numbers, the rest zero. A set longer than 99 keeps its first 99 numbers.
PickFileImage EncodePickFile(const PickSet& set);
// False when the bytes are fewer than a record. Otherwise byte 0 is the count (a count above 99 reads as
// 99, since the record holds no more) and bytes 1 to the count are the numbers, whatever their values:
// checking them against a lottery is the reader's business.
bool DecodePickFile(const std::uint8_t* bytes, std::size_t size, PickSet& set);

}  // namespace store
