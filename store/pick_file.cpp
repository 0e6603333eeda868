// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/pick_file.h"

#include <algorithm>

namespace store {

PickFileImage EncodePickFile(const PickSet& set) {
  PickFileImage image{};
  const std::size_t count = std::min<std::size_t>(set.numbers.size(), kMaxPicks);
  // The cast fits because the count is at most 99, and 1 + 99 bytes fill the 100-byte image
  // exactly.
  image[0] = static_cast<std::uint8_t>(count);
  std::copy_n(set.numbers.begin(), count, image.begin() + 1);
  return image;
}

bool DecodePickFile(const std::uint8_t* bytes, std::size_t size, PickSet& set) {
  // Checked before anything is read or assigned, so a refusal leaves set as it was.
  if (bytes == nullptr || size < kPickFileSize) return false;
  const std::size_t count = std::min<std::size_t>(bytes[0], kMaxPicks);
  set.numbers.assign(bytes + 1, bytes + 1 + count);
  return true;
}

}  // namespace store
