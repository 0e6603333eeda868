// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telling a lottery data file from the other files a lottery's folder holds, before anything reads it as one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace store {

// Why the file is no lottery data file ("it looks like a pick file (a set of quick picks)"), or nothing when
// it may be one, sound or damaged. `bytes` are its first bytes (see ReadDataFileBytes), `length` its whole
// length. A lottery file's first record is a header a program wrote: status 0, a name of up to 8
// characters, a lowest number not above the highest; a pick or wheel file is also known by its size,
// which no lottery file has, and a file longer than the header and 32,767 records is none.
std::optional<std::string> NotALotteryFile(const std::vector<std::uint8_t>& bytes, std::int64_t length);

}  // namespace store
