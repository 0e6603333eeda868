// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/file_kind.h"

#include <algorithm>

#include "store/lottery_file.h"
#include "store/pick_file.h"
#include "store/records.h"
#include "store/ticket_file.h"
#include "store/wheel_file.h"

namespace store {

namespace {

// Judges from a file's first bytes and whole length whether it may be a lottery data file, and
// words the reason when it may not. Too great a length rules it out first, then the size of a pick
// or wheel file, then a first record that does not read as a header. The length also chooses the
// wording of the last two refusals.
constexpr std::size_t kNameLengthOffset = 5;
constexpr std::size_t kNameCapacity = 8;
constexpr std::int64_t kWheelFileSize = static_cast<std::int64_t>(kNumberSystemSize) * kSystemSlots;

bool LooksLikeAHeader(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < kRecordSize) return true;  // too short to tell: the check names that fault
  RecordImage image{};
  std::copy_n(bytes.begin(), kRecordSize, image.begin());
  const HeaderRecord header = DecodeHeader(image);
  return RecordStatus(image) == kStatusHeader && image[kNameLengthOffset] <= kNameCapacity &&
         header.lowest <= header.highest;
}

std::string LookOf(std::int64_t length) {
  if (length == static_cast<std::int64_t>(kPickFileSize)) return "it looks like a pick file (a set of quick picks)";
  if (length == kWheelFileSize) return "it looks like a wheel file (number systems)";
  // A length that is also whole records is never put down to tickets, since it tells nothing
  // apart.
  if (length % static_cast<std::int64_t>(kRecordSize) != 0 && length % static_cast<std::int64_t>(kTicketSize) == 0) {
    return "it looks like a ticket file (" + std::to_string(length / static_cast<std::int64_t>(kTicketSize)) + " tickets)";
  }
  return "its first 33 bytes are no lottery's header";
}

}  // namespace

std::optional<std::string> NotALotteryFile(const std::vector<std::uint8_t>& bytes, std::int64_t length) {
  if (length > kMostCountableBytes) {
    return "it is longer than any lottery data file (" + std::to_string(length) + " bytes)";
  }
  // A pick or wheel size counts against the file only when it is not whole records; otherwise the
  // header alone decides.
  const bool sizeOfAnother = length % static_cast<std::int64_t>(kRecordSize) != 0 &&
                             (length == static_cast<std::int64_t>(kPickFileSize) || length == kWheelFileSize);
  if (!sizeOfAnother && LooksLikeAHeader(bytes)) return std::nullopt;
  return LookOf(length);
}

}  // namespace store
