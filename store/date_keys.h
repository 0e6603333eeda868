// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order of drawings: by the full date their "MM/DD/YY" text stands for, across 2000.
#include <cstdint>
#include <string_view>

namespace store {

// An integer that orders drawing dates: YYYYMMDD, the century from the two-digit-year window, for a text
// that is exactly MM/DD/YY naming a real day. Every other text orders before every such date: the empty
// date first (kNoDateKey), then every other text (kInvalidDateKey), all equal among themselves, so a
// stable sort keeps them in file order.
using DateKey = std::uint32_t;
constexpr DateKey kNoDateKey = 0;
constexpr DateKey kInvalidDateKey = 1;
DateKey SortKey(std::string_view date);

}  // namespace store
